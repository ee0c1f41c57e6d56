// Achievement and title unlocks, their automatic rewards, small grants,
// spending statistics and the VIP/SVIP status they lead to.
#include <cmath>

#include "engine/core/Saturating.h"
#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

namespace {

using AutoReward = void (*)(ConfigFile&, Rng&);

// The few achievements that pay out the moment they are unlocked; the
// player page's own claim for them is separate.
const std::pair<std::string_view, AutoReward> AUTO_REWARDS[] = {
    {"初拥", [](ConfigFile& c, Rng&) { daily::add_int(c, "player", "points", 50); }},
    {"不归路", [](ConfigFile& c, Rng& rng) { daily::append_random_starter(c, rng); }},
    {"首战告捷", [](ConfigFile& c, Rng&) { daily::add_int(c, "bag", "哎呀哎呀草", 1); }},
    {"欧皇", [](ConfigFile& c, Rng&) { daily::add_int(c, "bag", "乌迦尔之泉", 1); }},
    {"七日之约", [](ConfigFile& c, Rng&) { c.set_value("pets", "pet_5_skin", 1); }},
    {"至死不渝", [](ConfigFile& c, Rng&) { daily::add_int(c, "bag", "不返之甜", 3); }},
};

// Null for a name without an entry, which the caller takes as nothing to pay out.
AutoReward find_auto_reward(std::string_view name) {
    for (const auto& [n, reward] : AUTO_REWARDS)
        if (n == name) return reward;
    return nullptr;
}

// Both limits are compared with shop and gacha spending added together: 700 in the shop and 300 on
// gacha reach the first.
constexpr int64_t VIP_SPEND = 1000;
constexpr int64_t SVIP_SPEND = 10000;
constexpr int64_t BARGAIN_FAILS_FOR_ACHIEVEMENT = 10;

}  // namespace

// Most calls find the name already unlocked; that needs only the section
// achievements, not a copy of the whole save with every pet's cards.
void DailyQuests::unlock_achievement(const std::string& name, int player_pet_id, int enemy_pet_id) {
    if (daily::has_achievement(_save.load_section("achievements"), name)) return;
    // The write needs the whole file, since saving a copy that holds one section would drop the
    // others.
    ConfigFile cfg = _save.load();
    daily::set_achievement_flags(cfg, name);
    // A negative id means that no pet was given, while 0 counts as a pet. With neither id, no
    // details are stored, not even the time.
    if (player_pet_id >= 0 || enemy_pet_id >= 0) {
        Variant stored = cfg.get_value("achievement_meta", name);
        // Details already stored under the name are kept and added to; a value of another type is
        // replaced by a fresh dictionary.
        Dictionary meta = stored.is_dict() ? stored.as_dict() : Dictionary();
        if (player_pet_id >= 0) meta["player_pet"] = player_pet_id;
        if (enemy_pet_id >= 0) meta["enemy_pet"] = enemy_pet_id;
        meta["time"] = static_cast<int64_t>(std::floor(_clock.unix_time()));
        cfg.set_value("achievement_meta", name, meta);
    }
    // The flag is on file before the reward is paid, so a stop between the two writes cannot lead
    // to a second payment. The reward changes the same cfg, so the second write still holds the
    // flag.
    _save.save(cfg);
    if (AutoReward reward = find_auto_reward(name)) {
        reward(cfg, _rng);
        _save.save(cfg);
    }
}

void DailyQuests::unlock_title(const std::string& name) {
    ConfigFile cfg = _save.load();
    // Returning here also leaves title_new alone, so a title already held is not marked as new
    // again.
    if (cfg.get_bool("titles", name, false)) return;
    cfg.set_value("titles", name, true);
    cfg.set_value("title_new", name, true);
    _save.save(cfg);
}

void DailyQuests::_give_points(int64_t amount) {
    // One update changes both values, so the balance and the total earned cannot drift apart on
    // file.
    _save.update([&](ConfigFile& cfg) {
        daily::add_int(cfg, "player", "points", amount);
        daily::add_int(cfg, "stats", "total_points_earned", amount);
    });
}

void DailyQuests::_give_item(const std::string& item_name) {
    _save.update([&](ConfigFile& cfg) { daily::add_int(cfg, "bag", item_name, 1); });
}

std::string DailyQuests::_give_random_card() {
    std::string name;
    _save.update([&](ConfigFile& cfg) { name = daily::append_random_starter(cfg, _rng); });
    return name;
}

void DailyQuests::_count_spend(ConfigFile& cfg, std::string_view key, int64_t amount) {
    // The amount is checked here as well as in _add_spend, because the public count functions come
    // straight to this one from a caller's own update.
    if (amount > 0) daily::add_int(cfg, "stats", key, amount);
}

void DailyQuests::count_shop_spend(ConfigFile& cfg, int64_t amount) { _count_spend(cfg, "total_shop_spend", amount); }
void DailyQuests::count_gacha_spend(ConfigFile& cfg, int64_t amount) { _count_spend(cfg, "total_gacha_spend", amount); }

void DailyQuests::_add_spend(std::string_view key, int64_t amount) {
    if (amount <= 0) return;
    _save.update([&](ConfigFile& cfg) { _count_spend(cfg, key, amount); });
    // Runs after the update, because it reads the totals back from the store.
    _check_vip_achievements();
}

void DailyQuests::add_shop_spend(int64_t amount) { _add_spend("total_shop_spend", amount); }
void DailyQuests::add_gacha_spend(int64_t amount) { _add_spend("total_gacha_spend", amount); }

void DailyQuests::_check_vip_achievements() {
    ConfigFile cfg = _save.load_section("stats");
    int64_t total = sat_add(cfg.get_int("stats", "total_shop_spend", 0), cfg.get_int("stats", "total_gacha_spend", 0));
    // Two separate checks, not a choice: a total that jumps from 0 to 12000 unlocks both, and
    // roll_vip_discount relies on "vip" for its 0.98.
    if (total >= VIP_SPEND) unlock_achievement("vip");
    if (total >= SVIP_SPEND) unlock_achievement("svip");
}

void DailyQuests::add_bargain_fail() {
    int64_t fails = 0;
    _save.update([&](ConfigFile& cfg) {
        fails = sat_add(cfg.get_int("stats", "bargain_fail_count", 0), 1);
        cfg.set_value("stats", "bargain_fail_count", fails);
    });
    // Called outside the update because unlock_achievement loads and saves the file itself. Every
    // failure from the tenth on asks again, which ends at the check for a name already unlocked.
    if (fails >= BARGAIN_FAILS_FOR_ACHIEVEMENT) unlock_achievement("不善言辞");
}

bool DailyQuests::is_vip_unlocked() const { return daily::has_achievement(_save.load_section("achievements"), "vip"); }
bool DailyQuests::is_svip_unlocked() const {
    return daily::has_achievement(_save.load_section("achievements"), "svip");
}

// Nothing random happens here; the two unlocks decide. An "svip" holder gets 0.95 only with
// include_gacha, and without it falls through to the "vip" check.
double DailyQuests::roll_vip_discount(bool include_gacha) const {
    if (include_gacha && is_svip_unlocked()) return 0.95;
    if (is_vip_unlocked()) return 0.98;
    return 1.0;
}

}  // namespace cp
