/*
 * Builds pictures from memory or a file and keeps them as tightly packed RGBA rows. Both ways end
 * in from_pixels, which fixes the buffer at exactly w * h * 4 bytes; get_pixel and set_pixels rely
 * on that size.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/render/TextureUpload.h"

namespace cp {

Texture::Texture(int w, int h, std::vector<uint8_t> rgba) : _w(w), _h(h), _rgba(std::move(rgba)) {}

Texture::~Texture() = default;

TexturePtr Texture::from_pixels(int w, int h, std::vector<uint8_t> rgba) {
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return nullptr;
    rgba.resize(size_t(w) * size_t(h) * 4);
    return TexturePtr(new Texture(w, h, std::move(rgba)));
}

TexturePtr Texture::from_file(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    std::vector<uint8_t> px(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because pitch, the surface's bytes per row, may be larger than w
    // * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(px.data() + size_t(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return from_pixels(w, h, std::move(px));
}

Color Texture::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return {0, 0, 0, 0};
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = _rgba.data() + (size_t(y) * _w + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::set_pixels(std::vector<uint8_t> rgba) {
    // A short buffer is ignored and leaves the version alone; a longer one is cut to the picture's
    // size.
    if (rgba.size() < _rgba.size()) return;
    rgba.resize(_rgba.size());
    _rgba = std::move(rgba);
    ++_version;
}

}  // namespace cp
