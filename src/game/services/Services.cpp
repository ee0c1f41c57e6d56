/*
 * Builds seven global nodes from one ServiceContext and hands each to the scene tree, which takes
 * ownership through the unique_ptr. The pointers returned in InstalledServices are therefore
 * borrowed: they are for reaching the nodes, not for deleting them. The nodes share the same
 * stores, so what one of them writes to the save is there for the others to read.
 */
#include "game/services/Services.h"

#include <memory>

#include "engine/scene/SceneTree.h"
#include "game/services/ButtonStyler.h"
#include "game/services/DailyQuestsService.h"
#include "game/services/DialogManager.h"
#include "game/services/GameContext.h"
#include "game/services/MusicService.h"
#include "game/services/SaveNotice.h"
#include "game/services/Transition.h"

namespace cp {

InstalledServices install_services(SceneTree& tree, const ServiceContext& context) {
    InstalledServices s;
    s.context = tree.add_global(GameContext::GLOBAL_NAME, std::make_unique<GameContext>(context));
    s.daily_quests =
        tree.add_global(DailyQuestsService::GLOBAL_NAME,
                        std::make_unique<DailyQuestsService>(context.save, context.daily, context.clock, context.rng));
    s.global_audio =
        tree.add_global(MusicService::GLOBAL_NAME, std::make_unique<MusicService>(context.save, context.audio));
    s.transition = tree.add_global(Transition::GLOBAL_NAME, std::make_unique<Transition>());
    s.button_styler = tree.add_global(ButtonStyler::GLOBAL_NAME, std::make_unique<ButtonStyler>(context.audio));
    // The save store goes in by address here, so it must not move while the tree lives.
    s.dialog_manager = tree.add_global(DialogManager::GLOBAL_NAME, std::make_unique<DialogManager>(&context.save));
    s.save_notice = tree.add_global(SaveNotice::GLOBAL_NAME, std::make_unique<SaveNotice>(context.save, context.daily));
    return s;
}

}  // namespace cp
