// ModeSelect: the rules of the main menu's battle button. The mode popup
// opens only for a current pet with a full deck; the Star Tower takes any
// pet but the tower bosses, of which the first may enter.
#pragma once

#include <cstdint>

#include "game/save/SaveStore.h"

namespace cp {

class ModeSelect {
public:
    static constexpr int64_t DECK_SIZE = 18;
    static constexpr int64_t TOWER_BOSS_ALLOWED = 6;
    static constexpr const char* NO_DECK_TEXT = "请先在构筑界面将卡组装满18张！";
    static constexpr const char* TOWER_REFUSAL_TEXT = "该卡宠无法作为挑战者进入星塔";

    struct DeckCheck {
        bool ready = false;  // the popup may open
        int64_t pet_id = 0;  // the current pet as read
    };
    // Reads the save afresh: no save file, or a current pet's deck of fewer
    // than 18 cards, is not ready.
    static DeckCheck check_deck(SaveStore& save);
    static bool tower_refuses(int64_t pet_id);
};

}  // namespace cp
