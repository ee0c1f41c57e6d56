/*
 * Stores each tutorial's flag in the save and loads the save again for each query, so no copy is
 * held here.
 */
#include "game/services/core/TutorialProgress.h"

namespace cp {

bool TutorialProgress::is_done(SaveStore& save, std::string_view key) {
    if (key.empty()) return false;
    Variant v = save.load().get_value(SECTION, key, false);
    // A number such as 1 does not count as done.
    return v.is_bool() && v.as_bool();
}

void TutorialProgress::mark_done(SaveStore& save, std::string_view key) {
    if (key.empty()) return;
    save.update([&](ConfigFile& cfg) { cfg.set_value(SECTION, key, true); });
}

}  // namespace cp
