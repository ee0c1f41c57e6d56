// EnemyPlay: one card of the enemy's on its way through the resolution: the
// card, its record, where it flies, and the opening of most of its log lines.
#pragma once

#include <string>

#include "game/battle/core/BattleCore.h"

namespace cp {

struct BattleCore::EnemyPlay {
    CardHandle card;
    Dictionary data;  // the card's record itself
    std::string name;
    ViewPoint target;
    std::string p;  // "<enemy pet> 使用了 <card>！"
};

// How a resolved card of the enemy ends: which hero reacts, where the card
// goes, and whether the soul chain is synchronised afterwards.
struct BattleCore::EnemyTail {
    bool at_player = true;    // the player's hero shakes (white), else the enemy's (green)
    bool pile_always = true;  // even a consumable card goes to the discard pile
    bool sync = true;
};

}  // namespace cp
