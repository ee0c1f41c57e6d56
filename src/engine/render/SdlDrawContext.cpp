#include "engine/render/SdlDrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureUpload.h"

namespace cp {

namespace {

Uint8 to_byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color to_sdl(Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

}  // namespace

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer, std::shared_ptr<void> alive_token)
    : _r(renderer), _alive(std::move(alive_token)), _text(renderer) {}

void SdlDrawContext::set_output(float scale, Vector2 offset, const Rect2& viewport) {
    _scale = scale;
    _offset = offset;
    _viewport = viewport;
    _clip_valid = false;
    _clip_changed();
}

float SdlDrawContext::px_per_unit() const { return std::sqrt(std::fabs(_transform.determinant())) * _scale; }

void SdlDrawContext::_clip_changed() {
    Rect2 out = _viewport;
    if (std::optional<Rect2> c = current_clip()) {
        Rect2 o(c->position * _scale + _offset, c->size * _scale);
        out = out.intersection(o);
    }
    // Whole pixels: a pixel is inside when its centre is.
    int x0 = int(std::lround(out.position.x)), y0 = int(std::lround(out.position.y));
    int x1 = int(std::lround(out.end().x)), y1 = int(std::lround(out.end().y));
    _clipped_out = x1 <= x0 || y1 <= y0;
    if (_clipped_out) return;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (_clip_valid && SDL_RectEquals(&r, &_last_clip)) return;
    SDL_RenderSetClipRect(_r, &r);
    _last_clip = r;
    _clip_valid = true;
}

SDL_Texture* SdlDrawContext::upload(const TexturePtr& tex) {
    std::shared_ptr<TextureUpload>& slot = tex->upload_slot();
    if (!slot || slot->renderer != _r || slot->renderer_alive.expired()) {
        auto up = std::make_shared<TextureUpload>();
        up->renderer = _r;
        up->renderer_alive = _alive;
        up->texture = SDL_CreateTexture(_r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->get_width(),
                                        tex->get_height());
        if (up->texture) SDL_SetTextureBlendMode(up->texture, SDL_BLENDMODE_BLEND);
        slot = up;
    }
    if (slot->texture && slot->version != tex->version()) {
        SDL_UpdateTexture(slot->texture, nullptr, tex->pixels().data(), tex->get_width() * 4);
        SDL_SetTextureScaleMode(slot->texture, tex->get_filter() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        slot->version = tex->version();
    }
    return slot->texture;
}

void SdlDrawContext::submit_raw(std::span<const DrawVertex> v, std::span<const int> idx, SDL_Texture* tex,
                                bool modulate) {
    if (_clipped_out || v.empty()) return;
    _sdl_vertices.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        Vector2 p = _transform.xform(v[i].position) * _scale + _offset;
        Color c = modulate ? _mod(v[i].color) : v[i].color;
        _sdl_vertices[i] = {{p.x, p.y}, to_sdl(c), {v[i].uv.x, v[i].uv.y}};
    }
    SDL_RenderGeometry(_r, tex, _sdl_vertices.data(), int(_sdl_vertices.size()), idx.empty() ? nullptr : idx.data(),
                       int(idx.size()));
}

void SdlDrawContext::submit(const Mesh& mesh, SDL_Texture* tex, bool modulate) {
    if (!mesh.empty()) submit_raw(mesh.vertices, mesh.indices, tex, modulate);
}

void SdlDrawContext::draw_rect(const Rect2& rect, Color color) {
    ++_stats.primitives;
    ++_stats.rects;
    if (!rect.has_area() || color.a <= 0) return;
    if (_fill_whole_pixel_rect(rect, color)) return;
    _mesh.clear();
    tessellate_quad(_mesh, rect, {}, color);
    submit(_mesh, nullptr);
}

// A rectangle that is not turned and lands on whole pixels is filled
// directly: the same pixels as its two triangles, many times faster on the
// software renderer (a full-screen background costs a fraction of a
// millisecond instead of several).
bool SdlDrawContext::_fill_whole_pixel_rect(const Rect2& rect, Color color) {
    if (_clipped_out) return true;
    if (!_transform.is_axis_aligned()) return false;
    Vector2 a = _transform.xform(rect.position) * _scale + _offset;
    Vector2 b = _transform.xform(rect.end()) * _scale + _offset;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (!whole(a.x) || !whole(a.y) || !whole(b.x) || !whole(b.y)) return false;
    SDL_Color c = to_sdl(_mod(color));
    if (c.a == 0) return true;
    int x0 = int(std::lround(std::min(a.x, b.x))), y0 = int(std::lround(std::min(a.y, b.y)));
    int x1 = int(std::lround(std::max(a.x, b.x))), y1 = int(std::lround(std::max(a.y, b.y)));
    if (x1 <= x0 || y1 <= y0) return true;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawBlendMode(_r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(_r, &r);
    // Untextured triangles draw in the renderer's blend mode.
    SDL_SetRenderDrawBlendMode(_r, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlDrawContext::draw_rounded_rect(const Rect2& rect, const RoundedBox& box) {
    ++_stats.primitives;
    ++_stats.rounded_rects;
    _mesh.clear();
    tessellate_rounded_box(_mesh, rect, box, fringe(), px_per_unit());
    submit_split_opaque(_mesh);
}

// Runs of triangles of one opaque colour (a box's inside and its border)
// are drawn without blending, which the software renderer does several times
// faster and which gives the same pixels; the soft edges between them are
// blended. The runs keep the mesh's order, so a shadow stays beneath its box.
void SdlDrawContext::submit_split_opaque(const Mesh& mesh) {
    if (_clipped_out || mesh.empty()) return;
    auto solid = [&](size_t t) {
        const Color& a = mesh.vertices[size_t(mesh.indices[t])].color;
        return _mod(a).a >= 1.0f && a == mesh.vertices[size_t(mesh.indices[t + 1])].color &&
               a == mesh.vertices[size_t(mesh.indices[t + 2])].color;
    };
    size_t run_start = 0;
    while (run_start + 2 < mesh.indices.size()) {
        bool opaque = solid(run_start);
        size_t run_end = run_start + 3;
        while (run_end + 2 < mesh.indices.size() && solid(run_end) == opaque) run_end += 3;
        std::span<const int> run(mesh.indices.data() + run_start, run_end - run_start);
        if (opaque) SDL_SetRenderDrawBlendMode(_r, SDL_BLENDMODE_NONE);
        submit_raw(mesh.vertices, run, nullptr, true);
        if (opaque) SDL_SetRenderDrawBlendMode(_r, SDL_BLENDMODE_BLEND);
        run_start = run_end;
    }
}

void SdlDrawContext::draw_texture(const TexturePtr& tex, const Rect2& dst, std::optional<Rect2> src, Color modulate) {
    ++_stats.primitives;
    ++_stats.textures;
    if (!tex) return;
    SDL_Texture* t = upload(tex);
    if (!t) return;
    Rect2 s = src.value_or(Rect2({0, 0}, tex->get_size()));
    Vector2 ts = tex->get_size();
    _mesh.clear();
    tessellate_quad(_mesh, dst, Rect2(s.position.x / ts.x, s.position.y / ts.y, s.size.x / ts.x, s.size.y / ts.y),
                    modulate);
    submit(_mesh, t);
}

void SdlDrawContext::draw_nine_slice(const TexturePtr& tex, const Rect2& dst, const NineSlice& slice, Color modulate) {
    ++_stats.primitives;
    ++_stats.nine_slices;
    if (!tex) return;
    SDL_Texture* t = upload(tex);
    if (!t) return;
    _mesh.clear();
    tessellate_nine_slice(_mesh, tex->get_size(), dst, slice, modulate);
    submit(_mesh, t);
}

void SdlDrawContext::draw_cached(const CachedText& t, Vector2 at, Color color) {
    if (!t.texture) return;
    at = at - Vector2{t.origin_x, t.origin_y};
    // Unscaled, unrotated text lands on whole pixels so it stays sharp.
    if (_transform.is_axis_aligned() && std::fabs(std::fabs(_transform.x_axis.x * _scale) - 1) < 1e-3f &&
        std::fabs(std::fabs(_transform.y_axis.y * _scale) - 1) < 1e-3f) {
        Vector2 out = _transform.xform(at) * _scale + _offset;
        Vector2 snap{std::round(out.x) - out.x, std::round(out.y) - out.y};
        at += Vector2{snap.x / (_transform.x_axis.x * _scale), snap.y / (_transform.y_axis.y * _scale)};
    }
    _mesh.clear();
    tessellate_quad(_mesh, Rect2(at.x, at.y, float(t.w), float(t.h)), {0, 0, 1, 1}, color);
    submit(_mesh, t.texture);
}

void SdlDrawContext::draw_text(const TextLayout& layout, Vector2 pos, Color color, int outline_size,
                               Color outline_color) {
    ++_stats.primitives;
    ++_stats.texts;
    if (_clipped_out) return;
    for (const TextLine& line : layout.lines) {
        if (line.text.empty()) continue;
        Vector2 at = pos + Vector2{line.x, line.y};
        if (outline_size > 0 && outline_color.a > 0)
            draw_cached(_text.line(line.text, layout.font_size, outline_size), at, outline_color);
        // Copy what the line needs: fetching emoji textures may evict the line entry.
        const CachedText& body = _text.line(line.text, layout.font_size, 0);
        draw_cached(body, at, color);
        std::vector<EmojiPlacement> emoji = body.emoji;
        for (const EmojiPlacement& e : emoji) {
            const CachedText& g = _text.emoji(e.face, e.cp, layout.font_size);
            draw_cached(g, at + Vector2{e.x, e.y}, {1, 1, 1, color.a});
        }
    }
}

void SdlDrawContext::draw_line(Vector2 from, Vector2 to, Color color, float width) {
    ++_stats.primitives;
    ++_stats.lines;
    _mesh.clear();
    tessellate_line(_mesh, from, to, color, width, fringe());
    submit(_mesh, nullptr);
}

void SdlDrawContext::draw_circle(Vector2 center, float radius, Color color) {
    ++_stats.primitives;
    ++_stats.rounded_rects;
    _mesh.clear();
    tessellate_circle(_mesh, center, radius, color, fringe(), px_per_unit());
    submit(_mesh, nullptr);
}

void SdlDrawContext::draw_geometry(const TexturePtr& tex, std::span<const DrawVertex> vertices,
                                   std::span<const int> indices) {
    ++_stats.primitives;
    ++_stats.geometry;
    SDL_Texture* t = tex ? upload(tex) : nullptr;
    if (tex && !t) return;
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) return;  // a bad index would read past the vertices
    submit_raw(vertices, indices, t, true);
}

}  // namespace cp
