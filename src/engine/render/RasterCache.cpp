/*
 * Keeps drawn geometry as finished textures, so an identical piece can be shown again without
 * being rasterised. A caller builds a key and looks it up; on a miss it can draw into the scratch
 * target, which is then read back and stored. Entries sit in a list with the most recently used at
 * the front, and an index from hash to list node finds them. Old entries leave from the back, by
 * age at each new frame or when the pixel budget is exceeded.
 */
#include "engine/render/RasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cp {

namespace {

// Positions are compared to a 256th of a pixel, far below what the
// rasteriser tells apart.
constexpr float POSITION_STEPS = 256.0f;

// Texture coordinates are compared by their exact bits, so 0.0 and -0.0 count as different.
uint32_t bits_of(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

uint64_t mix(uint64_t h, uint32_t w) {
    h ^= w;
    h *= 0x100000001b3ull;  // FNV-1a over 32-bit words
    return h;
}

// Straight alpha back from colours multiplied by their alpha.
void unmultiply(std::vector<uint32_t>& px) {
    for (uint32_t& p : px) {
        uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        auto channel = [&](int shift) {
            uint32_t c = (p >> shift) & 0xff;
            // Rounds to nearest: alpha 128 with a stored 64 gives (64 * 255 + 64) / 128 = 128. The
            // min catches a channel that rounding left above its alpha.
            return std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
        };
        p = (a << 24) | channel(16) | channel(8) | channel(0);
    }
}

// The largest rectangle of opaque pixels, from the longest opaque run of
// each row; empty below MIN_OPAQUE_PIXELS.
SDL_Rect opaque_rect(const std::vector<uint32_t>& px, int w, int h) {
    constexpr int64_t MIN_OPAQUE_PIXELS = 1024;
    std::vector<std::pair<int, int>> runs(size_t(h), {0, 0});
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w;) {
            if ((row[x] >> 24) != 255) {
                ++x;
                continue;
            }
            int start = x;
            while (x < w && (row[x] >> 24) == 255) ++x;
            // Only a strictly longer run replaces the stored one, so the leftmost wins a tie.
            if (x - start > runs[size_t(y)].second - runs[size_t(y)].first) runs[size_t(y)] = {start, x};
        }
    }
    SDL_Rect best{};
    // One below the minimum, so that a 32 × 32 block, exactly 1024 pixels, still passes.
    int64_t best_area = MIN_OPAQUE_PIXELS - 1;
    for (int top = 0; top < h; ++top) {
        int left = 0, right = w;
        // Growing downwards, the span shared by the rows can only narrow: runs 0..100 and 20..120
        // leave 20..100. Once it is empty, no lower row can bring it back.
        for (int bottom = top; bottom < h; ++bottom) {
            left = std::max(left, runs[size_t(bottom)].first);
            right = std::min(right, runs[size_t(bottom)].second);
            if (right <= left) break;
            int64_t area = int64_t(right - left) * (bottom + 1 - top);
            if (area > best_area) {
                best_area = area;
                best = {left, top, right - left, bottom + 1 - top};
            }
        }
    }
    return best;
}

}  // namespace

RasterCache::~RasterCache() {
    for (Entry& e : _entries)
        if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
    if (_scratch) SDL_DestroyTexture(_scratch);
}

// Ids start at 1 and are not handed out twice, so a new texture cannot match pictures cached for a
// destroyed one, as could happen with reused addresses.
uint64_t RasterCache::next_texture_id() {
    static uint64_t last = 0;
    return ++last;
}

void RasterCache::make_key(Key& k, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                           SDL_FPoint origin, uint64_t texture_id, uint64_t texture_version) {
    std::vector<uint32_t>& w = k.words;
    w.clear();
    w.reserve(6 + indices.size() + vertices.size() * 5);
    // The counts come first so that two lists of different lengths cannot run together into the
    // same words.
    w.insert(w.end(), {uint32_t(texture_id), uint32_t(texture_id >> 32), uint32_t(texture_version),
                       uint32_t(texture_version >> 32), uint32_t(vertices.size()), uint32_t(indices.size())});
    for (int i : indices) w.push_back(uint32_t(i));
    // Taken relative to the origin, so the same shape elsewhere can share a picture. floor(v +
    // 0.5) rounds negative offsets the same way as positive ones.
    auto step = [](float v, float o) { return uint32_t(int32_t(std::floor(double(v - o) * POSITION_STEPS + 0.5))); };
    for (const SDL_Vertex& v : vertices) {
        w.insert(w.end(), {step(v.position.x, origin.x), step(v.position.y, origin.y),
                           uint32_t(v.color.r) | uint32_t(v.color.g) << 8 | uint32_t(v.color.b) << 16 |
                               uint32_t(v.color.a) << 24,
                           bits_of(v.tex_coord.x), bits_of(v.tex_coord.y)});
    }
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint32_t word : w) h = mix(h, word);
    k.hash = h;
}

void RasterCache::new_frame() {
    ++_frame;
    // A hash is remembered through the frame after the one it was seen in, then forgotten unless
    // it was seen again.
    std::swap(_seen_before, _seen_now);
    _seen_now.clear();
    while (!_entries.empty() && _entries.back().last_frame + KEEP_FRAMES < _frame) drop(std::prev(_entries.end()));
}

const RasterCache::Picture* RasterCache::find(const Key& key) {
    auto [from, to] = _index.equal_range(key.hash);
    for (auto it = from; it != to; ++it) {
        // The hash only narrows the search; the full words decide, so a collision cannot return
        // the wrong picture.
        if (it->second->key.words != key.words) continue;
        // Splicing moves the node without invalidating iterators, so the index stays right and the
        // list stays ordered by last use.
        _entries.splice(_entries.begin(), _entries, it->second);
        it->second->last_frame = _frame;
        return &it->second->picture;
    }
    return nullptr;
}

bool RasterCache::seen_before(const Key& key) {
    // Compares hashes only: a collision gives an early true, nothing worse. A second request
    // within one frame also counts as seen.
    bool seen = _seen_before.count(key.hash) || _seen_now.count(key.hash);
    _seen_now.insert(key.hash);
    return seen;
}

SDL_Texture* RasterCache::scratch(int w, int h) {
    if (!_scratch || _scratch_w < w || _scratch_h < h) {
        if (_scratch) SDL_DestroyTexture(_scratch);
        // Grown to hold both the old and the new piece, but never past the
        // largest piece: a long flat line and a tall one after it would
        // otherwise leave a target of their two lengths squared.
        bool both = int64_t(std::max(w, _scratch_w)) * std::max(h, _scratch_h) <= MAX_PIECE_PIXELS;
        _scratch_w = both ? std::max(w, _scratch_w) : w;
        _scratch_h = both ? std::max(h, _scratch_h) : h;
        _scratch = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _scratch_w,
                                     _scratch_h);
        if (!_scratch) {
            _scratch_w = _scratch_h = 0;
            return nullptr;
        }
    }
    // On success the scratch stays the renderer's target, which the caller has to set back once
    // the picture is stored.
    if (SDL_SetRenderTarget(_renderer, _scratch) != 0) return nullptr;
    SDL_Rect all{0, 0, w, h};
    // Blending must be off for the clear, since a fully transparent fill would otherwise change
    // nothing. Only the w × h corner is cleared; the rest may hold an earlier piece.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &all);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return _scratch;
}

const RasterCache::Picture* RasterCache::store_from_scratch(const Key& key, int w, int h) {
    _readback.resize(size_t(w) * size_t(h));
    SDL_Rect all{0, 0, w, h};
    // Reads the current render target, so the scratch must still be bound.
    if (SDL_RenderReadPixels(_renderer, &all, SDL_PIXELFORMAT_ARGB8888, _readback.data(), w * 4) != 0) return nullptr;
    // Drawing over transparent black leaves colours multiplied by alpha, while the stored texture
    // is blended as straight alpha. Without this step soft edges would darken.
    unmultiply(_readback);
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(t, nullptr, _readback.data(), w * 4);
    _entries.push_front(Entry{key, Picture{t, w, h, opaque_rect(_readback, w, h)}, _frame});
    _index.emplace(key.hash, _entries.begin());
    _pixels += _entries.front().pixels();
    trim();
    // Points into the list node, so it stays valid until that entry is dropped by a later trim,
    // new_frame or clear.
    return &_entries.front().picture;
}

void RasterCache::drop(List::iterator it) {
    if (it->picture.texture) SDL_DestroyTexture(it->picture.texture);
    _pixels -= it->pixels();
    // The index entry goes before the list node, because the search needs the node's hash and
    // iterator. Entries sharing the hash are left alone.
    auto [from, to] = _index.equal_range(it->key.hash);
    for (auto i = from; i != to; ++i)
        if (i->second == it) {
            _index.erase(i);
            break;
        }
    _entries.erase(it);
}

void RasterCache::clear() {
    while (!_entries.empty()) drop(_entries.begin());
    _seen_now.clear();
    _seen_before.clear();
}

void RasterCache::trim() {
    // The entry just made is at the front and is never the one dropped.
    while (_pixels > PIXEL_BUDGET && _entries.size() > 1) drop(std::prev(_entries.end()));
}

}  // namespace cp
