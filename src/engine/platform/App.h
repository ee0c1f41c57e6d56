// App: the main loop. Each turn pumps events into the tree, runs one frame
// with the real time passed, and draws only when the tree asks for it; an
// idle screen sleeps in SDL_WaitEventTimeout until input or the next timer,
// so it costs nearly no CPU.
#pragma once

namespace cp {

class SceneTree;
class Window;

class App {
public:
    App(SceneTree& tree, Window& window) : _tree(tree), _window(window) {}

    // Runs until the window is closed; returns the process exit code.
    int run();
    // One turn of the loop; false once the player closed the window.
    bool step();

    // Longest idle sleep, so a change nobody announced still shows soon.
    static constexpr int MAX_IDLE_MS = 500;
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

private:
    int idle_timeout_ms() const;

    SceneTree& _tree;
    Window& _window;
    double _last = -1;
};

}  // namespace cp
