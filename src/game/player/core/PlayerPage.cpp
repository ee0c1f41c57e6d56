// Opening the player page: the data load, the owned-key set, the seen flags
// and the lookups the screen needs.
#include "game/player/core/PlayerPage.h"

#include "engine/core/utf8.h"
#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"
#include "game/deck/core/CardCollection.h"
#include "game/player/core/LoreCodex.h"
#include "game/player/core/PlayerProfile.h"
#include "game/player/core/PlayerSave.h"
#include "game/services/core/DailyRewards.h"

namespace cp::player {

namespace {

// Indexed by pet id from 0 to 5; ach_meta_line checks that same range, so both must change
// together.
const char* const PET_META_NAMES[] = {"乌黔", "不朽", "何木子", "有白", "猕猴桃", "羽毛"};

}  // namespace

// Builds the tables with default state only. The save is not read until _load_saved_data or
// _load_owned_card_keys is called.
PlayerPage::PlayerPage(SaveStore& save, Rng& rng, AssetExists asset_exists)
    : _save(save), _rng(rng), _asset_exists(std::move(asset_exists)) {
    _reset_tables();
}

// Achievement and title rows keep pointers to the catalogue texts, so those lists must stay in
// place as long as the page lives. Rebuilding also invalidates row pointers handed out by find_ach
// and find_title.
void PlayerPage::_reset_tables() {
    ach_list_data.clear();
    for (const AchievementText& text : ACH_LIST_DATA()) ach_list_data.push_back({&text});
    title_list_data.clear();
    for (const TitleText& text : TITLE_LIST_DATA()) title_list_data.push_back({&text});
    char_pool = CharacterDex::_build_char_pool();
    info_pool.clear();
    for (std::string_view title : LoreCodex::ALL_INFO_NAMES()) info_pool.push_back({std::string(title)});
    bg_pool = CharacterDex::build_bg_pool();
}

// Runs change twice, on the copy already loaded and on the fresh load that is written. The
// callback must therefore give the same result on a second run and must not use up anything it
// captured.
void PlayerPage::_change_loaded(ConfigFile& cfg, const std::function<void(ConfigFile&)>& change) {
    change(cfg);
    update_save(_save, [&](ConfigFile& fresh) {
        change(fresh);
        return true;
    });
}

void PlayerPage::_apply_pending_full_grant(ConfigFile& cfg) {
    if (!cfg.get_bool("player", "grant_all_cards_pending", false)) return;
    // Clearing the flag and granting the cards belong to one change, so the save never holds the
    // cards with the flag still pending.
    _change_loaded(cfg, [](ConfigFile& c) {
        c.set_value("player", "grant_all_cards_pending", false);
        CardCollection::grant_all_cards(c);
    });
}

void PlayerPage::_set_own_achievement(ConfigFile& cfg, std::string_view name) {
    // An achievement already held is left alone; otherwise each opening of the page would flag it
    // as new again.
    if (daily::has_achievement(cfg, name)) return;
    _change_loaded(cfg, [&](ConfigFile& c) { daily::set_achievement_flags(c, name); });
    if (AchRow* row = find_ach(name)) row->done = row->is_new = true;
}

void PlayerPage::_refresh_header_counts(const ConfigFile& cfg) {
    player_money = cfg.get_int("player", "points", 0);
    card_count = current_pet_card_count(cfg);
}

// Needs _unlocked_pets_cache to be filled first, since pet and background unlocks are taken from
// it and not from cfg. Keys absent from the save fall back to level 1, zero counts and false
// flags.
void PlayerPage::_read_rows(const ConfigFile& cfg) {
    for (CharEntry& c : char_pool) {
        int64_t id = PetDatabase::get_id_by_name(c.name);
        std::string prefix = save_keys::pet_key("pet_", id, "_");
        c.unlocked = _is_pet_unlocked(id);
        c.level = cfg.get_int("pets", prefix + "level", 1);
        c.kills = cfg.get_int("pets", prefix + "kills", 0);
        c.endless = cfg.get_int("pets", prefix + "endless", 0);
    }
    _ach_meta_cache.clear();
    for (AchRow& row : ach_list_data) {
        row.done = cfg.get_bool("achievements", row.name(), false);
        row.is_new = cfg.get_bool("achievement_new", row.name(), false);
        row.claimed = cfg.get_bool("achievements_claimed", row.name(), false);
        Variant meta = cfg.get_value("achievement_meta", row.name());
        if (meta.is_dict()) _ach_meta_cache[std::string(row.name())] = meta.as_dict();
    }
    for (TitleRow& row : title_list_data) {
        row.unlocked = cfg.get_bool("titles", row.name(), false);
        row.is_new = cfg.get_bool("title_new", row.name(), false);
    }
    for (InfoEntry& info : info_pool) info.bought = cfg.get_bool("infos", info.title, false);
    bool all_six = true;
    for (int64_t id : INITIAL_PET_IDS) all_six = all_six && _is_pet_unlocked(id);
    // Background unlocks are worked out at each load, not read from a key: the default one is open
    // from the start, the other once every id in INITIAL_PET_IDS is unlocked.
    for (BgEntry& bg : bg_pool) bg.unlocked = bg.key == "bg_default" || (bg.key == "bg_all_six" && all_six);
}

// Cards are checked against cfg, but characters, infos and backgrounds against the tables, so
// _read_rows must have run before.
bool PlayerPage::_collect_everything_holds(const ConfigFile& cfg) const {
    OwnedKeys owned = CardDex::owned_card_keys(cfg);
    for (const DexEntry& e : CardDex::dex_card_pool())
        if (!CardDex::is_card_unlocked(e, owned)) return false;
    for (const CharEntry& c : char_pool)
        if (!c.unlocked) return false;
    for (const InfoEntry& i : info_pool)
        if (!i.bought) return false;
    for (const BgEntry& b : bg_pool)
        if (!b.unlocked) return false;
    return true;
}

// The order of steps matters. The unlocked pets come first because the rows depend on them, the
// pending card grant comes before the card count and the collection check so that both see the new
// cards, and the page's own achievements come after the rows they update.
void PlayerPage::_load_saved_data() {
    ConfigFile cfg = _save.load();
    // An unreadable save leaves loaded false and all values at their start, and none of the steps
    // that write are reached.
    if (!is_readable(cfg)) return;
    loaded = true;
    _unlocked_pets_cache = pet_id_list(cfg.get_array("pets", "unlocked"));
    _apply_pending_full_grant(cfg);
    player_name = cfg.get_string("player", "name", DEFAULT_PLAYER_NAME);
    player_avatar_id = cfg.get_int("player", "avatar_id", -1);
    // Any negative id, stored or from the missing key, means no choice and becomes the default
    // avatar.
    if (player_avatar_id < 0) player_avatar_id = PLAYER_AVATAR_ID;
    _refresh_header_counts(cfg);

    std::vector<std::string> pet_names, info_titles;
    for (const CharEntry& c : char_pool) pet_names.push_back(c.name);
    for (const InfoEntry& i : info_pool) info_titles.push_back(i.title);
    stats = PlayerStatistics::compute(cfg, pet_names, info_titles, _asset_exists);
    _read_rows(cfg);

    bool initial_six = true;
    for (int64_t id : INITIAL_PET_IDS) initial_six = initial_six && _is_pet_unlocked(id);
    if (initial_six) _set_own_achievement(cfg, "初代卡宠");
    if (_collect_everything_holds(cfg)) _set_own_achievement(cfg, "此间无缺");
    // The first unlocked pet is shown, or pet 0 when none is unlocked.
    contract_pet_name = PetDatabase::get_pet_name(_unlocked_pets_cache.empty() ? 0 : _unlocked_pets_cache.front());
    // Must stay last: the two calls above may just have set their rows to done, and those count
    // here. The row of this achievement is left out, as it would otherwise wait for itself.
    bool all_others = true;
    for (const AchRow& row : ach_list_data)
        if (row.name() != "完美主义者") all_others = all_others && row.done;
    if (all_others) _set_own_achievement(cfg, "完美主义者");
}

// Replaces the whole key set from a fresh load; with an unreadable save it ends up empty.
void PlayerPage::_load_owned_card_keys() {
    _owned_card_keys.clear();
    ConfigFile cfg = _save.load();
    if (is_readable(cfg)) _owned_card_keys = CardDex::owned_card_keys(cfg);
}

AchRow* PlayerPage::find_ach(std::string_view name) {
    for (AchRow& row : ach_list_data)
        if (row.name() == name) return &row;
    return nullptr;
}

TitleRow* PlayerPage::find_title(std::string_view name) {
    for (TitleRow& row : title_list_data)
        if (row.name() == name) return &row;
    return nullptr;
}

bool PlayerPage::_is_pet_unlocked(int64_t pet_id) const {
    for (int64_t id : _unlocked_pets_cache)
        if (id == pet_id) return true;
    return false;
}

// Counts over the catalogue, so a saved id that matches no catalogue pet is not included.
int PlayerPage::_get_unlocked_pets_count() const {
    int n = 0;
    for (const CharEntry& c : char_pool) n += _is_pet_unlocked(PetDatabase::get_id_by_name(c.name)) ? 1 : 0;
    return n;
}

bool PlayerPage::needs_red_dot() const {
    for (const AchRow& row : ach_list_data)
        if (row.is_new) return true;
    for (const TitleRow& row : title_list_data)
        if (row.is_new) return true;
    return false;
}

// Pet ids 1 and 5 for player and enemy give "达成者：不朽", a line break and "对手：羽毛". A value that is
// not a number or lies outside 0 to 5 drops its line.
std::string PlayerPage::ach_meta_line(std::string_view name) const {
    auto it = _ach_meta_cache.find(name);
    if (it == _ach_meta_cache.end() || it->second.empty()) return {};
    const Dictionary& meta = it->second;
    std::string line;
    auto pet_of = [&](const char* key) -> const char* {
        const Variant* v = meta.getptr(key);
        if (!v || !v->is_number()) return nullptr;
        int64_t id = v->as_int();
        return id >= 0 && id <= 5 ? PET_META_NAMES[id] : nullptr;
    };
    if (const char* pet = pet_of("player_pet")) line += std::string("达成者：") + pet + "\n";
    if (const char* pet = pet_of("enemy_pet")) line += std::string("对手：") + pet;
    // With only the player's pet known, the line ends in a break, which is stripped here.
    return utf8::strip_edges(line);
}

// Changes a single key on a fresh load, so the rest of the file is written back as it was found.
void PlayerPage::_save_ach_new_status(std::string_view name, bool is_new) {
    update_save(_save, [&](ConfigFile& cfg) {
        cfg.set_value("achievement_new", name, is_new);
        return true;
    });
}

void PlayerPage::_save_title_new_status(std::string_view name, bool is_new) {
    update_save(_save, [&](ConfigFile& cfg) {
        cfg.set_value("title_new", name, is_new);
        return true;
    });
}

// Unknown or already seen names return before any save access, so tapping the same row again costs
// no write.
bool PlayerPage::mark_ach_seen(std::string_view name) {
    AchRow* row = find_ach(name);
    if (!row || !row->is_new) return false;
    row->is_new = false;
    _save_ach_new_status(name, false);
    return true;
}

bool PlayerPage::mark_title_seen(std::string_view name) {
    TitleRow* row = find_title(name);
    if (!row || !row->is_new) return false;
    row->is_new = false;
    _save_title_new_status(name, false);
    return true;
}

}  // namespace cp::player
