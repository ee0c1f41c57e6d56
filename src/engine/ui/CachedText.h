// CachedText: a text layout kept until its text or look changes, so a widget
// that draws the same words every frame measures them once.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Text.h"

namespace cp {

class CachedText {
public:
    const TextLayout& get(std::string_view text, int font_size, float wrap_width = 0,
                          HorizontalAlign align = HorizontalAlign::LEFT, float line_spacing = 0);
    void clear() { _valid = false; }

private:
    std::string _text;
    int _font_size = 0;
    float _wrap_width = 0;
    HorizontalAlign _align = HorizontalAlign::LEFT;
    float _spacing = 0;
    bool _valid = false;
    TextLayout _layout;
};

}  // namespace cp
