// TextCache: rendered text lines and emoji glyphs as textures of one SDL
// renderer. Lines are rendered white and tinted when drawn, so the colour is
// not part of the key. Bounded: the least recently used entries go first.
#pragma once

#include <SDL.h>

#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontRaster.h"

namespace cp {

struct CachedText {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (spaces only, no fonts)
    uint64_t id = 0;                 // the texture's own number (RasterCache::next_texture_id)
    int w = 0, h = 0;
    float origin_x = 0, origin_y = 0;
    std::vector<EmojiPlacement> emoji;
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const CachedText& line(const std::string& text, int size, int outline);
    const CachedText& emoji(int face, char32_t cp, int size);

    size_t size() const { return _entries.size(); }
    void set_limit(size_t entries);

private:
    using Entry = std::pair<std::string, CachedText>;
    const CachedText& find_or_make(std::string key, const std::function<CachedText()>& make);
    void trim();

    SDL_Renderer* _renderer;
    size_t _limit = 1024;
    std::list<Entry> _entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
};

}  // namespace cp
