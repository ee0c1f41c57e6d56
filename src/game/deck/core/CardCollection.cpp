#include "game/deck/core/CardCollection.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>

#include "engine/core/TextMap.h"
#include "game/data/CardDatabase.h"
#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"

namespace cp {

namespace {

// The starter list of a pet, after its talents and first exclusive card.
std::vector<const char*> starter_names(int64_t pet_id) {
    switch (pet_id) {
        case 1:
            return {"爪击-", "爪击-", "爪击", "爪击", "守护-", "守护", "舔伤-", "舔伤"};
        case 2:
            return {"爪击", "爪击", "爪击+", "爪击+", "守护", "守护+", "舔伤", "舔伤+"};
        case 6:
            return {"爪击-", "爪击-", "爪击-", "爪击-", "守护-", "守护-", "守护-", "舔伤-", "舔伤-", "舔伤-"};
        case 7:
            return {"爪击", "爪击", "爪击+", "爪击+", "守护", "守护", "守护+", "舔伤", "舔伤+", "借两步", "借两步"};
        default:
            return {"爪击-", "爪击-", "爪击-", "爪击-", "守护-", "守护-", "舔伤-", "舔伤-"};
    }
}

const Dictionary* all_cards_row(std::string_view name) {
    for (const Variant& v : CardDatabase::ALL_CARDS())
        if (const Dictionary* row = v.dict_ptr(); row && row->get_string("name") == name) return row;
    return nullptr;
}

bool has_named(const Array& list, const std::string& name, bool talent_only) {
    for (const Variant& v : list) {
        Dictionary card = v.as_dict();
        if (talent_only && !card.get_bool("is_talent", false)) continue;
        if (card.get_string("name") == name) return true;
    }
    return false;
}

// Removes every entry `drop` says yes to, keeping the order of the rest.
template <class Pred>
void remove_if(Array& list, Pred drop) {
    Array kept;
    for (const Variant& v : list)
        if (!drop(v.as_dict())) kept.push_back(v);
    list = kept;
}

// The family key of the progress line, empty when the card does not count.
std::string family_key(const Dictionary& card) {
    if (card.get_bool("is_talent", false) || card.has("exclusive_pet")) return {};
    if (card.has("base_name")) return card.get_string("base_name");
    if (card.has("card_type")) return card.get_string("name");
    return {};
}

const char* const CARRIED_FIELDS[] = {"consumable", "is_talent", "talent_pet_id", "base_cost"};

// Name -> record of every talent of every pet, a later pet's replacing an
// earlier one's; and the repair's lookup: ALL_CARDS, then the talents over
// them. Built once: the catalogue never changes.
using RecordByName = TextMap<const Dictionary*>;

void add_talents(RecordByName& out) {
    for (const auto& [pet, list] : CardDatabase::PET_TALENTS())
        for (const Variant& t : *list.array_ptr()) out[t.as_dict().get_string("name")] = t.dict_ptr();
}

const RecordByName& talents_by_name() {
    static const RecordByName by_name = [] {
        RecordByName out;
        add_talents(out);
        return out;
    }();
    return by_name;
}

const RecordByName& catalogue_by_name() {
    static const RecordByName by_name = [] {
        RecordByName out;
        for (const Variant& v : CardDatabase::ALL_CARDS()) out[v.as_dict().get_string("name")] = v.dict_ptr();
        add_talents(out);
        return out;
    }();
    return by_name;
}

// The record a card's name finds in `lookup`, or nullptr (also for an entry
// that is no record).
const Dictionary* row_of(const RecordByName& lookup, const Variant& card) {
    const Dictionary* d = card.dict_ptr();
    auto it = d ? lookup.find(d->get_text("name")) : lookup.end();
    return it == lookup.end() ? nullptr : it->second;
}

// A stored list of cards read in place; null when the value is no list.
const Array* stored_list(const ConfigFile& cfg, const std::string& key) {
    const Variant* v = cfg.find_value("pets", key);
    return v ? v->array_ptr() : nullptr;
}

// Appends the entries [from, to) of `list` to `out`: the same records, not copies.
void append_range(Array& out, const Array& list, int64_t from, int64_t to) {
    out.items().insert(out.end(), list.begin() + from, list.begin() + to);
}

}  // namespace

CardCollection::CardCollection(SaveStore& save) : _save(save) {}

int64_t CardCollection::read_current_pet_id(const ConfigFile& cfg) { return cfg.get_int("player", "pet_id", 0); }

std::vector<std::string> CardCollection::take_notices() {
    std::vector<std::string> out;
    out.swap(_notices);
    return out;
}

Array CardCollection::_safe_get_array(const ConfigFile& cfg, std::string_view section, std::string_view key,
                                      const Array& def) {
    Variant v = cfg.get_value(section, key);
    return v.is_array() ? v.as_array() : def;
}

Array CardCollection::_generate_initial_collection(int64_t pet_id) {
    Array out;
    for (const Variant& t : CardDatabase::get_talents(pet_id)) out.push_back(t.as_dict().duplicate(true));
    for (const Variant& v : CardDatabase::ALL_CARDS()) {
        const Dictionary& card = *v.dict_ptr();
        if (card.has("exclusive_pet") && card.get_int("exclusive_pet", -1) == pet_id) {
            out.push_back(card.duplicate(true));
            break;
        }
    }
    for (const char* name : starter_names(pet_id))
        if (const Dictionary* row = all_cards_row(name)) out.push_back(row->duplicate(true));
    return out;
}

// ---------------------------------------------------------------- loading

void CardCollection::load_game_data() {
    ConfigFile cfg = _save.load();
    if (std::optional<std::string> damage = _save.take_damage_report()) _notices.push_back(*damage);
    // SaveStore hands back an empty file both for a missing one and for a
    // damaged one it has already moved aside (and reported), so writing the
    // starter store now never overwrites anything the player had.
    if (cfg.get_sections().empty()) {
        player_points = 0;
        player_collection = _generate_initial_collection(current_pet_id);
        player_deck = Array();
        saved_decks = Array();
        current_deck_index = -1;
        save_game_data();
    } else {
        _load_from(cfg);
    }
    _skin = cfg.get_int("pets", save_keys::pet_key("pet_", current_pet_id, "_skin"), 0);
    pet_1_souls = cfg.get_int("pets", "pet_1_souls", 1);

    _sync_talent_cards_from_template();
    _repair_cards();
    _ensure_talent_cards();
    _ensure_exclusive_cards();
    _apply_skin_to_talent_cards();
}

void CardCollection::_load_from(ConfigFile& cfg) {
    player_points = cfg.get_int("player", "points", 0);
    const std::string coll_key = save_keys::collection_key(current_pet_id);
    if (!cfg.get_bool("pets", save_keys::pet_key("initial_cards_granted_", current_pet_id), false)) {
        _grant_starter(cfg);
    } else if (cfg.has_section_key("pets", coll_key)) {
        player_collection = Array();
        if (const Array* stored = stored_list(cfg, coll_key))
            append_range(player_collection, *stored, 0, stored->size());
    } else {
        player_collection = _generate_initial_collection(current_pet_id);
        _save.update([&](ConfigFile& f) { f.share_value("pets", coll_key, player_collection); });
    }

    // A stored deck longer than 18 keeps its first 18; the copies past them
    // go to the end of the collection, in their order, rather than being
    // thrown away. They move at once: a hand-edited deck may hold many.
    player_deck = Array();
    if (const Array* stored = stored_list(cfg, save_keys::deck_key(current_pet_id))) {
        int64_t kept = std::min(stored->size(), DECK_SIZE);
        append_range(player_deck, *stored, 0, kept);
        append_range(player_collection, *stored, kept, stored->size());
    }

    saved_decks = _safe_get_array(cfg, "decks", save_keys::pet_key("saved_decks_", current_pet_id), Array());
    current_deck_index = cfg.get_int("decks", save_keys::pet_key("current_index_", current_pet_id), -1);

    if (cfg.get_bool("player", "grant_all_cards_pending", false)) _grant_all_cards();
}

// The first opening for a pet: what other screens already put in its
// collection stays first, the starter copies follow.
void CardCollection::_grant_starter(ConfigFile& cfg) {
    const std::string coll_key = save_keys::collection_key(current_pet_id);
    player_collection = _safe_get_array(cfg, "pets", coll_key, Array());
    player_collection.append_array(_generate_initial_collection(current_pet_id));
    _save.update([&](ConfigFile& f) {
        f.share_value("pets", coll_key, player_collection);
        f.set_value("pets", save_keys::pet_key("initial_cards_granted_", current_pet_id), true);
    });
}

Array CardCollection::cards_pet_may_own(int64_t pet_id, ExclusiveCards exclusives) {
    Array out;
    for (const Variant& v : CardDatabase::ALL_CARDS()) {
        const Dictionary& card = *v.dict_ptr();
        if (card.has("exclusive_pet") &&
            (exclusives == ExclusiveCards::NONE || card.get_int("exclusive_pet", -1) != pet_id))
            continue;
        out.push_back(card.duplicate(true));
    }
    return out;
}

void CardCollection::grant_all_cards(ConfigFile& cfg, ExclusiveCards exclusives) {
    for (int64_t pet : PetDatabase::get_all_ids()) {
        const std::string key = save_keys::collection_key(pet);
        Array coll = _safe_get_array(cfg, "pets", key, Array());
        coll.append_array(cards_pet_may_own(pet, exclusives));
        cfg.set_value("pets", key, coll);
    }
}

// The flag is cleared in the same write as the grant, so it happens once.
void CardCollection::_grant_all_cards() {
    bool ok = _save.update([&](ConfigFile& f) {
        f.set_value("player", "grant_all_cards_pending", false);
        grant_all_cards(f);
    });
    if (!ok) return;
    player_collection.append_array(cards_pet_may_own(current_pet_id));
    _notices.emplace_back("已获得全部卡牌！");
}

// ---------------------------------------------------------------- repair

void CardCollection::_sync_talent_cards_from_template() {
    for (Array* list : {&player_collection, &player_deck}) {
        for (Variant& v : *list)
            if (const Dictionary* talent = row_of(talents_by_name(), v)) v = talent->duplicate(true);
    }
    save_game_data();
}

// A copy equal to its record already (as nearly every stored one is) stays:
// the fresh copy would be the same record, carried fields and face included.
void CardCollection::_repair_cards() {
    for (Array* list : {&player_collection, &player_deck}) {
        for (Variant& v : *list) {
            const Dictionary* row = row_of(catalogue_by_name(), v);
            if (!row) continue;
            const Dictionary& old = *v.dict_ptr();
            if (old.same_entries(*row)) continue;
            Dictionary fresh = row->duplicate(true);
            for (const char* field : CARRIED_FIELDS)
                if (old.has(Variant(field))) fresh.set(Variant(field), old.get(Variant(field)));
            if (old.get_bool("is_talent", false) && old.has("front_texture"))
                fresh.set("front_texture", old.get("front_texture"));
            v = fresh;
        }
    }
}

void CardCollection::_ensure_talent_cards() {
    // A talent copy without talent_pet_id names no pet; it stays where it is.
    remove_if(player_collection, [&](const Dictionary& card) {
        return card.get_bool("is_talent", false) && card.has("talent_pet_id") &&
               card.get_int("talent_pet_id", -1) != current_pet_id;
    });
    for (const Variant& t : CardDatabase::get_talents(current_pet_id)) {
        std::string name = t.as_dict().get_string("name");
        if (!has_named(player_collection, name, true) && !has_named(player_deck, name, true))
            player_collection.push_back(t.as_dict().duplicate(true));
    }
}

void CardCollection::_ensure_exclusive_cards() {
    remove_if(player_collection, [&](const Dictionary& card) {
        return card.has("exclusive_pet") && card.get_int("exclusive_pet", -1) != current_pet_id;
    });
    for (const Variant& v : CardDatabase::ALL_CARDS()) {
        const Dictionary& card = *v.dict_ptr();
        if (!card.has("exclusive_pet") || card.get_int("exclusive_pet", -1) != current_pet_id) continue;
        std::string name = card.get_string("name");
        if (!has_named(player_collection, name, false) && !has_named(player_deck, name, false))
            player_collection.push_back(card.duplicate(true));
    }
}

void CardCollection::_apply_skin_to_talent_cards() {
    std::string face = PetDatabase::get_talent_texture(current_pet_id, _skin);
    if (face.empty()) return;
    for (Array* list : {&player_deck, &player_collection})
        for (Variant& v : *list) {
            const Dictionary* card = v.dict_ptr();
            if (!card || !card->get_bool("is_talent", false)) continue;
            v.unshare();  // the store may hold the record too: change a copy of its own
            v.as_dict().set("front_texture", face);
        }
}

// ---------------------------------------------------------------- saving

// The names are looked at in place (`cfg` holds the records throughout); a
// name that is not text counts as the empty name. A hash set, not a sort:
// a long collection holds few names many times over, and each comparison of
// a sort would reach two cards' texts far apart in memory.
int64_t CardCollection::count_owned_cards(const ConfigFile& cfg) {
    std::unordered_set<std::string_view> names;
    for (int64_t pet : PetDatabase::get_all_ids()) {
        for (const std::string& key : {save_keys::collection_key(pet), save_keys::deck_key(pet)}) {
            const Array* list = stored_list(cfg, key);
            if (!list) continue;
            for (const Variant& v : *list)
                if (const Dictionary* card = v.dict_ptr())
                    if (const Variant* name = card->getptr("name")) names.insert(name->as_string());
        }
    }
    return static_cast<int64_t>(names.size());
}

// The two lists go in shared, not copied: their records are never changed
// in place (see the class comment), so the store and the working state may
// hold the same ones.
void CardCollection::_write_working_state(ConfigFile& cfg) {
    cfg.set_value("player", "pet_id", current_pet_id);
    cfg.set_value("player", "points", player_points);
    cfg.share_value("pets", save_keys::collection_key(current_pet_id), player_collection);
    cfg.share_value("pets", save_keys::deck_key(current_pet_id), player_deck);
    cfg.set_value("decks", save_keys::pet_key("saved_decks_", current_pet_id), saved_decks);
    cfg.set_value("decks", save_keys::pet_key("current_index_", current_pet_id), current_deck_index);
    cfg.set_value("pets", save_keys::pet_key("initial_cards_granted_", current_pet_id), true);
    if (_owned_cards_dirty) {
        int64_t count = count_owned_cards(cfg);
        cfg.set_value("stats", "owned_card_types", count);
        cfg.set_value("stats", "owned_cards", count);
    }
}

bool CardCollection::save_game_data() {
    bool ok = _save.update([&](ConfigFile& cfg) { _write_working_state(cfg); });
    // A count that did not reach the file is still due.
    if (ok) _owned_cards_dirty = false;
    return ok;
}

bool CardCollection::_mark_save() {
    if (_save_pending) return false;
    _save_pending = true;
    return true;
}

void CardCollection::flush_pending_save() {
    if (!_save_pending) return;
    _save_pending = false;
    save_game_data();
}

// ---------------------------------------------------------------- moves

bool CardCollection::move_out_of_deck(int64_t index) {
    if (index < 0 || index >= player_deck.size()) return false;
    player_collection.push_back(player_deck.pop_at(index));
    return true;
}

CardCollection::MoveResult CardCollection::move_into_deck(const std::string& name) {
    if (player_deck.size() >= DECK_SIZE) return MoveResult::DECK_FULL;
    for (int64_t i = 0; i < player_collection.size(); ++i) {
        if (player_collection[i].as_dict().get_string("name") != name) continue;
        player_deck.push_back(player_collection.pop_at(i));
        return MoveResult::MOVED;
    }
    return MoveResult::NOT_FOUND;
}

void CardCollection::return_deck_to_collection() {
    player_collection.append_array(player_deck);
    player_deck = Array();
}

int64_t CardCollection::count_in_collection(const std::string& name) const {
    int64_t n = 0;
    for (const Variant& v : player_collection)
        if (v.as_dict().get_string("name") == name) ++n;
    return n;
}

int64_t CardCollection::owned_family_count() const {
    std::set<std::string> keys;
    for (const Array* list : {&player_collection, &player_deck})
        for (const Variant& v : *list)
            if (std::string key = family_key(v.as_dict()); !key.empty()) keys.insert(key);
    return static_cast<int64_t>(keys.size());
}

int64_t CardCollection::catalogue_family_count() {
    std::set<std::string> keys;
    for (const Variant& v : CardDatabase::ALL_CARDS())
        if (std::string key = family_key(v.as_dict()); !key.empty()) keys.insert(key);
    return static_cast<int64_t>(keys.size());
}

}  // namespace cp
