// CPU side of drawing text: a line of text becomes one white coverage
// surface (tinted when drawn) plus the colour emoji placed on it, which are
// drawn untinted from their own glyph textures. Text is laid out in canvas
// pixels but rasterised at the size it is shown (the font size times the
// output's scale), so a window smaller or larger than the canvas gets sharp
// glyphs instead of canvas-sized ones stretched after.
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
    float x = 0, y = 0;  // glyph surface top-left, from the line's top-left (canvas pixels)
};

struct LineRaster {
    SDL_Surface* mono = nullptr;       // ARGB8888 white; null when the line has no plain glyphs
    float origin_x = 0, origin_y = 0;  // where the line's top-left lies inside `mono` (its pixels)
    std::vector<EmojiPlacement> emoji;
};

// The pixel size glyphs of font size `size` are rasterised at when one canvas
// pixel is `scale` output pixels: whole pixels, at least one.
int raster_size(int size, float scale);

// `outline` > 0 rasterises the outline layer only (drawn under the text).
// `mono` holds `scale` pixels per canvas pixel: glyphs of raster_size(size,
// scale) on whole pixels at the places the canvas layout gives them, on the
// layout's baseline; at scale 1 it is the line at its own size. The caller
// frees `mono`.
LineRaster rasterize_line(Font& font, std::string_view utf8, int size, int outline, float scale = 1);

// A copy of an ARGB8888 surface with a transparent border `px` wide whose
// pixels keep the colour of the edge beside them, so that filtering across
// the edge neither darkens nor cuts what lies on it. Returns a new surface
// (null when it cannot be made); the caller frees both.
SDL_Surface* pad_transparent(SDL_Surface* src, int px);

// Area-averaged shrink of an ARGB8888 surface (alpha-weighted, so
// transparent edges do not darken). Returns a new surface.
SDL_Surface* downscale_area(SDL_Surface* src, int w, int h);

}  // namespace cp
