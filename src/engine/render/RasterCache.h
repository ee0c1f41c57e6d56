// RasterCache: finished pixels of the pieces that SDL's software renderer
// fills triangle by triangle (rounded boxes, circles, lines, and anything
// turned), so that a piece drawn again at the same place within a pixel is
// one straight copy instead of a few hundred triangles. SDL fills each
// blended triangle through a scratch surface the size of its bounding box,
// which makes a turned card cost more than a full-screen fill.
//
// A piece is known by everything that decides its pixels: its vertices in
// output pixels relative to a whole-pixel origin (a quarter of a thousandth
// of a pixel apart counts as the same), their colours and texture
// coordinates, its triangles and the texture with its content version. So a
// piece whose look changes is simply another piece; nothing needs to be told
// to redraw. A piece is kept from the second time it is seen (this frame or
// the one before): a moving piece is never the same twice and keeps being
// drawn directly. Pieces not drawn for a while, and the least recently used
// past a pixel budget, are dropped.
//
// The renderer blends pieces into a transparent picture, which leaves colours
// multiplied by their alpha; they are divided back so the picture blends onto
// the frame as the triangles would have, within a step of rounding. The
// largest opaque rectangle of a picture is copied without blending, which
// gives the same pixels in a fraction of the time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cp {

class RasterCache {
public:
    // Pieces larger than this are drawn directly (their copy would outweigh the gain).
    static constexpr int64_t MAX_PIECE_PIXELS = 512 * 512;
    static constexpr int64_t PIXEL_BUDGET = 2048 * 1024;
    // Frames (begin_frame calls) a piece is kept without being drawn.
    static constexpr uint64_t KEEP_FRAMES = 120;

    // What identifies a piece, built by the draw context.
    struct Key {
        std::vector<uint32_t> words;
        uint64_t hash = 0;
    };
    // A kept piece: its picture and, in its own pixels, the rectangle where
    // every pixel is opaque (empty when too small to be worth a copy of its own).
    struct Picture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        SDL_Rect opaque{};
    };

    explicit RasterCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // A key over device vertices shifted by -origin, their triangles and the
    // texture (0: none); `texture_version` changes when its pixels do.
    // (Into `key`, whose room is reused from piece to piece.)
    static void make_key(Key& key, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                         SDL_FPoint origin, uint64_t texture_id, uint64_t texture_version);
    // A fresh number for a texture, never given twice in a run.
    static uint64_t next_texture_id();

    void new_frame();
    // The stored picture of the key, or null.
    const Picture* find(const Key& key);
    // True when the key was already looked for this frame or the last; records it.
    bool seen_before(const Key& key);
    // A target at least w × h for drawing a piece into, cleared to transparent
    // over w × h; null when the renderer cannot make one.
    SDL_Texture* scratch(int w, int h);
    // Reads the piece drawn into the scratch target (still the render target)
    // and keeps it under the key; returns the picture, or null on failure.
    const Picture* store_from_scratch(const Key& key, int w, int h);

    // Drops every piece (the output's scale changed: none can be drawn again).
    void clear();

    size_t size() const { return _entries.size(); }
    int64_t pixels() const { return _pixels; }

private:
    struct Entry {
        Key key;
        Picture picture;
        uint64_t last_frame = 0;
        int64_t pixels() const { return int64_t(picture.w) * picture.h; }
    };
    using List = std::list<Entry>;

    void drop(List::iterator it);
    void trim();

    SDL_Renderer* _renderer;
    List _entries;  // most recently used first
    std::unordered_multimap<uint64_t, List::iterator> _index;  // by key hash
    std::unordered_set<uint64_t> _seen_now, _seen_before;
    uint64_t _frame = 0;
    int64_t _pixels = 0;
    SDL_Texture* _scratch = nullptr;
    int _scratch_w = 0, _scratch_h = 0;
    std::vector<uint32_t> _readback;
};

}  // namespace cp
