/*
 * Installs the services on a bare scene tree and checks, by comparing pointers, that the tree
 * hands back the same objects that were installed or passed in. It then reads what starting them
 * wrote to the daily store, and runs a wipe across a scene change to show that the globals do not
 * belong to the current scene. The steps build on one another, so their order matters.
 */
#include "game/services/Services.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "game/services/ButtonStyler.h"
#include "game/services/DailyQuestsService.h"
#include "game/services/DialogManager.h"
#include "game/services/GameContext.h"
#include "game/services/MusicService.h"
#include "game/services/Transition.h"
#include "support/TempAssets.h"

namespace cp {
namespace {

TEST(ServicesTest, TheContextAndFiveServicesStartBeforeTheFirstScreenAndOutliveScreens) {
    // Locals are destroyed in reverse order: the tree goes first, with the globals it owns, while
    // the audio engine, Rng, clock, stores and asset root still exist.
    test::TempAssets assets;
    auto save = SaveStore::in_memory("save_data.cfg");
    auto daily = SaveStore::in_memory("daily_quests.cfg");
    ManualClock clock;
    clock.set_local(2026, 5, 4, 10);
    Rng rng(99);
    AudioEngine audio(assets.dir().string());
    SceneTree tree;
    InstalledServices s = install_services(tree, {*save, *daily, clock, rng, &audio});

    EXPECT_EQ(tree.get_global("DailyQuests"), s.daily_quests);
    EXPECT_EQ(tree.get_global("GlobalAudio"), s.global_audio);
    EXPECT_EQ(tree.get_global("Transition"), s.transition);
    EXPECT_EQ(tree.get_global("ButtonStyler"), s.button_styler);
    EXPECT_EQ(tree.get_global("DialogManager"), s.dialog_manager);
    EXPECT_EQ(DailyQuestsService::get(&tree), &s.daily_quests->rules());
    EXPECT_EQ(MusicService::get(&tree), &s.global_audio->rules());
    EXPECT_EQ(ButtonStyler::get(&tree)->get_audio(), &audio);

    // Every screen reaches the same stores, clock, Rng and audio through its tree.
    GameContext* context = GameContext::get(&tree);
    // An ASSERT, because the lines below dereference context.
    ASSERT_EQ(context, s.context);
    EXPECT_EQ(&context->save(), save.get());
    EXPECT_EQ(&context->daily(), daily.get());
    EXPECT_EQ(&context->clock(), &clock);
    EXPECT_EQ(&context->rng(), &rng);
    EXPECT_EQ(context->audio(), &audio);

    // Started: the day was rolled over and the log-in task done; the
    // generic track was chosen even though its file is missing.
    EXPECT_TRUE(DailyQuestsService::get(&tree)->is_task_done("login"));
    EXPECT_EQ(daily->load().get_string("activity", "last_date", ""), "2026-05-04");
    EXPECT_EQ(MusicService::get(&tree)->current_scene_type(), "generic");

    // A wipe started on one screen carries on over the next one.
    tree.register_scene("MainMenu", [] { return std::make_unique<Control>("MainMenu"); });
    tree.register_scene("Battle", [] { return std::make_unique<Control>("Battle"); });
    tree.change_scene("MainMenu");
    tree.frame(0.01);
    Transition::get(&tree)->play_transition([&] { tree.change_scene("Battle"); });
    // The wipe covers the screen and runs its callback after about 0.2 s, then holds before
    // leaving. At 0.3 s the scene has changed but the wipe is still running; another 0.3 s takes
    // it past its end.
    tree.advance(0.3);
    EXPECT_EQ(tree.get_current_scene_name(), "Battle");
    EXPECT_TRUE(Transition::get(&tree)->is_running());
    tree.advance(0.3);
    EXPECT_EQ(GameContext::of(tree.get_current_scene()), context);
    // This Control was never put in a tree, so there is no context to find and of() gives null.
    Control outside("Outside");
    EXPECT_EQ(GameContext::of(&outside), nullptr);
    for (const char* name :
         {"GameContext", "DailyQuests", "GlobalAudio", "Transition", "ButtonStyler", "DialogManager"})
        EXPECT_NE(tree.get_global(name), nullptr) << name;
}

}  // namespace
}  // namespace cp
