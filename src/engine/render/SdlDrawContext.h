// SdlDrawContext: DrawContext over one SDL_Renderer. Every primitive becomes
// triangles (SDL_RenderGeometry), so rotation and scale apply to all of them;
// the canvas is mapped to output pixels (scale plus letterbox offset) here.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextCache.h"

namespace cp {

class SdlDrawContext : public DrawContext {
public:
    SdlDrawContext(SDL_Renderer* renderer, std::shared_ptr<void> alive_token);

    // Canvas → output: uniform scale then offset; `viewport` is the canvas
    // rectangle in output pixels (nothing is drawn outside it).
    void set_output(float scale, Vector2 offset, const Rect2& viewport);
    void reset_clip_cache() { _clip_valid = false; }

    void draw_rect(const Rect2& rect, Color color) override;
    void draw_rounded_rect(const Rect2& rect, const RoundedBox& box) override;
    using DrawContext::draw_rounded_rect;
    void draw_texture(const TexturePtr& tex, const Rect2& dst, std::optional<Rect2> src, Color modulate) override;
    void draw_nine_slice(const TexturePtr& tex, const Rect2& dst, const NineSlice& slice, Color modulate) override;
    void draw_text(const TextLayout& layout, Vector2 pos, Color color, int outline_size, Color outline_color) override;
    void draw_line(Vector2 from, Vector2 to, Color color, float width) override;
    void draw_circle(Vector2 center, float radius, Color color) override;
    void draw_geometry(const TexturePtr& tex, std::span<const DrawVertex> vertices,
                       std::span<const int> indices) override;

    TextCache& text_cache() { return _text; }

protected:
    void _clip_changed() override;

private:
    bool _fill_whole_pixel_rect(const Rect2& rect, Color color);
    SDL_Texture* upload(const TexturePtr& tex);
    // Sends the mesh (local coordinates) through the item transform.
    void submit(const Mesh& mesh, SDL_Texture* tex, bool modulate = true);
    void submit_raw(std::span<const DrawVertex> v, std::span<const int> idx, SDL_Texture* tex, bool modulate);
    void submit_split_opaque(const Mesh& mesh);
    void draw_cached(const CachedText& t, Vector2 at, Color color);
    float px_per_unit() const;
    float fringe() const { return 1.0f / std::max(px_per_unit(), 1e-4f); }

    SDL_Renderer* _r;
    std::shared_ptr<void> _alive;
    TextCache _text;
    float _scale = 1;
    Vector2 _offset;
    Rect2 _viewport;
    bool _clipped_out = false;
    bool _clip_valid = false;
    SDL_Rect _last_clip{};
    Mesh _mesh;
    std::vector<SDL_Vertex> _sdl_vertices;
};

}  // namespace cp
