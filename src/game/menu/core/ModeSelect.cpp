/*
 * Reads the current pet's deck size and tags to decide who may battle.
 */
#include "game/menu/core/ModeSelect.h"

#include "game/data/PetDatabase.h"
#include "game/menu/core/MenuOpening.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

ModeSelect::DeckCheck ModeSelect::check_deck(SaveStore& save) {
    if (!save.exists()) return {};
    ConfigFile cfg = save.load();
    DeckCheck check;
    check.pet_id = cfg.get_int("player", "pet_id", 0);
    // Eighteen cards pass, seventeen do not; a missing deck list has none.
    check.ready = cfg.get_array("pets", daily::deck_key(int(check.pet_id))).size() >= DECK_SIZE;
    return check;
}

bool ModeSelect::tower_refuses(int64_t pet_id) {
    // The tag alone does not refuse: pet 6 is let through despite it.
    return PetDatabase::has_tag(pet_id, "not_gacha") && pet_id != TOWER_BOSS_ALLOWED;
}

}  // namespace cp
