// ScrollContainer: shows a part of its content (its child controls), clipped
// to its rectangle, scrolled by the mouse wheel or by dragging the content
// with a finger or the mouse. A drag only starts once the pointer has moved
// past a small dead zone, so a press on a button inside still clicks it when
// it is not dragged; a drag cancels that press. Thin scroll bars show where
// the view is while there is something to scroll; content stretched to the
// view leaves them room.
#pragma once

#include "engine/ui/Container.h"

namespace cp {

class ScrollContainer : public Container {
public:
    enum ScrollMode { SCROLL_MODE_DISABLED, SCROLL_MODE_AUTO, SCROLL_MODE_SHOW_ALWAYS, SCROLL_MODE_SHOW_NEVER };
    static constexpr float DEFAULT_DEADZONE = 10;  // pixels before a press becomes a drag
    static constexpr float DEFAULT_WHEEL_STEP = 60;

    ScrollContainer();
    explicit ScrollContainer(std::string name);

    ScrollMode get_horizontal_scroll_mode() const { return _h_mode; }
    void set_horizontal_scroll_mode(ScrollMode m);
    ScrollMode get_vertical_scroll_mode() const { return _v_mode; }
    void set_vertical_scroll_mode(ScrollMode m);

    int get_v_scroll() const;
    void set_v_scroll(int px);  // clamped to [0, get_v_scroll_max()]
    int get_h_scroll() const;
    void set_h_scroll(int px);
    int get_v_scroll_max() const;  // content height beyond the view
    int get_h_scroll_max() const;
    // Scrolls to the bottom (the right when only horizontal scrolling is on),
    // after laying out what was added this frame.
    void scroll_to_end();
    // Scrolls the least so that `control` (inside the content) is in view.
    void ensure_visible(Control* control);

    float get_scroll_deadzone() const { return _deadzone; }
    void set_scroll_deadzone(float px) { _deadzone = px; }
    float get_wheel_step() const { return _wheel_step; }
    void set_wheel_step(float px) { _wheel_step = px; }
    // Dragging the content with a finger or the mouse (on by default).
    bool is_drag_scroll_enabled() const { return _drag_enabled; }
    void set_drag_scroll_enabled(bool on);
    bool is_dragging() const { return _dragging; }

    Signal<> scroll_started;  // a drag began
    Signal<> scroll_ended;    // the drag ended

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "ScrollContainer"; }
    void _input(InputEvent& event) override;
    // "scroll_vertical", "scroll_horizontal", then Control's.
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;

    // Where the bars are drawn, in the container's space (empty when hidden).
    Rect2 get_v_bar_rect() const;
    Rect2 get_h_bar_rect() const;

protected:
    void _sort_children() override;

private:
    class Bars;
    std::vector<Control*> _content() const;
    Vector2 _content_size() const;
    // The width a shown vertical bar and the height a shown horizontal bar take from the content.
    Vector2 _bar_room(Vector2 view) const;
    void _apply_scroll();
    void _set_scroll(Vector2 s);
    bool _owns_point(Vector2 canvas_point) const;
    void _begin_drag();
    bool _wheel(const InputEvent& event);
    void _ensure_bars();

    ScrollMode _h_mode = SCROLL_MODE_AUTO;
    ScrollMode _v_mode = SCROLL_MODE_AUTO;
    Vector2 _scroll;
    float _deadzone = DEFAULT_DEADZONE;
    float _wheel_step = DEFAULT_WHEEL_STEP;
    bool _drag_enabled = true;
    bool _armed = false;  // a press began over the content
    bool _dragging = false;
    Vector2 _press_point;
    Vector2 _press_scroll;
    NodeRef<Control> _bars;
};

}  // namespace cp
