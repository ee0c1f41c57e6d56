/*
 * Keeps text and emoji textures in a list ordered by last use, with a map from key to list
 * position. line and emoji build a key and hand find_or_make a function that renders only on a
 * miss. A returned reference lasts until its entry is trimmed or the cache is emptied, so it
 * should be used before the next request.
 */
#include "engine/render/TextCache.h"

#include "engine/core/TextJoin.h"
#include "engine/render/Font.h"
#include "engine/render/RasterCache.h"

namespace cp {

namespace {

SDL_Texture* to_texture(SDL_Renderer* r, SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// Takes ownership of the surface.
void fill_from_surface(TextTexture& out, SDL_Renderer* r, SDL_Surface* s, bool turned) {
    // A null surface leaves texture null; the entry is cached all the same, so the rendering is
    // not tried again while it stays.
    if (!s) return;
    if (turned) {
        SDL_Surface* padded = pad_transparent(s, 1);
        SDL_FreeSurface(s);
        if (!padded) return;
        s = padded;
        out.origin_x += 1;
        out.origin_y += 1;
    }
    out.texture = to_texture(r, s);
    out.id = RasterCache::next_texture_id();
    out.w = s->w;
    out.h = s->h;
    SDL_FreeSurface(s);
}

}  // namespace

// Must run while the renderer lives, because SDL destroys a renderer's textures with it.
TextCache::~TextCache() { drop_all(); }

void TextCache::drop_all() {
    for (Entry& e : _entries)
        if (e.second.texture) SDL_DestroyTexture(e.second.texture);
    _entries.clear();
    _index.clear();
}

void TextCache::set_scale(float scale) {
    if (scale == _scale) return;
    _scale = scale;
    drop_all();
}

void TextCache::set_limit(size_t entries) {
    // At least one entry stays, or trim would destroy the one whose reference find_or_make is
    // about to return.
    _limit = std::max<size_t>(1, entries);
    trim();
}

const TextTexture& TextCache::line(const std::string& text, int size, int outline, bool turned) {
    std::string key = cat(turned ? "TL" : "L", size, "@", raster_size(size, _scale), ":", outline, ":", text);
    return find_or_make(std::move(key), [&] {
        TextTexture made;
        made.scale = _scale;
        LineRaster raster = rasterize_line(Font::get_default(), text, size, outline, _scale);
        made.origin_x = raster.origin_x;
        made.origin_y = raster.origin_y;
        made.emoji = std::move(raster.emoji);
        // Comes after the origin is copied, since a turned texture adds its border of 1 to it.
        fill_from_surface(made, _renderer, raster.mono, turned);
        return made;
    });
}

const TextTexture& TextCache::emoji(int face, char32_t cp, int size, bool turned) {
    int px = raster_size(size, _scale);
    std::string key = cat(turned ? "TE" : "E", size, "@", px, ":", face, ":", uint32_t(cp));
    return find_or_make(std::move(key), [&] {
        TextTexture made;
        made.scale = _scale;
        fill_from_surface(made, _renderer, Font::get_default().render_glyph(face, cp, px, 0), turned);
        return made;
    });
}

const TextTexture& TextCache::find_or_make(std::string key, const std::function<TextTexture()>& make) {
    if (auto it = _index.find(key); it != _index.end()) {
        // splice relinks the node without moving it, so the iterators in _index stay valid.
        _entries.splice(_entries.begin(), _entries, it->second);
        return it->second->second;
    }
    _entries.emplace_front(key, make());
    _index[std::move(key)] = _entries.begin();
    trim();
    return _entries.front().second;
}

void TextCache::trim() {
    // The entry just made is at the front and is never the one dropped.
    while (_entries.size() > _limit) {
        Entry& last = _entries.back();
        if (last.second.texture) SDL_DestroyTexture(last.second.texture);
        _index.erase(last.first);
        _entries.pop_back();
    }
}

}  // namespace cp
