// Font: the game's font stack. A CJK face found through fontconfig ("Noto
// Sans CJK SC") draws most text; a colour emoji face ("Noto Color Emoji")
// draws the glyphs the first lacks. It gives glyph advances for layout and
// renders single glyphs to CPU surfaces for the renderer's text cache.
// Without any font (a machine without the packages) glyphs get a fixed
// advance, nothing is drawn and one warning is logged: never a crash.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace cp {

struct FontImpl;

// One glyph placed on a line: which face draws it and where.
struct PlacedGlyph {
    char32_t cp = 0;
    int face = -1;      // index into the stack; -1: takes no ink (joiner, selector, tab, no fonts)
    float x = 0;        // left edge of the advance, from the line start
    float advance = 0;  // canvas pixels at the requested size
};

class Font {
public:
    // The process-wide stack, discovered on first use (fontconfig, SDL_ttf).
    static Font& get_default();
    // Forgets discovered fonts and, with `fonts_off`, behaves as if none were
    // installed (tests of the fallback path). Call with false to rediscover.
    static void reset_default(bool fonts_off = false);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool has_fonts() const;
    int face_count() const;
    bool face_is_color(int face) const;  // bitmap colour emoji: drawn untinted
    const std::string& face_path(int face) const;

    float line_height(int size);
    float ascent(int size);
    float advance(char32_t cp, int size);
    // Advances of a line's code points with per-glyph fallback; a U+FE0F
    // after a character asks for the emoji presentation when the emoji face has it.
    std::vector<PlacedGlyph> place(const std::u32string& line, int size);

    // One white glyph of a face at `size` (colour emoji keep their colours
    // and are scaled from the face's fixed strike), stroked `outline` pixels
    // wide when > 0 (plain faces only). The caller owns the ARGB surface; null
    // when nothing is drawable.
    SDL_Surface* render_glyph(int face, char32_t cp, int size, int outline);
    // Pixels from a line's top to the top of this face's glyph surfaces, so
    // every face sits on the main face's baseline.
    float glyph_top(int face, int size);
    // Left bearing of a glyph when it reaches left of its pen position (< 0).
    int glyph_minx(int face, char32_t cp, int size);

private:
    explicit Font(bool fonts_off);
    std::unique_ptr<FontImpl> _impl;
};

}  // namespace cp
