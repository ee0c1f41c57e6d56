/*
 * Measures, scrolls and draws a single line of editable text. Positions along the line come from
 * caret offsets cached with the text layout, and _refresh_cache renews both together when the
 * shown text or font size changes. _caret_moved sets _scroll_x, which the caret rectangle and
 * drawing subtract and the hit test adds back, so these must keep agreeing on its sign.
 */
#include "engine/ui/LineEdit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/UiStats.h"

namespace cp {

LineEdit::LineEdit() : TextField(false) {}
LineEdit::LineEdit(std::string name) : TextField(false, std::move(name)) {}

void LineEdit::_refresh_cache() const {
    std::string shown = _display_text();
    int fs = get_theme_font_size("font_size");
    // Both values form the cache key; anything else that comes to affect the layout or offsets has
    // to be compared here too.
    if (shown == _cache_text && fs == _cache_font_size) return;
    _cache_text = std::move(shown);
    _cache_font_size = fs;
    ++ui_stats().text_layouts;
    _cache_layout = layout_text(_cache_text, fs);
    _cache_offsets = caret_offsets(_cache_text, fs);
}

const std::vector<float>& LineEdit::_offsets() const {
    _refresh_cache();
    return _cache_offsets;
}

const TextLayout& LineEdit::_layout() const {
    _refresh_cache();
    return _cache_layout;
}

Vector2 LineEdit::get_minimum_size() const {
    int fs = get_theme_font_size("font_size");
    // The text's length is left out because long text scrolls; the width only has to hold the
    // caret.
    Vector2 m{static_cast<float>(get_theme_constant("caret_width")), std::ceil(font_line_height(fs))};
    if (StyleBoxPtr s = _style()) m += s->get_minimum_size();
    return m;
}

Rect2 LineEdit::get_caret_rect() const {
    Rect2 c = _content_rect();
    const auto& off = _offsets();
    // The clamp keeps the index inside the offsets, and relies on them holding at least one entry.
    size_t i = std::min<size_t>(static_cast<size_t>(_display_caret()), off.size() - 1);
    float h = font_line_height(get_theme_font_size("font_size"));
    float y = c.position.y + std::floor((c.size.y - h) / 2);
    return Rect2(c.position.x + off[i] - _scroll_x, y, static_cast<float>(get_theme_constant("caret_width")), h);
}

void LineEdit::_caret_moved() {
    Rect2 c = _content_rect();
    const auto& off = _offsets();
    float caret = off[std::min<size_t>(static_cast<size_t>(_display_caret()), off.size() - 1)];
    // Room for the caret itself is set aside, so it stays visible at the end of the text.
    float width = c.size.x - static_cast<float>(get_theme_constant("caret_width"));
    if (caret - _scroll_x > width) _scroll_x = caret - width;
    if (caret < _scroll_x) _scroll_x = caret;
    // Pulls the text back when it gets shorter. With width 100, a caret at 130 scrolls to 30; once
    // the text is only 50 long, the limit is 0 and it returns to the start.
    _scroll_x = std::clamp(_scroll_x, 0.0f, std::max(0.0f, off.back() - width));
    queue_redraw();
}

int64_t LineEdit::_index_at(Vector2 local) const {
    Rect2 c = _content_rect();
    return caret_index_at(_model.get_text(), get_theme_font_size("font_size"), local.x - c.position.x + _scroll_x);
}

bool LineEdit::_handle_key(const InputEvent& event) {
    if (event.key != KEY_ENTER && event.key != KEY_KP_ENTER) return false;
    text_submitted.emit(_model.get_text());
    return true;
}

void LineEdit::_draw(DrawContext& ctx) {
    _draw_frame(ctx);
    Rect2 c = _content_rect();
    int fs = get_theme_font_size("font_size");
    float h = font_line_height(fs);
    float y = c.position.y + std::floor((c.size.y - h) / 2);
    // Drawing runs from back to front: selection, text, composition underline, caret. The clip
    // must be popped at the end, so do not return early in between.
    ctx.push_clip(c);
    const auto& off = _offsets();
    float x0 = c.position.x - _scroll_x;
    if (_model.has_selection() && _ime.empty()) {
        float a = off[static_cast<size_t>(_model.selection_from())],
              b = off[static_cast<size_t>(_model.selection_to())];
        ctx.draw_rect(Rect2(x0 + a, y, b - a, h), get_theme_color("selection_color"));
    }
    int outline = get_theme_constant("outline_size");
    Color outline_color = get_theme_color("font_outline_color");
    if (_model.length() == 0 && _ime.empty()) {
        if (!_placeholder.empty())
            ctx.draw_text(_placeholder_text.get(_placeholder, fs), {c.position.x, y},
                          get_theme_color("font_placeholder_color"), outline, outline_color);
    } else {
        ctx.draw_text(_layout(), {x0, y}, _text_color(), outline, outline_color);
    }
    if (!_ime.empty()) {  // underline the composition
        // The length is counted in characters, not bytes, to match the offsets: a composition of 3
        // at caret 5 is underlined from offset 5 to 8.
        int64_t from = _model.get_caret(), to = from + utf8::length(_ime);
        float a = off[static_cast<size_t>(from)], b = off[std::min<size_t>(static_cast<size_t>(to), off.size() - 1)];
        ctx.draw_rect(Rect2(x0 + a, y + h - 2, b - a, 2), _text_color());
    }
    if (has_focus() && _editable) ctx.draw_rect(get_caret_rect(), get_theme_color("caret_color"));
    ctx.pop_clip();
}

}  // namespace cp
