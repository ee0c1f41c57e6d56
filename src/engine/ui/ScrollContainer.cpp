/*
 * Lays all content children at one shared origin, shifted by the negative scroll offset, and turns
 * wheel and drag input into changes of that offset. _sort_children sizes the children and then has
 * _set_scroll clamp the offset to the new sizes. Changes from setters, wheel and drags also end in
 * _set_scroll, the one place that writes _scroll, which moves the children and redraws the bars.
 * The bars are an extra child kept last, left out of every content measurement. Public scroll
 * calls flush the layout first, because the limits come from the children's current sizes.
 */
#include "engine/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/BaseButton.h"

namespace cp {

namespace {

constexpr float BAR_INSET = 2;
constexpr float MIN_GRABBER = 24;

bool is_drag_motion(const InputEvent& e) {
    return (e.type == InputType::MOUSE_MOTION && (e.button_mask & MOUSE_MASK_LEFT)) || e.type == InputType::TOUCH_DRAG;
}

bool is_wheel(const InputEvent& e) {
    // Only the pressed event counts, so a matching release does not scroll a second time.
    return e.type == InputType::MOUSE_BUTTON && e.pressed &&
           (e.button == MOUSE_BUTTON_WHEEL_UP || e.button == MOUSE_BUTTON_WHEEL_DOWN);
}

bool axis_on(ScrollContainer::ScrollMode m) { return m != ScrollContainer::SCROLL_MODE_DISABLED; }

}  // namespace

// Draws the bars above the content; always the container's last child.
class ScrollContainer::Bars : public Control {
public:
    Bars() : Control("@ScrollBars") { set_mouse_filter(MOUSE_FILTER_IGNORE); }

    void _draw(DrawContext& ctx) override {
        auto* sc = dynamic_cast<ScrollContainer*>(get_parent());
        if (!sc) return;
        StyleBoxPtr track = sc->get_theme_stylebox("scroll_bar");
        StyleBoxPtr grab = sc->get_theme_stylebox("scroll_grabber");
        Vector2 view = sc->get_size(), content = sc->_content_size();
        auto draw_bar = [&](Rect2 bar, bool vertical) {
            if (!bar.has_area()) return;
            if (track) track->draw(ctx, bar);
            float view_len = vertical ? view.y : view.x, content_len = vertical ? content.y : content.x;
            float track_len = vertical ? bar.size.y : bar.size.x;
            // The floor of 1 avoids a division by zero when a bar is shown with nothing to scroll.
            // With a track of 196, a view of 200 and content of 800, the grabber is 49 long; at
            // scroll 300 of 600 it sits at (196 - 49) * 0.5 = 73.5.
            float max = std::max(1.0f, content_len - view_len);
            float len = std::clamp(track_len * view_len / std::max(1.0f, content_len), MIN_GRABBER, track_len);
            float at = (track_len - len) * std::clamp((vertical ? sc->_scroll.y : sc->_scroll.x) / max, 0.0f, 1.0f);
            Rect2 g = vertical ? Rect2(bar.position.x, bar.position.y + at, bar.size.x, len)
                               : Rect2(bar.position.x + at, bar.position.y, len, bar.size.y);
            if (grab) grab->draw(ctx, g);
        };
        draw_bar(sc->get_v_bar_rect(), true);
        draw_bar(sc->get_h_bar_rect(), false);
    }
};

ScrollContainer::ScrollContainer() { set_clip_contents(true); }
ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) { set_clip_contents(true); }

void ScrollContainer::set_horizontal_scroll_mode(ScrollMode m) {
    if (m == _h_mode) return;
    _h_mode = m;
    // A disabled axis takes its minimum from the content and a scrolling one does not, so the mode
    // affects the parent's layout.
    update_minimum_size();
}

void ScrollContainer::set_vertical_scroll_mode(ScrollMode m) {
    if (m == _v_mode) return;
    _v_mode = m;
    update_minimum_size();
}

void ScrollContainer::set_drag_scroll_enabled(bool on) {
    _drag_enabled = on;
    // With dragging off, _input returns before it looks at motion or release, so a drag under way
    // has to be dropped here.
    if (!on) _armed = _dragging = false;
}

std::vector<Control*> ScrollContainer::_content() const {
    std::vector<Control*> out = get_sortable_children();
    // The bars are sized to the view and must not scroll, so they count neither as content to
    // measure nor as content to move.
    std::erase_if(out, [this](Control* c) { return c == _bars.get(); });
    return out;
}

// Takes the largest child on each axis, not the sum, since the children overlap at the same
// origin.
Vector2 ScrollContainer::_content_size() const {
    Vector2 s;
    for (Control* c : _content()) {
        Vector2 cs = c->get_size();
        s = {std::max(s.x, cs.x), std::max(s.y, cs.y)};
    }
    return s;
}

Vector2 ScrollContainer::get_minimum_size() const {
    Vector2 m;
    for (Control* c : _content()) {
        Vector2 cm = c->get_combined_minimum_size();
        // A scrolling axis asks for no room of its own. With only vertical scrolling on, content
        // needing 300 by 900 gives a minimum of 300 by 0.
        if (!axis_on(_h_mode)) m.x = std::max(m.x, cm.x);
        if (!axis_on(_v_mode)) m.y = std::max(m.y, cm.y);
    }
    return m;
}

void ScrollContainer::_ensure_bars() {
    Control* bars = _bars.get();
    if (!bars) {
        bars = add_child(std::make_unique<Bars>());
        _bars = bars;
    } else if (bars->get_index() != get_child_count() - 1) {
        move_child(bars, -1);
    }
}

// Content stretched to the view is stretched only up to the bars: a shown
// vertical bar takes its width (with its insets) off the content's width, a
// shown horizontal bar its height off the content's height, so wrapped text
// never runs under a bar.
void ScrollContainer::_sort_children() {
    _ensure_bars();
    Vector2 view = size_now();
    Vector2 room = view - _bar_room(view);
    for (Control* c : _content()) {
        Vector2 min = c->get_combined_minimum_size();
        auto axis = [](ScrollMode mode, int flags, float view_len, float min_len) {
            // A disabled axis or an expanding child fills the room, but never goes below its
            // minimum: with room 186, a minimum of 120 gives 186 and one of 300 stays 300. Other
            // children keep their minimum.
            if (!axis_on(mode) || (flags & SIZE_EXPAND)) return std::max(view_len, min_len);
            return min_len;
        };
        Vector2 size{axis(_h_mode, c->get_h_size_flags(), room.x, min.x),
                     axis(_v_mode, c->get_v_size_flags(), room.y, min.y)};
        set_child_rect(c, Rect2(_scroll * -1.0f, size));
    }
    set_child_rect(_bars.get(), Rect2({}, view));
    // Has to come after the children are sized, as the limits depend on them. Content that shrank
    // pulls the offset back into range here.
    _set_scroll(_scroll);
}

// A bar shows when its mode says always, or says auto and the content needs
// more than the view along its axis (what get_*_bar_rect find once placed).
Vector2 ScrollContainer::_bar_room(Vector2 view) const {
    // Uses minimum sizes because this runs before the children get their new rectangles; their
    // current sizes may be stale.
    Vector2 content;
    for (Control* c : _content()) {
        Vector2 min = c->get_combined_minimum_size();
        content = {std::max(content.x, min.x), std::max(content.y, min.y)};
    }
    auto shown = [](ScrollMode mode, float content_len, float view_len) {
        return mode == SCROLL_MODE_SHOW_ALWAYS || (mode == SCROLL_MODE_AUTO && content_len > view_len);
    };
    // A bar 10 wide takes 10 + 2 * 2 = 14 off the content.
    float bar = static_cast<float>(get_theme_constant("scroll_bar_width")) + 2 * BAR_INSET;
    return {shown(_v_mode, content.y, view.y) ? bar : 0, shown(_h_mode, content.x, view.x) ? bar : 0};
}

int ScrollContainer::get_v_scroll() const { return static_cast<int>(_scroll.y); }
int ScrollContainer::get_h_scroll() const { return static_cast<int>(_scroll.x); }

int ScrollContainer::get_v_scroll_max() const {
    // Rounded up so the last part of a pixel can be reached: content of 300.4 in a view of 200
    // gives 101.
    return std::max(0, static_cast<int>(std::ceil(_content_size().y - get_size().y)));
}

int ScrollContainer::get_h_scroll_max() const {
    return std::max(0, static_cast<int>(std::ceil(_content_size().x - get_size().x)));
}

void ScrollContainer::set_v_scroll(int px) {
    // Without this, the offset would be clamped against sizes from before pending changes.
    flush_layout();
    _set_scroll({_scroll.x, static_cast<float>(px)});
}

void ScrollContainer::set_h_scroll(int px) {
    flush_layout();
    _set_scroll({static_cast<float>(px), _scroll.y});
}

// Keeps the offset in whole pixels, between 0 and the content's overhang, and at 0 on a disabled
// axis. An unchanged offset returns early, so nothing is moved or redrawn.
void ScrollContainer::_set_scroll(Vector2 s) {
    Vector2 content = _content_size(), view = size_now();
    s.x = axis_on(_h_mode) ? std::clamp(std::round(s.x), 0.0f, std::max(0.0f, std::ceil(content.x - view.x))) : 0;
    s.y = axis_on(_v_mode) ? std::clamp(std::round(s.y), 0.0f, std::max(0.0f, std::ceil(content.y - view.y))) : 0;
    if (s == _scroll) return;
    _scroll = s;
    _apply_scroll();
}

void ScrollContainer::_apply_scroll() {
    for (Control* c : _content()) set_child_rect(c, Rect2(_scroll * -1.0f, c->get_size()));
    if (Control* bars = _bars.get()) bars->queue_redraw();
}

void ScrollContainer::scroll_to_end() {
    flush_layout();
    if (axis_on(_v_mode))
        set_v_scroll(get_v_scroll_max());
    else
        set_h_scroll(get_h_scroll_max());
}

void ScrollContainer::ensure_visible(Control* control) {
    if (!control || !is_ancestor_of(control)) return;
    flush_layout();
    // Both corners are brought into the container's own space, so the comparison with the view
    // holds wherever the container is placed.
    Transform2D to_local = get_global_transform().affine_inverse();
    Rect2 g = control->get_global_rect();
    Vector2 a = to_local.xform(g.position), b = to_local.xform(g.end());
    Vector2 view = size_now(), s = _scroll;
    // In a view 200 high, a control from 230 to 260 adds 60 to the scroll, and one starting at -15
    // takes 15 off. A control already in view changes nothing.
    if (b.y > view.y) s.y += b.y - view.y;
    if (a.y < 0) s.y += a.y;
    if (b.x > view.x) s.x += b.x - view.x;
    if (a.x < 0) s.x += a.x;
    _set_scroll(s);
}

Rect2 ScrollContainer::get_v_bar_rect() const {
    Vector2 view = get_size();
    bool show = _v_mode == SCROLL_MODE_SHOW_ALWAYS || (_v_mode == SCROLL_MODE_AUTO && get_v_scroll_max() > 0);
    if (!show) return {};
    float w = static_cast<float>(get_theme_constant("scroll_bar_width"));
    bool h_bar = get_h_bar_rect().has_area();
    // When both bars show, the vertical one stops where the horizontal one begins. In a 200 by 100
    // view with width 10 it runs from y 2 to 88, and the horizontal bar starts at y 88.
    return Rect2(view.x - w - BAR_INSET, BAR_INSET, w, std::max(0.0f, view.y - 2 * BAR_INSET - (h_bar ? w : 0)));
}

Rect2 ScrollContainer::get_h_bar_rect() const {
    Vector2 view = get_size();
    bool show = _h_mode == SCROLL_MODE_SHOW_ALWAYS || (_h_mode == SCROLL_MODE_AUTO && get_h_scroll_max() > 0);
    if (!show) return {};
    float w = static_cast<float>(get_theme_constant("scroll_bar_width"));
    return Rect2(BAR_INSET, view.y - w - BAR_INSET, std::max(0.0f, view.x - 2 * BAR_INSET), w);
}

// A press counts for this container only where it (or something inside it)
// is what the pointer would hit, so a popup above it keeps its presses.
bool ScrollContainer::_owns_point(Vector2 canvas_point) const {
    SceneTree* tree = get_tree();
    if (!tree || !is_visible_in_tree()) return false;
    CanvasItem* hit = tree->pick_item(canvas_point);
    return hit && (hit == this || is_ancestor_of(hit));
}

void ScrollContainer::_begin_drag() {
    _dragging = true;
    if (SceneTree* tree = get_tree()) {
        // The button that holds the pointer gives up its press, so the release ending the drag
        // does not click it. Buttons outside this container are left alone.
        auto* held = dynamic_cast<BaseButton*>(tree->get_captured_item());
        if (held && is_ancestor_of(held)) held->cancel_press();
    }
    scroll_started.emit();
}

bool ScrollContainer::_wheel(const InputEvent& event) {
    if (!_owns_point(event.position)) return false;
    float step = event.button == MOUSE_BUTTON_WHEEL_UP ? -_wheel_step : _wheel_step;
    // The wheel moves sideways when vertical scrolling is off, or with shift held if horizontal
    // scrolling is on.
    bool horizontal = !axis_on(_v_mode) || (event.shift && axis_on(_h_mode));
    Vector2 before = _scroll;
    flush_layout();
    _set_scroll(horizontal ? Vector2(_scroll.x + step, _scroll.y) : Vector2(_scroll.x, _scroll.y + step));
    return _scroll != before;  // at its end it lets an outer container scroll
}

void ScrollContainer::_input(InputEvent& event) {
    if (is_wheel(event)) {
        if (_wheel(event)) accept_event();
        return;
    }
    if (!_drag_enabled) return;
    if (event.is_left_press()) {
        // The press is only noted, not accepted, so a button under it still receives it.
        _armed = _owns_point(event.position);
        _dragging = false;
        _press_point = event.position;
        _press_scroll = _scroll;
        return;
    }
    if (!_armed) return;
    if (is_drag_motion(event)) {
        Vector2 d = event.position - _press_point;
        // Only movement along a scrolling axis counts: with just vertical on, a move of (30, 4)
        // measures 4 and stays within the default dead zone of 10.
        float along = std::max(axis_on(_h_mode) ? std::abs(d.x) : 0.0f, axis_on(_v_mode) ? std::abs(d.y) : 0.0f);
        if (!_dragging && along > _deadzone && (get_v_scroll_max() > 0 || get_h_scroll_max() > 0)) _begin_drag();
        if (_dragging) {
            // Measured from the press, not from the last event, so rounding and clamping do not
            // add up. Moving the pointer 30 up from a scroll of 100 gives 130.
            _set_scroll(_press_scroll - d);
            accept_event();
        }
        return;
    }
    if (event.is_left_release()) {
        bool was_dragging = _dragging;
        // Cleared before the signal, so a handler of scroll_ended sees is_dragging() as false. A
        // release without a drag is not accepted and can still click.
        _armed = _dragging = false;
        if (was_dragging) {
            accept_event();
            scroll_ended.emit();
        }
    }
}

bool ScrollContainer::set_property(std::string_view name, const Variant& value) {
    if (name == "scroll_vertical" && value.is_number()) return set_v_scroll(static_cast<int>(value.as_int())), true;
    if (name == "scroll_horizontal" && value.is_number()) return set_h_scroll(static_cast<int>(value.as_int())), true;
    return Container::set_property(name, value);
}

Variant ScrollContainer::get_property(std::string_view name) const {
    if (name == "scroll_vertical") return get_v_scroll();
    if (name == "scroll_horizontal") return get_h_scroll();
    return Container::get_property(name);
}

}  // namespace cp
