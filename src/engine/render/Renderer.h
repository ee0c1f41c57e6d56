// Renderer: draws the scene tree onto the 1920 × 1080 canvas, either into a
// window (scaled to fit, letterboxed) through SDL_Renderer, into a headless
// software surface (tests and screenshots), or nowhere at all (the null
// backend, which only counts submissions, for benchmarks).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"

struct SDL_Window;
struct SDL_Renderer;

namespace cp {

class SceneTree;
struct RendererImpl;

class Renderer {
public:
    static constexpr int CANVAS_WIDTH = 1920;
    static constexpr int CANVAS_HEIGHT = 1080;

    // Software surface of the canvas size; null if SDL cannot make one.
    static std::unique_ptr<Renderer> create_headless(int width = CANVAS_WIDTH, int height = CANVAS_HEIGHT);
    // Software surface of `output_width` × `output_height` pixels showing the
    // canvas as a window of that size shows it (scaled to fit, letterboxed).
    static std::unique_ptr<Renderer> create_headless_output(int output_width, int output_height,
                                                            int canvas_width = CANVAS_WIDTH,
                                                            int canvas_height = CANVAS_HEIGHT);
    // Accelerated renderer for the window when available, software otherwise.
    static std::unique_ptr<Renderer> create_for_window(SDL_Window* window, int canvas_width = CANVAS_WIDTH,
                                                       int canvas_height = CANVAS_HEIGHT);
    // No SDL at all: every call is counted and dropped.
    static std::unique_ptr<Renderer> create_null(int width = CANVAS_WIDTH, int height = CANVAS_HEIGHT);
    ~Renderer();

    // Clears the output (letterbox bars and canvas) to `clear`.
    void begin_frame(Color clear = {0, 0, 0, 1});
    // Every visible CanvasItem's _draw, in drawing order, with its state set.
    void draw_tree(SceneTree& tree);
    // Shows the frame (window only).
    void end_frame();

    // Drawing outside the tree (tests, overlays): state is canvas space.
    DrawContext& context();

    // Saves the current frame as a PNG; false on failure or for the null backend.
    bool capture_png(const std::string& path);
    // Pixel of the current frame in canvas pixels (straight alpha); tests.
    Color read_pixel(int x, int y);

    Vector2 get_canvas_size() const;
    // Canvas rectangle inside the output (after letterboxing), in output pixels.
    Rect2 get_viewport_rect() const;
    // Output (window) pixels to canvas pixels and back.
    Vector2 output_to_canvas(Vector2 p) const;
    Vector2 canvas_to_output(Vector2 p) const;
    // The window changed size: recompute the letterbox.
    void update_output_size();
    // The canvas scaled uniformly to fit `output`, centred (whole-pixel offsets).
    static Rect2 fit_canvas(Vector2 canvas, Vector2 output);

    // Number of cached text line textures (bounded, least recently used dropped).
    size_t text_cache_size() const;
    void set_text_cache_limit(size_t entries);
    // Number of drawn pieces kept as pictures (software renderer only).
    size_t raster_cache_size() const;

    SDL_Renderer* sdl_renderer() const;  // null for the null backend
    bool is_null() const;

private:
    Renderer();
    std::unique_ptr<RendererImpl> _impl;
};

}  // namespace cp
