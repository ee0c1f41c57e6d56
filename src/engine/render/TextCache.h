// TextCache: rendered text lines and emoji glyphs as textures of one SDL
// renderer. Lines are rendered white and tinted when drawn, so the colour is
// not part of the key. They are rasterised for the output's scale (output
// pixels per canvas pixel), so text is sharp at the size a window shows it;
// a new scale drops what was made for the old one. Bounded: the least
// recently used entries go first.
#pragma once

#include <SDL.h>

#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontRaster.h"

namespace cp {

// One cached texture: a line of text or an emoji glyph.
struct TextTexture {
    SDL_Texture* texture = nullptr;    // null: nothing to draw (spaces only, no fonts)
    uint64_t id = 0;                   // the texture's own number (RasterCache::next_texture_id)
    int w = 0, h = 0;                  // texture pixels
    float origin_x = 0, origin_y = 0;  // the line's top-left inside the texture, in its pixels
    float scale = 1;                   // texture pixels per canvas pixel
    std::vector<EmojiPlacement> emoji;
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `size` and `outline` are canvas pixels, as the layout has them.
    // `turned`: for a draw that turns the texture and filters it; such a
    // texture has a transparent border of one pixel (in its origin), so the
    // filter blends the glyphs on its edges into nothing instead of cutting
    // them.
    const TextTexture& line(const std::string& text, int size, int outline, bool turned = false);
    const TextTexture& emoji(int face, char32_t cp, int size, bool turned = false);

    // Output pixels per canvas pixel; a change empties the cache.
    void set_scale(float scale);
    float scale() const { return _scale; }

    size_t size() const { return _entries.size(); }
    void set_limit(size_t entries);

private:
    using Entry = std::pair<std::string, TextTexture>;
    const TextTexture& find_or_make(std::string key, const std::function<TextTexture()>& make);
    void trim();
    void drop_all();

    SDL_Renderer* _renderer;
    float _scale = 1;
    size_t _limit = 1024;
    std::list<Entry> _entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
};

}  // namespace cp
