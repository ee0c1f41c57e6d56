// GodEventRunner: the gods' dialogue events on the main menu. By chance at
// an opening, or by a redeem code, a god takes the pet's place (god mode)
// and plays one event of its pool: a small graph of lines, pages, random
// lines, random branches weighted by the god's affection, answers and
// effects on points and affection. What the player has seen is recorded in
// the save for the player page's god log. Everything shown goes through a
// GodEventView; the waits are the view's pauses.
//
// Every start takes a new generation; a step that resumes after a wait goes
// on only while its generation is the current one, so a wait left over from
// an earlier event never clears or starts anything for a newer one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Rng.h"
#include "engine/core/Variant.h"
#include "engine/time/Task.h"
#include "game/menu/core/GodEventView.h"
#include "game/save/SaveStore.h"

namespace cp {

class GodEventRunner {
public:
    static constexpr const char* END = "__END__";
    static constexpr const char* ADVANCE = "__ADVANCE__";
    static constexpr const char* CONTINUE_TEXT = "继续 ▶";
    static constexpr const char* END_TEXT = "结束";
    static constexpr double DEFAULT_HIGH_AFFECTION = 30;
    // The chance start: before god mode, then before the event.
    static constexpr double CHANCE_ENTER_WAIT = 0.8;
    static constexpr double CHANCE_EVENT_WAIT = 0.4;
    static constexpr double NAMED_EVENT_WAIT = 0.3;
    static constexpr double END_FADE = 0.3;
    static constexpr double END_WAIT = 0.4;

    GodEventRunner(SaveStore& save, Rng& rng, GodEventView& view);

    // --- god-mode state
    bool _speed_mode = false;
    std::string _current_god_id = "speed";
    std::string _speed_current_portrait_key;  // "" makes the next mood change animate
    Dictionary _speed_current_event;          // empty when no event runs
    Dictionary _speed_pool_node;              // the node whose pages show
    std::string _speed_pool_node_id;
    int64_t _speed_pool_idx = 0;

    uint64_t generation() const { return _generation; }
    bool has_event() const { return !_speed_current_event.empty(); }

    // --- starts
    // A random god with a "normal" picture: god mode after 0.8 s, its event 0.4 s later.
    Task<> _try_start_speed_event();
    // That god at once (replacing a running event), its event 0.3 s later.
    Task<> _start_specific_god_event(std::string god_id);
    static std::string _find_god_id_by_name(std::string_view god_name);
    void _enter_speed_mode();

    // --- walking
    // A random event of the current god (the end at once when it has none).
    void _start_speed_event();
    // Plays this event from its node "start", counting it as seen.
    void _play_event(const Dictionary& event);
    void _show_speed_node(const std::string& node_id);
    void _show_random_line(const Dictionary& node, const std::string& node_id);
    void _show_pool_step();
    // A pressed answer: "__END__", "__ADVANCE__" or a node id.
    void _on_speed_choice(const std::string& next_id);
    Task<> _end_speed_event();

    // --- moods, texts, effects and records
    void _set_speed_portrait(std::string key, bool animate = true);
    std::string _replace_player_name(std::string_view text);
    std::string _get_player_display_name();
    // A tap on the god's portrait: one of its random lines, its mood shown
    // without the bounce; the text to show in the speech bubble, or none.
    std::optional<std::string> take_random_line();
    void _apply_speed_effect(const Dictionary& effect);
    int64_t _get_god_affection(std::string_view god_id);
    void _add_god_affection(std::string_view god_id, int64_t amount);
    void _record_speed_event(std::string_view event_id);
    void _record_speed_line(std::string_view event_id, std::string_view node_id, int64_t index);

    // The affection ratio of a node: affection / high_affection, within 0..1.
    double affection_ratio(const Dictionary& node);
    // The index of the branch taken at the given affection ratio (the first
    // one when the weights add up to nothing); -1 when there are none.
    static int64_t pick_branch(const Array& branches, double ratio, Rng& rng);

private:
    bool _has_normal_portrait(const std::string& god_id) const;
    void _show_line(const std::string& text, const std::vector<GodChoice>& choices);
    // Shows the node's page list from its first page, recorded under node_id.
    void _show_pages(const Dictionary& page_node, const std::string& node_id);
    // The node's answers; else "继续 ▶" to its next; else "结束".
    static std::vector<GodChoice> _buttons_for(const Dictionary& node);
    // A pool entry: its text, after applying its effect, affection and mood.
    std::string _take_entry(const Variant& entry);
    void _clear_event();
    std::string _event_id() const;

    SaveStore& _save;
    Rng& _rng;
    GodEventView& _view;
    uint64_t _generation = 0;
};

}  // namespace cp
