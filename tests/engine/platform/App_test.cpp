#include "engine/platform/App.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Window.h"
#include "engine/scene/SceneTree.h"

namespace cp {
namespace {

// Records every event the tree hands to nodes.
class Recorder : public CanvasItem {
public:
    void _input(InputEvent& e) override { events.push_back(e); }
    bool _wants_text_input() const override { return true; }
    std::vector<InputEvent> events;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests never open a window on a real display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = Window::open({"卡宠", 1280, 720, true});
        if (!window) GTEST_SKIP() << "no video device";
        rec = tree.get_root()->add_child(std::make_unique<Recorder>());
    }
    void push_button(int x, int y, Uint32 which) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(window->sdl_window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        SDL_PushEvent(&e);
    }
    SceneTree tree{false};
    std::unique_ptr<Window> window;
    Recorder* rec = nullptr;
};

TEST_F(AppTest, EventsReachTheTreeInCanvasPixelsAndCloseQuits) {
    App app(tree, *window);
    push_button(640, 360, 0);
    push_button(10, 10, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch: dropped
    ASSERT_TRUE(app.step());
    ASSERT_EQ(rec->events.size(), 1u);
    EXPECT_EQ(rec->events[0].type, InputType::MOUSE_BUTTON);
    EXPECT_EQ(rec->events[0].global_position, Vector2(960, 540));
    EXPECT_FALSE(tree.needs_redraw());  // the frame was drawn

    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    EXPECT_FALSE(app.step());
}

TEST_F(AppTest, TextInputIsOnOnlyWhileATextFieldHasFocus) {
    window->update_text_input(tree);
    EXPECT_FALSE(SDL_IsTextInputActive());
    tree.grab_focus(rec);
    window->update_text_input(tree);
    EXPECT_TRUE(SDL_IsTextInputActive());
    tree.release_focus();
    window->update_text_input(tree);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// The software renderer draws into the window's own surface; asked for, it
// must not make that surface a GL texture (which loads the whole GL stack).
// Otherwise SDL's own choice stands.
TEST(WindowTest, TheSoftwareRendererKeepsTheWindowSurfaceOffGl) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (bool software : {false, true}) {
        SDL_ResetHints();
        if (software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        auto window = Window::open({"卡宠", 320, 200, true});
        if (!window) GTEST_SKIP() << "no video device";
        const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        if (software)
            EXPECT_STREQ(hint, "0");
        else
            EXPECT_EQ(hint, nullptr);
    }
    SDL_ResetHints();
}

}  // namespace
}  // namespace cp
