/*
 * Draws frames through SDL or, for the null backend, only through a NullDrawContext. A factory
 * fills RendererImpl with one of the two draw contexts and then calls update_output_size, which
 * derives the scale and offset that clearing, clipping, pixel reads and coordinate conversion
 * share. A frame runs begin_frame, draw_tree, end_frame; begin_frame must come first because it
 * drops the clip and item state left by the last one. SDL calls are batched, so code that reads
 * pixels flushes first.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/NullDrawContext.h"
#include "engine/render/SdlDrawContext.h"
#include "engine/scene/SceneTree.h"

namespace cp {

// Each factory that succeeds sets exactly one of sdl_ctx and null_ctx, and ctx() relies on that. A
// factory that fails halfway just returns null: the destructor frees whatever was already made.
struct RendererImpl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    SDL_Window* window = nullptr;
    Vector2 canvas{Renderer::CANVAS_WIDTH, Renderer::CANVAS_HEIGHT};
    float scale = 1;
    Vector2 offset;
    Vector2 output;
    // Lifetime token: texture uploads check whether it has expired before reusing a copy made for
    // this renderer.
    std::shared_ptr<void> alive = std::make_shared<int>(0);
    std::unique_ptr<SdlDrawContext> sdl_ctx;
    std::unique_ptr<NullDrawContext> null_ctx;

    DrawContext& ctx() { return sdl_ctx ? static_cast<DrawContext&>(*sdl_ctx) : *null_ctx; }

    ~RendererImpl() {
        // The context holds its own reference to the token, so it must also be gone before the
        // token can expire on the next line.
        sdl_ctx.reset();  // its cached textures go before the renderer
        alive.reset();    // textures drawn here no longer free their copies
        // The software renderer draws into the surface, so it is destroyed before the surface.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

Renderer::Renderer() : _impl(std::make_unique<RendererImpl>()) {}
Renderer::~Renderer() = default;

namespace {

// Called before the renderer is created, so that SDL sees the batching hint in time.
void set_render_hints() {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create_headless(int width, int height) {
    return create_headless_output(width, height, width, height);
}

std::unique_ptr<Renderer> Renderer::create_headless_output(int output_width, int output_height, int canvas_width,
                                                           int canvas_height) {
    set_render_hints();
    std::unique_ptr<Renderer> r(new Renderer());
    RendererImpl& im = *r->_impl;
    im.canvas = {float(canvas_width), float(canvas_height)};
    im.surface = SDL_CreateRGBSurfaceWithFormat(0, output_width, output_height, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed surface leaves the renderer null too, so the one check below covers both failures.
    if (im.surface) im.renderer = SDL_CreateSoftwareRenderer(im.surface);
    if (!im.renderer) {
        log_warning(std::string("无法创建离屏渲染器: ") + SDL_GetError());
        return nullptr;
    }
    im.sdl_ctx = std::make_unique<SdlDrawContext>(im.renderer, im.alive);
    r->update_output_size();
    return r;
}

std::unique_ptr<Renderer> Renderer::create_for_window(SDL_Window* window, int canvas_width, int canvas_height) {
    set_render_hints();
    // The software renderer draws into the window's own surface. Left alone,
    // SDL makes that surface a GL texture and loads the whole GL stack for it.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && SDL_strcasecmp(asked, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<Renderer> r(new Renderer());
    RendererImpl& im = *r->_impl;
    im.canvas = {float(canvas_width), float(canvas_height)};
    im.window = window;
    im.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Tried when no accelerated renderer with vsync can be had; this one does not ask for vsync.
    if (!im.renderer) im.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!im.renderer) {
        log_warning(std::string("无法创建渲染器: ") + SDL_GetError());
        return nullptr;
    }
    im.sdl_ctx = std::make_unique<SdlDrawContext>(im.renderer, im.alive);
    r->update_output_size();
    return r;
}

std::unique_ptr<Renderer> Renderer::create_null(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->_impl->canvas = {float(width), float(height)};
    r->_impl->null_ctx = std::make_unique<NullDrawContext>();
    r->update_output_size();
    return r;
}

// The smaller of the two ratios wins, so the whole canvas fits. A 1920 × 1080 canvas in a 1280 ×
// 1024 output has ratios 0.667 and 0.948: the size becomes 1280 × 720 and the offset (0, 152).
Rect2 Renderer::fit_canvas(Vector2 canvas, Vector2 output) {
    float sx = output.x / canvas.x, sy = output.y / canvas.y;
    Vector2 size = sx <= sy ? Vector2{output.x, canvas.y * sx} : Vector2{canvas.x * sy, output.y};
    // Falling back to the canvas size gives scale 1, so output_to_canvas does not divide by zero.
    // The negated test also catches NaN.
    if (!(size.x > 0 && size.y > 0)) size = canvas;  // a minimised window has no size
    return Rect2({std::floor((output.x - size.x) * 0.5f), std::floor((output.y - size.y) * 0.5f)}, size);
}

void Renderer::update_output_size() {
    RendererImpl& im = *_impl;
    // Without an SDL renderer the output stays the canvas size, which gives scale 1 and no offset.
    int w = int(im.canvas.x), h = int(im.canvas.y);
    if (im.renderer) SDL_GetRendererOutputSize(im.renderer, &w, &h);
    im.output = {float(w), float(h)};
    Rect2 fit = fit_canvas(im.canvas, im.output);
    im.scale = fit.size.x / im.canvas.x;
    im.offset = fit.position;
    // Must follow the two assignments above, since get_viewport_rect reads both.
    if (im.sdl_ctx) im.sdl_ctx->set_output(im.scale, im.offset, get_viewport_rect());
}

void Renderer::begin_frame(Color clear) {
    RendererImpl& im = *_impl;
    // Done before the early return so that the null context starts each frame from the same state.
    im.ctx().set_item_state({}, {1, 1, 1, 1}, std::nullopt);
    if (!im.renderer) return;
    // The fill below obeys the clip rectangle, so one left by the last drawn item would cut it
    // short.
    SDL_RenderSetClipRect(im.renderer, nullptr);
    // The clear colour replaces the old pixels, its alpha included, instead of blending over them.
    SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_NONE);
    Rect2 v = get_viewport_rect();
    // Rounded up so that a partly covered last column is filled as well. A 1920 × 1080 canvas in a
    // 1366 × 768 window is 1365.33 wide; 1366 reaches the edge, and no bar is cleared there.
    SDL_Rect rect{int(v.position.x), int(v.position.y), int(std::ceil(v.size.x)), int(std::ceil(v.size.y))};
    // The bars only where the canvas leaves room for them: on the software
    // renderer each full clear is a pass over every pixel.
    if (rect.x > 0 || rect.y > 0 || rect.x + rect.w < int(im.output.x) || rect.y + rect.h < int(im.output.y)) {
        // The bars are opaque black whatever `clear` is.
        SDL_SetRenderDrawColor(im.renderer, 0, 0, 0, 255);
        SDL_RenderClear(im.renderer);
    }
    // Clamped first, so a component outside 0 to 1 cannot wrap around; 0.5 becomes 128.
    auto byte = [](float f) { return Uint8(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    SDL_SetRenderDrawColor(im.renderer, byte(clear.r), byte(clear.g), byte(clear.b), byte(clear.a));
    SDL_RenderFillRect(im.renderer, &rect);
    SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_BLEND);
    // The clip was removed directly through SDL above. Unless the context forgets the last one it
    // set, it would skip setting an equal clip again.
    im.sdl_ctx->reset_clip_cache();
    im.sdl_ctx->new_frame();
    im.ctx().set_item_state({}, {1, 1, 1, 1}, std::nullopt);
}

// Each item gets its full state just before it draws, so nothing carries over from the item
// before.
void Renderer::draw_tree(SceneTree& tree) {
    DrawContext& ctx = _impl->ctx();
    tree.walk_draw([&](const DrawItem& d) {
        ctx.set_item_state(d.transform, d.modulate, d.clip);
        ++ctx.stats().items;
        d.item->_draw(ctx);
    });
    // Whatever is drawn through context() after the tree is in canvas space again, untinted and
    // without an item's clip.
    ctx.set_item_state({}, {1, 1, 1, 1}, std::nullopt);
    tree.mark_drawn();
}

// A window presents its frame. A headless renderer only flushes, which brings the queued drawing
// into its surface; the null backend does nothing.
void Renderer::end_frame() {
    if (_impl->renderer && _impl->window)
        SDL_RenderPresent(_impl->renderer);
    else if (_impl->renderer)
        SDL_RenderFlush(_impl->renderer);
}

DrawContext& Renderer::context() { return _impl->ctx(); }

namespace {

// The current frame as an ARGB surface the caller frees.
SDL_Surface* read_frame(RendererImpl& im) {
    if (!im.renderer) return nullptr;
    SDL_RenderFlush(im.renderer);
    // A copy, because the caller frees the result and the original is still the render target.
    if (im.surface) return SDL_DuplicateSurface(im.surface);
    int w = int(im.output.x), h = int(im.output.y);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // For a window this has to happen before end_frame: SDL leaves the back buffer's content
    // undefined once it is presented.
    if (s && SDL_RenderReadPixels(im.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace

bool Renderer::capture_png(const std::string& path) {
    SDL_Surface* s = read_frame(*_impl);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) log_warning("无法保存截图: " + path);
    return ok;
}

Color Renderer::read_pixel(int x, int y) {
    RendererImpl& im = *_impl;
    if (!im.renderer) return {0, 0, 0, 0};
    SDL_RenderFlush(im.renderer);
    // Samples the output pixel under the centre of the canvas pixel. At scale 0.667 with offset
    // (0, 152), canvas pixel (0, 0) maps to (0.33, 152.33) and reads output pixel (0, 152).
    Vector2 o = canvas_to_output({x + 0.5f, y + 0.5f});
    SDL_Rect r{int(o.x), int(o.y), 1, 1};
    // A point outside the output gives the same transparent black as a failed read or the null
    // backend.
    if (r.x < 0 || r.y < 0 || r.x >= int(im.output.x) || r.y >= int(im.output.y)) return {0, 0, 0, 0};
    Uint32 px = 0;
    if (SDL_RenderReadPixels(im.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return {0, 0, 0, 0};
    // Alpha is in the top byte, then red, green and blue: 0x80FF0000 gives red 1 and alpha 0.502.
    return {((px >> 16) & 0xff) / 255.0f, ((px >> 8) & 0xff) / 255.0f, (px & 0xff) / 255.0f, (px >> 24) / 255.0f};
}

Vector2 Renderer::get_canvas_size() const { return _impl->canvas; }

Rect2 Renderer::get_viewport_rect() const { return Rect2(_impl->offset, _impl->canvas * _impl->scale); }

// Exact inverse of canvas_to_output apart from rounding; both use the values of the last
// update_output_size, so a resize must be reported first.
Vector2 Renderer::output_to_canvas(Vector2 p) const { return (p - _impl->offset) / _impl->scale; }
Vector2 Renderer::canvas_to_output(Vector2 p) const { return p * _impl->scale + _impl->offset; }

size_t Renderer::text_cache_size() const { return _impl->sdl_ctx ? _impl->sdl_ctx->text_cache().size() : 0; }

// Zero when the context keeps no raster cache, as on a GPU, where triangles are drawn directly.
size_t Renderer::raster_cache_size() const {
    const RasterCache* cache = _impl->sdl_ctx ? _impl->sdl_ctx->raster_cache() : nullptr;
    return cache ? cache->size() : 0;
}

void Renderer::set_text_cache_limit(size_t entries) {
    if (_impl->sdl_ctx) _impl->sdl_ctx->text_cache().set_limit(entries);
}

SDL_Renderer* Renderer::sdl_renderer() const { return _impl->renderer; }
bool Renderer::is_null() const { return _impl->renderer == nullptr; }

}  // namespace cp
