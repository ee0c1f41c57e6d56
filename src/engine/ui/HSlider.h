// HSlider: a horizontal slider. Pressing on it moves the value to the
// pointer and dragging follows it (mouse or finger); value_changed reports
// every change.
#pragma once

#include "engine/ui/Range.h"

namespace cp {

class HSlider : public Range {
public:
    HSlider();
    explicit HSlider(std::string name);

    bool is_editable() const { return _editable; }
    void set_editable(bool on);
    bool is_dragging() const { return _dragging; }

    Signal<> drag_started;
    Signal<bool> drag_ended;  // whether the value changed during the drag

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "HSlider"; }
    void _gui_input(InputEvent& event) override;
    void _draw(DrawContext& ctx) override;

private:
    float _grabber_radius() const;
    double _ratio_at(float x) const;

    bool _editable = true;
    bool _dragging = false;
    double _drag_start_value = 0;
};

}  // namespace cp
