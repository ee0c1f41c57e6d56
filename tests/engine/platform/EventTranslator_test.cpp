/*
 * Feeds hand-built SDL events to the translator and checks the input events that come back. Mouse,
 * wheel and finger positions must arrive in canvas pixels, copies of a touch must vanish, and
 * window events must change the translator's own fields rather than produce input. The translator
 * keeps state between calls, such as the last pointer position and the finger slots, so the order
 * of calls within a test matters.
 */
#include "engine/platform/EventTranslator.h"

#include <gtest/gtest.h>

#include "engine/platform/Clipboard.h"

namespace cp {
namespace {

SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.clicks = clicks;
    e.button.timestamp = 1234;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers. The default touch id is
// an arbitrary device that is not SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class EventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.window_size = {1280, 720};
        t.to_canvas = [](Vector2 p) { return p * 1.5f; };  // 1280 × 720 window, 1920 × 1080 canvas
    }
    // Each test gets a new fixture, so finger slots, pointer position and flags do not carry over.
    EventTranslator t;
};

TEST_F(EventTranslatorTest, MouseButtonsMotionAndWheelInCanvasPixels) {
    auto down = t.translate(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200, 0, 2));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputType::MOUSE_BUTTON);
    EXPECT_EQ(down[0].button, MOUSE_BUTTON_RIGHT);
    EXPECT_TRUE(down[0].pressed);
    EXPECT_TRUE(down[0].double_click);
    EXPECT_EQ(down[0].position, Vector2(150, 300));
    // The mask already includes the button that this very event presses.
    EXPECT_EQ(down[0].button_mask, MOUSE_MASK_RIGHT);
    EXPECT_EQ(down[0].time_msec, 1234u);

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    // xrel stays 0 here, so the movement checked below comes from the remembered press at x = 100:
    // 10 window pixels times 1.5 gives 15.
    m.motion.x = 110;
    m.motion.y = 200;
    m.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
    auto motion = t.translate(m);
    ASSERT_EQ(motion.size(), 1u);
    EXPECT_EQ(motion[0].relative, Vector2(15, 0));
    EXPECT_EQ(motion[0].button_mask, MOUSE_MASK_LEFT | MOUSE_MASK_RIGHT);

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    // One notch towards the user becomes a press and a release of the wheel-down button, both at
    // the mouse position carried by the event.
    w.wheel.y = -1;
    w.wheel.mouseX = 10;
    w.wheel.mouseY = 20;
    auto wheel = t.translate(w);
    ASSERT_EQ(wheel.size(), 2u);
    EXPECT_EQ(wheel[0].button, MOUSE_BUTTON_WHEEL_DOWN);
    EXPECT_TRUE(wheel[0].pressed);
    EXPECT_FALSE(wheel[1].pressed);
    EXPECT_EQ(wheel[1].position, Vector2(15, 30));
}

TEST_F(EventTranslatorTest, TouchArrivesOnceAsTouch) {
    // SDL doubles a finger as mouse events and can fake fingers from the mouse.
    EXPECT_TRUE(t.translate(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(t.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)).empty());
    SDL_Event fake_motion{};
    fake_motion.type = SDL_MOUSEMOTION;
    fake_motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(t.translate(fake_motion).empty());

    auto a = t.translate(finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
    // Finger 42 still holds slot 0, so this one gets index 1.
    auto b = t.translate(finger(SDL_FINGERDOWN, 43, 0.1f, 0.1f));
    auto drag = t.translate(finger(SDL_FINGERMOTION, 42, 0.75f, 0.25f));
    // Lifting finger 42 frees slot 0, which the reuse check at the end relies on.
    auto up = t.translate(finger(SDL_FINGERUP, 42, 0.75f, 0.25f));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(drag.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(a[0].type, InputType::TOUCH);
    EXPECT_TRUE(a[0].pressed);
    EXPECT_TRUE(a[0].is_left_press());
    // Fractions are scaled by the window size and then mapped to the canvas: 0.5 × 1280 × 1.5 =
    // 960 and 0.25 × 720 × 1.5 = 270.
    EXPECT_EQ(a[0].position, Vector2(960, 270));
    EXPECT_EQ(b[0].touch_index, 1);
    EXPECT_EQ(drag[0].type, InputType::TOUCH_DRAG);
    EXPECT_EQ(drag[0].touch_index, 0);
    // From 0.5 to 0.75 is a quarter of the width: 320 window pixels, 480 on the canvas. Finger 43
    // went down in between, so the last position is kept per finger.
    EXPECT_EQ(drag[0].relative, Vector2(480, 0));
    EXPECT_TRUE(up[0].is_left_release());
    // The freed slot is reused; a stray motion of an unknown finger is dropped.
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 44, 0, 0))[0].touch_index, 0);
    EXPECT_TRUE(t.translate(finger(SDL_FINGERMOTION, 99, 0, 0)).empty());
}

TEST_F(EventTranslatorTest, KeysTextCompositionAndWindowEvents) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.state = SDL_PRESSED;
    // A repeat count above zero marks a held key and comes out as echo.
    k.key.repeat = 1;
    k.key.keysym.sym = SDLK_BACKSPACE;
    k.key.keysym.mod = KMOD_LCTRL;
    auto key = t.translate(k);
    ASSERT_EQ(key.size(), 1u);
    EXPECT_EQ(key[0].key, KEY_BACKSPACE);
    EXPECT_TRUE(key[0].echo);
    EXPECT_TRUE(key[0].ctrl);

    SDL_Event txt{};
    txt.type = SDL_TEXTINPUT;
    std::snprintf(txt.text.text, sizeof txt.text.text, "%s", "卡宠");
    EXPECT_EQ(t.translate(txt)[0].text, "卡宠");

    SDL_Event ed{};
    ed.type = SDL_TEXTEDITING;
    std::snprintf(ed.edit.text, sizeof ed.edit.text, "%s", "ka");
    ed.edit.start = 2;
    auto edit = t.translate(ed);
    EXPECT_EQ(edit[0].type, InputType::TEXT_EDITING);
    EXPECT_EQ(edit[0].composition_cursor, 2);

    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    win.window.data1 = 800;
    win.window.data2 = 600;
    // A resize yields no input event; it sets the flag and replaces window_size, the size that
    // finger fractions are scaled by.
    EXPECT_TRUE(t.translate(win).empty());
    EXPECT_TRUE(t.resized);
    EXPECT_EQ(t.window_size, Vector2(800, 600));
    // Checked before the close event, to show that a resize alone does not ask to quit.
    EXPECT_FALSE(t.quit_requested);
    win.window.event = SDL_WINDOWEVENT_CLOSE;
    t.translate(win);
    EXPECT_TRUE(t.quit_requested);
}

// The test opens no window and starts no SDL subsystem itself, yet the text must come back
// unchanged.
TEST(Clipboard, WorksWithoutAVideoDevice) {
    set_clipboard_text("复制的文字");
    EXPECT_EQ(get_clipboard_text(), "复制的文字");
}

}  // namespace
}  // namespace cp
