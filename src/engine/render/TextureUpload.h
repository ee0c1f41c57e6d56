// TextureUpload: one renderer's GPU copy of a Texture. It is destroyed with
// the texture, but only while its renderer lives (SDL frees a renderer's
// textures with it).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/render/RasterCache.h"

namespace cp {

struct TextureUpload {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    uint64_t id = RasterCache::next_texture_id();  // tells this copy from any other, past or present
    std::weak_ptr<void> renderer_alive;

    TextureUpload() = default;
    TextureUpload(const TextureUpload&) = delete;
    TextureUpload& operator=(const TextureUpload&) = delete;
    ~TextureUpload() {
        if (texture && !renderer_alive.expired()) SDL_DestroyTexture(texture);
    }
};

}  // namespace cp
