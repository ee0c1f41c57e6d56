#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/CharClass.h"
#include "engine/render/FontRaster.h"

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes parsing the system's configuration files;
// that leak is theirs, and would fail every sanitised run that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace cp {

namespace {

// The colour emoji font is a bitmap font with one strike of this many pixels
// per em; its glyphs are scaled from there to the size asked for.
constexpr int EMOJI_STRIKE = 109;

// One opened font per outline width, set to the size of the moment: opening
// the CJK face costs milliseconds each time (the main menu alone uses a dozen
// sizes), changing an opened font's size next to nothing. Every caller uses
// the font it gets at once, before asking for another size.
struct OpenedFont {
    TTF_Font* font = nullptr;
    int size = 0;
};

struct FontFace {
    std::string path;
    int index = 0;
    bool color = false;
    std::map<int, OpenedFont> fonts;  // outline → the opened font
};

struct Wanted {
    const char* family;
    bool color;
};
constexpr Wanted WANTED_FACES[] = {{"Noto Sans CJK SC", false}, {"Noto Color Emoji", true}};

std::optional<FontFace> match_face(const Wanted& want) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(want.family));
    if (!pat) return std::nullopt;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!found) return std::nullopt;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    FcBool color = FcFalse;
    std::optional<FontFace> face;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        FcPatternGetBool(found, FC_COLOR, 0, &color);
        FcPatternGetString(found, FC_FAMILY, 0, &family);
        bool same_family = family && std::string_view(reinterpret_cast<char*>(family)) == want.family;
        // Any face will do for the main text; the emoji face must really be a colour emoji font.
        if (!want.color || (same_family && color)) {
            face = FontFace{reinterpret_cast<char*>(file), index, want.color && color, {}};
        }
    }
    FcPatternDestroy(found);
    return face;
}

// Layout sums glyph advances; rendering must place glyphs the same way.
void set_up(TTF_Font* font, int outline) {
    TTF_SetFontKerning(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
}

uint64_t glyph_key(int face, int size, char32_t cp) {
    return (uint64_t(face & 0xff) << 56) | (uint64_t(size & 0xffffff) << 32) | uint64_t(cp);
}

}  // namespace

struct FontImpl {
    bool off = false;
    bool ready = false;
    bool ttf_ok = false;
    std::vector<FontFace> faces;
    std::unordered_map<uint64_t, float> advances;
    std::unordered_map<uint64_t, int> face_of;  // (want emoji, cp) → face

    void discover();
    TTF_Font* open(int face, int size, int outline);
    int pick_face(char32_t cp, bool want_emoji);
    float scale_of(int face, int size) const { return faces[face].color ? float(size) / EMOJI_STRIKE : 1.0f; }

    ~FontImpl() {
        for (FontFace& f : faces)
            for (auto& [outline, opened] : f.fonts)
                if (opened.font) TTF_CloseFont(opened.font);
    }
};

void FontImpl::discover() {
    if (ready) return;
    ready = true;
    ttf_ok = !off && (TTF_WasInit() || TTF_Init() == 0);
    if (ttf_ok && FcInit()) {
        for (const Wanted& w : WANTED_FACES) {
            std::optional<FontFace> f = match_face(w);
            if (f) faces.push_back(std::move(*f));
        }
        // A matched file that cannot be opened does not count.
        std::erase_if(faces, [&](FontFace& f) {
            int probe = f.color ? EMOJI_STRIKE : 16;
            TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), probe, f.index);
            if (!font) return true;
            set_up(font, 0);
            f.fonts[0] = {font, probe};
            return false;
        });
        if (!faces.empty() && faces[0].color) faces.clear();  // emoji alone cannot draw text
    }
    if (faces.empty()) log_warning("找不到可用的字体：文字只占位，不会显示");
}

TTF_Font* FontImpl::open(int face, int size, int outline) {
    FontFace& f = faces[face];
    int real_size = f.color ? EMOJI_STRIKE : std::clamp(size, 1, 1000);
    if (auto it = f.fonts.find(outline); it != f.fonts.end()) {
        OpenedFont& opened = it->second;
        if (opened.font && opened.size != real_size && TTF_SetFontSize(opened.font, real_size) == 0)
            opened.size = real_size;
        return opened.size == real_size ? opened.font : nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), real_size, f.index);
    if (font) set_up(font, outline);
    f.fonts[outline] = {font, real_size};
    return font;
}

int FontImpl::pick_face(char32_t cp, bool want_emoji) {
    uint64_t key = (uint64_t(want_emoji) << 32) | cp;
    if (auto it = face_of.find(key); it != face_of.end()) return it->second;
    auto provides = [&](int i) {
        TTF_Font* font = open(i, 16, 0);
        return font && TTF_GlyphIsProvided32(font, cp);
    };
    int chosen = 0;
    int n = int(faces.size());
    int emoji = n > 1 && faces[1].color ? 1 : -1;
    if (want_emoji && emoji >= 0 && provides(emoji)) {
        chosen = emoji;
    } else {
        chosen = -1;
        for (int i = 0; i < n && chosen < 0; ++i)
            if (provides(i)) chosen = i;
        if (chosen < 0) chosen = 0;  // the main face's missing-glyph box
    }
    face_of[key] = chosen;
    return chosen;
}

Font::Font(bool fonts_off) : _impl(std::make_unique<FontImpl>()) { _impl->off = fonts_off; }
Font::~Font() = default;

namespace {
std::unique_ptr<Font>& default_slot() {
    static std::unique_ptr<Font> slot;
    return slot;
}
}  // namespace

Font& Font::get_default() {
    auto& slot = default_slot();
    if (!slot) reset_default(false);
    return *slot;
}

void Font::reset_default(bool fonts_off) { default_slot().reset(new Font(fonts_off)); }

bool Font::has_fonts() const {
    _impl->discover();
    return !_impl->faces.empty();
}

int Font::face_count() const {
    _impl->discover();
    return int(_impl->faces.size());
}

bool Font::face_is_color(int face) const { return face >= 0 && face < face_count() && _impl->faces[face].color; }

const std::string& Font::face_path(int face) const {
    static const std::string none;
    return face >= 0 && face < face_count() ? _impl->faces[face].path : none;
}

float Font::line_height(int size) {
    if (!has_fonts()) return std::round(size * 1.45f);
    TTF_Font* f = _impl->open(0, size, 0);
    return f ? float(TTF_FontHeight(f)) : std::round(size * 1.45f);
}

float Font::ascent(int size) {
    if (!has_fonts()) return std::round(size * 1.16f);
    TTF_Font* f = _impl->open(0, size, 0);
    return f ? float(TTF_FontAscent(f)) : std::round(size * 1.16f);
}

float Font::advance(char32_t cp, int size) {
    std::u32string one(1, cp);
    return place(one, size)[0].advance;
}

std::vector<PlacedGlyph> Font::place(const std::u32string& line, int size) {
    std::vector<PlacedGlyph> out(line.size());
    bool fonts = has_fonts();
    float x = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char32_t c = line[i];
        PlacedGlyph& g = out[i];
        g.cp = c;
        g.x = x;
        if (charclass::is_zero_width(c)) continue;
        if (c == '\t') {
            g.advance = 4 * advance(' ', size);
        } else if (!fonts) {
            g.advance = size * (charclass::is_wide(c) ? 1.0f : 0.5f);
        } else {
            bool want_emoji = i + 1 < line.size() && line[i + 1] == 0xFE0F;
            g.face = _impl->pick_face(c, want_emoji);
            uint64_t key = glyph_key(g.face, size, c);
            auto it = _impl->advances.find(key);
            if (it == _impl->advances.end()) {
                int adv = 0;
                TTF_Font* f = _impl->open(g.face, size, 0);
                if (!f || TTF_GlyphMetrics32(f, c, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
                it = _impl->advances.emplace(key, adv * _impl->scale_of(g.face, size)).first;
            }
            g.advance = it->second;
        }
        x += g.advance;
    }
    return out;
}

SDL_Surface* Font::render_glyph(int face, char32_t cp, int size, int outline) {
    if (face < 0 || face >= face_count()) return nullptr;
    bool color = _impl->faces[face].color;
    TTF_Font* f = _impl->open(face, size, color ? 0 : outline);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!s || !color) return s;
    float scale = _impl->scale_of(face, size);
    int w = std::max(1, int(std::lround(s->w * scale)));
    int h = std::max(1, int(std::lround(s->h * scale)));
    SDL_Surface* scaled = downscale_area(s, w, h);
    SDL_FreeSurface(s);
    return scaled;
}

float Font::glyph_top(int face, int size) {
    // Distance from a line's top to this face's glyph top, so that every face
    // shares the main face's baseline.
    if (face < 0 || face >= face_count()) return 0;
    TTF_Font* f = _impl->open(face, size, 0);
    if (!f) return 0;
    return ascent(size) - TTF_FontAscent(f) * _impl->scale_of(face, size);
}

int Font::glyph_minx(int face, char32_t cp, int size) {
    if (face < 0 || face >= face_count() || _impl->faces[face].color) return 0;
    TTF_Font* f = _impl->open(face, size, 0);
    int minx = 0;
    if (!f || TTF_GlyphMetrics32(f, cp, &minx, nullptr, nullptr, nullptr, nullptr) != 0) return 0;
    return minx;
}

}  // namespace cp
