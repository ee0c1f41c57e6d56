/*
 * Applies the save rules of one main menu opening. open_save hands out a start-up copy, and the
 * later steps that change it repeat the same change in the store through an update, so the two
 * agree on those keys. load_display reads the store again and fills the two pet ids that
 * first_meet_line compares. store_shown_pet makes those ids equal, so it has to come after
 * first_meet_line, or the greeting is lost.
 */
#include "game/menu/core/MenuOpening.h"

#include <array>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "game/data/PetDatabase.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

namespace {

// Granted when every name in `cards` is owned; `name` is also the key of the achievement flag.
struct CardSetAchievement {
    const char* name;
    const char* log_line;
    std::vector<const char*> cards;
};

const std::array<CardSetAchievement, 3>& card_set_achievements() {
    static const std::array<CardSetAchievement, 3> table = {{
        {"全能全才",
         "[成就检测] 解锁成就：全能全才（收集全部技能图鉴）",
         {"板砖", "凤凰石", "灵魂锁链", "木之星纹", "自然纹理", "镇魂铃", "点了", "生命树之叶", "猴刀左葬",
          "猕剑右生"}},
        {"铁与火的挽歌",
         "[成就检测] 解锁成就：铁与火的挽歌",
         {"银匕首", "板砖", "灵魂锁链", "木之星纹", "自然纹理", "镇魂铃", "点了", "生命树之叶", "猴刀左葬",
          "猕剑右生"}},
        {"此盒已无物可装", "[成就检测] 解锁成就：此盒已无物可装", {"圆盾", "清风靴", "凤凰石"}},
    }};
    return table;
}

// Card names held in any pet's collection or deck, bosses included.
std::set<std::string> owned_card_names(const ConfigFile& cfg) {
    // A set, because only ownership matters: a card held by several pets, or in both collection
    // and deck, counts once.
    std::set<std::string> names;
    for (int64_t id : PetDatabase::get_all_ids()) {
        for (const std::string& key : {daily::collection_key(int(id)), daily::deck_key(int(id))})
            for (const Variant& v : cfg.get_array("pets", key))
                if (v.is_dict()) names.insert(v.as_dict().get_string("name"));
    }
    return names;
}

bool holds_pet(const Array& unlocked, int64_t id) {
    // The number check comes first, so entries of other types are passed over rather than
    // converted.
    for (const Variant& v : unlocked)
        if (v.is_number() && v.as_int() == id) return true;
    return false;
}

// Sets an achievement unless it is set already; true when it was set now.
bool grant(ConfigFile& cfg, const char* name, std::vector<std::string>& set) {
    // Names already flagged are not added to `set`, so it ends up holding just what _write_flags
    // has to store.
    if (daily::has_achievement(cfg, name)) return false;
    daily::set_achievement_flags(cfg, name);
    set.push_back(name);
    return true;
}

}  // namespace

// Only references are kept; the store and the generator must outlive this object.
MenuOpening::MenuOpening(SaveStore& save, Rng& rng) : _save(save), _rng(rng) {}

int64_t MenuOpening::init_new_game(SaveStore& save, Rng& rng) {
    int64_t pet = rng.randi_range(0, FIRST_PET_MAX);
    log_info("=== init_new_game 被调用，随机到的宠物ID: " + std::to_string(pet));
    // Starts from an empty config, so nothing of an earlier save carries over.
    ConfigFile cfg;
    cfg.set_value("player", "pet_id", pet);
    cfg.set_value("player", "points", int64_t{0});
    cfg.set_value("player", "collection", Array());
    cfg.set_value("player", "first_deck", true);
    cfg.set_value("player", "update_v1_0_shown", false);
    // -1 stands for no previous opening and keeps first_meet_line silent on a new save.
    cfg.set_value("player", "last_main_menu_pet_id", int64_t{-1});
    cfg.set_value("pets", "unlocked", Array{pet});
    cfg.set_value("pets", "pet_" + std::to_string(pet) + "_skin", int64_t{0});
    save.save(cfg);
    return pet;
}

// Pet 3 with skin 2 gives "assets/pets/skins/pet_3_skin_2.png"; skin 0 or a negative one gives
// "assets/pets/pet_3.png".
std::string MenuOpening::portrait_path(int64_t pet_id, int64_t skin) {
    if (skin <= 0) return "assets/pets/pet_" + std::to_string(pet_id) + ".png";
    return "assets/pets/skins/pet_" + std::to_string(pet_id) + "_skin_" + std::to_string(skin) + ".png";
}

ConfigFile MenuOpening::open_save() {
    if (!_save.exists()) {
        log_info("存档不存在，创建新存档");
        init_new_game(_save, _rng);
    }
    ConfigFile cfg = _save.load();
    // Asked again because load itself may have moved a damaged file away; the copy just read would
    // then not match the new game.
    if (_save.exists()) return cfg;
    init_new_game(_save, _rng);
    return _save.load();
}

std::vector<std::string> MenuOpening::check_startup_achievements(ConfigFile& startup) {
    std::vector<std::string> set;
    _check_login_achievements(startup, startup.get_int("stats", "total_signin_days", 0), set);
    if (!startup.get_array("pets", "unlocked").empty() && grant(startup, "初拥", set))
        log_info("[成就检测] 解锁成就：初拥（获得第一只卡宠）");
    _check_collection_achievements(startup, set);
    // One update for all names together, after the checks have set them in the start-up copy.
    _write_flags(set);
    return set;
}

void MenuOpening::_check_login_achievements(ConfigFile& config, int64_t total_login, std::vector<std::string>& set) {
    // Each threshold is tested on its own and is inclusive: 7 days grant the first, and 365 days
    // grant both if neither was set.
    for (auto [days, name] : {std::pair{7, "七日之约"}, std::pair{365, "Hello word！"}}) {
        if (total_login >= days && grant(config, name, set)) log_info(std::string("[成就检测] 解锁登录成就：") + name);
    }
}

void MenuOpening::_check_collection_achievements(ConfigFile& config, std::vector<std::string>& set) {
    Array unlocked = config.get_array("pets", "unlocked");
    bool all_pets = true;
    // Only ids 0 to 5 are required; other unlocked pets neither help nor hinder.
    for (int64_t id = 0; id <= FIRST_PET_MAX; ++id) all_pets = all_pets && holds_pet(unlocked, id);
    if (all_pets && grant(config, "阅尽众生", set)) log_info("[成就检测] 解锁成就：阅尽众生（收集全部卡宠图鉴）");

    std::set<std::string> owned = owned_card_names(config);
    for (const CardSetAchievement& a : card_set_achievements()) {
        bool complete = true;
        // One missing name is enough to fail the set; the number of copies plays no part.
        for (const char* card : a.cards) complete = complete && owned.count(card) > 0;
        if (complete && grant(config, a.name, set)) log_info(a.log_line);
    }
}

void MenuOpening::_write_flags(const std::vector<std::string>& names) {
    // Without new names the save file is not touched.
    if (names.empty()) return;
    _save.update([&](ConfigFile& cfg) {
        for (const std::string& name : names) daily::set_achievement_flags(cfg, name);
    });
}

MenuDisplay MenuOpening::load_display() {
    log_info("=== load_display 被调用 ===");
    std::error_code ec;
    // The error_code overload returns an empty path on failure instead of throwing, so a log line
    // cannot stop the opening.
    log_info("存档绝对路径: " + std::filesystem::absolute(_save.path(), ec).string());
    if (!_save.exists()) {
        log_info("存档文件不存在，准备新建");
        init_new_game(_save, _rng);
    }
    ConfigFile cfg = _save.load();
    MenuDisplay shown;
    current_pet_id = cfg.get_int("player", "pet_id", 0);
    log_info("从存档读取到的宠物ID: " + std::to_string(current_pet_id));
    shown.pet_id = current_pet_id;
    shown.points = cfg.get_int("player", "points", 0);
    shown.pet_name = PetDatabase::get_pet_name(current_pet_id);
    // The skin is stored per pet, so the key is built from the id read just above.
    int64_t skin = cfg.get_int("pets", "pet_" + std::to_string(current_pet_id) + "_skin", 0);
    shown.portrait_path = portrait_path(current_pet_id, skin);
    last_main_menu_pet_id = cfg.get_int("player", "last_main_menu_pet_id", -1);
    return shown;
}

bool MenuOpening::take_first_deck(ConfigFile& startup) {
    // A save without the key counts as already played. The flag is read from the start-up copy,
    // hence cleared there as well as in the store.
    if (!startup.get_bool("player", "first_deck", false)) return false;
    startup.set_value("player", "first_deck", false);
    _save.update([](ConfigFile& cfg) { cfg.set_value("player", "first_deck", false); });
    return true;
}

std::string MenuOpening::first_meet_line() const {
    // Last 2 and current 4 gives pet 4's line; last 4 and current 4, or last -1, gives none. Needs
    // load_display to have run.
    if (last_main_menu_pet_id == -1 || current_pet_id == last_main_menu_pet_id) return {};
    return PetDatabase::get_first_meet_line(current_pet_id);
}

void MenuOpening::store_shown_pet(ConfigFile& startup) {
    last_main_menu_pet_id = current_pet_id;
    startup.set_value("player", "last_main_menu_pet_id", current_pet_id);
    _save.update([&](ConfigFile& cfg) { cfg.set_value("player", "last_main_menu_pet_id", current_pet_id); });
}

// Strictly below: a draw of 0.05 itself starts no event.
bool MenuOpening::roll_god_event() { return _rng.randf() < SPEED_TRIGGER_CHANCE; }

std::string MenuOpening::pick_bubble() {
    Array lines = PetDatabase::get_bubbles(current_pet_id);
    // Emptiness is tested first, as there is nothing to pick from an empty list.
    return lines.empty() ? "……" : _rng.pick_random(lines).as_string();
}

}  // namespace cp
