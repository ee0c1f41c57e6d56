/*
 * Lays out text for the current width, measures it for the minimum size and draws all or part of
 * it. _layout_for keeps one layout with the key it was built from, and measuring, drawing and
 * get_text_layout all go through it. A change to the text or its shape drops that key and asks for
 * a new measurement. With wrapping on, height depends on width, so a size change asks for another
 * measurement, which later rounds of the layout pass pick up.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/UiStats.h"

namespace cp {

namespace {

HorizontalAlign to_align(HorizontalAlignment a) {
    switch (a) {
        case HORIZONTAL_ALIGNMENT_CENTER:
            return HorizontalAlign::CENTER;
        case HORIZONTAL_ALIGNMENT_RIGHT:
            return HorizontalAlign::RIGHT;
        default:
            return HorizontalAlign::LEFT;
    }
}

float align_factor(int a) { return a == 1 ? 0.5f : a == 2 ? 1.0f : 0.0f; }

}  // namespace

Label::Label() { set_mouse_filter(MOUSE_FILTER_IGNORE); }
Label::Label(std::string name) : Control(std::move(name)) { set_mouse_filter(MOUSE_FILTER_IGNORE); }

void Label::set_text(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _char_count = utf8::length(_text);
    _text_look_changed();
}

void Label::_text_look_changed() {
    _layout_key.reset();
    // -2 matches no value of _visible_chars, which is -1 or at least 0, so the next partial draw
    // rebuilds the cut copy.
    _partial_for = -2;
    update_minimum_size();
}

void Label::set_horizontal_alignment(HorizontalAlignment a) {
    if (a == _h_align) return;
    _h_align = a;
    _text_look_changed();
}

void Label::set_vertical_alignment(VerticalAlignment a) {
    if (a == _v_align) return;
    _v_align = a;
    // Only the vertical drawing offset depends on this; the layout and the minimum size stay
    // valid.
    queue_redraw();
}

void Label::set_autowrap_mode(AutowrapMode m) {
    if (m == _autowrap) return;
    _autowrap = m;
    _text_look_changed();
}

void Label::set_clip_text(bool on) {
    if (on == _clip_text) return;
    _clip_text = on;
    update_minimum_size();
}

void Label::set_visible_characters(int64_t n) {
    if (n < 0) n = -1;
    if (n == _visible_chars) return;
    _visible_chars = n;
    // The minimum size still covers the full text, so revealing it gradually does not move the
    // neighbours.
    queue_redraw();
}

float Label::get_visible_ratio() const {
    if (_visible_chars < 0 || _char_count == 0) return 1.0f;
    return std::min(1.0f, static_cast<float>(_visible_chars) / static_cast<float>(_char_count));
}

void Label::set_visible_ratio(float r) {
    if (r >= 1.0f) {
        set_visible_characters(-1);
        return;
    }
    // The fraction is cut off: a ratio of 0.5 with 5 characters shows 2.
    set_visible_characters(static_cast<int64_t>(std::max(0.0f, r) * static_cast<float>(_char_count)));
}

float Label::_wrap_width(float width) const {
    if (_autowrap == AUTOWRAP_OFF) return 0;
    // Before it has a size, a wrapping label wraps at its custom minimum width, or not at all.
    float w = std::max(width, get_custom_minimum_size().x);
    return w > 0 ? w : 0;
}

const TextLayout& Label::_layout_for(float wrap_width) const {
    LayoutKey key{get_theme_font_size("font_size"), wrap_width, to_align(_h_align),
                  static_cast<float>(get_theme_constant("line_spacing"))};
    // Comparing the whole key also catches theme changes, which no setter here reports. A rebuild
    // overwrites the one stored layout, so references returned earlier then show the new one.
    if (_layout_key != key) {
        ++ui_stats().text_layouts;
        _layout = layout_text(_text, key.font_size, key.wrap_width, key.align, key.line_spacing);
        _layout_key = key;
        _partial_for = -2;
    }
    return _layout;
}

const TextLayout& Label::get_text_layout() const {
    Vector2 size = get_size();
    StyleBoxPtr style = get_theme_stylebox("normal");
    float margins = style ? style->get_minimum_size().x : 0;
    return _layout_for(_wrap_width(size.x - margins));
}

int Label::get_line_count() const { return static_cast<int>(get_text_layout().lines.size()); }

Vector2 Label::get_minimum_size() const {
    StyleBoxPtr style = get_theme_stylebox("normal");
    Vector2 margins = style ? style->get_minimum_size() : Vector2();
    // Measuring runs inside the layout pass, so it reads the size as it stands without resolving
    // pending marks.
    const TextLayout& l = _layout_for(_wrap_width(size_now().x - margins.x));
    // Wrapped or clipped text asks for no width of its own, so a parent may make the label
    // narrower than its text.
    float w = (_autowrap != AUTOWRAP_OFF || _clip_text) ? 0 : std::ceil(l.size.x);
    return {w + margins.x, std::ceil(l.size.y) + margins.y};
}

void Label::_size_changed() {
    if (_autowrap != AUTOWRAP_OFF) update_minimum_size();
}

bool Label::set_property(std::string_view name, const Variant& value) {
    if (name == "text" && value.is_string()) return set_text(value.as_string()), true;
    if (name == "visible_characters" && value.is_number()) return set_visible_characters(value.as_int()), true;
    if (name == "visible_ratio" && value.is_number())
        return set_visible_ratio(static_cast<float>(value.as_float())), true;
    return Control::set_property(name, value);
}

Variant Label::get_property(std::string_view name) const {
    if (name == "text") return _text;
    if (name == "visible_characters") return _visible_chars;
    if (name == "visible_ratio") return static_cast<double>(get_visible_ratio());
    return Control::get_property(name);
}

void Label::_draw(DrawContext& ctx) {
    Rect2 box({}, size_now());
    StyleBoxPtr style = get_theme_stylebox("normal");
    if (style) {
        style->draw(ctx, box);
        box = style->content_rect(box);
    }
    const TextLayout& l = _layout_for(_wrap_width(box.size.x));
    if (_visible_chars == 0 || _text.empty()) return;
    // A text box 40 wide centred in 100 starts at 60 * 0.5 = 30; rounding down keeps the offset
    // whole.
    float dx = std::floor((box.size.x - l.box_width) * align_factor(_h_align));
    float dy = std::floor((box.size.y - l.size.y) * align_factor(_v_align));
    const TextLayout* shown = &l;
    if (_visible_chars >= 0 && _visible_chars < _char_count) {
        if (_partial_for != _visible_chars) {
            // Lines are cut from the finished layout, not laid out again, so words do not jump to
            // another line as more characters appear.
            _partial = l;
            _partial.lines.clear();
            for (const TextLine& line : l.lines) {
                // With 12 visible characters, a line starting at character 10 shows two, and a
                // line starting at 12 or later ends the loop.
                int64_t room = _visible_chars - line.first_char;
                if (room <= 0) break;
                TextLine cut = line;
                if (utf8::length(line.text) > room) cut.text = utf8::substr(line.text, 0, room);
                _partial.lines.push_back(std::move(cut));
            }
            _partial_for = _visible_chars;
        }
        shown = &_partial;
    }
    if (_clip_text) ctx.push_clip(box);
    ctx.draw_text(*shown, box.position + Vector2(dx, dy), get_theme_color("font_color"),
                  get_theme_constant("outline_size"), get_theme_color("font_outline_color"));
    // Has to pair with the push_clip above under the same condition, or the clip would stay on for
    // later drawing.
    if (_clip_text) ctx.pop_clip();
}

}  // namespace cp
