/*
 * Turns the saved tower section into card states, popup contents and texts, and turns a start
 * press back into saved data. _load_state has to fill the copy first, because the cards, the popup
 * and the start all read its fields instead of the save. Run progress is an index into the open
 * layers, and the target layer derived from it decides which card can be challenged and whether a
 * start is possible. A start settles the difficulty, writes the copy back and then writes the
 * battle hand-off through StarTowerBattle.
 */
#include "game/battle/core/StarTowerScreenRules.h"

#include <algorithm>
#include <cstdio>

#include "game/battle/core/StarTowerBattle.h"
#include "game/data/PetDatabase.h"
#include "game/data/StarTowerDatabase.h"

namespace cp {

namespace {

constexpr const char* SECTION = "star_tower";
// An ideographic space, a box-drawing bar and another ideographic space.
constexpr const char* PREVIEW_SEPARATOR = "\u3000│\u3000";

// layer_key(3, "cleared") gives "layer_3_cleared". Loading and saving both build their keys here,
// so a changed format would no longer find the progress in existing saves.
std::string layer_key(int64_t layer, const char* what) { return "layer_" + std::to_string(layer) + "_" + what; }

// The pattern must hold exactly one %lld, which the cast to long long matches on every platform.
// Text beyond 127 bytes is cut, and a Chinese character takes three bytes in UTF-8.
std::string format_int(const char* pattern, int64_t value) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, static_cast<long long>(value));
    return buf;
}

int64_t layer_of(const Variant& row) { return row.as_dict().get_int("layer", 0); }

}  // namespace

StarTowerScreenRules::StarTowerScreenRules(SaveStore& save) : _save(save) {}

void StarTowerScreenRules::_load_state() {
    ConfigFile cfg = _save.load();
    _max_n_unlocked = StarTowerBattle::_saved_max_n_unlocked(cfg);
    _current_n = StarTowerBattle::_saved_current_n(cfg);
    _current_progress = cfg.get_int(SECTION, "current_progress", 0);
    _failed_layer = cfg.get_int(SECTION, "failed_layer", -1);
    _layer_max_cleared_n.clear();
    _layer_cleared.clear();
    _layer_first_clear_claimed.clear();
    for (const Variant& row : StarTowerDatabase::LAYERS()) {
        int64_t layer = layer_of(row);
        // -1 means no recorded clear, which keeps it apart from 0, a clear at N0. Clamping keeps a
        // damaged value out of the card states and texts.
        _layer_max_cleared_n[layer] = std::clamp<int64_t>(cfg.get_int(SECTION, layer_key(layer, "max_cleared_n"), -1),
                                                          -1, StarTowerDatabase::MAX_DIFFICULTY);
        _layer_cleared[layer] = cfg.get_bool(SECTION, layer_key(layer, "cleared"), false);
        _layer_first_clear_claimed[layer] = cfg.get_bool(SECTION, layer_key(layer, "first_clear_claimed"), false);
    }
    // A progress no run can have (only a damaged save holds one) would leave
    // the tower without a target, every popup offering a disabled "已通关":
    // it is read as no run under way.
    int64_t open = static_cast<int64_t>(_get_open_layers().size());
    // With 8 open layers, 0 to 7 stand and 8 or -1 become 0. Only the copy changes here; the save
    // follows at the next _save_state.
    if (_current_progress < 0 || _current_progress >= open) _current_progress = 0;
}

// Call _load_state first: operator[] inserts 0 or false for a layer the maps lack, and a best of 0
// would then read as a clear at N0. The values come from the copy, so they replace whatever these
// keys hold by now.
void StarTowerScreenRules::_save_state() {
    _save.update([this](ConfigFile& cfg) {
        cfg.set_value(SECTION, "max_n_unlocked", _max_n_unlocked);
        cfg.set_value(SECTION, "current_n", _current_n);
        cfg.set_value(SECTION, "current_progress", _current_progress);
        cfg.set_value(SECTION, "failed_layer", _failed_layer);
        for (const Variant& row : StarTowerDatabase::LAYERS()) {
            int64_t layer = layer_of(row);
            cfg.set_value(SECTION, layer_key(layer, "max_cleared_n"), _layer_max_cleared_n[layer]);
            cfg.set_value(SECTION, layer_key(layer, "cleared"), _layer_cleared[layer]);
            cfg.set_value(SECTION, layer_key(layer, "first_clear_claimed"), _layer_first_clear_claimed[layer]);
        }
    });
}

std::vector<int64_t> StarTowerScreenRules::_get_open_layers() const {
    std::vector<int64_t> layers;
    for (const Dictionary& row : StarTowerBattle::_open_star_tower_layers()) layers.push_back(row.get_int("layer", 0));
    return layers;
}

// Progress counts open layers and is not a layer number: with layers 1, 2 and 3 open, progress 1
// targets layer 2.
int64_t StarTowerScreenRules::_get_current_target_layer() const {
    std::vector<int64_t> open = _get_open_layers();
    if (_current_progress < 0 || _current_progress >= static_cast<int64_t>(open.size())) return -1;
    return open[static_cast<size_t>(_current_progress)];
}

int64_t StarTowerScreenRules::_get_cleared_count() const {
    return std::count_if(_layer_cleared.begin(), _layer_cleared.end(), [](const auto& e) { return e.second; });
}

std::string StarTowerScreenRules::progress_text() const {
    // The unlocked value stands one above the best clear shown, so 5 reads as N4. The max keeps 0,
    // nothing unlocked yet, from showing N-1.
    return "最高通关 N" + std::to_string(std::max<int64_t>(0, _max_n_unlocked - 1)) + " 丨 解锁 " +
           std::to_string(_get_cleared_count()) + "/" + std::to_string(_get_open_layers().size());
}

std::vector<StarTowerScreenRules::LayerCard> StarTowerScreenRules::layer_cards() const {
    std::vector<LayerCard> cards;
    const Array& rows = StarTowerDatabase::LAYERS();
    // The signed index can drop to -1, which ends the loop and also covers an empty table.
    for (int64_t i = rows.size() - 1; i >= 0; --i) cards.push_back(layer_card(rows[i].as_dict()));
    return cards;
}

StarTowerScreenRules::LayerCard StarTowerScreenRules::layer_card(const Dictionary& layer_row) const {
    LayerCard card;
    card.layer = layer_row.get_int("layer", 0);
    card.boss_id = std::max<int64_t>(-1, layer_row.get_int("boss_id", -1));
    auto best = _layer_max_cleared_n.find(card.layer);
    card.best_n = best == _layer_max_cleared_n.end() ? -1 : best->second;
    auto cleared = _layer_cleared.find(card.layer);
    bool is_cleared = cleared != _layer_cleared.end() && cleared->second;

    // The first match wins, so the order matters. A failed layer shows as failed even while it is
    // the target, and an already cleared layer shows as a challenge when a new run reaches it.
    // Among cleared layers the highest threshold is tested first: a best of 17 fails 20 and gives
    // CLEARED_N15, and 9 gives plain CLEARED.
    if (!card.open())
        card.state = LayerState::UNAVAILABLE;
    else if (card.layer == _failed_layer)
        card.state = LayerState::FAILED;
    else if (card.layer == _get_current_target_layer())
        card.state = LayerState::CHALLENGE;
    else if (is_cleared)
        card.state = card.best_n >= 20   ? LayerState::CLEARED_N20
                     : card.best_n >= 15 ? LayerState::CLEARED_N15
                     : card.best_n >= 10 ? LayerState::CLEARED_N10
                                         : LayerState::CLEARED;
    else
        card.state = LayerState::LOCKED;

    // Floors are shown counting from 0, so layer 1 is floor 0, matching the popup's label for
    // starting from floor 0.
    card.floor_text = format_int("第 %lld 层", card.layer - 1);
    card.name_text = card.open() ? PetDatabase::get_pet_name(card.boss_id) : "？？？";
    card.status_text = status_text(card.state, card.best_n);
    return card;
}

std::string StarTowerScreenRules::state_name(LayerState state) {
    switch (state) {
        case LayerState::UNAVAILABLE:
            return "unavailable";
        case LayerState::LOCKED:
            return "locked";
        case LayerState::CHALLENGE:
            return "challenge";
        case LayerState::FAILED:
            return "failed";
        case LayerState::CLEARED:
            return "cleared";
        case LayerState::CLEARED_N10:
            return "cleared_n10";
        case LayerState::CLEARED_N15:
            return "cleared_n15";
        case LayerState::CLEARED_N20:
            return "cleared_n20";
    }
    // The switch has no default, so a compiler can warn when a new state lacks a case; this return
    // serves only values outside the enum.
    return "";
}

std::string StarTowerScreenRules::status_text(LayerState state, int64_t best_n) {
    switch (state) {
        case LayerState::UNAVAILABLE:
            return "暂未开放";
        case LayerState::LOCKED:
            return "🔒 未解锁";
        case LayerState::CHALLENGE:
            return "✨ 可挑战";
        case LayerState::FAILED:
            return "❌ 战败";
        case LayerState::CLEARED:
            return "✅ 已通关";
        case LayerState::CLEARED_N10:
        case LayerState::CLEARED_N15:
            // Both tiers print the actual best, so 17 reads N17 although its state is CLEARED_N15.
            return format_int("N%lld ✅", best_n);
        case LayerState::CLEARED_N20:
            return "N20 🏆";
    }
    return "";
}

StarTowerScreenRules::Challenge StarTowerScreenRules::challenge(int64_t layer) const {
    Challenge popup;
    Dictionary row = StarTowerDatabase::get_layer(layer);
    popup.layer = layer;
    popup.boss_id = row.get_int("boss_id", -1);
    popup.boss_name = PetDatabase::get_pet_name(popup.boss_id);
    popup.title = "「" + row.get_string("title") + "」";
    popup.trait = PetDatabase::get_pet(popup.boss_id).get_string("trait", "—");
    // The default above covers a missing trait only; one stored as an empty string needs this
    // second step.
    if (popup.trait.empty()) popup.trait = "—";
    popup.max_free = _max_n_unlocked;
    popup.locked = _current_progress > 0;
    // The saved difficulty may lie above what is unlocked, so the grid opens on a free cell: saved
    // 6 with 4 unlocked selects 4.
    popup.first_selection = std::min(_current_n, _max_n_unlocked);
    popup.target_layer = _get_current_target_layer();
    if (popup.locked) popup.locked_line = format_int("（本轮挑战中，难度已锁定为 N%lld）", _current_n);

    // During a run every start continues it at its target, so the label says
    // so on any layer; only without a run does a start from another layer
    // begin at floor 0.
    popup.start_enabled = popup.target_layer != -1;
    if (!popup.start_enabled) {
        popup.start_label = "已通关";
    } else if (_current_progress > 0) {
        popup.start_label = "继续挑战";
    } else if (layer != popup.target_layer) {
        popup.start_label = "从第0层开始挑战";
        popup.start_wide = true;
    } else {
        popup.start_label = "开始挑战";
    }
    return popup;
}

std::string StarTowerScreenRules::difficulty_name(int64_t n) { return format_int("N%lld", n); }

StarTowerScreenRules::CellLook StarTowerScreenRules::cell_look(int64_t n, int64_t selected, int64_t max_free) {
    // The lock is tested first, so a selected cell above max_free still looks locked.
    if (n > max_free) return CellLook::LOCKED;
    return n == selected ? CellLook::SELECTED : CellLook::FREE;
}

bool StarTowerScreenRules::can_select(const Challenge& popup, int64_t n) {
    // max_free can reach MAX_DIFFICULTY + 1 once the top difficulty is cleared, hence the separate
    // upper limit.
    return !popup.locked && n >= 0 && n <= popup.max_free && n <= StarTowerDatabase::MAX_DIFFICULTY;
}

std::string StarTowerScreenRules::preview_first_line(int64_t n) {
    Dictionary row = StarTowerDatabase::get_difficulty(n);
    // The table holds a fraction: 0.25 becomes 25 and shows as +25%. The cast drops any remaining
    // decimals.
    int64_t hp = static_cast<int64_t>(row.get_float("hp", 0.0) * 100);
    return format_int("敌方生命：+%lld%%", hp) + PREVIEW_SEPARATOR +
           format_int("敌方攻击：+%lld", row.get_int("atk", 0));
}

std::string StarTowerScreenRules::preview_second_line(int64_t n) {
    Dictionary row = StarTowerDatabase::get_difficulty(n);
    char mult[64];
    std::snprintf(mult, sizeof mult, "结算奖励：×%.1f", row.get_float("mult", 1.0));
    return mult + std::string(PREVIEW_SEPARATOR) + field_rule_text(row.get_string("rule", "none"));
}

std::string StarTowerScreenRules::field_rule_text(const std::string& rule) {
    static const std::map<std::string, std::string> TEXTS = {
        {"none", "无场地效果"},
        {"any", "场地：随机"},
        {"good_neutral", "场地：优势/中立"},
        {"one_good_one_bad", "场地：一优一劣"},
        {"two_bad", "场地：双劣势"},
    };
    auto it = TEXTS.find(rule);
    // An unknown rule gives an empty text, so the preview line then ends at its separator.
    return it == TEXTS.end() ? "" : it->second;
}

// `layer` is not compared with the target and a new run's `difficulty` is not range-checked, so
// the caller must pass the popup's target_layer and a difficulty that can_select accepts.
bool StarTowerScreenRules::_start_challenge(int64_t layer, int64_t difficulty) {
    if (_started || _get_current_target_layer() == -1) return false;
    Dictionary row = StarTowerDatabase::get_layer(layer);
    if (row.get_int("boss_id", -1) < 0) return false;
    // Set only after the checks, so a refused press can be repeated. Nothing resets it, which
    // limits each object to one start.
    _started = true;
    if (_current_progress == 0) {
        _current_n = difficulty;
    } else {
        // A run under way keeps its own difficulty: with a run at N7, a call with 3 still writes 7
        // into the hand-off.
        difficulty = _current_n;
        _failed_layer = -1;
    }
    // The difficulty must be settled before this point, as both the section and the hand-off
    // record it.
    _save_state();
    _save.update([&](ConfigFile& cfg) { StarTowerBattle::_write_pending_battle(cfg, row, difficulty); });
    return true;
}

}  // namespace cp
