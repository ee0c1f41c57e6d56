/*
 * Holds the pets' progress in memory and keeps it in step with the save file. _build_pet_database
 * has to run first, because loading, defaults and writing all walk pet_database; _load_save_data
 * follows, and then choose_initial_pet, which needs the unlocked list. Selecting a pet or
 * levelling one up changes the maps and writes the whole state back through _write_state. Texts
 * for the player are queued and collected with take_messages.
 */
#include "game/deck/core/PetProgress.h"

#include <algorithm>

#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"
#include "game/deck/core/BagItems.h"
#include "game/deck/core/PetSkins.h"
#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

namespace {

// Looks up without inserting, so asking about an unknown pet adds no entry to the map.
int64_t value_or(const std::map<int64_t, int64_t>& values, int64_t pet_id, int64_t def) {
    auto it = values.find(pet_id);
    return it == values.end() ? def : it->second;
}

// Entries that are no numbers are dropped, and a value that is no array gives an empty list.
// Callers treat that empty list as nothing saved.
std::vector<int64_t> int_list(const Variant& stored) {
    std::vector<int64_t> out;
    if (const Array* list = stored.array_ptr())
        for (const Variant& v : *list)
            if (v.is_number()) out.push_back(v.as_int());
    return out;
}

Array to_array(const std::vector<int64_t>& values) {
    Array out;
    for (int64_t v : values) out.push_back(v);
    return out;
}

}  // namespace

// Experience needed to leave the given level. The table covers levels 1 to 19, then come three
// linear bands: level 20 needs 4200, level 49 needs 4200 + 200 * 29 = 10000, level 50 also 10000,
// level 79 needs 24500 and level 80 needs 25000. Levels below 1 count as 1, and from MAX_LEVEL on
// the fixed CAPPED_REQUIREMENT is returned.
int64_t PetProgress::get_exp_to_next(int64_t level) {
    static constexpr int64_t FIRST_LEVELS[] = {100,  150,  220,  300,  400,  520,  660,  820,  1000, 1200,
                                               1420, 1660, 1920, 2200, 2500, 2820, 3160, 3520, 3900};
    if (level < 1) level = 1;
    if (level <= 19) return FIRST_LEVELS[level - 1];
    if (level <= 49) return 4200 + 200 * (level - 20);
    if (level <= 79) return 10000 + 500 * (level - 50);
    if (level < MAX_LEVEL) return 25000 + 1500 * (level - 80);
    return CAPPED_REQUIREMENT;
}

PetProgress::PetProgress(SaveStore& save_store, DailyQuests& daily_quests) : save(save_store), quests(daily_quests) {}

// ---------------------------------------------------------------- opening

void PetProgress::_build_pet_database() {
    // Clearing first keeps a second call from listing every pet twice.
    pet_database.clear();
    for (int64_t id : PetDatabase::get_all_ids()) pet_database.push_back(PetDatabase::get_pet(id));
}

void PetProgress::_load_save_data() {
    ConfigFile cfg = save.load();
    // A missing file, or a damaged one the store has already moved aside,
    // loads with no section at all.
    if (cfg.get_sections().empty()) {
        // The defaults are written at once, so the next load finds sections and takes the normal
        // path.
        _load_defaults();
        _save_save_data();
        return;
    }
    _load_from(cfg);
}

// A new player starts with pet 0 unlocked and every pet at level 1 in skin 0. These maps are keyed
// by pet id, not by position in pet_database.
void PetProgress::_load_defaults() {
    for (const Dictionary& pet : pet_database) {
        int64_t id = pet.get_int("id", -1);
        pet_levels[id] = 1;
        pet_exp[id] = 0;
        pet_affection[id] = 0;
        pet_current_skins[id] = 0;
        pet_skins_unlocked[id] = {0};
        read_stories[id] = {false, false, false};
    }
    for (const ItemData& item : ITEM_DATABASE) bag[std::string(item.name)] = 0;
    last_selected_pet_id = 0;
    unlocked_pets = {0};
}

// Levels and bag counts are read in their range; the values are otherwise
// kept as saved (they are written back), and every sum on them saturates.
void PetProgress::_load_from(const ConfigFile& cfg) {
    // Read for display in _default_text. _write_state leaves this key out, so a stale copy here
    // cannot overwrite the saved souls.
    _cached_souls = cfg.get_int("pets", "pet_1_souls", 1);
    for (const Dictionary& pet : pet_database) {
        int64_t id = pet.get_int("id", -1);
        pet_levels[id] = save_keys::pet_level(cfg, id);
        pet_exp[id] = cfg.get_int("pets", save_keys::pet_key("pet_", id, "_exp"), 0);
        pet_affection[id] = cfg.get_int("pets", save_keys::pet_key("pet_", id, "_affection"), 0);
        pet_current_skins[id] = cfg.get_int("pets", save_keys::pet_key("pet_", id, "_skin"), 0);
    }
    for (const ItemData& item : ITEM_DATABASE) {
        std::string name(item.name);
        bag[name] = daily::count_of(cfg, "bag", name);
    }
    last_selected_pet_id = cfg.get_int("player", "last_selected_pet", 0);
    for (const Dictionary& pet : pet_database) {
        int64_t id = pet.get_int("id", -1);
        // A missing or short list leaves the remaining stories unread, and a stored value counts
        // as read only when it is a true boolean, not a number.
        std::array<bool, STORY_COUNT> flags{false, false, false};
        Array stored = cfg.get_array("stories", save_keys::pet_key("pet_", id, "_read"));
        for (int i = 0; i < STORY_COUNT && i < stored.size(); ++i)
            flags[i] = stored[i].is_bool() && stored[i].as_bool();
        read_stories[id] = flags;
    }
    // The order matters: _repair_worn_skins compares the worn skins read above with the lists that
    // this call fills, and would have its additions cleared if it ran earlier.
    _load_skins_unlocked(cfg);
    _load_unlocked_pets(cfg);
    _repair_worn_skins();
}

void PetProgress::_load_skins_unlocked(const ConfigFile& cfg) {
    // A saved list replaces everything held before. A pet absent from it gets no entry, which is
    // harmless for skin 0 because is_skin_unlocked accepts that one without a list.
    pet_skins_unlocked.clear();
    if (!cfg.has_section_key("pets", "skins_unlocked")) {
        for (const Dictionary& pet : pet_database) pet_skins_unlocked[pet.get_int("id", -1)] = {0};
        return;
    }
    for (const auto& [key, list] : cfg.get_dict("pets", "skins_unlocked")) {
        int64_t id = 0;
        // Keys that do not parse as a pet id are skipped.
        if (PetSkins::pet_id_of_key(key, id)) pet_skins_unlocked[id] = int_list(list);
    }
}

// A save without a usable list of unlocked pets falls back to the pet the player was using, or pet
// 0, so the list is never left empty. The result is stored right away.
void PetProgress::_load_unlocked_pets(const ConfigFile& cfg) {
    unlocked_pets = int_list(cfg.get_value("pets", "unlocked"));
    if (!unlocked_pets.empty()) return;
    unlocked_pets = {cfg.get_int("player", "pet_id", 0)};
    save.update([&](ConfigFile& c) { c.set_value("pets", "unlocked", to_array(unlocked_pets)); });
}

// A worn skin that its pet's list lacks was unlocked somewhere that did not
// record it; the pet keeps wearing it.
void PetProgress::_repair_worn_skins() {
    // Changes the lists in memory; the additions reach the file with the next _save_save_data.
    // Skin 0 needs no entry and is passed over.
    for (const Dictionary& pet : pet_database) {
        int64_t id = pet.get_int("id", -1);
        int64_t skin = skin_of(id);
        if (skin > 0) add_unlocked_skin(id, skin);
    }
}

void PetProgress::_save_save_data() {
    save.update([&](ConfigFile& cfg) { _write_state(cfg); });
}

// Reads through level_of, exp_of and the other getters, so a pet without an entry is written with
// its default values. What is not set here, such as the souls and the stats, is left to its own
// writers.
void PetProgress::_write_state(ConfigFile& cfg) const {
    for (const Dictionary& pet : pet_database) {
        int64_t id = pet.get_int("id", -1);
        cfg.set_value("pets", save_keys::pet_key("pet_", id, "_level"), level_of(id));
        cfg.set_value("pets", save_keys::pet_key("pet_", id, "_exp"), exp_of(id));
        cfg.set_value("pets", save_keys::pet_key("pet_", id, "_affection"), affection_of(id));
        cfg.set_value("pets", save_keys::pet_key("pet_", id, "_skin"), skin_of(id));
        auto flags = read_stories.find(id);
        Array read;
        for (int i = 0; i < STORY_COUNT; ++i) read.push_back(flags != read_stories.end() && flags->second[i]);
        cfg.set_value("stories", save_keys::pet_key("pet_", id, "_read"), read);
    }
    for (const ItemData& item : ITEM_DATABASE) {
        std::string name(item.name);
        cfg.set_value("bag", name, bag_count(name));
    }
    // With no pet selected the current pet of the game stays what it was.
    if (selected_pet_id >= 0) {
        cfg.set_value("player", "pet_id", selected_pet_id);
        cfg.set_value("player", "last_selected_pet", selected_pet_id);
    }
    cfg.set_value("pets", "unlocked", to_array(unlocked_pets));
    Dictionary skins;
    // Pet ids become the keys, which _load_skins_unlocked turns back into ids through
    // PetSkins::pet_id_of_key.
    for (const auto& [id, list] : pet_skins_unlocked) skins.set(id, to_array(list));
    cfg.set_value("pets", "skins_unlocked", skins);
}

// Tries the game's current pet, then the last one selected, then the first unlocked one in
// database order. Selecting also saves, so opening the screen writes the file. If none of them is
// unlocked, pet 0 goes through the same check in _on_pet_selected and may be refused with a
// message.
void PetProgress::choose_initial_pet() {
    int64_t current = save.load().get_int("player", "pet_id", 0);
    if (is_unlocked(current)) return _on_pet_selected(current);
    int64_t count = static_cast<int64_t>(pet_database.size());
    if (last_selected_pet_id >= 0 && last_selected_pet_id < count && is_unlocked(last_selected_pet_id))
        return _on_pet_selected(last_selected_pet_id);
    for (const Dictionary& pet : pet_database) {
        int64_t id = pet.get_int("id", -1);
        if (is_unlocked(id)) return _on_pet_selected(id);
    }
    _on_pet_selected(0);
}

// ---------------------------------------------------------------- selection

bool PetProgress::is_unlocked(int64_t pet_id) const {
    return std::find(unlocked_pets.begin(), unlocked_pets.end(), pet_id) != unlocked_pets.end();
}

// A locked pet leaves the selection as it was and writes nothing. Otherwise the ids are set before
// the save, because _write_state takes the game's current pet from selected_pet_id.
void PetProgress::_on_pet_selected(int64_t pet_id) {
    if (!is_unlocked(pet_id)) {
        show_message("该卡宠尚未解锁");
        return;
    }
    selected_pet_id = pet_id;
    last_selected_pet_id = pet_id;
    selected_item_name.clear();
    _save_save_data();
}

Dictionary PetProgress::_get_pet_data(int64_t pet_id) const { return PetDatabase::get_pet(pet_id); }

int64_t PetProgress::level_of(int64_t pet_id) const { return value_or(pet_levels, pet_id, 1); }
int64_t PetProgress::exp_of(int64_t pet_id) const { return value_or(pet_exp, pet_id, 0); }
int64_t PetProgress::affection_of(int64_t pet_id) const { return value_or(pet_affection, pet_id, 0); }
int64_t PetProgress::skin_of(int64_t pet_id) const { return value_or(pet_current_skins, pet_id, 0); }

int64_t PetProgress::bag_count(const std::string& item_name) const {
    auto it = bag.find(item_name);
    return it == bag.end() ? 0 : it->second;
}

bool PetProgress::is_skin_unlocked(int64_t pet_id, int64_t skin) const {
    if (skin == 0) return true;
    auto it = pet_skins_unlocked.find(pet_id);
    return it != pet_skins_unlocked.end() && std::find(it->second.begin(), it->second.end(), skin) != it->second.end();
}

// Returns true only when the list grew. A pet without a list first gets one holding skin 0, so
// adding skin 0 gives false either way. Saving is left to the caller.
bool PetProgress::add_unlocked_skin(int64_t pet_id, int64_t skin) {
    auto [it, created] = pet_skins_unlocked.try_emplace(pet_id, std::vector<int64_t>{0});
    std::vector<int64_t>& list = it->second;
    if (std::find(list.begin(), list.end(), skin) != list.end()) return false;
    list.push_back(skin);
    return true;
}

int64_t PetProgress::_get_hp_bonus(int64_t level, int64_t pet_id) const {
    // A negative id stands for the selected pet.
    if (pet_id < 0) pet_id = selected_pet_id;
    return PetDatabase::get_hp_bonus_of(_get_pet_data(pet_id), level);
}

PetInfo PetProgress::info() const {
    PetInfo out;
    // With no pet selected the caller gets an untouched PetInfo.
    if (selected_pet_id < 0) return out;
    int64_t id = selected_pet_id;
    Dictionary pet = _get_pet_data(id);
    out.valid = true;
    out.avatar = pet.get_string("avatar");
    Array skins = pet.get_array("skins");
    int64_t skin = skin_of(id);
    // The saved skin number is not limited on loading, so it is checked here before it is used as
    // an index. A skin outside the list, or one without an avatar of its own, shows the pet's
    // avatar.
    if (skin >= 0 && skin < skins.size()) {
        std::string skin_avatar = skins[skin].is_dict() ? skins[skin].as_dict().get_string("avatar") : "";
        if (!skin_avatar.empty()) out.avatar = skin_avatar;
    }
    int64_t level = level_of(id);
    out.name = pet.get_string("name");
    out.level_text = "Lv." + std::to_string(level);
    // Base hit points plus the level's bonus: 30 and a bonus of 12 show as 42.
    out.hp_text = std::to_string(pet.get_int("hp", 30) + _get_hp_bonus(level, id));
    out.trait = pet.get_string("trait");
    out.affection_text = std::to_string(affection_of(id));
    out.exp = exp_of(id);
    out.exp_required = get_exp_to_next(level);
    out.exp_text = std::to_string(out.exp) + " / " + std::to_string(out.exp_required);
    // Uses the same two conditions as _on_level_up; change them together, or the button and the
    // action will disagree.
    out.can_level_up = level < MAX_LEVEL && out.exp >= out.exp_required;
    out.default_text = _default_text(id);
    return out;
}

std::string PetProgress::_default_text(int64_t pet_id) const {
    static const std::string NO_TEXT = "选择物品查看详情";
    Dictionary pet = _get_pet_data(pet_id);
    std::string line;
    // At full affection an empty full_affection_desc goes straight to the general hint, not to
    // desc or default_tip.
    if (affection_of(pet_id) >= FULL_AFFECTION) {
        line = pet.get_string("full_affection_desc");
    } else {
        line = pet.get_string("desc");
        if (line.empty()) line = pet.get_string("default_tip");
    }
    if (line.empty()) line = NO_TEXT;
    std::string text = "种族：" + pet.get_string("race") + "\n" + line;
    if (pet_id == 1) {
        // Integer division: level 9 gives 7, level 25 gives 7 + 2 = 9.
        int64_t souls_max = 7 + level_of(pet_id) / 10;
        text += "\n当前魂魄：" + std::to_string(_cached_souls) + "/" + std::to_string(souls_max) + " （每10级上限+1）";
    }
    return text;
}

// ---------------------------------------------------------------- level-up and navigation

void PetProgress::_on_level_up() {
    if (selected_pet_id < 0) return;
    int64_t id = selected_pet_id;
    int64_t level = level_of(id);
    // At the cap no experience buys another level.
    if (level >= MAX_LEVEL) return;
    int64_t required = get_exp_to_next(level);
    if (exp_of(id) < required) return;
    // Surplus experience carries over, and one call buys one level. At level 1 with 300, 100 is
    // spent and 200 stays; level 2 costs 150, so a second call is needed for level 3.
    pet_exp[id] = exp_of(id) - required;
    pet_levels[id] = level + 1;
    // Reached once per climb to the cap, since the check above turns away a pet already there. The
    // save that follows does not set the stats, so the new count stays.
    if (level + 1 >= MAX_LEVEL) _count_max_level();
    _save_save_data();
    show_message("升级成功！");
}

// The counter is written before the achievement, whose own write must not
// be overwritten by it.
void PetProgress::_count_max_level() {
    bool achieved = false;
    save.update([&](ConfigFile& cfg) {
        daily::add_int(cfg, "stats", "max_level_pets", 1);
        achieved = daily::has_achievement(cfg, "携手并肩");
    });
    // Called after the update has returned, with the flag the callback filled in.
    if (!achieved) quests.unlock_achievement("携手并肩");
}

// Writes just the game's current pet and not the rest of the state. False means no pet is selected
// and nothing was written.
bool PetProgress::_on_deck() {
    if (selected_pet_id < 0) return false;
    save.update([&](ConfigFile& cfg) { cfg.set_value("player", "pet_id", selected_pet_id); });
    return true;
}

// ---------------------------------------------------------------- messages

void PetProgress::show_message(std::string msg) { _messages.push_back(std::move(msg)); }

std::vector<std::string> PetProgress::take_messages() {
    std::vector<std::string> out;
    // The swap empties the queue, so each message is handed out once.
    out.swap(_messages);
    return out;
}

}  // namespace cp
