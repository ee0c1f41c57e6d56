// RedeemCodes: the codes a player may type on the main menu's redeem panel.
// Nine fixed codes, each usable any number of times: battle points, every
// pet and skin, bag items, every card, every achievement, title, info entry
// and god-log line, the immortal pet's souls, or a chosen god's event. A
// code's rewards are written in one save update; the result says what the
// panel shows and which god's event (if any) the menu starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "engine/core/Variant.h"
#include "game/save/SaveStore.h"

namespace cp {

struct RedeemResult {
    enum class Kind { EMPTY, INVALID, REDEEMED, WRITE_FAILED };
    Kind kind = Kind::EMPTY;
    std::string message;  // the toast
    std::string god_id;   // a god whose event starts now; empty for none
    // Whether the panel empties its text field.
    bool clears_field() const { return kind == Kind::INVALID || kind == Kind::REDEEMED; }
};

class RedeemCodes {
public:
    // Code text -> {points: n} or {type: kind[, god_name]}.
    static const Dictionary& redeem_codes();
    static const std::vector<std::string>& ALL_ACHIEVEMENT_NAMES();  // 55
    static const std::vector<std::string>& ALL_TITLE_NAMES();        // 6
    static const std::vector<std::string>& ALL_INFO_NAMES();         // 26
    static const std::vector<std::string>& BAG_ITEMS();              // 5

    explicit RedeemCodes(SaveStore& save);

    // The typed text, trimmed at both ends; compared exactly.
    RedeemResult redeem(std::string_view typed);

    // The "all_cards" reward in an open copy of the save: a copy of every
    // shared card into every pet's collection; pet-exclusive cards and
    // talents into the card dex's list, each name once.
    static void _grant_all_cards(ConfigFile& config);
    // The souls cap of the immortal pet (pet 1) at its level.
    static int64_t immortal_souls_cap(const ConfigFile& config);

private:
    SaveStore& _save;
};

}  // namespace cp
