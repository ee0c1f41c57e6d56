// Texture: a picture the renderer can draw. It keeps its pixels on the CPU
// (RGBA, 8 bits a channel, straight alpha) so it can be made before any
// window exists (headless tests, CPU effects such as masks and wipes) and is
// uploaded lazily by whichever renderer draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

struct TextureUpload;  // a renderer's copy of the pixels (render/Renderer.cpp)

class Texture {
public:
    // Null when w or h is not positive or the buffer is smaller than w*h*4.
    static TexturePtr from_pixels(int w, int h, std::vector<uint8_t> rgba);
    // Loads PNG/JPG/WebP/...; null (no log) when the file is missing or unreadable.
    // Game code loads pictures through Resources, which adds the asset root,
    // the cache and the path checks.
    static TexturePtr from_file(const std::string& path);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int get_width() const { return _w; }
    int get_height() const { return _h; }
    Vector2 get_size() const { return {float(_w), float(_h)}; }

    const std::vector<uint8_t>& pixels() const { return _rgba; }
    // Straight-alpha pixel at (x, y); transparent black outside.
    Color get_pixel(int x, int y) const;
    // Replaces the pixels (same size); renderers re-upload on next draw.
    void set_pixels(std::vector<uint8_t> rgba);
    uint64_t version() const { return _version; }

    // Linear filtering when scaled (default); off for crisp pixel art.
    void set_filter(bool linear) {
        _linear = linear;
        ++_version;
    }
    bool get_filter() const { return _linear; }

    // Used by the renderer: its uploaded copy, dropped with the texture.
    std::shared_ptr<TextureUpload>& upload_slot() { return _upload; }

private:
    Texture(int w, int h, std::vector<uint8_t> rgba);
    int _w = 0, _h = 0;
    std::vector<uint8_t> _rgba;
    uint64_t _version = 1;
    bool _linear = true;
    std::shared_ptr<TextureUpload> _upload;
};

}  // namespace cp
