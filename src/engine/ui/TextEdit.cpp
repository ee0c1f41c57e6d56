/*
 * Lays out, scrolls and draws text that runs over several lines. Drawing, caret placement and
 * mouse hits go through _layout(), which lays the text out anew only when its inputs change. That
 * layout is built from the display text, so its indices include an open IME composition. _scroll
 * is the offset from text space to the content area; _caret_moved() corrects it after each caret
 * or text change, and it must run before a redraw can show the caret in view.
 */
#include "engine/ui/TextEdit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/UiStats.h"

namespace cp {

TextEdit::TextEdit() : TextField(true) {}
TextEdit::TextEdit(std::string name) : TextField(true, std::move(name)) {}

void TextEdit::set_line_wrapping_mode(LineWrappingMode m) {
    if (m == _wrap) return;
    _wrap = m;
    _caret_moved();
}

const TextLayout& TextEdit::_layout() const {
    // The key holds what the layout depends on, so nothing has to invalidate the cache by hand.
    // Width 0 stands for no wrapping, which is why a wrapped field narrower than one pixel uses 1
    // instead.
    CacheKey key{_display_text(), get_theme_font_size("font_size"),
                 _wrap == LINE_WRAPPING_BOUNDARY ? std::max(1.0f, _content_rect().size.x) : 0.0f,
                 static_cast<float>(get_theme_constant("line_spacing"))};
    if (_cache_key != key) {
        ++ui_stats().text_layouts;
        _cache_layout = layout_text(key.text, key.font_size, key.wrap_width, HorizontalAlign::LEFT, key.spacing);
        _cache_key = std::move(key);
    }
    // The reference points at the cached member: a later call with a changed key overwrites it.
    return _cache_layout;
}

float TextEdit::_line_step() const {
    const TextLayout& l = _layout();
    return l.line_height + l.line_spacing;
}

int TextEdit::get_visible_line_count() const { return static_cast<int>(_layout().lines.size()); }

// An index equal to a line's end belongs to the next line: if the first line holds characters 0 to
// 4, index 5 gives row 1. The end of the text is past every line and falls to the last one, so the
// layout must hold at least one line.
size_t TextEdit::_line_of(int64_t index) const {
    const auto& lines = _layout().lines;
    for (size_t i = 0; i < lines.size(); ++i)
        if (index < lines[i].first_char + lines[i].char_count) return i;
    return lines.size() - 1;
}

float TextEdit::_x_in_line(const TextLine& line, int64_t index) const {
    std::vector<float> off = caret_offsets(line.text, get_theme_font_size("font_size"));
    // The clamp keeps an index past the drawn characters at the line's right end.
    int64_t k = std::clamp<int64_t>(index - line.first_char, 0, static_cast<int64_t>(off.size()) - 1);
    return off[static_cast<size_t>(k)];
}

int64_t TextEdit::_index_in_line(const TextLine& line, float x) const {
    return line.first_char + caret_index_at(line.text, get_theme_font_size("font_size"), x);
}

// Asks for one line of text and the caret's width plus the style's margins. The text itself does
// not count, so long text scrolls instead of growing the field.
Vector2 TextEdit::get_minimum_size() const {
    int fs = get_theme_font_size("font_size");
    Vector2 m{static_cast<float>(get_theme_constant("caret_width")), std::ceil(font_line_height(fs))};
    if (StyleBoxPtr s = _style()) m += s->get_minimum_size();
    return m;
}

Rect2 TextEdit::get_caret_rect() const {
    Rect2 c = _content_rect();
    int64_t caret = _display_caret();
    const TextLine& line = _layout().lines[_line_of(caret)];
    float x = _x_in_line(line, caret);
    return Rect2(c.position.x + x - _scroll.x, c.position.y + line.y - _scroll.y,
                 static_cast<float>(get_theme_constant("caret_width")), _layout().line_height);
}

void TextEdit::_caret_moved() {
    Rect2 c = _content_rect();
    Rect2 caret = get_caret_rect();
    // Adding _scroll undoes the subtraction in get_caret_rect().
    Vector2 local = caret.position - c.position + _scroll;  // caret in text space
    // With a view 100 high, no scroll and a caret 20 high at y 110, the scroll becomes 110 + 20 -
    // 100 = 30. The top edge is tested afterwards, so it wins when the view is lower than the
    // caret.
    if (local.y + caret.size.y - _scroll.y > c.size.y) _scroll.y = local.y + caret.size.y - c.size.y;
    if (local.y < _scroll.y) _scroll.y = local.y;
    if (_wrap == LINE_WRAPPING_NONE) {
        if (local.x + caret.size.x - _scroll.x > c.size.x) _scroll.x = local.x + caret.size.x - c.size.x;
        if (local.x < _scroll.x) _scroll.x = local.x;
    } else {
        _scroll.x = 0;
    }
    // Pulls the view back when the text has become shorter, so no empty space stays below the last
    // line.
    _scroll.y = std::clamp(_scroll.y, 0.0f, std::max(0.0f, _layout().size.y - c.size.y));
    _scroll.x = std::max(0.0f, _scroll.x);
    queue_redraw();
}

int64_t TextEdit::_index_at(Vector2 local) const {
    Rect2 c = _content_rect();
    const auto& lines = _layout().lines;
    float y = local.y - c.position.y + _scroll.y;
    int row = static_cast<int>(std::floor(y / _line_step()));
    // Points above or below the text pick the first or last line, which lets a drag leave the
    // field.
    row = std::clamp(row, 0, static_cast<int>(lines.size()) - 1);
    return _index_in_line(lines[static_cast<size_t>(row)], local.x - c.position.x + _scroll.x);
}

void TextEdit::_move_vertically(int dir, bool extend) {
    const auto& lines = _layout().lines;
    int64_t caret = _model.get_caret();
    size_t row = _line_of(caret);
    if ((dir < 0 && row == 0) || (dir > 0 && row + 1 >= lines.size())) {
        // With no row to go to, the caret jumps to the very start or end of the text.
        _model.set_caret(dir < 0 ? 0 : _model.length(), extend);
        return;
    }
    float x = _x_in_line(lines[row], caret);
    // A dir of -1 casts to the largest size_t and the sum wraps to row - 1; the check above rules
    // out row 0. The x is taken from the current caret each time, so passing through a short line
    // loses the old column.
    _model.set_caret(_index_in_line(lines[row + static_cast<size_t>(dir)], x), extend);
}

bool TextEdit::_handle_key(const InputEvent& event) {
    switch (event.key) {
        case KEY_ENTER:
        case KEY_KP_ENTER:
            if (_editable) insert_text_at_caret("\n");
            return true;
        case KEY_UP:
            _move_vertically(-1, event.shift);
            break;
        case KEY_DOWN:
            _move_vertically(1, event.shift);
            break;
        default:
            return false;
    }
    _caret_moved();
    return true;
}

void TextEdit::_draw(DrawContext& ctx) {
    _draw_frame(ctx);
    Rect2 c = _content_rect();
    int fs = get_theme_font_size("font_size");
    Vector2 origin = c.position - _scroll;
    ctx.push_clip(c);
    const TextLayout& l = _layout();
    // Selection positions count model text, while the layout includes the composition, so no
    // selection is drawn while composing.
    if (_model.has_selection() && _ime.empty()) {
        int64_t from = _model.selection_from(), to = _model.selection_to();
        for (const TextLine& line : l.lines) {
            int64_t a = std::max(from, line.first_char);
            // Each line draws its own overlap: a selection 3 to 8 over a line of 5 characters
            // starting at 0 covers 3 to 5 there.
            int64_t b = std::min(to, line.first_char + utf8::length(line.text));
            if (b <= a) continue;
            float xa = _x_in_line(line, a), xb = _x_in_line(line, b);
            ctx.draw_rect(Rect2(origin.x + xa, origin.y + line.y, xb - xa, l.line_height),
                          get_theme_color("selection_color"));
        }
    }
    int outline = get_theme_constant("outline_size");
    Color outline_color = get_theme_color("font_outline_color");
    if (_model.length() == 0 && _ime.empty()) {
        if (!_placeholder.empty())
            ctx.draw_text(_placeholder_text.get(_placeholder, fs, c.size.x), c.position,
                          get_theme_color("font_placeholder_color"), outline, outline_color);
    } else {
        ctx.draw_text(l, origin, _text_color(), outline, outline_color);
    }
    if (has_focus() && _editable) ctx.draw_rect(get_caret_rect(), get_theme_color("caret_color"));
    ctx.pop_clip();
}

}  // namespace cp
