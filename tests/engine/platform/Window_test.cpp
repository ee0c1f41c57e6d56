/*
 * Pins how a window picks its size when none is given: first the plain arithmetic of default_size
 * over a table of screens, then a hidden window opened on SDL's dummy driver. The second test
 * feeds the bounds SDL reports back into default_size, so it checks that open follows the rule,
 * while the table alone fixes the numbers.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace cp {
namespace {

using Size = Window::Size;

TEST(WindowDefaultSize, LargestSixteenByNineWithinNinetyPercentOfTheUsableArea) {
    struct Case {
        const char* display_kind;
        Size usable, display, window;
    };
    // Worked rows: 90% of 1850 is 1665, which 16 does not divide, so the width drops to 1664 and
    // the height to 936. On the 1366-wide laptop 90% is about 1229, below 1280, so 1280 × 720
    // applies because the display can hold it; a 1024-wide display cannot and gets 912 × 513.
    const Case cases[] = {
        {"full HD", {1920, 1080}, {1920, 1080}, {1728, 972}},
        {"full HD, task bar below", {1920, 1040}, {1920, 1080}, {1664, 936}},
        {"full HD, dock at the side", {1850, 1080}, {1920, 1080}, {1664, 936}},
        {"the smallest size exactly", {1280, 720}, {1280, 720}, {1280, 720}},
        {"720p with a task bar: still the smallest size", {1280, 680}, {1280, 720}, {1280, 720}},
        {"laptop", {1366, 768}, {1366, 768}, {1280, 720}},
        {"5:4 screen", {1280, 1024}, {1280, 1024}, {1280, 720}},
        {"QHD", {2560, 1440}, {2560, 1440}, {2304, 1296}},
        {"4K", {3840, 2160}, {3840, 2160}, {3456, 1944}},
        {"ultra-wide", {3440, 1440}, {3440, 1440}, {2304, 1296}},
        {"too small for the smallest size", {1024, 768}, {1024, 768}, {912, 513}},
        {"portrait", {1080, 1920}, {1080, 1920}, {960, 540}},
        {"usable area unknown", {0, 0}, {1920, 1080}, {1728, 972}},
        {"display unknown", {0, 0}, {0, 0}, {1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display_kind);
        Size got = Window::default_size(c.usable, c.display);
        EXPECT_EQ(got, c.window) << got.width << " × " << got.height;
        // An unknown display has no bounds to stay within.
        if (c.display.width > 0) {
            EXPECT_LE(got.width, c.display.width);
            EXPECT_LE(got.height, c.display.height);
        }
        // Cross-multiplied to test the ratio exactly in integers: 1664 · 9 = 936 · 16 = 14976.
        EXPECT_EQ(got.width * 9, got.height * 16);
    }
}

TEST(WindowDefaultSize, AWindowOpenedWithoutASizeTakesTheDisplaysDefault) {
    // Tests never open a window on a real display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Window::Options options;
    options.hidden = true;
    std::unique_ptr<Window> window = Window::open(options);
    if (!window) GTEST_SKIP() << "no video device";
    SDL_Rect usable{}, display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    Size expected = Window::default_size({usable.w, usable.h}, {display.w, display.h});
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl_window(), &w, &h);
    EXPECT_EQ(w, expected.width);
    EXPECT_EQ(h, expected.height);
    // A 16:9 window leaves no letterbox bars, so the viewport fills it.
    EXPECT_EQ(window->renderer().get_viewport_rect().size, Vector2(float(w), float(h)));
}

}  // namespace
}  // namespace cp
