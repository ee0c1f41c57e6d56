/*
 * Passes the node's ready, frame and exit callbacks on to one DailyQuests held by value, so the
 * pointer from get() is valid only while the node lives.
 */
#include "game/services/DailyQuestsService.h"

#include "engine/scene/SceneTree.h"

namespace cp {

DailyQuestsService::DailyQuestsService(SaveStore& save, SaveStore& daily, Clock& clock, Rng& rng)
    : Node(GLOBAL_NAME), _rules(save, daily, clock, rng) {}

DailyQuests* DailyQuestsService::get(SceneTree* tree) {
    auto* node = tree ? tree->get_global_as<DailyQuestsService>(GLOBAL_NAME) : nullptr;
    return node ? &node->rules() : nullptr;
}

void DailyQuestsService::_ready() { _rules.start(); }

void DailyQuestsService::_process(double delta) { _rules.process(delta); }

void DailyQuestsService::_exit_tree() { _rules.flush_online(); }

}  // namespace cp
