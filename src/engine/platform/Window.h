// Window: the game's SDL window (by default the largest 16:9 size that fits
// the display with a margin, resizable) with its renderer, which keeps the
// 1920 × 1080 canvas scaled to fit. It pumps SDL
// events into the scene tree as canvas-pixel input and switches SDL text
// input on only while a text field has the focus.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/EventTranslator.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace cp {

class SceneTree;

class Window {
public:
    struct Size {
        int width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };
    // Smallest default size, unless the display itself is smaller.
    static constexpr Size MIN_DEFAULT_SIZE{1280, 720};
    // Share of the display's usable area the default window may take, in percent.
    static constexpr int DEFAULT_SIZE_PERCENT = 90;

    struct Options {
        std::string title = "卡宠";
        int width = 0;  // 0: default_size() of the display the window opens on
        int height = 0;
        bool hidden = false;  // tests: no window on screen
        // The game: a window nobody can see (SDL falling back to its
        // offscreen or dummy driver on its own) is no window. A driver asked
        // for by name (SDL_VIDEODRIVER) is always used.
        bool need_display = false;
    };

    enum class OpenFailure { NONE, NO_DISPLAY, FAILED };

    // Null (with one warning) when SDL has no video device, or with
    // NO_DISPLAY when only an invisible one was found and a display is needed.
    static std::unique_ptr<Window> open(const Options& options, OpenFailure* failure = nullptr);
    // The window's size at start on a display of `display` pixels whose
    // `usable` part is left free by task bars and docks: the largest 16:9
    // size within DEFAULT_SIZE_PERCENT of the usable area, but never smaller
    // than MIN_DEFAULT_SIZE on a display that holds it (and then never
    // larger than the display). An unknown usable area counts as the display.
    static Size default_size(Size usable, Size display);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl_window() const { return _window; }
    Renderer& renderer() { return *_renderer; }

    // Every pending SDL event into tree.push_input; false once the player
    // closed the window.
    bool pump_events(SceneTree& tree);
    // Sleeps until an event arrives or `timeout_ms` passes (the idle wait).
    void wait_for_event(int timeout_ms);
    bool quit_requested() const { return _events.quit_requested; }
    // True once after a resize or expose: the frame must be drawn again.
    bool take_repaint_request();

    // Follows tree.wants_text_input(); switching only on a change.
    void update_text_input(SceneTree& tree);
    // Where the IME candidate box should appear (canvas pixels).
    void set_text_input_rect(const Rect2& canvas_rect);

    Vector2 window_to_canvas(Vector2 window_point) const;

private:
    Window() = default;
    void update_mapping();
    void handle_event(SceneTree& tree, const SDL_Event& e);

    SDL_Window* _window = nullptr;
    std::unique_ptr<Renderer> _renderer;
    EventTranslator _events;
    bool _text_input = false;
};

}  // namespace cp
