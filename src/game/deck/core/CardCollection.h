// CardCollection: the cards of one pet while the deck builder is open: its
// collection, its deck of at most 18 copies, its deck plans and the battle
// points, loaded from save_data.cfg (with the one-shot starter and full-card
// grants and the repair against the card catalogue) and written back through
// the SaveStore. A copy is a whole card record; it lies in the deck or in the
// collection, never in both. The delayed save is asked for here and timed by
// the screen, which calls flush_pending_save when its 0.5 s are up.
// The records of the collection and the deck are never changed in place: the
// loaded ones are the very records the save store holds (read in place, not
// copied), the copies the repair makes the same share one record, and a save
// gives the store the same records again, so whatever changes a copy first
// makes it its own (Variant::unshare) or puts a changed copy in its place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "engine/core/Variant.h"
#include "game/save/SaveStore.h"

namespace cp {

class CardCollection {
public:
    static constexpr int64_t DECK_SIZE = 18;
    static constexpr double SAVE_DELAY = 0.5;

    explicit CardCollection(SaveStore& save);

    // --- working state ---
    int64_t current_pet_id = 0;
    int64_t player_points = 0;
    Array player_collection;
    Array player_deck;
    Array saved_decks;
    int64_t current_deck_index = -1;
    bool _owned_cards_dirty = true;
    bool _save_pending = false;

    // `pet_id` of section player (default 0): the pet the screen opens on.
    static int64_t read_current_pet_id(const ConfigFile& cfg);

    // Fills the working state of current_pet_id from the file, runs the
    // grants and the five repair steps. Texts for the player that the load
    // produced (the full-card grant, a damaged file) wait in take_notices().
    void load_game_data();
    // Writes the working state at once; false when the write failed.
    bool save_game_data();
    // Asks for the delayed save: true when the caller must start the 0.5 s
    // timer (the first change of a burst), false when one is already waiting.
    bool _mark_save();
    // Writes a waiting delayed save now: its timer ran out, or the screen
    // closes (or the game quits) before it did. Nothing when none waits.
    void flush_pending_save();
    std::vector<std::string> take_notices();

    static Array _generate_initial_collection(int64_t pet_id);
    // Which exclusive cards a full-card grant puts in a pet's collection:
    // the pending grant gives each pet its own; the main menu's redeem code
    // gives none (it lists them in the card dex instead).
    enum class ExclusiveCards { THE_PETS_OWN, NONE };
    // Fresh copies of every catalogue card the pet may own, in table order:
    // all but the exclusive cards of other pets, or with NONE all but every
    // exclusive card (talents are never in it).
    static Array cards_pet_may_own(int64_t pet_id, ExclusiveCards exclusives = ExclusiveCards::THE_PETS_OWN);
    // The full-card grant in a loaded file: each pet's stored collection
    // (another value reads as empty) gains cards_pet_may_own. The deck
    // builder and the player page both run the pending grant, whichever
    // opens first; the redeem code runs it with NONE on every use.
    static void grant_all_cards(ConfigFile& cfg, ExclusiveCards exclusives = ExclusiveCards::THE_PETS_OWN);
    void _sync_talent_cards_from_template();
    void _repair_cards();
    void _ensure_talent_cards();
    void _ensure_exclusive_cards();
    void _apply_skin_to_talent_cards();
    static Array _safe_get_array(const ConfigFile& cfg, std::string_view section, std::string_view key,
                                 const Array& def);
    // Distinct card names over every pet's collection and deck in `cfg`;
    // entries that are not records, or have no name, are not counted.
    static int64_t count_owned_cards(const ConfigFile& cfg);

    // --- moves between deck and collection ---
    enum class MoveResult { MOVED, DECK_FULL, NOT_FOUND };
    // The deck copy at `index` to the end of the collection; false past the deck's end.
    bool move_out_of_deck(int64_t index);
    // The first collection copy named `name` to the end of the deck.
    MoveResult move_into_deck(const std::string& name);
    // Every deck copy to the end of the collection, in deck order.
    void return_deck_to_collection();
    // Collection copies named `name`.
    int64_t count_in_collection(const std::string& name) const;

    // "收集进度": families (base_name, else an equipment card's name) owned
    // in the collection and deck, and the same over the catalogue (38).
    int64_t owned_family_count() const;
    static int64_t catalogue_family_count();

    // Pet 1's souls (pets/pet_1_souls, default 1) as read at load; the
    // talent 亡语 shows its cost from it.
    int64_t pet_1_souls = 1;

private:
    // What the repair makes of the lists, made by the talent sync as it
    // walks them (`of_collection` and `of_deck` are the lists it walked).
    struct RepairedLists {
        Array of_collection, of_deck;
        Array collection, deck;
    };

    // What the talent sync's save needs, taken by that save (see
    // _write_working_state): whether the repair follows at once (at an
    // opening), and the lists whose names it counts.
    struct SyncSave {
        bool repair_follows = false;
        Array counted[2];
    };

    // The talent sync; `repair_follows` when the repair runs right after it.
    void _sync_talent_cards_from_template(bool repair_follows);
    void _load_from(ConfigFile& cfg);
    void _grant_starter(ConfigFile& cfg);
    void _grant_all_cards();
    void _write_working_state(ConfigFile& cfg);

    SaveStore& _save;
    int64_t _skin = 0;
    std::vector<std::string> _notices;
    std::optional<RepairedLists> _repaired_ahead;
    std::optional<SyncSave> _sync_save;
};

}  // namespace cp
