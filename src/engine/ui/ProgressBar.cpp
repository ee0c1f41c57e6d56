/*
 * Draws the background over the whole box, then the fill over the share given by get_as_ratio, and
 * last the percentage. The theme is read at each draw and measurement, so no style is stored here.
 */
#include "engine/ui/ProgressBar.h"

#include <cmath>
#include <string>

#include "engine/render/DrawContext.h"

namespace cp {

ProgressBar::ProgressBar() { set_mouse_filter(MOUSE_FILTER_PASS); }
ProgressBar::ProgressBar(std::string name) : Range(std::move(name)) { set_mouse_filter(MOUSE_FILTER_PASS); }

void ProgressBar::set_fill_mode(FillMode m) {
    _fill_mode = m;
    queue_redraw();
}

void ProgressBar::set_show_percentage(bool on) {
    if (on == _show_percentage) return;
    _show_percentage = on;
    // The text line counts toward the minimum height.
    update_minimum_size();
}

Vector2 ProgressBar::get_minimum_size() const {
    Vector2 m;
    if (StyleBoxPtr bg = get_theme_stylebox("background")) m = bg->get_minimum_size();
    if (StyleBoxPtr fill = get_theme_stylebox("fill")) {
        Vector2 f = fill->get_minimum_size();
        m = {std::max(m.x, f.x), std::max(m.y, f.y)};
    }
    if (_show_percentage) m.y = std::max(m.y, std::ceil(font_line_height(get_theme_font_size("font_size"))));
    return m;
}

void ProgressBar::_draw(DrawContext& ctx) {
    Rect2 box({}, size_now());
    if (StyleBoxPtr bg = get_theme_stylebox("background")) bg->draw(ctx, box);
    float ratio = static_cast<float>(get_as_ratio());
    Rect2 fill = box;
    switch (_fill_mode) {
        case FILL_BEGIN_TO_END:
            // Whole pixels keep the fill's edge sharp: 150 px at a third gives 50.
            fill.size.x = std::round(box.size.x * ratio);
            break;
        case FILL_END_TO_BEGIN:
            fill.size.x = std::round(box.size.x * ratio);
            // Subtracting the rounded size keeps the fill flush with the far edge: 150 - 50 starts
            // it at 100.
            fill.position.x = box.size.x - fill.size.x;
            break;
        case FILL_TOP_TO_BOTTOM:
            fill.size.y = std::round(box.size.y * ratio);
            break;
        case FILL_BOTTOM_TO_TOP:
            fill.size.y = std::round(box.size.y * ratio);
            fill.position.y = box.size.y - fill.size.y;
            break;
    }
    // At ratio 0 the fill style is skipped, so its borders do not show.
    if (StyleBoxPtr fs = get_theme_stylebox("fill"); fs && fill.has_area()) fs->draw(ctx, fill);
    if (!_show_percentage) return;
    // Rounds down, so 99.6 reads 99%. The small addend lifts a ratio that float rounding left just
    // under a whole percent.
    std::string text = std::to_string(static_cast<int>(std::floor(ratio * 100 + 1e-4))) + "%";
    const TextLayout& l = _percent_text.get(text, get_theme_font_size("font_size"));
    Vector2 pos{std::floor((box.size.x - l.size.x) / 2), std::floor((box.size.y - l.size.y) / 2)};
    ctx.draw_text(l, pos, get_theme_color("font_color"), get_theme_constant("outline_size"),
                  get_theme_color("font_outline_color"));
}

}  // namespace cp
