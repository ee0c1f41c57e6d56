#include "game/deck/core/CardCollection.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

// The lists are walked with their records read in place (no handle is
// copied): a long collection is walked several times as the screen opens.
bool has_named(const Array& list, std::string_view name, bool talent_only) {
    for (const Variant& v : list) {
        const Dictionary* card = v.dict_ptr();
        if (!card || (talent_only && !card->get_bool("is_talent", false))) continue;
        if (card->get_text("name") == name) return true;
    }
    return false;
}

// Removes every record `drop` says yes to, keeping the order of the rest. A
// list that loses nothing (as at nearly every opening) stays as it is.
template <class Pred>
void remove_if(Array& list, Pred drop) {
    auto dropped = [&](const Variant& v) { return v.dict_ptr() && drop(*v.dict_ptr()); };
    auto first = std::find_if(list.begin(), list.end(), dropped);
    if (first == list.end()) return;
    Array kept;
    kept.items().reserve(static_cast<size_t>(list.size()));
    kept.items().insert(kept.end(), list.begin(), first);
    std::copy_if(first, list.end(), std::back_inserter(kept.items()), [&](const Variant& v) { return !dropped(v); });
    list = kept;
}

// The family key of the progress line, empty when the card does not count.
std::string_view family_key(const Dictionary& card) {
    if (card.get_bool("is_talent", false) || card.has("exclusive_pet")) return {};
    if (card.has("base_name")) return card.get_text("base_name");
    if (card.has("card_type")) return card.get_text("name");
    return {};
}

// The distinct family keys of the records of `list`.
void add_family_keys(const Array& list, std::unordered_set<std::string_view>& keys) {
    for (const Variant& v : list)
        if (const Dictionary* card = v.dict_ptr())
            if (std::string_view key = family_key(*card); !key.empty()) keys.insert(key);
}

// A catalogue record by name: ALL_CARDS, then every pet's talents over
// them (a later pet's replacing an earlier one's), with whether the name is
// a talent's. Built once: the catalogue never changes.
struct CatalogueRow {
    const Dictionary* record = nullptr;
    bool talent = false;
};

const TextMap<CatalogueRow>& catalogue_by_name() {
    static const TextMap<CatalogueRow> by_name = [] {
        TextMap<CatalogueRow> out;
        for (const Variant& v : CardDatabase::ALL_CARDS()) out[v.as_dict().get_string("name")] = {v.dict_ptr(), false};
        for (const auto& [pet, list] : CardDatabase::PET_TALENTS())
            for (const Variant& t : *list.array_ptr()) out[t.as_dict().get_string("name")] = {t.dict_ptr(), true};
        return out;
    }();
    return by_name;
}

// The row a copy's name finds, or nullptr (also for an entry that is no record).
const CatalogueRow* row_of(const Variant& card) {
    const Dictionary* d = card.dict_ptr();
    if (!d) return nullptr;
    auto it = catalogue_by_name().find(d->get_text("name"));
    return it == catalogue_by_name().end() ? nullptr : &it->second;
}

// What the repair makes of copies: a fresh copy of the catalogue record
// with the fields the old copy carries over. Copies that carry the same
// values come out the same, so they share one fresh record (nothing changes
// a record of the lists in place): a long collection holds few kinds of card
// many times over, and each later walk over it then reads few records.
class RepairedCopies {
public:
    Variant of(const Dictionary& record, const Dictionary& old);
    // The talent sync's fresh copy of a talent record, one for all its copies.
    Variant talent(const Dictionary& record);

private:
    // consumable, is_talent, talent_pet_id and base_cost as the old copy has
    // them, then the face a talent copy keeps; nullptr where it has none.
    using Kept = std::array<const Variant*, 5>;
    struct Made {
        std::array<std::optional<Variant>, 5> kept;
        Variant record;
    };
    static Kept kept_of(const Dictionary& old);
    static bool same(const Made& made, const Kept& kept);
    static Dictionary make(const Dictionary& record, const Kept& kept);

    std::unordered_map<const Dictionary*, std::vector<Made>> _made;
    std::unordered_map<const Dictionary*, Variant> _talents;
};

RepairedCopies::Kept RepairedCopies::kept_of(const Dictionary& old) {
    const Variant* is_talent = old.getptr("is_talent");
    bool talent = is_talent && is_talent->is_bool() && is_talent->as_bool();
    return {old.getptr("consumable"), is_talent, old.getptr("talent_pet_id"), old.getptr("base_cost"),
            talent ? old.getptr("front_texture") : nullptr};
}

bool RepairedCopies::same(const Made& made, const Kept& kept) {
    for (size_t i = 0; i < kept.size(); ++i) {
        if (made.kept[i].has_value() != (kept[i] != nullptr)) return false;
        if (kept[i] && !made.kept[i]->same_scalar(*kept[i])) return false;
    }
    return true;
}

Dictionary RepairedCopies::make(const Dictionary& record, const Kept& kept) {
    static const char* const FIELDS[] = {"consumable", "is_talent", "talent_pet_id", "base_cost", "front_texture"};
    Dictionary fresh = record.duplicate(true);
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i]) fresh.set(Variant(FIELDS[i]), *kept[i]);
    return fresh;
}

Variant RepairedCopies::of(const Dictionary& record, const Dictionary& old) {
    Kept kept = kept_of(old);
    // A list or a dictionary carried over stays the old copy's: that copy alone gets it.
    for (const Variant* v : kept)
        if (v && (v->is_array() || v->is_dict())) return make(record, kept);
    std::vector<Made>& made = _made[&record];
    for (const Made& m : made)
        if (same(m, kept)) return m.record;
    Made m{{}, make(record, kept)};
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i]) m.kept[i] = *kept[i];
    made.push_back(std::move(m));
    return made.back().record;
}

Variant RepairedCopies::talent(const Dictionary& record) {
    auto [it, added] = _talents.try_emplace(&record);
    if (added) it->second = record.duplicate(true);
    return it->second;
}

// What the repair puts in place of a copy whose name finds `row`: the copy
// itself when the catalogue does not know its name.
Variant repaired_copy(const CatalogueRow* row, const Variant& card, RepairedCopies& made) {
    return row ? made.of(*row->record, *card.dict_ptr()) : card;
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

    _sync_talent_cards_from_template(true);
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

void CardCollection::_sync_talent_cards_from_template() { _sync_talent_cards_from_template(false); }

// The talent sync and the repair read each copy once: as the sync walks
// the lists, it also makes what the repair puts in each copy's place, and
// the repair, which runs next, takes that (see _repair_cards). A long
// collection is thus read from memory once, not twice.
void CardCollection::_sync_talent_cards_from_template(bool repair_follows) {
    RepairedCopies made;
    Array repaired[2];
    Array* lists[] = {&player_collection, &player_deck};
    for (int i = 0; i < 2; ++i) {
        // With room for the few copies the next steps may add.
        repaired[i].items().reserve(static_cast<size_t>(lists[i]->size()) + 16);
        for (Variant& v : *lists[i]) {
            const CatalogueRow* row = row_of(v);
            if (row && row->talent) v = made.talent(*row->record);
            repaired[i].push_back(repaired_copy(row, v, made));
        }
    }
    _repaired_ahead = RepairedLists{player_collection, player_deck, repaired[0], repaired[1]};
    _sync_save = SyncSave{repair_follows, {repaired[0], repaired[1]}};
    save_game_data();
}

// The lists the talent sync made are taken while they still belong to the
// lists as the sync left them; otherwise every copy is repaired here.
void CardCollection::_repair_cards() {
    std::optional<RepairedLists> ahead = std::exchange(_repaired_ahead, std::nullopt);
    if (ahead && ahead->of_collection.same_handle(player_collection) && ahead->of_deck.same_handle(player_deck) &&
        ahead->collection.size() == player_collection.size() && ahead->deck.size() == player_deck.size()) {
        player_collection = ahead->collection;
        player_deck = ahead->deck;
        return;
    }
    RepairedCopies made;
    for (Array* list : {&player_collection, &player_deck}) {
        Array repaired;
        repaired.items().reserve(static_cast<size_t>(list->size()));
        for (const Variant& v : *list) repaired.push_back(repaired_copy(row_of(v), v, made));
        *list = repaired;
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

namespace {

using NameSet = std::unordered_set<std::string_view>;

// The names are looked at in place (the lists hold the records throughout);
// a name that is not text counts as the empty name. A hash set, not a sort:
// a long collection holds few names many times over, and each comparison of
// a sort would reach two cards' texts far apart in memory.
void add_names(const Array* list, NameSet& names) {
    if (!list) return;
    for (const Variant& v : *list)
        if (const Dictionary* card = v.dict_ptr())
            if (const Variant* name = card->getptr("name")) names.insert(name->as_string());
}

// The count over `cfg`, where the collection and deck of pet `own_pet` are
// read from `own` instead when it is given.
int64_t count_names(const ConfigFile& cfg, int64_t own_pet, const Array* const* own) {
    NameSet names;
    for (int64_t pet : PetDatabase::get_all_ids()) {
        if (own && pet == own_pet) {
            add_names(own[0], names);
            add_names(own[1], names);
            continue;
        }
        add_names(stored_list(cfg, save_keys::collection_key(pet)), names);
        add_names(stored_list(cfg, save_keys::deck_key(pet)), names);
    }
    return static_cast<int64_t>(names.size());
}

}  // namespace

int64_t CardCollection::count_owned_cards(const ConfigFile& cfg) { return count_names(cfg, 0, nullptr); }

// The lists go in shared, not copied: their records are never changed in
// place (see the class comment), so the store and the working state may
// hold the same ones. At the talent sync's save (_sync_save) of an opening,
// the repair replaces the lists right after, so nothing changes them in
// place again: the store takes them whole, rather than a copy of their
// 100,000 handles. The current pet's names are counted from the working
// lists, or at the sync's save from the repair's lists that wait: the same
// names copy for copy (neither step changes a name), in records shared by
// many copies.
void CardCollection::_write_working_state(ConfigFile& cfg) {
    std::optional<SyncSave> sync = std::exchange(_sync_save, std::nullopt);
    auto share = sync && sync->repair_follows ? &ConfigFile::share_whole_value : &ConfigFile::share_value;
    cfg.set_value("player", "pet_id", current_pet_id);
    cfg.set_value("player", "points", player_points);
    (cfg.*share)("pets", save_keys::collection_key(current_pet_id), player_collection);
    (cfg.*share)("pets", save_keys::deck_key(current_pet_id), player_deck);
    cfg.set_value("decks", save_keys::pet_key("saved_decks_", current_pet_id), saved_decks);
    cfg.set_value("decks", save_keys::pet_key("current_index_", current_pet_id), current_deck_index);
    cfg.set_value("pets", save_keys::pet_key("initial_cards_granted_", current_pet_id), true);
    if (_owned_cards_dirty) {
        const Array* own[] = {&player_collection, &player_deck};
        if (sync) own[0] = &sync->counted[0], own[1] = &sync->counted[1];
        int64_t count = count_names(cfg, current_pet_id, own);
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
    std::unordered_set<std::string_view> keys;
    add_family_keys(player_collection, keys);
    add_family_keys(player_deck, keys);
    return static_cast<int64_t>(keys.size());
}

int64_t CardCollection::catalogue_family_count() {
    std::unordered_set<std::string_view> keys;
    add_family_keys(CardDatabase::ALL_CARDS(), keys);
    return static_cast<int64_t>(keys.size());
}

}  // namespace cp
