// CPU side of drawing text: a line of text becomes one white coverage
// surface (tinted when drawn) plus the colour emoji placed on it, which are
// drawn untinted from their own glyph textures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace cp {

class Font;

struct EmojiPlacement {
    char32_t cp = 0;
    int face = 0;
    float x = 0, y = 0;  // glyph surface top-left, from the line's top-left
};

struct LineRaster {
    SDL_Surface* mono = nullptr;       // ARGB8888 white; null when the line has no plain glyphs
    float origin_x = 0, origin_y = 0;  // where the line's top-left lies inside `mono`
    std::vector<EmojiPlacement> emoji;
};

// `outline` > 0 rasterises the outline layer only (drawn under the text).
// The caller frees `mono`.
LineRaster rasterize_line(Font& font, std::string_view utf8, int size, int outline);

// Area-averaged shrink of an ARGB8888 surface (alpha-weighted, so
// transparent edges do not darken). Returns a new surface.
SDL_Surface* downscale_area(SDL_Surface* src, int w, int h);

}  // namespace cp
