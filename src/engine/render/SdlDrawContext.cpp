#include "engine/render/SdlDrawContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/render/TextureUpload.h"

namespace cp {

namespace {

// Rounds half up as std::lround does (the sum is exact in double), without
// its library call: this runs for every vertex drawn.
Uint8 to_byte(float v) {
    if (!(v > 0)) return 0;  // NaN too
    return Uint8(double(std::min(v, 1.0f) * 255.0f) + 0.5);
}

SDL_Color to_sdl(Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

}  // namespace

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer, std::shared_ptr<void> alive_token)
    : _r(renderer), _alive(std::move(alive_token)), _text(renderer) {
    // A GPU fills triangles at no cost worth saving, and reading its pixels
    // back would stall it.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return;
    _software = info.flags & SDL_RENDERER_SOFTWARE;
    if (_software && (info.flags & SDL_RENDERER_TARGETTEXTURE)) _raster = std::make_unique<RasterCache>(renderer);
}

void SdlDrawContext::new_frame() {
    if (_raster) _raster->new_frame();
}

void SdlDrawContext::set_output(float scale, Vector2 offset, const Rect2& viewport) {
    if (scale != _scale && _raster) _raster->clear();
    _text.set_scale(scale);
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

SdlDrawContext::PieceTexture SdlDrawContext::upload(const TexturePtr& tex) {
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
    return {slot->texture, slot->id, slot->version};
}

void SdlDrawContext::to_output(std::span<const DrawVertex> v, bool modulate) {
    _sdl_vertices.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        Vector2 p = _transform.xform(v[i].position) * _scale + _offset;
        Color c = modulate ? _mod(v[i].color) : v[i].color;
        _sdl_vertices[i] = {{p.x, p.y}, to_sdl(c), {v[i].uv.x, v[i].uv.y}};
    }
}

void SdlDrawContext::submit(const Mesh& mesh, PieceTexture tex, Fill fill, bool cacheable) {
    if (_clipped_out || mesh.empty()) return;
    to_output(mesh.vertices, true);
    snap_rectangles(mesh.indices);
    submit_output(mesh, tex, fill, cacheable);
}

// SDL's software renderer draws two triangles in a row that make a
// one-colour rectangle along the axes as a rectangle, cutting its corner and
// its size down to whole pixels each: off the pixel grid (a window not at the
// canvas size) that leaves a seam of one pixel beside it, or a picture a
// pixel short. Every such pair (wherever SDL's calls start) is put on whole
// pixels here; the triangles around it share its corners and move along, so
// nothing opens between them.
void SdlDrawContext::snap_rectangles(std::span<const int> indices) {
    auto at = [&](size_t i) { return indices.empty() ? int(i) : indices[i]; };
    size_t count = indices.empty() ? _sdl_vertices.size() : indices.size();
    for (size_t t = 3; t + 2 < count; t += 3)
        snap_if_rectangle({at(t - 3), at(t - 2), at(t - 1)}, {at(t), at(t + 1), at(t + 2)});
}

void SdlDrawContext::snap_if_rectangle(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    std::array<int, 4> corners{a[0], a[1], a[2], -1};
    int shared = 0;
    for (int k : b) {
        if (k == a[0] || k == a[1] || k == a[2])
            ++shared;
        else
            corners[3] = k;
    }
    if (shared != 2 || corners[3] < 0) return;
    const SDL_Vertex& first = _sdl_vertices[size_t(corners[0])];
    float xs[2] = {first.position.x, NAN}, ys[2] = {first.position.y, NAN};
    for (int k : corners) {
        const SDL_Vertex& v = _sdl_vertices[size_t(k)];
        if (std::memcmp(&v.color, &first.color, sizeof v.color) != 0) return;
        // Every corner on one of two lines across and one of two down.
        for (auto [value, lines] : {std::pair{v.position.x, xs}, std::pair{v.position.y, ys}}) {
            if (value == lines[0]) continue;
            if (std::isnan(lines[1])) lines[1] = value;
            if (value != lines[1]) return;
        }
    }
    if (std::isnan(xs[1]) || std::isnan(ys[1])) return;
    // Each edge to the pixel boundary that gives the pixels whose centres the
    // triangles cover (an edge through a centre takes that pixel to the right
    // or below), as the triangles around them are filled.
    for (int k : corners) {
        SDL_FPoint& p = _sdl_vertices[size_t(k)].position;
        p = {std::ceil(p.x - 0.5f), std::ceil(p.y - 0.5f)};
    }
}

void SdlDrawContext::submit_output(const Mesh& mesh, PieceTexture tex, Fill fill, bool cacheable) {
    if (cacheable && _raster && draw_from_raster_cache(mesh, tex, fill)) return;
    fill_output(mesh, tex.sdl, fill);
}

void SdlDrawContext::fill_output(const Mesh& mesh, SDL_Texture* tex, Fill fill) {
    if (fill == Fill::SPLIT_OPAQUE) return submit_split_opaque(mesh);
    if (fill == Fill::TURNED_COPY) return copy_turned(tex);
    SDL_RenderGeometry(_r, tex, _sdl_vertices.data(), int(_sdl_vertices.size()), mesh.indices.data(),
                       int(mesh.indices.size()));
}

// The piece's picture from the cache, made now if the piece is seen for the
// second time; false when it is drawn directly instead.
bool SdlDrawContext::draw_from_raster_cache(const Mesh& mesh, PieceTexture tex, Fill fill) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const SDL_Vertex& v : _sdl_vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    if (!(x1 - x0 < 4096 && y1 - y0 < 4096)) return false;  // also catches NaN
    // One spare pixel each way: a pixel is filled when its centre is inside.
    // A turned copy may land half a pixel further out, with its filtered rim.
    const int spare = fill == Fill::TURNED_COPY ? 2 : 1;
    SDL_Rect box{int(std::floor(x0)) - spare, int(std::floor(y0)) - spare, 0, 0};
    box.w = int(std::ceil(x1)) + spare - box.x;
    box.h = int(std::ceil(y1)) + spare - box.y;
    if (int64_t(box.w) * box.h > RasterCache::MAX_PIECE_PIXELS) return false;
    RasterCache::make_key(_key, _sdl_vertices, mesh.indices, {float(box.x), float(box.y)}, tex.id, tex.version);
    const RasterCache::Picture* picture = _raster->find(_key);
    if (!picture && _raster->seen_before(_key)) picture = rasterise_piece(mesh, tex, fill, box);
    if (!picture) return false;
    copy_picture(*picture, box.x, box.y);
    return true;
}

// The opaque middle is copied as it is, the rest around it blended: the
// strips above and below at full width, those left and right beside it.
void SdlDrawContext::copy_picture(const RasterCache::Picture& p, int x, int y) {
    const SDL_Rect& o = p.opaque;
    auto copy = [&](SDL_Rect part) {
        if (part.w <= 0 || part.h <= 0) return;
        SDL_Rect to{x + part.x, y + part.y, part.w, part.h};
        SDL_RenderCopy(_r, p.texture, &part, &to);
    };
    if (o.w <= 0 || o.h <= 0) return copy({0, 0, p.w, p.h});
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
    copy(o);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    copy({0, 0, p.w, o.y});
    copy({0, o.y + o.h, p.w, p.h - o.y - o.h});
    copy({0, o.y, o.x, o.h});
    copy({o.x + o.w, o.y, p.w - o.x - o.w, o.h});
}

// Fills the mesh into the cache's scratch target with the box's corner at
// the origin, and keeps the pixels.
const RasterCache::Picture* SdlDrawContext::rasterise_piece(const Mesh& mesh, PieceTexture tex, Fill fill,
                                                            SDL_Rect box) {
    const RasterCache::Picture* picture = nullptr;
    if (_raster->scratch(box.w, box.h)) {
        for (SDL_Vertex& v : _sdl_vertices) v.position = {v.position.x - float(box.x), v.position.y - float(box.y)};
        fill_output(mesh, tex.sdl, fill);
        picture = _raster->store_from_scratch(_key, box.w, box.h);
        for (SDL_Vertex& v : _sdl_vertices) v.position = {v.position.x + float(box.x), v.position.y + float(box.y)};
    }
    // Back to the frame, with its clip as it was.
    SDL_SetRenderTarget(_r, nullptr);
    return picture;
}

void SdlDrawContext::draw_rect(const Rect2& rect, Color color) {
    ++_stats.primitives;
    ++_stats.rects;
    if (!rect.has_area() || color.a <= 0) return;
    if (_fill_whole_pixel_rect(rect, color)) return;
    _mesh.clear();
    tessellate_quad(_mesh, rect, {}, color);
    submit(_mesh, {}, Fill::BLENDED, !_transform.is_axis_aligned());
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
    submit(_mesh, {}, Fill::SPLIT_OPAQUE, true);
}

// Runs of triangles of one opaque colour (a box's inside and its border)
// are drawn without blending, which the software renderer does several times
// faster and which gives the same pixels; the soft edges between them are
// blended. The runs keep the mesh's order, so a shadow stays beneath its box.
void SdlDrawContext::submit_split_opaque(const Mesh& mesh) {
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
        if (opaque) SDL_SetRenderDrawBlendMode(_r, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(_r, nullptr, _sdl_vertices.data(), int(_sdl_vertices.size()),
                           mesh.indices.data() + run_start, int(run_end - run_start));
        if (opaque) SDL_SetRenderDrawBlendMode(_r, SDL_BLENDMODE_BLEND);
        run_start = run_end;
    }
}

// SDL's rotating copy turns a rectangle about its centre and scales it the
// same both ways; on the software renderer it filters the texture (when its
// scale mode is linear) where triangles take the nearest pixel. A GPU
// filters triangles as it is, so it keeps them.
bool SdlDrawContext::copy_turns() const {
    if (!_software || _transform.is_axis_aligned()) return false;
    const Vector2 x = _transform.x_axis, y = _transform.y_axis;
    // The y axis is the x axis turned a quarter clockwise: no mirror, no skew.
    float tolerance = 1e-4f * (std::fabs(x.x) + std::fabs(x.y));
    return tolerance > 0 && std::fabs(y.x + x.y) <= tolerance && std::fabs(y.y - x.x) <= tolerance;
}

// The quad in _sdl_vertices (corners as tessellate_quad makes them: top
// left, top right, bottom right, bottom left) gives the copy's size, turn
// and centre, its texture coordinates the source rectangle and its colour
// the tint. SDL puts the copy's rectangle on whole pixels (it drops the
// fraction), so it is rounded here: the centre moves by half a pixel at most.
void SdlDrawContext::copy_turned(SDL_Texture* tex) {
    int tw = 0, th = 0;
    if (!tex || _sdl_vertices.size() != 4 || SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return;
    const SDL_Vertex* v = _sdl_vertices.data();
    SDL_FPoint across{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
    SDL_FPoint down{v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
    float w = std::round(std::hypot(across.x, across.y)), h = std::round(std::hypot(down.x, down.y));
    if (!(w >= 1 && h >= 1)) return;
    float cx = (v[0].position.x + v[2].position.x) * 0.5f, cy = (v[0].position.y + v[2].position.y) * 0.5f;
    SDL_FRect dst{std::round(cx - w * 0.5f), std::round(cy - h * 0.5f), w, h};
    SDL_Rect src{int(std::lround(v[0].tex_coord.x * float(tw))), int(std::lround(v[0].tex_coord.y * float(th))), 0, 0};
    src.w = int(std::lround(v[2].tex_coord.x * float(tw))) - src.x;
    src.h = int(std::lround(v[2].tex_coord.y * float(th))) - src.y;
    double degrees = std::atan2(double(across.y), double(across.x)) * 180.0 / std::numbers::pi;
    // The tint is the texture's while the copy is queued; triangles take theirs from the vertices.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_SetTextureColorMod(tex, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(tex, v[0].color.a);
    SDL_RenderCopyExF(_r, tex, &src, &dst, degrees, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
}

// SDL's software renderer copies a picture quickly only when it is neither
// turned nor tinted: a tint goes through a generic per-pixel blend several
// times slower, and a turn through its triangle filler.
bool SdlDrawContext::slow_copy(Color tint) const {
    SDL_Color c = to_sdl(_mod(tint));
    return !_transform.is_axis_aligned() || (c.r & c.g & c.b & c.a) != 255;
}

void SdlDrawContext::draw_texture(const TexturePtr& tex, const Rect2& dst, std::optional<Rect2> src, Color modulate) {
    ++_stats.primitives;
    ++_stats.textures;
    if (!tex) return;
    PieceTexture t = upload(tex);
    if (!t.sdl) return;
    Rect2 s = src.value_or(Rect2({0, 0}, tex->get_size()));
    Vector2 ts = tex->get_size();
    _mesh.clear();
    tessellate_quad(_mesh, dst, Rect2(s.position.x / ts.x, s.position.y / ts.y, s.size.x / ts.x, s.size.y / ts.y),
                    modulate);
    // The rotating copy takes its source in whole texture pixels.
    auto whole = [](float v) { return v == std::round(v); };
    bool turned = copy_turns() && s.size.x > 0 && s.size.y > 0 && whole(s.position.x) && whole(s.position.y) &&
                  whole(s.size.x) && whole(s.size.y);
    submit(_mesh, t, turned ? Fill::TURNED_COPY : Fill::BLENDED, slow_copy(modulate));
}

void SdlDrawContext::draw_nine_slice(const TexturePtr& tex, const Rect2& dst, const NineSlice& slice, Color modulate) {
    ++_stats.primitives;
    ++_stats.nine_slices;
    if (!tex) return;
    PieceTexture t = upload(tex);
    if (!t.sdl) return;
    _mesh.clear();
    tessellate_nine_slice(_mesh, tex->get_size(), dst, slice, modulate);
    submit(_mesh, t, Fill::BLENDED, slow_copy(modulate));
}

void SdlDrawContext::draw_cached(const TextTexture& t, Vector2 at, Color color, bool turned) {
    if (!t.texture) return;
    const float k = t.scale;
    Rect2 box(at.x - t.origin_x / k, at.y - t.origin_y / k, float(t.w) / k, float(t.h) / k);
    // Drawn one texture pixel to one output pixel (neither turned nor scaled
    // by its item), the text lands on whole pixels so it stays sharp.
    float sx = _transform.x_axis.x * _scale, sy = _transform.y_axis.y * _scale;
    bool one_to_one = _transform.is_axis_aligned() && std::fabs(std::fabs(sx) - k) < 1e-3f * k &&
                      std::fabs(std::fabs(sy) - k) < 1e-3f * k;
    _mesh.clear();
    tessellate_quad(_mesh, box, {0, 0, 1, 1}, color);
    if (_clipped_out) return;
    to_output(_mesh.vertices, true);
    if (turned) return submit_output(_mesh, {t.texture, t.id, 0}, Fill::TURNED_COPY, true);
    // Moved as a whole, so that rounding never makes it a pixel wider or narrower.
    if (one_to_one) {
        SDL_FPoint first = _sdl_vertices[0].position;
        SDL_FPoint shift{std::round(first.x) - first.x, std::round(first.y) - first.y};
        for (SDL_Vertex& v : _sdl_vertices)
            v.position = {std::round(v.position.x + shift.x), std::round(v.position.y + shift.y)};
    } else {
        snap_rectangles(_mesh.indices);
    }
    submit_output(_mesh, {t.texture, t.id, 0}, Fill::BLENDED, slow_copy(color));
}

void SdlDrawContext::draw_text(const TextLayout& layout, Vector2 pos, Color color, int outline_size,
                               Color outline_color) {
    ++_stats.primitives;
    ++_stats.texts;
    if (_clipped_out) return;
    const bool turned = copy_turns();
    for (const TextLine& line : layout.lines) {
        if (line.text.empty()) continue;
        Vector2 at = pos + Vector2{line.x, line.y};
        if (outline_size > 0 && outline_color.a > 0)
            draw_cached(_text.line(line.text, layout.font_size, outline_size, turned), at, outline_color, turned);
        // Copy what the line needs: fetching emoji textures may evict the line entry.
        const TextTexture& body = _text.line(line.text, layout.font_size, 0, turned);
        draw_cached(body, at, color, turned);
        std::vector<EmojiPlacement> emoji = body.emoji;
        for (const EmojiPlacement& e : emoji) {
            const TextTexture& g = _text.emoji(e.face, e.cp, layout.font_size, turned);
            draw_cached(g, at + Vector2{e.x, e.y}, {1, 1, 1, color.a}, turned);
        }
    }
}

void SdlDrawContext::draw_line(Vector2 from, Vector2 to, Color color, float width) {
    ++_stats.primitives;
    ++_stats.lines;
    _mesh.clear();
    tessellate_line(_mesh, from, to, color, width, fringe());
    submit(_mesh, {}, Fill::BLENDED, true);
}

void SdlDrawContext::draw_circle(Vector2 center, float radius, Color color) {
    ++_stats.primitives;
    ++_stats.rounded_rects;
    _mesh.clear();
    tessellate_circle(_mesh, center, radius, color, fringe(), px_per_unit());
    submit(_mesh, {}, Fill::BLENDED, true);
}

void SdlDrawContext::draw_geometry(const TexturePtr& tex, std::span<const DrawVertex> vertices,
                                   std::span<const int> indices) {
    ++_stats.primitives;
    ++_stats.geometry;
    PieceTexture t = tex ? upload(tex) : PieceTexture{};
    if (tex && !t.sdl) return;
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) return;  // a bad index would read past the vertices
    if (_clipped_out || vertices.empty()) return;
    // Raw geometry (particles, masks) is drawn as given, never cached: it is
    // mostly in motion.
    to_output(vertices, true);
    snap_rectangles(indices);
    SDL_RenderGeometry(_r, t.sdl, _sdl_vertices.data(), int(_sdl_vertices.size()),
                       indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

}  // namespace cp
