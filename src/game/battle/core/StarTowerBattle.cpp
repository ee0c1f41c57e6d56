/*
 * Carries a star tower run from battle to battle through the save. _write_pending_battle leaves
 * the next fight in the "pending_battle" section, and _load_star_tower_config takes it up once,
 * filling the `_st_` fields that the deck and the result depend on. After a cleared layer,
 * _write_star_tower_result_to_config moves "current_progress" on; that number is an index into the
 * list of open layers, which _configure_next_star_tower_layer uses to pick the next boss.
 */
#include "game/battle/core/StarTowerBattle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/battle/core/BattleCore.h"
#include "game/battle/core/BattleRewards.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"
#include "game/data/StarTowerDatabase.h"

namespace cp {

namespace {

// Builds the save key of one layer's entry: layer 3 with "cleared" gives "layer_3_cleared".
// Changing the pattern would orphan entries already saved.
std::string layer_key(int64_t layer, const char* what) { return cat("layer_", layer, "_", what); }

// A share read from the save, kept to what a difficulty row could hold so
// the HP and points it scales stay within range.
double save_share(const ConfigFile& cfg, const char* key, double def) {
    double v = cfg.get_float("pending_battle", key, def);
    // The finite test has to come first, because clamp lets NaN through. An infinite value falls
    // back to the default too, while 250 becomes 100 and -1 becomes 0.
    return std::isfinite(v) ? std::clamp(v, 0.0, 100.0) : def;
}

}  // namespace

// Keeps the table's order and skips rows whose boss_id is negative or absent. Positions in this
// list can therefore differ from layer numbers, and saved progress counts positions.
std::vector<Dictionary> StarTowerBattle::_open_star_tower_layers() {
    std::vector<Dictionary> open;
    for (const Variant& row : StarTowerDatabase::LAYERS())
        if (row.as_dict().get_int("boss_id", -1) >= 0) open.push_back(row.as_dict());
    return open;
}

// The upper bound is one past the highest difficulty, unlike _saved_current_n, which must name a
// difficulty that can be played.
int64_t StarTowerBattle::_saved_max_n_unlocked(const ConfigFile& cfg) {
    return std::clamp<int64_t>(cfg.get_int("star_tower", "max_n_unlocked", 0), 0,
                               StarTowerDatabase::MAX_DIFFICULTY + 1);
}

int64_t StarTowerBattle::_saved_current_n(const ConfigFile& cfg) {
    return std::clamp<int64_t>(cfg.get_int("star_tower", "current_n", 0), 0, StarTowerDatabase::MAX_DIFFICULTY);
}

void StarTowerBattle::_load_star_tower_config() { _load_star_tower_config(_save.load()); }

void StarTowerBattle::_load_star_tower_config(const ConfigFile& cfg) {
    // Defaults go in first, so returning early below leaves a plain arena battle with nothing left
    // over from an earlier tower fight.
    _load_star_tower_defaults();
    if (cfg.get_string("pending_battle", "mode") != "star_tower") return;
    _st_layer = BattleCore::_save_int(cfg, "pending_battle", "layer", 1);
    _st_boss_id = BattleCore::_save_int(cfg, "pending_battle", "boss_id", -1);
    _st_difficulty =
        std::clamp<int64_t>(cfg.get_int("pending_battle", "difficulty", 0), 0, StarTowerDatabase::MAX_DIFFICULTY);
    _st_hp_bonus = save_share(cfg, "hp_bonus", 0.0);
    _st_atk_bonus = BattleCore::_save_int(cfg, "pending_battle", "atk_bonus", 0);
    _st_multiplier = save_share(cfg, "multiplier", 1.0);
    _st_field_rule = cfg.get_string("pending_battle", "field_rule", "none");
    // Blanking the mode uses up the hand-off: the next load stops at the mode test above instead
    // of starting the same fight again. This happens before the boss is checked, so a bad entry is
    // used up as well.
    _save.update([](ConfigFile& c) {
        c.set_value("pending_battle", "mode", "");
        c.set_value("pending_battle", "boss_id", -1);
    });
    // Only a damaged save names no boss: the hand-off is used up and the
    // duel is an arena battle.
    if (!PetDatabase::PETS().has(_st_boss_id)) {
        // Logged before the reset, which puts `_st_boss_id` back to -1 and would lose the id.
        log_warning(cat("[StarTower] 交接数据中的 Boss 不存在：", _st_boss_id));
        _load_star_tower_defaults();
        return;
    }
    // Set only after the boss is known to exist, so an active tower battle has a boss with a row
    // in the pet table.
    _star_tower_active = true;
    log_info(cat("[StarTower] 进入星塔战斗：层=", _st_layer, " Boss=", _st_boss_id, " 难度=N", _st_difficulty));
}

void StarTowerBattle::_load_star_tower_defaults() {
    _star_tower_active = false;
    _st_layer = 0;
    _st_boss_id = -1;
    _st_difficulty = 0;
    _st_hp_bonus = 0.0;
    _st_atk_bonus = 0;
    _st_multiplier = 1.0;
    _st_field_rule = "none";
}

Array StarTowerBattle::_override_star_tower_deck() {
    // Needs the boss and difficulty taken from the hand-off. A deck without a name only skips the
    // log line; its cards are returned all the same.
    StarTowerDatabase::BossDeck deck = StarTowerDatabase::build_boss_deck(_st_boss_id, _st_difficulty, _rng);
    if (!deck.name.empty())
        log_info(cat("[StarTower] Boss 牌组「", deck.name, "」共 ", deck.cards.size(),
                     " 张（min_level=", deck.min_level, "）"));
    return deck.cards;
}

int64_t StarTowerBattle::_get_deck_min_level() const { return StarTowerDatabase::get_deck_min_level(_st_difficulty); }

Dictionary StarTowerBattle::_parse_card_name(const std::string& card_name) {
    CardDatabase::CardName parsed = CardDatabase::parse_card_name(card_name);
    return Dictionary{{"base", parsed.base}, {"level", parsed.level}};
}

// The level is clamped to 0..2 before it is narrowed to int, so 5 counts as 2 and a huge value
// cannot wrap round.
Dictionary StarTowerBattle::_find_card_scaled(const std::string& card_name, int64_t owner_pet_id, int64_t min_level) {
    return CardDatabase::find_card_scaled(card_name, owner_pet_id,
                                          static_cast<int>(std::clamp<int64_t>(min_level, 0, 2)));
}

Dictionary StarTowerBattle::_find_card_data_by_name(const std::string& card_name, int64_t owner_pet_id) {
    return CardDatabase::find_card_data_by_name(card_name, owner_pet_id);
}

// The tests are independent and add up: boss 6 at N10 sets three achievements, boss 6 at N5 sets
// two, and any other boss below N10 sets the first alone, except boss 7 from N5.
void StarTowerBattle::_check_star_tower_achievements(ConfigFile& cfg, int64_t, int64_t boss_id, int64_t difficulty) {
    BattleRewards::_set_achievement_straight(cfg, "进军");
    if (difficulty >= 10) BattleRewards::_set_achievement_straight(cfg, "直面深渊");
    if (boss_id == 6 && difficulty >= 5) BattleRewards::_set_achievement_straight(cfg, "史莱姆之梦");
    if (boss_id == 7 && difficulty >= 5) BattleRewards::_set_achievement_straight(cfg, "断流");
}

void StarTowerBattle::_write_star_tower_result_to_config(ConfigFile& cfg, std::string& result_text,
                                                         int64_t player_pet_id, const Array& player_deck) const {
    // The defaults are layer 0 and boss -1, so an arena battle leaves the save and the result text
    // untouched.
    if (_st_layer <= 0 || _st_boss_id < 0) return;
    // Counts the layer just cleared, so it can be compared directly with the number of open
    // layers.
    int64_t progress = BattleCore::_save_int(cfg, "star_tower", "current_progress", 0) + 1;
    int64_t max_n = _saved_max_n_unlocked(cfg);
    int64_t open = static_cast<int64_t>(_open_star_tower_layers().size());
    // The claim key holds the layer but no difficulty, so the points are paid once per layer,
    // however often it is cleared later on another difficulty. The sum saturates instead of
    // overflowing.
    if (!cfg.get_bool("star_tower", layer_key(_st_layer, "first_clear_claimed"), false)) {
        cfg.set_value("star_tower", layer_key(_st_layer, "first_clear_claimed"), true);
        cfg.set_value("player", "points", sat_add(cfg.get_int("player", "points", 0), 50));
        result_text += "\n★ 首次通关，奖励 50 点数";
    }
    cfg.set_value("star_tower", layer_key(_st_layer, "cleared"), true);
    // The run ends when the last open layer falls: with 5 open layers and a saved progress of 4,
    // this clear makes 5, and 0 is stored for the next run.
    if (progress >= open) {
        progress = 0;
        max_n = std::min<int64_t>(max_n + 1, StarTowerDatabase::MAX_DIFFICULTY + 1);
        result_text += cat("\n★ 恭喜通关 N", max_n - 1, "！");
        if (_slime_spring_earned(player_pet_id, player_deck))
            BattleRewards::_set_achievement_straight(cfg, "史莱姆也有春天");
    }
    cfg.set_value("star_tower", "current_progress", progress);
    cfg.set_value("star_tower", "max_n_unlocked", max_n);
    cfg.set_value("star_tower", "failed_layer", -1);
    std::string best_key = layer_key(_st_layer, "max_cleared_n");
    // A missing entry reads as -1, so a first clear on N0 is still stored. A later clear on a
    // lower or equal difficulty leaves the best as it is.
    if (_st_difficulty > BattleCore::_save_int(cfg, "star_tower", best_key, -1))
        cfg.set_value("star_tower", best_key, _st_difficulty);
}

// A whole run from N10 up with pet 6 playing its own three signature cards.
bool StarTowerBattle::_slime_spring_earned(int64_t player_pet_id, const Array& player_deck) const {
    if (_st_difficulty < 10 || player_pet_id != 6) return false;
    // Each name must equal a deck card's name in full, and one missing card is enough to fail.
    for (const char* needed : {"再生", "撞击", "分裂增殖"}) {
        bool held = std::any_of(player_deck.begin(), player_deck.end(),
                                [&](const Variant& v) { return v.as_dict().get_string(CardKey::name) == needed; });
        if (!held) return false;
    }
    return true;
}

// The keys and value types here must match what _load_star_tower_config reads. The difficulty
// row's hp, atk, mult and rule are copied in, so the coming battle uses the numbers as they stood
// when it was written.
void StarTowerBattle::_write_pending_battle(ConfigFile& cfg, const Dictionary& layer_row, int64_t difficulty) {
    Dictionary row = StarTowerDatabase::get_difficulty(difficulty);
    cfg.set_value("pending_battle", "mode", "star_tower");
    cfg.set_value("pending_battle", "layer", layer_row.get_int("layer", 1));
    cfg.set_value("pending_battle", "boss_id", layer_row.get_int("boss_id", -1));
    cfg.set_value("pending_battle", "difficulty", difficulty);
    cfg.set_value("pending_battle", "hp_bonus", row.get_float("hp", 0.0));
    cfg.set_value("pending_battle", "atk_bonus", row.get_int("atk", 0));
    cfg.set_value("pending_battle", "multiplier", row.get_float("mult", 1.0));
    cfg.set_value("pending_battle", "field_rule", row.get_string("rule", "none"));
}

void StarTowerBattle::_configure_next_star_tower_layer(int64_t progress) {
    std::vector<Dictionary> open = _open_star_tower_layers();
    // With 5 open layers, 0 to 4 are accepted; anything else returns before the save is touched.
    if (progress < 0 || progress >= static_cast<int64_t>(open.size())) return;
    const Dictionary& row = open[static_cast<size_t>(progress)];
    int64_t difficulty = 0;
    _save.update([&](ConfigFile& cfg) {
        // The difficulty is read from the same config that is being updated, and kept outside the
        // lambda for the log line below.
        difficulty = _saved_current_n(cfg);
        _write_pending_battle(cfg, row, difficulty);
    });
    log_info(cat("[StarTower] 继续下一层：第 ", row.get_int("layer", 0), " 层 ",
                 PetDatabase::get_pet_name(row.get_int("boss_id", -1)), " N", difficulty));
}

// Progress and the failed layer are reset even when no layer is open. In that case no hand-off is
// written and the result is "StarTower"; otherwise the first open layer is prepared and the result
// is "Battle".
std::string StarTowerBattle::_start_star_tower_from_zero() {
    std::vector<Dictionary> open = _open_star_tower_layers();
    int64_t difficulty = 0;
    _save.update([&](ConfigFile& cfg) {
        cfg.set_value("star_tower", "current_progress", 0);
        cfg.set_value("star_tower", "failed_layer", -1);
        difficulty = _saved_current_n(cfg);
        if (!open.empty()) _write_pending_battle(cfg, open.front(), difficulty);
    });
    if (open.empty()) return "StarTower";
    log_info(cat("[StarTower] 再战：从第 0 层 ", PetDatabase::get_pet_name(open.front().get_int("boss_id", -1)), " N",
                 difficulty, " 开始"));
    return "Battle";
}

}  // namespace cp
