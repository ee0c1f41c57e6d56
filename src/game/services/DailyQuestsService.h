// DailyQuestsService: the global node "DailyQuests". It owns the daily-quest
// rules for the whole run and feeds them the frames, so online time is
// counted and the day rolls over while the game runs. Screens reach the rules
// through get(); it is null before the services are installed.
#pragma once

#include "engine/scene/Node.h"
#include "game/services/core/DailyQuests.h"

namespace cp {

class SceneTree;

class DailyQuestsService : public Node {
public:
    static constexpr const char* GLOBAL_NAME = "DailyQuests";

    DailyQuestsService(SaveStore& save, SaveStore& daily, Clock& clock, Rng& rng);

    static DailyQuests* get(SceneTree* tree);
    DailyQuests& rules() { return _rules; }

    // The rules start (load, roll over, log-in task) when the node becomes ready.
    void _ready() override;
    void _process(double delta) override;
    // Quitting the game must not lose the online seconds of the last 15 s.
    void _exit_tree() override;

private:
    DailyQuests _rules;
};

}  // namespace cp
