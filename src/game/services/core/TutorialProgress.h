// TutorialProgress: which tutorials the player has clicked through, one
// boolean per tutorial key in the save's `tutorial` section, so a screen can
// show each tutorial once.
#pragma once

#include <string_view>

#include "game/save/SaveStore.h"

namespace cp {

class TutorialProgress {
public:
    static constexpr const char* SECTION = "tutorial";

    // False when the key is absent, not a boolean, or the file cannot be read.
    static bool is_done(SaveStore& save, std::string_view key);
    // Loads the file afresh, sets the key to true and writes it at once; an
    // empty key changes nothing.
    static void mark_done(SaveStore& save, std::string_view key);
};

}  // namespace cp
