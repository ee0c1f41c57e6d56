// ColorRect: a plain rectangle of one colour.
#pragma once

#include "engine/ui/Control.h"

namespace cp {

class ColorRect : public Control {
public:
    using Control::Control;

    Color get_color() const { return _color; }
    void set_color(Color c);

    // "color" (and ":r"/":g"/":b"/":a") for tweens, then Control's.
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;
    void _draw(DrawContext& ctx) override;

private:
    Color _color{1, 1, 1, 1};
};

}  // namespace cp
