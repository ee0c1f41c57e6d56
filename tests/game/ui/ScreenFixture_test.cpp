// The screen fixture itself: presses reach only what a player could press,
// the files it reads are the ones on disk, and a restart keeps them.
#include "support/ScreenFixture.h"

#include <gtest/gtest-spi.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/LineEdit.h"
#include "game/services/GameContext.h"
#include "support/Gallery.h"

namespace cp {
namespace {

class ScreenFixtureTest : public test::ScreenFixture {
protected:
    // A screen of its own: a button, a text field.
    void SetUp() override {
        open_empty_screen();
        advance(0.5);
        auto* s = scene();
        button = s->make_child<Button>("Probe");
        button->set_text("探测");
        button->set_rect(Rect2(100, 900, 200, 80));
        button->pressed.connect([this] { ++presses; });
        field = s->make_child<LineEdit>("Field");
        field->set_rect(Rect2(400, 900, 300, 60));
        advance(0.02);
    }

    Button* button = nullptr;
    LineEdit* field = nullptr;
    int presses = 0;
};

TEST_F(ScreenFixtureTest, PressesOnlyWhatAPlayerCouldPressAndSaysWhyNot) {
    EXPECT_TRUE(press("Probe"));
    EXPECT_TRUE(press("Probe", test::Pointer::TOUCH));
    EXPECT_EQ(presses, 2);

    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"hidden", [&] { button->hide(); }, "it is hidden"},
        {"disabled", [&] { button->set_disabled(true); }, "it is disabled"},
        {"covered", [&] { scene()->make_child<ColorRect>("Cover")->set_rect(Rect2(0, 850, 400, 200)); }, "covered"},
        {"off the canvas",
         [&] {
             button->set_position({2500, 10});
         },
         "off the canvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        EXPECT_NE(why_not_pressable(button).find(c.reason), std::string::npos) << why_not_pressable(button);
        EXPECT_NONFATAL_FAILURE(press("Probe"), c.reason);
        EXPECT_EQ(presses, 2);
        button->show();
        button->set_disabled(false);
        button->set_position({100, 900});
        if (Node* cover = find_optional("Cover")) cover->free();
    }
    EXPECT_NONFATAL_FAILURE(press("NoSuchButton"), "no node \"NoSuchButton\"");
    EXPECT_NONFATAL_FAILURE(find<LineEdit>("Probe"), "is not a");
}

TEST_F(ScreenFixtureTest, TypesIntoAFieldItFocusedByPressing) {
    EXPECT_TRUE(type_text("Field", "兑换码 ABC"));
    EXPECT_EQ(field->get_text(), "兑换码 ABC");
}

TEST_F(ScreenFixtureTest, ReadsTheFilesOnDiskAndARestartKeepsThem) {
    EXPECT_EQ(&context().save(), &save_store());
    EXPECT_EQ(&context().clock(), &clock);
    // The daily quests wrote their file when the game started.
    EXPECT_TRUE(read_daily().has_section("activity"));
    context().save().update([](ConfigFile& cfg) { cfg.set_value("player", "points", int64_t(42)); });
    EXPECT_EQ(read_save().get_int("player", "points"), 42);

    restart();
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(context().save().load().get_int("player", "points"), 42);
    EXPECT_NE(open("MainMenu"), nullptr);
}

TEST_F(ScreenFixtureTest, AWindowShotShowsTheCanvasInTheDefaultWindowAndTheGalleryNamesIt) {
    std::unique_ptr<Renderer> canvas = render(), window = render_window();
    ASSERT_TRUE(canvas && window);
    EXPECT_EQ(window->get_viewport_rect(), Rect2(0, 0, 1728, 972));
    // A flat part of the probe button (beside its text) and of the background.
    for (Vector2 at : {Vector2{115, 968}, Vector2{960, 300}})
        EXPECT_EQ(window->read_pixel(int(at.x), int(at.y)), canvas->read_pixel(int(at.x), int(at.y)));

    ASSERT_TRUE(window_screenshot("fixture_window.png", "ScreenFixture", "a probe button"));
    std::ifstream png(test::screenshot_dir() / "fixture_window.png", std::ios::binary);
    char header[24] = {};
    png.read(header, sizeof header);  // the PNG's IHDR: width and height, big-endian, from byte 16
    auto be32 = [&](int at) {
        return (uint32_t(uint8_t(header[at])) << 24) | (uint32_t(uint8_t(header[at + 1])) << 16) |
               (uint32_t(uint8_t(header[at + 2])) << 8) | uint32_t(uint8_t(header[at + 3]));
    };
    EXPECT_EQ(be32(16), 1728u);
    EXPECT_EQ(be32(20), 972u);

    // Listed first in its screen's group, under its view, in a gallery of its own.
    test::TempDir gallery("cardpet-gallery");
    for (const char* file : {"fixture_window.png", "fixture_window.png.meta"})
        std::filesystem::copy_file(test::screenshot_dir() / file, gallery.path() / file);
    std::filesystem::copy_file(test::screenshot_dir() / "fixture_window.png", gallery.path() / "a_canvas.png");
    std::ofstream(gallery.path() / "a_canvas.png.meta") << "screen=ScreenFixture\nstate=the canvas\n";
    ASSERT_TRUE(test::write_gallery_index(gallery.path()));
    std::ifstream in(gallery.path() / "index.html");
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t named = html.find("<b>default window of a 1920 × 1080 display (1728 × 972)</b>");
    EXPECT_NE(named, std::string::npos) << html;
    EXPECT_LT(html.find("fixture_window.png"), html.find("a_canvas.png"));
}

// A run of tests that wrote no screenshot (./run.sh test -R SaveStore on a
// fresh build) still gets its index, saying so.
TEST(GalleryIndex, AGalleryNoTestWroteIntoIsIndexedAsEmpty) {
    test::TempDir root("cardpet-gallery");
    std::filesystem::path gallery = root.path() / "screenshots";
    ASSERT_TRUE(test::write_gallery_index(gallery));
    std::ifstream in(gallery / "index.html");
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("<p>No screenshots yet.</p>"), std::string::npos) << html;
}

}  // namespace
}  // namespace cp
