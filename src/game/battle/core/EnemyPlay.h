// EnemyPlay: one card of the enemy's on its way through the resolution: the
// card, its record, where it flies, and the opening of most of its log lines.
#pragma once

#include <string>
#include <string_view>

#include "game/battle/core/BattleCore.h"
#include "game/data/CardKeys.h"

namespace cp {

// Whether a record's text under `key` is `text`, read as get_string reads
// it but without copying the text out.
template <size_t N>
inline bool text_is(const Dictionary& record, const char (&key)[N], std::string_view text) {
    const Variant* v = record.getptr(key);
    const std::string* held = v ? v->string_ptr() : nullptr;
    return held ? *held == text : text.empty();
}

// Whether a record (a card, a weapon, an item) is named `name`.
inline bool is_named(const Dictionary& record, std::string_view name) { return text_is(record, CardKey::name, name); }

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
