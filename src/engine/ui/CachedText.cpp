/*
 * Compares every input of the last layout with the new request and measures again only when one
 * differs or clear() was called.
 */
#include "engine/ui/CachedText.h"

#include "engine/ui/UiStats.h"

namespace cp {

const TextLayout& CachedText::get(std::string_view text, int font_size, float wrap_width, HorizontalAlign align,
                                  float line_spacing) {
    if (_valid && text == _text && font_size == _font_size && wrap_width == _wrap_width && align == _align &&
        line_spacing == _spacing)
        return _layout;
    ++ui_stats().text_layouts;
    // Copied because the view may not outlive this call, while later calls compare against it.
    _text = std::string(text);
    _font_size = font_size;
    _wrap_width = wrap_width;
    _align = align;
    _spacing = line_spacing;
    _layout = layout_text(_text, font_size, wrap_width, align, line_spacing);
    _valid = true;
    return _layout;
}

}  // namespace cp
