// BattleCore: deciding and ending the battle. end_battle freezes the duel
// and writes the outcome in one save: statistics, per-pet counters,
// experience, points, souls, a bag reward, Star Tower progress and the
// achievements set straight; then it unlocks the rest through the shared
// service (which saves by itself, so that comes after the battle's own
// save), labels the result panel and reports to the daily quests. The three
// ways off the screen (flee, again, back) are here too.
#include <algorithm>
#include <set>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

std::string pet_key(const char* before, int64_t pet_id, const char* after = "") {
    return before + std::to_string(pet_id) + after;
}

}  // namespace

bool BattleCore::check_game_over() {
    if (battle_over) return true;
    if (player.hp <= 0 && enemy.hp <= 0) {
        end_battle(false, true);
        return true;
    }
    if (player.hp <= 0) {
        if (enemy.hp == 1) services.unlock_achievement("棋差一招", player.pet_id, enemy.pet_id);
        end_battle(false);
        return true;
    }
    if (enemy.hp <= 0) {
        end_battle(true);
        return true;
    }
    return false;
}

void BattleCore::end_battle(bool player_win, bool is_draw) {
    if (battle_over) return;
    battle_over = true;
    bool win = player_win && !is_draw;
    _last_battle_win = win;
    services.report_win_streak(player_win, is_draw);
    turn_active = false;
    is_player_turn = false;
    view.set_end_turn_enabled(false);
    view.set_run_enabled(false);
    if (is_overflowing) _end_overflow();
    _turn_loop_wake.emit();

    result_text.clear();
    int64_t points = 0;
    ConfigFile written;
    // Loaded afresh right before the write, so the points and anything else
    // another writer changed during the battle are kept.
    save.update([&](ConfigFile& cfg) {
        _record_battle_statistics(cfg, win, is_draw);
        if (win) {
            _grant_win_achievements(cfg);
            _check_battle_achievements(cfg, player.pet_id, enemy.pet_id);
            if (_star_tower_active) _check_star_tower_achievements(cfg, _st_layer, _st_boss_id, _st_difficulty);
        }
        _count_owned_cards(cfg);
        points = _pay_battle_rewards(cfg, win, is_draw);
        if (_star_tower_active) {
            if (win) {
                _write_star_tower_result_to_config(cfg);
            } else {
                cfg.set_value("star_tower", "current_progress", 0);
                cfg.set_value("star_tower", "failed_layer", _st_layer);
            }
        }
        player_money = _save_int(cfg, "player", "points", 0);
        written = cfg;
    });
    _check_battle_end_achievements(written, player_win, is_draw);
    _set_result_buttons(win);
    result_text += "\n获得 " + num(points) + " 战斗点数";
    view.show_game_over(result_text);
    if (win) {
        services.complete_task("win_battle");
        services.check_win_target(enemy.pet_id);
        services.check_win_with_pet(player.pet_id);
    }
    update_hp_display();
}

void BattleCore::_record_battle_statistics(ConfigFile& cfg, bool win, bool is_draw) {
    auto get = [&](const std::string& section, const std::string& key, int64_t def = 0) {
        return _save_int(cfg, section, key, def);
    };
    bool loss = !win && !is_draw;
    cfg.set_value("stats", "total_battles", get("stats", "total_battles") + 1);
    if (win) cfg.set_value("stats", "wins", get("stats", "wins") + 1);
    Variant stored = cfg.get_value("stats", "recent_results", Array());
    Array recent = stored.is_array() ? stored.as_array().duplicate() : Array();
    recent.push_back(win);
    while (recent.size() > 5) recent.pop_front();
    cfg.set_value("stats", "recent_results", recent);
    int64_t win_streak = win ? get("stats", "current_win_streak") + 1 : 0;
    cfg.set_value("stats", "current_win_streak", win_streak);
    int64_t lose_streak = get("stats", "current_lose_streak");
    cfg.set_value("stats", "current_lose_streak", win ? 0 : loss ? lose_streak + 1 : lose_streak);
    if (win_streak > get("stats", "max_win_streak")) cfg.set_value("stats", "max_win_streak", win_streak);
    cfg.set_value("stats", "total_damage", get("stats", "total_damage") + battle_total_damage);
    cfg.set_value("stats", "total_heal", get("stats", "total_heal") + battle_total_heal);
    if (battle_single_damage > get("stats", "max_single_damage")) {
        cfg.set_value("stats", "max_single_damage", battle_single_damage);
        cfg.set_value("stats", "max_single_damage_pet", player.pet_id);
    }
    int64_t battles = get("pets", pet_key("pet_", player.pet_id, "_battles")) + 1;
    cfg.set_value("pets", pet_key("pet_", player.pet_id, "_battles"), battles);
    if (battles > get("stats", "most_used_pet_count")) {
        cfg.set_value("stats", "most_used_pet", player.pet_id);
        cfg.set_value("stats", "most_used_pet_count", battles);
    }
    if (!win) return;
    cfg.set_value("stats", "total_kills", get("stats", "total_kills") + 1);
    cfg.set_value("pets", pet_key("pet_", player.pet_id, "_kills"),
                  get("pets", pet_key("pet_", player.pet_id, "_kills")) + 1);
    int64_t defeats = get("stats", pet_key("enemy_defeats_", enemy.pet_id)) + 1;
    cfg.set_value("stats", pet_key("enemy_defeats_", enemy.pet_id), defeats);
    if (defeats > get("stats", "most_defeated_enemy_count")) {
        cfg.set_value("stats", "most_defeated_enemy", enemy.pet_id);
        cfg.set_value("stats", "most_defeated_enemy_count", defeats);
    }
}

// Set straight into the save, once: no meta record and no automatic reward.
void BattleCore::_set_achievement_straight(ConfigFile& cfg, const std::string& name) {
    if (cfg.get_bool("achievements", name, false)) return;
    cfg.set_value("achievements", name, true);
    cfg.set_value("achievement_new", name, true);
}

void BattleCore::_grant_win_achievements(ConfigFile& cfg) {
    _set_achievement_straight(cfg, "首战告捷");
    if (cfg.get_int("stats", "wins", 0) >= 10) _set_achievement_straight(cfg, "万象流转");
    if (battle_single_damage >= 1000) _set_achievement_straight(cfg, "这一掌会很帅");
}

void BattleCore::_check_battle_achievements(ConfigFile& cfg, int64_t player_pet_id, int64_t enemy_pet_id) {
    struct Pair {
        int64_t player_pet, enemy_pet;
        const char* name;
    };
    static constexpr Pair PAIRS[] = {{1, 5, "永恒的解脱"}, {5, 1, "本该的结局"}, {3, 5, "逆子"}};
    for (const Pair& p : PAIRS)
        if (p.player_pet == player_pet_id && p.enemy_pet == enemy_pet_id) _set_achievement_straight(cfg, p.name);
}

// Distinct card names over every pet's collection and deck.
void BattleCore::_count_owned_cards(ConfigFile& cfg) {
    std::set<std::string> names;
    for (int64_t pet_id : PetDatabase::get_all_ids()) {
        for (const std::string& key : {pet_key("collection_", pet_id), pet_key("deck_", pet_id)}) {
            Variant list = cfg.get_value("pets", key, Array());
            if (!list.is_array()) continue;
            for (const Variant& v : list.as_array())
                if (v.is_dict() && v.as_dict().has("name")) names.insert(v.as_dict().get_string("name"));
        }
    }
    cfg.set_value("stats", "owned_cards", static_cast<int64_t>(names.size()));
    cfg.set_value("stats", "owned_card_types", static_cast<int64_t>(names.size()));
}

// Experience, points, souls and the bag reward; returns the points earned.
int64_t BattleCore::_pay_battle_rewards(ConfigFile& cfg, bool win, bool is_draw) {
    int64_t exp = saturating_int(25 * (1 + cfg.get_float("player", "exp_boost", 0.0)));
    if (win && _has_field_buff(24)) exp = static_cast<int64_t>(exp * 1.05);
    int64_t points = _battle_points(cfg, win, is_draw);
    std::string exp_key = pet_key("pet_", player.pet_id, "_exp");
    player_pet_exp = _save_int(cfg, "pets", exp_key, 0) + exp;
    cfg.set_value("pets", exp_key, player_pet_exp);
    if (win && player.pet_id == 1) {
        int64_t wins = _save_int(cfg, "pets", "pet_1_wins", 0) + 1;
        cfg.set_value("pets", "pet_1_wins", wins);
        player.souls_max = 7 + player_pet_level / 10;
        player.souls = std::min(1 + wins / 10, player.souls_max);
    }
    if (win && _has_field_buff(23)) points = static_cast<int64_t>(points * 1.05);
    if (win && _has_field_buff(30)) cfg.set_value("bag", "逢留果", _save_int(cfg, "bag", "逢留果", 0) + 1);
    cfg.set_value("player", "points", _save_int(cfg, "player", "points", 0) + points);
    cfg.set_value("stats", "total_points_earned", _save_int(cfg, "stats", "total_points_earned", 0) + points);
    cfg.set_value("pets", pet_key("pet_", player.pet_id, "_level"), player_pet_level);
    cfg.set_value("pets", pet_key("pet_", player.pet_id, "_souls"), player.souls);
    return points;
}

// The outcome line of the result and the points it pays before the field
// effects' bonus. A tower win pays its own rates and 50 more.
int64_t BattleCore::_battle_points(ConfigFile& cfg, bool win, bool is_draw) {
    int64_t turn_bonus = static_cast<int64_t>(battle_turn_bonus);
    int64_t glasses = player.glasses_bonus;
    if (is_draw) {
        result_text = "同归于尽！双方都倒下了";
        _set_achievement_straight(cfg, "同归于尽");
        return 20 + turn_bonus + glasses;
    }
    if (!win) {
        result_text = "败北…你的卡宠 " + player.pet_name + " 倒下了";
        return 5 + turn_bonus + glasses;
    }
    result_text = "胜利！你击败了 " + enemy.pet_name;
    if (!_star_tower_active) return 40 + turn_bonus + glasses;
    int64_t points = _st_boss_id == 6 ? saturating_int((20 + glasses) * _st_multiplier)
                                      : saturating_int((60 + turn_bonus + glasses) * _st_multiplier);
    if (!cfg.get_bool("star_tower", pet_key("layer_", _st_layer, "_n0_claimed"), false)) points += 50;
    return points;
}

void BattleCore::_check_battle_end_achievements(const ConfigFile& saved, bool player_win, bool is_draw) {
    bool win = player_win && !is_draw;
    int64_t p = player.pet_id, e = enemy.pet_id;
    auto unlock = [&](bool when, const char* name, int64_t player_pet = -1, int64_t enemy_pet = -1) {
        if (when) services.unlock_achievement(name, player_pet, enemy_pet);
    };
    bool burned = player.death_cause == "burn" || (win && enemy.death_cause == "burn");
    unlock(turn_count >= 100, "你们不要再打了");
    unlock(win && player.hp == player.max_hp, "显圣！", p, e);
    unlock(win && player.hp == 1, "极限反杀", p, e);
    unlock(win && turn_count <= 1, "规则是死的，你也是");
    unlock(win && ach_self_hp_loss >= static_cast<int64_t>(player.max_hp * 0.5), "自虐狂");
    unlock(win && p == 1 && player.souls >= player.souls_max, "不要乱教不朽啊！");
    unlock(win && e == 5 && enemy.death_cause == "burn", "尘归尘土归土");
    unlock(burned, "热死了");
    unlock(!win && enemy.hp == enemy.max_hp, "惨败", -1, e);
    unlock(saved.get_int("stats", "current_win_streak", 0) >= 10, "势如破竹");
    unlock(saved.get_int("stats", "current_lose_streak", 0) >= 10, "十连跪");
}

void BattleCore::_set_result_buttons(bool win) {
    if (!_star_tower_active) {
        new_game_button_text = "新游戏";
        menu_button_text.clear();
        return;
    }
    int64_t progress = _save_int(save.load(), "star_tower", "current_progress", 0);
    int64_t open = static_cast<int64_t>(_open_star_tower_layers().size());
    new_game_button_text = win && progress > 0 && progress < open ? "继 续" : "再 战";
    menu_button_text = "返回游戏";
}

// Leaving mid-battle. The battle counts as over from the first step, so an
// enemy turn still under way records no result for it.
std::string BattleCore::_on_run_pressed() {
    if (battle_over) return "";
    battle_over = true;
    battle_fled = true;
    turn_active = false;
    is_player_turn = false;
    if (is_overflowing) _end_overflow();
    _turn_loop_wake.emit();
    if (turn_count <= 1 && battle_total_damage == 0 && battle_total_heal == 0) services.unlock_achievement("告辞");
    if (player.hp <= static_cast<int64_t>(player.max_hp * 0.02))
        services.unlock_achievement("溜了溜了", player.pet_id, enemy.pet_id);
    save.update([&](ConfigFile& cfg) {
        cfg.set_value("stats", "current_win_streak", 0);
        if (!_star_tower_active) return;
        cfg.set_value("star_tower", "current_progress", 0);
        cfg.set_value("star_tower", "failed_layer", -1);
    });
    return _star_tower_active ? "StarTower" : "MainMenu";
}

std::string BattleCore::_on_new_game_pressed() {
    if (!_star_tower_active) return "Battle";
    int64_t progress = _save_int(save.load(), "star_tower", "current_progress", 0);
    int64_t open = static_cast<int64_t>(_open_star_tower_layers().size());
    if (_last_battle_win && progress > 0 && progress < open) {
        _configure_next_star_tower_layer(progress);
        return "Battle";
    }
    return _start_star_tower_from_zero();
}

std::string BattleCore::_on_menu_pressed() {
    if (!_star_tower_active) return "MainMenu";
    save.update([](ConfigFile& cfg) { cfg.set_value("star_tower", "current_progress", 0); });
    return "StarTower";
}

}  // namespace cp
