#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"

namespace cp {

namespace {

// Only video and events: audio starts in the audio module, and joystick
// start-up can stall for seconds on some machines.
bool init_video() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

// SDL's drivers that draw nowhere on screen, which it falls back to when it
// finds no display, unless someone asked for one of them by name.
bool fell_back_to_no_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return invisible && !(asked && *asked);
}

// The default size for the display the window opens on (the first one).
Window::Size display_default_size() {
    SDL_Rect usable{}, display{};
    if (SDL_GetDisplayBounds(0, &display) != 0) return Window::MIN_DEFAULT_SIZE;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = display;
    return Window::default_size({usable.w, usable.h}, {display.w, display.h});
}

}  // namespace

Window::Size Window::default_size(Size usable, Size display) {
    if (display.width <= 0 || display.height <= 0) return MIN_DEFAULT_SIZE;
    if (usable.width <= 0 || usable.height <= 0) usable = display;
    // Whole steps of 16 × 9 keep the window exactly 16:9.
    int64_t steps = std::min(int64_t(usable.width) * DEFAULT_SIZE_PERCENT / (100 * 16),
                             int64_t(usable.height) * DEFAULT_SIZE_PERCENT / (100 * 9));
    Size size{int(std::max<int64_t>(1, steps)) * 16, int(std::max<int64_t>(1, steps)) * 9};
    bool holds_min = display.width >= MIN_DEFAULT_SIZE.width && display.height >= MIN_DEFAULT_SIZE.height;
    if (holds_min && size.width < MIN_DEFAULT_SIZE.width) size = MIN_DEFAULT_SIZE;
    return size;
}

std::unique_ptr<Window> Window::open(const Options& options, OpenFailure* failure) {
    if (failure) *failure = OpenFailure::FAILED;
    if (!init_video()) {
        log_warning(std::string("无法初始化显示: ") + SDL_GetError());
        return nullptr;
    }
    if (options.need_display && fell_back_to_no_display()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (failure) *failure = OpenFailure::NO_DISPLAY;
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : 0);
    Size size{options.width, options.height};
    if (size.width <= 0 || size.height <= 0) size = display_default_size();
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
    if (!w->_window) {
        log_warning(std::string("无法创建窗口: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->_window, 320, 180);
    w->_renderer = Renderer::create_for_window(w->_window);
    if (!w->_renderer) return nullptr;
    SDL_StopTextInput();  // SDL starts with text input on; fields turn it on when focused
    w->update_mapping();
    if (failure) *failure = OpenFailure::NONE;
    return w;
}

Window::~Window() {
    if (_text_input) SDL_StopTextInput();
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::update_mapping() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    _events.window_size = {float(ww), float(wh)};
    _renderer->update_output_size();
    _events.to_canvas = [this](Vector2 p) { return window_to_canvas(p); };
}

Vector2 Window::window_to_canvas(Vector2 p) const {
    // Window points can differ from output pixels on high-density screens.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetRendererOutputSize(_renderer->sdl_renderer(), &ow, &oh);
    Vector2 k{ww > 0 ? float(ow) / ww : 1.0f, wh > 0 ? float(oh) / wh : 1.0f};
    return _renderer->output_to_canvas(p * k);
}

bool Window::pump_events(SceneTree& tree) {
    // Peeking (not polling) takes every queued event: a poll pass can stop
    // early at the marker an earlier idle wait left in the queue.
    SDL_PumpEvents();
    SDL_Event batch[64];
    int n = 0;
    while ((n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < n; ++i) handle_event(tree, batch[i]);
    }
    return !_events.quit_requested;
}

void Window::handle_event(SceneTree& tree, const SDL_Event& e) {
    std::vector<InputEvent> events = _events.translate(e);
    if (e.type == SDL_TEXTEDITING_EXT && e.editExt.text) SDL_free(e.editExt.text);
    if (_events.resized) {
        update_mapping();
        _events.resized = false;
    }
    for (InputEvent& ev : events) tree.push_input(std::move(ev));
}

void Window::wait_for_event(int timeout_ms) { SDL_WaitEventTimeout(nullptr, std::max(0, timeout_ms)); }

bool Window::take_repaint_request() {
    bool r = _events.exposed;
    _events.exposed = false;
    return r;
}

void Window::update_text_input(SceneTree& tree) {
    bool want = tree.wants_text_input();
    if (want == _text_input) return;
    _text_input = want;
    if (!want) return SDL_StopTextInput();
    // The candidate box opens by the focused field.
    if (CanvasItem* focus = tree.get_focus_owner()) {
        Vector2 at = focus->get_global_transform().origin;
        set_text_input_rect(Rect2(at.x, at.y, 400, 60));
    }
    SDL_StartTextInput();
}

void Window::set_text_input_rect(const Rect2& canvas_rect) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetRendererOutputSize(_renderer->sdl_renderer(), &ow, &oh);
    float kx = ow > 0 ? float(ww) / ow : 1.0f, ky = oh > 0 ? float(wh) / oh : 1.0f;
    Vector2 a = _renderer->canvas_to_output(canvas_rect.position);
    Vector2 b = _renderer->canvas_to_output(canvas_rect.end());
    SDL_Rect r{int(a.x * kx), int(a.y * ky), int((b.x - a.x) * kx), int((b.y - a.y) * ky)};
    SDL_SetTextInputRect(&r);
}

}  // namespace cp
