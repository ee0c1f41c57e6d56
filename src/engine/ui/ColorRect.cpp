/*
 * Draws one filled rectangle and lets a tween set its colour whole or by channel.
 */
#include "engine/ui/ColorRect.h"

#include "engine/render/DrawContext.h"

namespace cp {

void ColorRect::set_color(Color c) {
    if (c == _color) return;
    _color = c;
    queue_redraw();
}

bool ColorRect::set_property(std::string_view name, const Variant& value) {
    if (name == "color" && value.is_color()) return set_color(value.as_color()), true;
    // "color:" takes six characters and the channel letter is the seventh, so "color:a" matches.
    if (name.size() == 7 && name.substr(0, 6) == "color:" && value.is_number()) {
        // Changes a copy, so the other channels stay and set_color() can still compare old with
        // new and queue the redraw.
        Color c = _color;
        float v = static_cast<float>(value.as_float());
        switch (name[6]) {
            case 'r':
                c.r = v;
                break;
            case 'g':
                c.g = v;
                break;
            case 'b':
                c.b = v;
                break;
            case 'a':
                c.a = v;
                break;
            default:
                // An unknown channel letter is refused here, without asking Control.
                return false;
        }
        set_color(c);
        return true;
    }
    return Control::set_property(name, value);
}

Variant ColorRect::get_property(std::string_view name) const {
    if (name == "color") return _color;
    if (name == "color:a") return static_cast<double>(_color.a);
    return Control::get_property(name);
}

void ColorRect::_draw(DrawContext& ctx) { ctx.draw_rect(Rect2({}, size_now()), _color); }

}  // namespace cp
