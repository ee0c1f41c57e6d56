/*
 * Walks a god's event as a graph of nodes, driven by the player's answers. A start picks the god
 * and, after its pauses, an event; _show_speed_node then applies a node's effects and shows its
 * line with buttons, and the pressed button comes back through _on_speed_choice, which moves to
 * another node, turns a page or ends the event. The current event, the open page list and the
 * portrait key are shared by these steps. Points, affection and seen lines are written to the save
 * as each step happens, so an event broken off midway keeps what it already gave.
 */
#include "game/menu/core/GodEventRunner.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "game/data/GodDatabase.h"
#include "game/menu/core/GodLines.h"
#include "game/menu/core/GodLog.h"
#include "game/menu/core/MenuOpening.h"

namespace cp {

GodEventRunner::GodEventRunner(SaveStore& save, Rng& rng, GodEventView& view) : _save(save), _rng(rng), _view(view) {}

// ---------------------------------------------------------------- starts

Task<> GodEventRunner::_try_start_speed_event() {
    Array ids = GodDatabase::get_all_god_ids();
    if (ids.empty()) co_return;
    // Taking a new number makes waits begun under an older one give up when they resume.
    uint64_t generation = ++_generation;
    _current_god_id = _rng.pick_random(ids).as_string();
    if (!_has_normal_portrait(_current_god_id)) co_return;
    co_await _view.pause(CHANCE_ENTER_WAIT);
    // Checked after each pause, because another start may have replaced this one in the meantime.
    if (generation != _generation) co_return;
    _enter_speed_mode();
    co_await _view.pause(CHANCE_EVENT_WAIT);
    if (generation != _generation) co_return;
    _start_speed_event();
}

// The id is taken by value: the coroutine outlives the call, and a reference could dangle after
// the pause.
Task<> GodEventRunner::_start_specific_god_event(std::string god_id) {
    uint64_t generation = ++_generation;
    // The old dialogue closes without a fade and its event is dropped before the god changes, so
    // nothing of it is left for the new god.
    _view.close_speed_dialogue(0);
    _clear_event();
    _current_god_id = god_id;
    if (!_has_normal_portrait(god_id)) {
        _view.show_message("主神立绘缺失：" + god_id);
        co_return;
    }
    _speed_mode = true;
    _speed_current_portrait_key.clear();
    _view.show_god_name(GodDatabase::get_god_name(god_id));
    _set_speed_portrait("normal");
    co_await _view.pause(NAMED_EVENT_WAIT);
    if (generation != _generation) co_return;
    _start_speed_event();
}

std::string GodEventRunner::_find_god_id_by_name(std::string_view god_name) {
    // Linear search for an exact name; the first match wins and an unknown name gives an empty
    // string.
    for (const Variant& id : GodDatabase::get_all_god_ids())
        if (GodDatabase::get_god_name(id.as_string()) == god_name) return id.as_string();
    return {};
}

void GodEventRunner::_enter_speed_mode() {
    // When god mode is already on, the name and the mood on show are left alone.
    if (_speed_mode) return;
    _speed_mode = true;
    _speed_current_portrait_key.clear();
    _view.show_god_name(GodDatabase::get_god_name(_current_god_id));
    _set_speed_portrait("normal");
}

bool GodEventRunner::_has_normal_portrait(const std::string& god_id) const {
    Dictionary portraits = GodDatabase::get_portraits(god_id);
    return !portraits.empty() && _view.picture_exists(portraits.get_string("normal"));
}

// ---------------------------------------------------------------- walking

void GodEventRunner::_start_speed_event() {
    Array pool = GodDatabase::get_event_pool(_current_god_id);
    if (pool.empty()) {
        _end_speed_event();
        return;
    }
    _play_event(_rng.pick_random(pool).as_dict());
}

void GodEventRunner::_play_event(const Dictionary& event) {
    // Stored first, because _event_id() reads the id from the current event.
    _speed_current_event = event;
    _record_speed_event(_event_id());
    _show_speed_node("start");
}

void GodEventRunner::_show_speed_node(const std::string& node_id) {
    const Variant* found = _speed_current_event.get_dict("nodes").getptr(Variant(node_id));
    // The common exit of the walk: no event running, the end marker, an id the event doesn't have,
    // or a node that isn't a dictionary.
    if (!has_event() || node_id == END || !found || !found->is_dict()) {
        _end_speed_event();
        return;
    }
    Dictionary node = found->as_dict();
    // A branch node only routes: its own text, effect and affection are not looked at. With no
    // branches the pick is -1, and the empty id then ends the event.
    if (node.has("random_branch")) {
        Array branches = node.get_array("random_branch");
        int64_t taken = pick_branch(branches, affection_ratio(node), _rng);
        _show_speed_node(taken < 0 ? std::string() : branches[taken].as_dict().get_string("next"));
        return;
    }
    // Applied before anything is shown and again on each visit to the node. The affection added
    // here already counts in the odds of this node's own random_pool_high.
    _apply_speed_effect(node.get_dict("effect"));
    _add_god_affection(_current_god_id, node.get_int("affection", 0));
    if (!node.get_string("portrait").empty()) _set_speed_portrait(node.get_string("portrait"));
    // A plain text is recorded as index 0; entries of pools are recorded with their own index
    // where they are shown.
    if (node.has("text")) _record_speed_line(_event_id(), node_id, 0);

    if (node.has("random_pool")) {
        _show_random_line(node, node_id);
        return;
    }
    if (node.has("text_pool")) {
        _show_pages(node, node_id);
        return;
    }
    // A text of several sentences shows them as pages, with the node's answers on the last.
    std::string text = node.get_string("text");
    std::vector<std::string> pieces = GodLines::_split_long_text(text);
    if (pieces.size() >= 2) {
        Array pages;
        for (const std::string& piece : pieces) pages.push_back(piece);
        // Only the answers are carried over. The effect, affection and portrait were applied above
        // and must not run a second time with the pages.
        Dictionary page_node{{"text_pool", pages}};
        for (const char* key : {"choices", "next"})
            if (const Variant* v = node.getptr(Variant(key))) page_node.set(Variant(key), *v);
        _show_pages(page_node, node_id);
        return;
    }
    // The end flag wins over choices or next on a node with a single line.
    if (node.get_bool("end", false)) {
        _show_line(text, {{END_TEXT, END}});
        return;
    }
    _show_line(text, _buttons_for(node));
}

void GodEventRunner::_show_pages(const Dictionary& page_node, const std::string& node_id) {
    _speed_pool_node = page_node;
    _speed_pool_node_id = node_id;
    _speed_pool_idx = 0;
    _show_pool_step();
}

void GodEventRunner::_show_random_line(const Dictionary& node, const std::string& node_id) {
    Array pool = node.get_array("random_pool");
    Array high = node.get_array("random_pool_high");
    // The high pool is taken with a chance equal to the affection ratio: at 0.25 about one time in
    // four, at 0 not at all.
    if (!high.empty() && _rng.randf() < affection_ratio(node)) pool = high;
    if (pool.empty()) {
        _end_speed_event();
        return;
    }
    // Both bounds are included, hence size - 1. The index counts within whichever pool was chosen.
    int64_t index = _rng.randi_range(0, pool.size() - 1);
    if (!node_id.empty()) _record_speed_line(_event_id(), node_id, index);
    // Taken before the line is shown, so the entry's mood and effects are in place when its text
    // appears.
    std::string text = _take_entry(pool[index]);
    _show_line(text, _buttons_for(node));
}

// Shows the page at the current index. Of three pages, 0 and 1 get only the continue button, and
// page 2 gets the node's own answers.
void GodEventRunner::_show_pool_step() {
    // No page list is open, so a late advance does nothing.
    if (_speed_pool_node.empty()) return;
    Array pages = _speed_pool_node.get_array("text_pool");
    if (pages.empty() || _speed_pool_idx >= pages.size()) {
        // A page list that ends before its last page would leave the event
        // without a button: it ends instead.
        _speed_pool_node = Dictionary();
        _speed_pool_node_id.clear();
        _end_speed_event();
        return;
    }
    if (!_speed_pool_node_id.empty()) _record_speed_line(_event_id(), _speed_pool_node_id, _speed_pool_idx);
    std::string text = _take_entry(pages[_speed_pool_idx]);
    if (_speed_pool_idx + 1 < pages.size()) {
        _show_line(text, {{CONTINUE_TEXT, ADVANCE}});
        return;
    }
    // Copied before the list is closed, because the answers are still needed; closing it keeps a
    // later advance from reading past the last page.
    Dictionary node = _speed_pool_node;
    _speed_pool_node = Dictionary();
    _show_line(text, _buttons_for(node));
}

void GodEventRunner::_on_speed_choice(const std::string& next_id) {
    if (next_id == END) {
        _end_speed_event();
    } else if (next_id == ADVANCE) {
        // The index moves only here; _show_pages sets it back to 0 for each new list.
        ++_speed_pool_idx;
        _show_pool_step();
    } else {
        _show_speed_node(next_id);
    }
}

// Ends the event but not god mode: the god stays, back in its normal mood. Until the pause is over
// the event still counts as running for has_event().
Task<> GodEventRunner::_end_speed_event() {
    // Read and not increased: ending is no start, and a start made during the pause must keep its
    // own event from being cleared below.
    uint64_t generation = _generation;
    _view.close_speed_dialogue(END_FADE);
    co_await _view.pause(END_WAIT);
    if (generation != _generation) co_return;
    _clear_event();
    _set_speed_portrait("normal");
}

// The page index is left as it is, since it means nothing without a page list.
void GodEventRunner::_clear_event() {
    _speed_current_event = Dictionary();
    _speed_pool_node = Dictionary();
    _speed_pool_node_id.clear();
}

std::string GodEventRunner::_event_id() const { return _speed_current_event.get_string("id"); }

void GodEventRunner::_show_line(const std::string& text, const std::vector<GodChoice>& choices) {
    // Names are filled in here, the one way to the dialogue, so lines, pages and random lines all
    // get them; button texts don't.
    _view._show_speed_dialogue(_replace_player_name(text), choices);
}

std::vector<GodChoice> GodEventRunner::_buttons_for(const Dictionary& node) {
    std::vector<GodChoice> buttons;
    for (const Variant& c : node.get_array("choices")) {
        Dictionary choice = c.as_dict();
        // A choice without a text still gets a button, and one without a next ends the event, so a
        // gap in the data can't leave the player stuck.
        buttons.push_back({choice.has("text") ? choice.get_string("text") : "…",
                           choice.has("next") ? choice.get_string("next") : END});
    }
    if (!buttons.empty()) return buttons;
    std::string next = node.get_string("next");
    if (!next.empty()) return {{CONTINUE_TEXT, next}};
    return {{END_TEXT, END}};
}

std::string GodEventRunner::_take_entry(const Variant& entry) {
    // Plain entries carry no effects: a string is used as it is, any other value is turned into
    // text.
    if (!entry.is_dict()) return entry.is_string() ? entry.as_string() : entry.to_string();
    Dictionary line = entry.as_dict();
    _apply_speed_effect(line.get_dict("effect"));
    _add_god_affection(_current_god_id, line.get_int("affection", 0));
    if (!line.get_string("portrait").empty()) _set_speed_portrait(line.get_string("portrait"));
    return line.get_string("text");
}

// ---------------------------------------------------------------- branches

double GodEventRunner::affection_ratio(const Dictionary& node) {
    double high = node.get_float("high_affection", DEFAULT_HIGH_AFFECTION);
    double affection = static_cast<double>(_get_god_affection(_current_god_id));
    // A node that reaches full strength at no affection at all.
    if (high <= 0) return affection >= high ? 1.0 : 0.0;
    // With a threshold of 30, affection 15 gives 0.5, 45 is held at 1 and a negative value at 0.
    return std::clamp(affection / high, 0.0, 1.0);
}

// Weighted pick. Weights 1 and 1 with a boost of 2 on the second become 1 and 2 at ratio 0.5,
// total 3; a roll of 0.5 gives x = 1.5, and the running sum passes it at index 1.
int64_t GodEventRunner::pick_branch(const Array& branches, double ratio, Rng& rng) {
    if (branches.empty()) return -1;
    std::vector<double> weights;
    double total = 0;
    for (const Variant& b : branches) {
        Dictionary branch = b.as_dict();
        double w = branch.get_float("weight", 1.0);
        if (branch.has("affection_boost_max")) w += branch.get_float("affection_boost_max", 0.0) * ratio;
        weights.push_back(w);
        total += w;
    }
    if (total <= 0) return 0;
    double x = rng.randf() * total;
    double sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > x) return static_cast<int64_t>(i);
    }
    // Reached when no running sum exceeds x, as when x equals the full total.
    return 0;
}

// ---------------------------------------------------------------- moods and texts

void GodEventRunner::_set_speed_portrait(std::string key, bool animate) {
    Dictionary portraits = GodDatabase::get_portraits(_current_god_id);
    // A mood this god doesn't have falls back to the normal one, and is compared and remembered as
    // such.
    if (!portraits.has(Variant(key))) key = "normal";
    // Showing the same mood again doesn't bounce.
    if (key == _speed_current_portrait_key) animate = false;
    _speed_current_portrait_key = key;
    std::string path = portraits.get_string(Variant(key));
    if (!_view.picture_exists(path)) {
        // The mood is listed but its picture is absent: the normal picture stands in, while the
        // remembered key stays that of the mood.
        path = portraits.get_string("normal");
        if (!_view.picture_exists(path)) return;
    }
    // No bounce when the view did not take the picture.
    if (!_view.show_god_picture(path)) return;
    if (animate) _view.play_mood_bounce();
}

std::string GodEventRunner::_replace_player_name(std::string_view text) {
    return GodLines::_replace_player_name(text, _get_player_display_name());
}

std::string GodEventRunner::_get_player_display_name() {
    // Without a save there is no name to read, so the default one is used.
    if (!_save.exists()) return std::string(GodLines::DEFAULT_NAME);
    return GodLines::display_name(_save.load().get_string("player", "name"));
}

// Unlike the lines of an event, these apply no effect or affection and are not recorded as seen.
std::optional<std::string> GodEventRunner::take_random_line() {
    Array lines = GodDatabase::get_random_lines(_current_god_id);
    if (lines.empty()) return std::nullopt;
    Dictionary line = _rng.pick_random(lines).as_dict();
    _set_speed_portrait(line.get_string("portrait", "normal"), false);
    return _replace_player_name(line.get_string("text"));
}

// ---------------------------------------------------------------- effects and records

void GodEventRunner::_apply_speed_effect(const Dictionary& effect) {
    // Points are the only kind of effect; other types, an empty effect or a missing save change
    // nothing.
    if (effect.get_string("type") != "points" || !_save.exists()) return;
    int64_t amount = effect.get_int("amount", 0);
    int64_t balance = 0;
    _save.update([&](ConfigFile& cfg) {
        // Read and written inside one update, so the sum starts from the stored balance. It
        // saturates instead of overflowing and stops at 0: 50 points with an amount of -80 leave
        // 0.
        balance = std::max<int64_t>(0, sat_add(cfg.get_int("player", "points", 0), amount));
        cfg.set_value("player", "points", balance);
    });
    _view.show_points(balance);
}

// Loads the save on each call, so a change made by the previous line is already counted.
int64_t GodEventRunner::_get_god_affection(std::string_view god_id) { return GodLog::affection(_save.load(), god_id); }

void GodEventRunner::_add_god_affection(std::string_view god_id, int64_t amount) {
    // Zero returns early to spare a write of the save; negative amounts go through and are passed
    // on.
    if (god_id.empty() || amount == 0) return;
    _save.update([&](ConfigFile& cfg) { GodLog::add_affection(cfg, god_id, amount); });
}

void GodEventRunner::_record_speed_event(std::string_view event_id) {
    if (event_id.empty()) return;
    _save.update([&](ConfigFile& cfg) { GodLog::add_seen_event(cfg, _current_god_id, event_id); });
}

void GodEventRunner::_record_speed_line(std::string_view event_id, std::string_view node_id, int64_t index) {
    // Lines of an event without an id, or shown outside a node, can't be told apart later and are
    // not recorded.
    if (event_id.empty() || node_id.empty()) return;
    _save.update([&](ConfigFile& cfg) { GodLog::add_seen_line(cfg, _current_god_id, event_id, node_id, index); });
}

}  // namespace cp
