/*
 * Turns a pointer position into a ratio of the range and draws a bar with a grabber at that ratio.
 * A left press starts a drag and sets the value at once, motion keeps setting it, and release ends
 * the drag. Input and drawing both inset the track by the grabber radius, so the grabber follows
 * the pointer along it.
 */
#include "engine/ui/HSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"

namespace cp {

HSlider::HSlider() = default;
HSlider::HSlider(std::string name) : Range(std::move(name)) {}

void HSlider::set_editable(bool on) {
    _editable = on;
    if (!on) _dragging = false;
    queue_redraw();
}

float HSlider::_grabber_radius() const {
    if (TexturePtr icon = get_theme_icon("grabber")) return icon->get_size().x / 2;
    return static_cast<float>(get_theme_constant("grabber_radius"));
}

Vector2 HSlider::get_minimum_size() const {
    float r = _grabber_radius();
    float track = static_cast<float>(get_theme_constant("track_height"));
    // Twice the grabber's width leaves it a span of 2r to travel.
    return {r * 4, std::max(r * 2, track)};
}

double HSlider::_ratio_at(float x) const {
    float r = _grabber_radius();
    float span = size_now().x - 2 * r;
    // At width 200 and radius 8 the span is 184, so x = 100 gives 92 / 184 = 0.5; a control no
    // wider than the grabber gives 0.
    return span > 0 ? std::clamp((x - r) / span, 0.0f, 1.0f) : 0.0;
}

void HSlider::_gui_input(InputEvent& event) {
    Range::_gui_input(event);
    if (_input_handled() || !_editable) return;
    if (event.is_left_press()) {
        _dragging = true;
        // Taken before the press moves the value, so a plain click that changes it also makes
        // drag_ended report true.
        _drag_start_value = get_value();
        drag_started.emit();
        set_as_ratio(_ratio_at(event.position.x));
        accept_event();
    } else if (_dragging && (event.type == InputType::MOUSE_MOTION || event.type == InputType::TOUCH_DRAG)) {
        set_as_ratio(_ratio_at(event.position.x));
        accept_event();
    } else if (_dragging && event.is_left_release()) {
        _dragging = false;
        drag_ended.emit(get_value() != _drag_start_value);
        accept_event();
    }
}

void HSlider::_draw(DrawContext& ctx) {
    Vector2 size = size_now();
    float r = _grabber_radius();
    float track = static_cast<float>(get_theme_constant("track_height"));
    Rect2 bar(r, std::floor((size.y - track) / 2), std::max(0.0f, size.x - 2 * r), track);
    if (StyleBoxPtr s = get_theme_stylebox("slider")) s->draw(ctx, bar);
    float gx = bar.position.x + bar.size.x * static_cast<float>(get_as_ratio());
    bool lit = (is_hovered() || _dragging) && _editable;
    StyleBoxPtr area = get_theme_stylebox(lit ? "grabber_area_highlight" : "grabber_area");
    // At ratio 0 the filled part has no width and is not drawn.
    if (area && gx > bar.position.x) area->draw(ctx, Rect2(bar.position, {gx - bar.position.x, bar.size.y}));
    Vector2 centre{gx, size.y / 2};
    if (TexturePtr icon = get_theme_icon(_editable ? "grabber" : "grabber_disabled")) {
        ctx.draw_texture(icon, Rect2(centre - icon->get_size() * 0.5f, icon->get_size()));
    } else {
        ctx.draw_circle(centre, r, lit ? Color(1, 1, 1, 1) : Color(0.9f, 0.9f, 0.9f, _editable ? 1.0f : 0.5f));
    }
}

}  // namespace cp
