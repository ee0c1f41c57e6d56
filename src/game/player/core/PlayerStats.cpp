/*
 * Turns the save's counters into display texts for the statistics page. compute starts from
 * defaults, which lays out each row with a placeholder, and then fills the rows by key through
 * set_value. Because a row is found by its text, the tables below and the calls in compute have to
 * agree letter for letter. The value and gacha lookups then read the finished lists without
 * touching the save.
 */
#include "game/player/core/PlayerStats.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/Saturating.h"
#include "engine/core/TextJoin.h"
#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"
#include "game/data/StarTowerDatabase.h"
#include "game/deck/core/PetSkins.h"
#include "game/services/core/DailyRewards.h"

namespace cp::player {

namespace {

const char* const NONE_YET = "暂无";

struct CoreCell {
    const char* key;
    const char* label;
};
// The order here is the order of core_data. The keys are the ones compute passes to set_value,
// which ignores a key it does not find, so a changed key would leave its cell at the placeholder.
const CoreCell kCoreCells[] = {{"total_battles", "总场次"},        {"win_rate", "胜率"},
                               {"current_win_streak", "当前连胜"}, {"max_win_streak", "最高连胜"},
                               {"max_endless", "最高无尽"},        {"max_boss", "最高Boss"}};
// These labels serve as keys too, so rewording one means rewording the matching set_value call.
const char* const kDetailRows[] = {"累计伤害",       "累计治疗",     "最高无尽层数", "最高Boss难度",
                                   "全角色总击杀数", "单局最高伤害", "最多使用角色", "最多击败敌人"};
const char* const kCollectionRows[] = {"拥有卡牌数 / 种类", "角色解锁",     "情报购买",    "皮肤解锁",
                                       "累计获得点数",      "累计签到天数", "满好感角色数"};
const std::pair<const char*, const char*> kGachaChips[] = {
    {"总抽", "total_pulls"}, {"角色", "char_pulls"},   {"武器", "weapon_pulls"},
    {"装备", "equip_pulls"}, {"紫卡", "purple_pulls"}, {"粉卡", "pink_pulls"},
    {"蓝卡", "blue_pulls"},  {"绿卡", "green_pulls"},  {"白卡", "white_pulls"}};

std::string number_or_none(int64_t n) { return n > 0 ? std::to_string(n) : NONE_YET; }

// A missing key reads as pet id 0, so callers ask for the name only once the matching count is
// above zero.
std::string pet_name(const ConfigFile& cfg, std::string_view key) {
    return PetDatabase::get_pet_name(cfg.get_int("stats", key, 0));
}

// Keys within one list must be unique, because the value is moved into the item that matches.
void set_value(std::vector<StatItem>& items, std::string_view key, std::string value) {
    for (StatItem& item : items)
        if (item.key == key) item.value = std::move(value);
}

// The boss of the highest cleared tower layer (the first boss layer does not
// count), or "" when none was cleared.
std::string best_boss_name(const ConfigFile& cfg) {
    int64_t best_layer = -1, best_boss = -1;
    for (const Variant& v : StarTowerDatabase::LAYERS()) {
        // Relies on every entry of LAYERS being a dictionary.
        const Dictionary& row = *v.dict_ptr();
        int64_t boss = row.get_int("boss_id", -1), layer = row.get_int("layer", 0);
        if (boss < 0 || boss == 6) continue;
        if (!cfg.get_bool("star_tower", "layer_" + std::to_string(layer) + "_cleared", false)) continue;
        // Comparing layer numbers makes the result independent of the table's order.
        if (layer > best_layer) best_layer = layer, best_boss = boss;
    }
    return best_boss < 0 ? std::string() : PetDatabase::get_pet_name(best_boss);
}

std::string card_count_text(const ConfigFile& cfg) {
    int pet = daily::current_pet_id(cfg);
    int64_t entries = 0;
    std::set<std::string> kinds;
    // Both lists feed one set, so a card that is in the collection and in the deck is two entries
    // but one kind. A collection of A, A, B with a deck of A reads "4 / 2".
    for (const std::string& key : {save_keys::collection_key(pet), save_keys::deck_key(pet)}) {
        Array list = cfg.get_array("pets", key);
        entries += list.size();
        // Entries without a name still count in the first number but add no kind.
        for (const Variant& v : list)
            if (v.is_dict() && v.dict_ptr()->has("name")) kinds.insert(daily::card_key(*v.dict_ptr()));
    }
    return std::to_string(entries) + " / " + std::to_string(kinds.size());
}

std::string skin_count_text(const ConfigFile& cfg, const AssetExists& exists) {
    Variant stored = cfg.get_value("pets", "skins_unlocked");
    Dictionary unlocked = stored.is_dict() ? stored.as_dict() : Dictionary();
    int64_t total = 0, owned = 0;
    for (int64_t pet : PetDatabase::get_all_ids()) {
        Array list = PetSkins::unlocked_in(unlocked, pet);
        // Skin pictures are numbered from 1 without gaps, since the first missing one ends the
        // count: with pictures 1, 2 and 4 the total is 2. An unlocked skin counts as owned only if
        // its picture was reached, so owned cannot exceed total.
        for (int64_t k = 1;; ++k) {
            std::string path = "assets/pets/skins/pet_" + std::to_string(pet) + "_skin_" + std::to_string(k) + ".png";
            if (!exists(path)) break;
            ++total;
            if (list.has(k)) ++owned;
        }
    }
    return std::to_string(owned) + " / " + std::to_string(total);
}

std::string ratio(int64_t part, size_t whole) { return std::to_string(part) + " / " + std::to_string(whole); }

}  // namespace

std::string _calc_win_rate(int64_t wins, int64_t battles) {
    // Avoids a division by zero for a player without battles.
    if (battles == 0) return "0.0%";
    char buf[64];
    // The casts keep the fraction that integer division would drop: 2 wins in 3 battles give
    // "66.7%".
    std::snprintf(buf, sizeof buf, "%.1f%%", static_cast<double>(wins) / static_cast<double>(battles) * 100.0);
    return buf;
}

PlayerStatistics PlayerStatistics::defaults() {
    PlayerStatistics s;
    for (const CoreCell& c : kCoreCells) s.core_data.push_back({c.key, c.label, NONE_YET});
    // Rows use the label as key and label alike, so either finds them.
    for (const char* label : kDetailRows) s.detail_records.push_back({label, label, NONE_YET});
    for (const char* label : kCollectionRows) s.collection_records.push_back({label, label, NONE_YET});
    for (const auto& [label, key] : kGachaChips) s.gacha_data.push_back({label, key, 0});
    return s;
}

PlayerStatistics PlayerStatistics::compute(const ConfigFile& cfg, const std::vector<std::string>& pet_names,
                                           const std::vector<std::string>& info_titles, const AssetExists& exists) {
    PlayerStatistics s = defaults();
    auto stat = [&](std::string_view key) { return daily::count_of(cfg, "stats", key); };
    int64_t battles = stat("total_battles");
    int64_t endless = stat("max_endless");
    // One below the stored number and not under 0: a stored 4 gives N3, while a missing value
    // gives N0. The saturating subtraction keeps an extreme stored value from overflowing.
    int64_t tower_n = std::max<int64_t>(sat_sub(cfg.get_int("star_tower", "max_n_unlocked", 0), 1), 0);
    std::string boss = best_boss_name(cfg);
    std::string n_text = cat("N", tower_n);

    set_value(s.core_data, "total_battles", std::to_string(battles));
    set_value(s.core_data, "win_rate", _calc_win_rate(stat("wins"), battles));
    set_value(s.core_data, "current_win_streak", std::to_string(stat("current_win_streak")));
    set_value(s.core_data, "max_win_streak", std::to_string(stat("max_win_streak")));
    set_value(s.core_data, "max_endless", endless > 0 ? std::to_string(endless) + "层" : NONE_YET);
    // The boss alone decides whether the placeholder stays. Without a cleared boss layer the N
    // number is not shown, whatever it is.
    set_value(s.core_data, "max_boss", boss.empty() ? NONE_YET : n_text + " " + boss);

    auto& d = s.detail_records;
    set_value(d, "累计伤害", number_or_none(stat("total_damage")));
    set_value(d, "累计治疗", number_or_none(stat("total_heal")));
    set_value(d, "最高无尽层数",
              endless > 0 ? std::to_string(endless) + "层（" + pet_name(cfg, "max_endless_pet") + "）" : NONE_YET);
    set_value(d, "最高Boss难度", boss.empty() ? NONE_YET : n_text + "（" + boss + "）");
    set_value(d, "全角色总击杀数", number_or_none(stat("total_kills")));
    int64_t single = stat("max_single_damage");
    set_value(d, "单局最高伤害",
              single > 0 ? std::to_string(single) + "（" + pet_name(cfg, "max_single_damage_pet") + "）" : NONE_YET);
    int64_t used = stat("most_used_pet_count");
    set_value(d, "最多使用角色",
              used > 0 ? pet_name(cfg, "most_used_pet") + " (" + std::to_string(used) + "场)" : NONE_YET);
    int64_t defeated = stat("most_defeated_enemy_count");
    set_value(d, "最多击败敌人",
              defeated > 0 ? pet_name(cfg, "most_defeated_enemy") + " (" + std::to_string(defeated) + "次)" : NONE_YET);

    Array unlocked = cfg.get_array("pets", "unlocked");
    int64_t pets_unlocked = 0, infos_bought = 0;
    for (const std::string& name : pet_names) {
        int64_t id = PetDatabase::get_id_by_name(name);
        // A negative id marks a name that has no pet. It is not counted as unlocked but still
        // belongs to the whole, which is the full length of pet_names.
        if (id >= 0 && unlocked.has(id)) ++pets_unlocked;
    }
    for (const std::string& title : info_titles)
        if (cfg.get_bool("infos", title, false)) ++infos_bought;
    auto& c = s.collection_records;
    set_value(c, "拥有卡牌数 / 种类", card_count_text(cfg));
    set_value(c, "角色解锁", ratio(pets_unlocked, pet_names.size()));
    set_value(c, "情报购买", ratio(infos_bought, info_titles.size()));
    set_value(c, "皮肤解锁", skin_count_text(cfg, exists));
    set_value(c, "累计获得点数", number_or_none(stat("total_points_earned")));
    int64_t signin = stat("total_signin_days");
    set_value(c, "累计签到天数", signin > 0 ? std::to_string(signin) + "天" : NONE_YET);
    // Unlike its neighbours, this row shows a plain 0 and not the placeholder.
    set_value(c, "满好感角色数", std::to_string(stat("max_affection_pets")));

    for (GachaChip& chip : s.gacha_data) chip.count = daily::count_of(cfg, "gacha", chip.key);
    return s;
}

const std::string& PlayerStatistics::value(std::string_view key_or_label) const {
    // Static because the function returns a reference, which must still be valid after the call.
    static const std::string none;
    // The first match wins, in the order core, detail, collection. This matters if a text ever
    // appears in two lists.
    for (const auto* list : {&core_data, &detail_records, &collection_records})
        for (const StatItem& item : *list)
            if (item.key == key_or_label || item.label == key_or_label) return item.value;
    return none;
}

int64_t PlayerStatistics::gacha(std::string_view label) const {
    for (const GachaChip& chip : gacha_data)
        if (chip.label == label) return chip.count;
    return 0;
}

}  // namespace cp::player
