// SdlDrawContext: DrawContext over one SDL_Renderer. Every primitive becomes
// triangles (SDL_RenderGeometry), so rotation and scale apply to all of them;
// the canvas is mapped to output pixels (scale plus letterbox offset) here.
// Shapes are cut into triangles in output pixels and text is rasterised at
// the output's scale, so both are as sharp in a window of any size as on
// the canvas.
// On SDL's software renderer, the pieces it would fill triangle by triangle
// are drawn from a RasterCache once they repeat, and a turned picture or
// text is drawn with SDL's rotating copy, which filters it: that renderer
// samples a textured triangle's texture at the nearest pixel only, which
// breaks thin strokes and leaves jagged edges.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextCache.h"

namespace cp {

class SdlDrawContext : public DrawContext {
public:
    SdlDrawContext(SDL_Renderer* renderer, std::shared_ptr<void> alive_token);

    // Canvas → output: uniform scale then offset; `viewport` is the canvas
    // rectangle in output pixels (nothing is drawn outside it). A new scale
    // drops the text and pieces kept for the old one.
    void set_output(float scale, Vector2 offset, const Rect2& viewport);
    void reset_clip_cache() { _clip_valid = false; }
    // Starts a frame of the raster cache (pieces seen, pieces dropped).
    void new_frame();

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
    // Null when the renderer draws triangles fast enough without it.
    const RasterCache* raster_cache() const { return _raster.get(); }

protected:
    void _clip_changed() override;

private:
    // A texture as drawn: SDL's copy and what tells its pixels apart.
    struct PieceTexture {
        SDL_Texture* sdl = nullptr;
        uint64_t id = 0, version = 0;
    };
    // How a mesh is filled: in one blended call, with its runs of opaque
    // one-colour triangles unblended (see submit_split_opaque), or, for one
    // textured quad turned and evenly scaled, by SDL's rotating copy (see
    // copy_turned).
    enum class Fill { BLENDED, SPLIT_OPAQUE, TURNED_COPY };

    bool _fill_whole_pixel_rect(const Rect2& rect, Color color);
    PieceTexture upload(const TexturePtr& tex);
    // Sends the mesh (local coordinates) through the item transform; a
    // cacheable mesh is drawn from the raster cache where it has one.
    void submit(const Mesh& mesh, PieceTexture tex, Fill fill, bool cacheable);
    // The same for a mesh already in output pixels (in _sdl_vertices).
    void submit_output(const Mesh& mesh, PieceTexture tex, Fill fill, bool cacheable);
    // Puts what SDL would draw as a rectangle on whole pixels (in _sdl_vertices).
    void snap_rectangles(std::span<const int> indices);
    void snap_if_rectangle(const std::array<int, 3>& a, const std::array<int, 3>& b);
    // The vertices in output pixels, into _sdl_vertices.
    void to_output(std::span<const DrawVertex> v, bool modulate);
    void fill_output(const Mesh& mesh, SDL_Texture* tex, Fill fill);
    // Whether a texture drawn now is turned (not along the axes) with an even
    // scale and no mirror, and SDL's rotating copy filters it better than
    // its triangles would.
    bool copy_turns() const;
    void copy_turned(SDL_Texture* tex);
    void submit_split_opaque(const Mesh& mesh);
    bool draw_from_raster_cache(const Mesh& mesh, PieceTexture tex, Fill fill);
    const RasterCache::Picture* rasterise_piece(const Mesh& mesh, PieceTexture tex, Fill fill, SDL_Rect box);
    void copy_picture(const RasterCache::Picture& picture, int x, int y);
    bool slow_copy(Color tint) const;
    void draw_cached(const TextTexture& t, Vector2 at, Color color, bool turned);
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
    std::unique_ptr<RasterCache> _raster;
    bool _software = false;
    RasterCache::Key _key;  // the piece being drawn
};

}  // namespace cp
