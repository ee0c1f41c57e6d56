// Services: start-up of the game's global services. install_services makes
// the game context (GameContext, how screens reach the stores, clock, Rng and
// audio), the five service nodes (DailyQuests, GlobalAudio, Transition,
// ButtonStyler, DialogManager) and the save notice (SaveNotice) global nodes
// of the tree, so they live across every change of screen; call it once,
// before the first screen opens. Everything the context names must outlive
// the tree.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Rng.h"
#include "game/save/SaveStore.h"

namespace cp {

class AudioEngine;
class ButtonStyler;
class DailyQuestsService;
class DialogManager;
class GameContext;
class MusicService;
class SaveNotice;
class SceneTree;
class Transition;

struct ServiceContext {
    SaveStore& save;   // save_data.cfg
    SaveStore& daily;  // daily_quests.cfg
    Clock& clock;
    Rng& rng;
    AudioEngine* audio = nullptr;  // null: no sound at all
};

struct InstalledServices {
    GameContext* context = nullptr;
    DailyQuestsService* daily_quests = nullptr;
    MusicService* global_audio = nullptr;
    Transition* transition = nullptr;
    ButtonStyler* button_styler = nullptr;
    DialogManager* dialog_manager = nullptr;
    SaveNotice* save_notice = nullptr;
};

// In this order: the context, then the daily quests load and roll the day
// over (and complete the log-in task), the music starts the generic track,
// then the wipe, the button look and the dialogue layer are made, and last
// the save notice, which tells the player what the two save stores report.
InstalledServices install_services(SceneTree& tree, const ServiceContext& context);

}  // namespace cp
