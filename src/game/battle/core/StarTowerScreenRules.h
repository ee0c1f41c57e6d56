// StarTowerScreenRules: what the Star Tower screen shows and does, without a
// widget. It keeps the screen's copy of section `star_tower`, loaded once
// when the screen opens, and derives from it the header, the state and texts
// of every layer card, the challenge popup of a layer (its boss, the
// difficulty grid, the preview and the start button) and the start of a
// battle: the section written back, then the hand-off in `pending_battle`.
// The screen builds its widgets from what these return.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Variant.h"
#include "game/save/SaveStore.h"

namespace cp {

class StarTowerScreenRules {
public:
    enum class LayerState { UNAVAILABLE, LOCKED, CHALLENGE, FAILED, CLEARED, CLEARED_N10, CLEARED_N15, CLEARED_N20 };

    // One card of the layer list.
    struct LayerCard {
        int64_t layer = 0;
        int64_t boss_id = -1;  // -1: the layer is not open
        LayerState state = LayerState::UNAVAILABLE;
        int64_t best_n = -1;  // the layer's best difficulty
        std::string floor_text;
        std::string name_text;
        std::string status_text;
        bool open() const { return boss_id >= 0; }
    };

    // The challenge popup of one layer.
    struct Challenge {
        int64_t layer = 0;
        int64_t boss_id = -1;
        std::string boss_name;
        std::string title;  // "「…」"
        std::string trait;
        int64_t max_free = 0;  // the highest free difficulty
        bool locked = false;   // a run is under way: the difficulty is the run's
        int64_t first_selection = 0;
        int64_t target_layer = -1;  // the layer a start actually fights
        std::string locked_line;    // empty unless locked
        std::string start_label;
        bool start_enabled = false;
        bool start_wide = false;  // the long label needs the wider button
    };

    enum class CellLook { LOCKED, SELECTED, FREE };

    explicit StarTowerScreenRules(SaveStore& save);

    // --- the screen's copy of section star_tower ---
    int64_t _max_n_unlocked = 0;
    int64_t _current_n = 0;
    int64_t _current_progress = 0;
    int64_t _failed_layer = -1;
    std::map<int64_t, int64_t> _layer_max_cleared_n;
    std::map<int64_t, bool> _layer_cleared;
    std::map<int64_t, bool> _layer_first_clear_claimed;

    void _load_state();
    // Writes every key of the copy, for every layer, in one save.
    void _save_state();

    std::vector<int64_t> _get_open_layers() const;
    // The open layer the run fights next, or -1.
    int64_t _get_current_target_layer() const;
    int64_t _get_cleared_count() const;
    std::string progress_text() const;

    // Layer 9 first, layer 1 last, as the list shows them.
    std::vector<LayerCard> layer_cards() const;
    LayerCard layer_card(const Dictionary& layer_row) const;
    static std::string state_name(LayerState state);
    static std::string status_text(LayerState state, int64_t best_n);

    Challenge challenge(int64_t layer) const;
    // A difficulty's cell label, "N<n>".
    static std::string difficulty_name(int64_t n);
    static CellLook cell_look(int64_t n, int64_t selected, int64_t max_free);
    // Whether a press on the cell of difficulty n selects it.
    static bool can_select(const Challenge& popup, int64_t n);
    static std::string preview_first_line(int64_t n);
    static std::string preview_second_line(int64_t n);
    static std::string field_rule_text(const std::string& rule);

    // The start button's press: saves the section, then writes the hand-off
    // for `layer` at the battle's difficulty. Refused (false, nothing
    // written) without a target layer or when a start was already made.
    bool _start_challenge(int64_t layer, int64_t difficulty);
    bool has_started() const { return _started; }

private:
    SaveStore& _save;
    bool _started = false;
};

}  // namespace cp
