/*
 * Writes the result of a finished battle into the save data and then reports the achievements that
 * go through the shared service. write runs first and works on the given ConfigFile in a fixed
 * order: statistics, achievements of a win, card count, rewards, tower progress. Later steps read
 * what earlier ones wrote, so the order matters. Its Outcome carries the written streaks on to
 * _check_battle_end_achievements, which is called after the save because the service writes the
 * save file itself. The duel is only read, through a const reference, so the caller has to take
 * the new points, experience and souls from the Outcome.
 */
#include "game/battle/core/BattleRewards.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"
#include "game/deck/core/CardCollection.h"
#include "game/deck/core/PetProgress.h"

namespace cp {

BattleRewards::Outcome BattleRewards::write(ConfigFile& cfg, bool win, bool is_draw) const {
    const StarTowerBattle& tower = _b.star_tower;
    Outcome out;
    // Has to come before the achievements, which read the win count back: with 9 wins saved, this
    // writes 10 and the ten-win achievement is granted in the same battle.
    _record_battle_statistics(cfg, win, is_draw);
    if (win) {
        _grant_win_achievements(cfg);
        _check_battle_achievements(cfg, _b.player.pet_id, _b.enemy.pet_id);
        if (tower._star_tower_active)
            StarTowerBattle::_check_star_tower_achievements(cfg, tower._st_layer, tower._st_boss_id,
                                                            tower._st_difficulty);
    }
    _count_owned_cards(cfg);
    // Sets out.result_text as well, so the outcome line is already there when the tower's writer
    // receives it below.
    _pay_battle_rewards(cfg, win, is_draw, out);
    if (tower._star_tower_active) {
        if (win) {
            tower._write_star_tower_result_to_config(cfg, out.result_text, _b.player.pet_id, _b.player.deck);
        } else {
            // Reached by a draw as well as a loss: anything but a win sets the tower progress back
            // to 0 and notes the layer.
            cfg.set_value("star_tower", "current_progress", 0);
            cfg.set_value("star_tower", "failed_layer", tower._st_layer);
        }
    }
    // Read back from cfg after the statistics were written, so both streaks include this battle.
    out.win_streak = cfg.get_int("stats", "current_win_streak", 0);
    out.lose_streak = cfg.get_int("stats", "current_lose_streak", 0);
    return out;
}

// The counts are read as saved (never below 0) and every sum saturates, so
// no saved number is cut down or overflows on the way back.
void BattleRewards::_record_battle_statistics(ConfigFile& cfg, bool win, bool is_draw) const {
    auto get = [&](const std::string& section, const std::string& key) {
        return std::max<int64_t>(cfg.get_int(section, key, 0), 0);
    };
    const Side& player = _b.player;
    // A draw is neither a win nor a loss; the lose streak below depends on that difference.
    bool loss = !win && !is_draw;
    cfg.set_value("stats", "total_battles", sat_add(get("stats", "total_battles"), 1));
    if (win) cfg.set_value("stats", "wins", sat_add(get("stats", "wins"), 1));
    Variant stored = cfg.get_value("stats", "recent_results", Array());
    // The last five results; a hand-made list of any length keeps only its
    // last four before this one (taken in one step, not one at a time).
    Array recent = stored.as_array();
    recent = recent.slice(recent.size() - 4, recent.size());
    // Only the win flag is kept, so a draw is stored like a loss.
    recent.push_back(win);
    cfg.set_value("stats", "recent_results", recent);
    // Anything but a win ends the win streak, a draw included.
    int64_t win_streak = win ? sat_add(get("stats", "current_win_streak"), 1) : 0;
    cfg.set_value("stats", "current_win_streak", win_streak);
    int64_t lose_streak = get("stats", "current_lose_streak");
    // Three cases: a win clears the streak, a loss adds 1 and a draw leaves it. With 4 losses in a
    // row saved, a draw keeps 4 and the next loss makes 5.
    cfg.set_value("stats", "current_lose_streak", win ? 0 : loss ? sat_add(lose_streak, 1) : lose_streak);
    if (win_streak > get("stats", "max_win_streak")) cfg.set_value("stats", "max_win_streak", win_streak);
    cfg.set_value("stats", "total_damage", sat_add(get("stats", "total_damage"), _b.battle_total_damage));
    cfg.set_value("stats", "total_heal", sat_add(get("stats", "total_heal"), _b.battle_total_heal));
    // The record and the pet that made it change together, and only for a higher number, so an
    // equal hit leaves the earlier pet in place.
    if (_b.battle_single_damage > get("stats", "max_single_damage")) {
        cfg.set_value("stats", "max_single_damage", _b.battle_single_damage);
        cfg.set_value("stats", "max_single_damage_pet", player.pet_id);
    }
    int64_t battles = sat_add(get("pets", cat("pet_", player.pet_id, "_battles")), 1);
    cfg.set_value("pets", cat("pet_", player.pet_id, "_battles"), battles);
    // battles already includes this one. On a tie the pet that got there first stays the most
    // used: at 12 against 12 nothing changes, at 13 the new pet takes over.
    if (battles > get("stats", "most_used_pet_count")) {
        cfg.set_value("stats", "most_used_pet", player.pet_id);
        cfg.set_value("stats", "most_used_pet_count", battles);
    }
    // The counters below are for wins only; each win counts as one kill, whatever happened in the
    // duel.
    if (!win) return;
    cfg.set_value("stats", "total_kills", sat_add(get("stats", "total_kills"), 1));
    std::string kills_key = cat("pet_", player.pet_id, "_kills");
    cfg.set_value("pets", kills_key, sat_add(get("pets", kills_key), 1));
    int64_t enemy_pet = _b.enemy.pet_id;
    int64_t defeats = sat_add(get("stats", cat("enemy_defeats_", enemy_pet)), 1);
    cfg.set_value("stats", cat("enemy_defeats_", enemy_pet), defeats);
    if (defeats > get("stats", "most_defeated_enemy_count")) {
        cfg.set_value("stats", "most_defeated_enemy", enemy_pet);
        cfg.set_value("stats", "most_defeated_enemy_count", defeats);
    }
}

void BattleRewards::_set_achievement_straight(ConfigFile& cfg, const std::string& name) {
    // Leaving early also keeps achievement_new untouched, so an achievement already held is not
    // marked new a second time.
    if (cfg.get_bool("achievements", name, false)) return;
    cfg.set_value("achievements", name, true);
    cfg.set_value("achievement_new", name, true);
}

void BattleRewards::_grant_win_achievements(ConfigFile& cfg) const {
    _set_achievement_straight(cfg, "首战告捷");
    // At least 10 and not exactly 10, so a save already past that count without the achievement
    // gets it on its next win.
    if (cfg.get_int("stats", "wins", 0) >= 10) _set_achievement_straight(cfg, "万象流转");
    if (_b.battle_single_damage >= 1000) _set_achievement_straight(cfg, "这一掌会很帅");
}

void BattleRewards::_check_battle_achievements(ConfigFile& cfg, int64_t player_pet_id, int64_t enemy_pet_id) {
    struct Pair {
        int64_t player_pet, enemy_pet;
        const char* name;
    };
    // The player's pet comes first and the order matters: pet 1 beating pet 5 and pet 5 beating
    // pet 1 are different achievements.
    static constexpr Pair PAIRS[] = {{1, 5, "永恒的解脱"}, {5, 1, "本该的结局"}, {3, 5, "逆子"}};
    for (const Pair& p : PAIRS)
        if (p.player_pet == player_pet_id && p.enemy_pet == enemy_pet_id) _set_achievement_straight(cfg, p.name);
}

// Distinct card names over every pet's collection and deck, counted as the
// deck builder counts them.
void BattleRewards::_count_owned_cards(ConfigFile& cfg) {
    int64_t count = CardCollection::count_owned_cards(cfg);
    cfg.set_value("stats", "owned_cards", count);
    cfg.set_value("stats", "owned_card_types", count);
}

// Experience, points, souls and the bag reward, added to the saved values as
// they are (saturating).
void BattleRewards::_pay_battle_rewards(ConfigFile& cfg, bool win, bool is_draw, Outcome& out) const {
    const Side& player = _b.player;
    // Paid for a win, a loss or a draw alike. The boost is a fraction added to 1: 0.0 pays 25 and
    // 1.0 pays 50. Field effect 24 then adds 5 percent, on a win only.
    int64_t exp = saturating_int(25 * (1 + cfg.get_float("player", "exp_boost", 0.0)));
    if (win && _b._has_field_buff(24)) exp = saturating_int(exp * 1.05);
    int64_t points = _battle_points(cfg, win, is_draw, out.result_text);
    std::string exp_key = cat("pet_", player.pet_id, "_exp");
    out.pet_exp = sat_add(cfg.get_int("pets", exp_key, 0), exp);
    cfg.set_value("pets", exp_key, out.pet_exp);
    // Unless the branch for pet 1 below replaces them, the souls saved are those the player held
    // at the end of the duel.
    out.souls = player.souls;
    out.souls_max = player.souls_max;
    if (win && player.pet_id == 1) {
        int64_t wins = sat_add(std::max<int64_t>(cfg.get_int("pets", "pet_1_wins", 0), 0), 1);
        cfg.set_value("pets", "pet_1_wins", wins);
        // Pet 1 has its souls worked out anew from its saved wins, this one included, and its
        // level. At level 25 the cap is 7 + 2 = 9; 30 wins give 1 + 3 = 4 souls, and 95 wins would
        // give 10 but are held at 9.
        out.souls_max = 7 + _b.player_pet_level / 10;
        out.souls = std::min(1 + wins / 10, out.souls_max);
    }
    // Applied to the finished sum, bonuses included: 40 points become 42. It must stay above the
    // two writes below, so that the balance and the lifetime total grow by the same amount.
    if (win && _b._has_field_buff(23)) points = saturating_int(points * 1.05);
    if (win && _b._has_field_buff(30)) cfg.set_value("bag", "逢留果", sat_add(cfg.get_int("bag", "逢留果", 0), 1));
    cfg.set_value("player", "points", sat_add(cfg.get_int("player", "points", 0), points));
    cfg.set_value("stats", "total_points_earned", sat_add(cfg.get_int("stats", "total_points_earned", 0), points));
    // The level is stored as the core holds it; the experience added above is not turned into
    // levels here.
    cfg.set_value("pets", cat("pet_", player.pet_id, "_level"), _b.player_pet_level);
    cfg.set_value("pets", cat("pet_", player.pet_id, "_souls"), out.souls);
    out.points = points;
}

// The outcome line of the result and the points it pays before the field
// effects' bonus. A tower win pays its own rates and 50 more.
int64_t BattleRewards::_battle_points(ConfigFile& cfg, bool win, bool is_draw, std::string& result_text) const {
    const StarTowerBattle& tower = _b.star_tower;
    int64_t turn_bonus = static_cast<int64_t>(_b.battle_turn_bonus);
    int64_t glasses = _b.player.glasses_bonus;
    // A draw is tested before win, so it pays the draw rate whatever win says, in a tower battle
    // too.
    if (is_draw) {
        result_text = "同归于尽！双方都倒下了";
        _set_achievement_straight(cfg, "同归于尽");
        return 20 + turn_bonus + glasses;
    }
    if (!win) {
        result_text = cat("败北…你的卡宠 ", _b.player.pet_name, " 倒下了");
        return 5 + turn_bonus + glasses;
    }
    result_text = cat("胜利！你击败了 ", _b.enemy.pet_name);
    if (!tower._star_tower_active) return 40 + turn_bonus + glasses;
    // Boss 6 has a lower base and leaves out the turn bonus. With a turn bonus of 10, glasses of 2
    // and a multiplier of 1.5, boss 6 pays 22 * 1.5 = 33 and any other 72 * 1.5 = 108.
    int64_t points = tower._st_boss_id == 6 ? saturating_int((20 + glasses) * tower._st_multiplier)
                                            : saturating_int((60 + turn_bonus + glasses) * tower._st_multiplier);
    // Added after the multiplier, so it is 50 at any difficulty, and only while the layer's flag
    // is not set: the 108 above becomes 158. The flag is read before write calls the tower's own
    // writer.
    if (!cfg.get_bool("star_tower", cat("layer_", tower._st_layer, "_n0_claimed"), false)) points += 50;
    return points;
}

// Each rule is tested on its own, so one battle can unlock several. The duel's live state is used,
// except for the streaks, which come from the Outcome.
void BattleRewards::_check_battle_end_achievements(const Outcome& written, bool player_win, bool is_draw) const {
    const Side& player = _b.player;
    const Side& enemy = _b.enemy;
    // A draw cancels the win here, so none of the rules for a win can fire when both sides fell.
    bool win = player_win && !is_draw;
    int64_t p = player.pet_id, e = enemy.pet_id;
    auto unlock = [&](bool when, const char* name, int64_t player_pet = -1, int64_t enemy_pet = -1) {
        if (when) _services.unlock_achievement(name, player_pet, enemy_pet);
    };
    // The player's own death by burning counts whatever the result, the enemy's only on a win.
    bool burned = player.death_cause == "burn" || (win && enemy.death_cause == "burn");
    unlock(_b.turn_count >= 100, "你们不要再打了");
    unlock(win && player.hp == player.max_hp, "显圣！", p, e);
    unlock(win && player.hp == 1, "极限反杀", p, e);
    unlock(win && _b.turn_count <= 1, "规则是死的，你也是");
    // The cast drops the fraction, so half of an odd maximum is rounded down: with 75 HP, 37 lost
    // is enough.
    unlock(win && _b.ach_self_hp_loss >= static_cast<int64_t>(player.max_hp * 0.5), "自虐狂");
    // Compares the souls held in the duel, not the ones recomputed for the save.
    unlock(win && p == 1 && player.souls >= player.souls_max, "不要乱教不朽啊！");
    unlock(win && e == 5 && enemy.death_cause == "burn", "尘归尘土归土");
    unlock(burned, "热死了");
    // Passes -1 for the player's pet, so only the enemy's is reported with this one.
    unlock(!win && enemy.hp == enemy.max_hp, "惨败", -1, e);
    // Both streaks already count this battle, so the tenth win or loss in a row is the one that
    // unlocks.
    unlock(written.win_streak >= 10, "势如破竹");
    unlock(written.lose_streak >= 10, "十连跪");
}

// The pet screen's curve: one rule for every level-up in the game.
int64_t BattleRewards::_battle_exp_req(int64_t level) { return PetProgress::get_exp_to_next(level); }

}  // namespace cp
