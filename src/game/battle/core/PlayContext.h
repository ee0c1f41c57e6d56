// PlayContext: what one play of the player carries from step to step (the
// card, what was paid, the damage, heal and draw prepared for it), and one
// use of a skill card.
#pragma once

#include <cstdint>
#include <string>

#include "game/battle/core/BattleCore.h"

namespace cp {

struct BattleCore::PlayContext {
    CardHandle card;
    Dictionary data;  // the card's record itself
    std::string name;
    int64_t effect = 0;
    int64_t cost = 0;
    int64_t dmg = 0;
    int64_t heal = 0;
    int64_t draw = 0;
    int64_t boost = 0;
    bool consumable = false;
    bool tripling_enemy = false;  // the enemy's pet triples the player's debuffs
    bool heal_boosted = false;    // the player's pet heals a tenth more
};

struct BattleCore::SkillUse {
    CardHandle card;
    int64_t price = 0;
    bool is_player = true;
    int64_t hand_index = 0;  // where the card sat in the hand before its use
};

}  // namespace cp
