/*
 * Builds a small picture tree on disk and checks which paths the loader serves or refuses, what it
 * logs and what it caches. The fixture makes a new tree for each test, points the loader's root at
 * it and collects warnings through a swapped log sink. Root and sink outlive a single test, so
 * TearDown resets both. The last test needs no disk and builds textures straight from pixel bytes.
 */
#include "engine/render/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace cp {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since saving a PNG does not make them. The helper must return
// void for ASSERT_EQ to compile, and a failed assert leaves only this helper, not the test that
// called it.
void write_png(const fs::path& path, int w, int h) {
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 10, 10, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
    SDL_FreeSurface(s);
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders;
        // remove_all then clears what an earlier run with the same id left behind.
        dir = fs::temp_directory_path() / ("cardpet_res_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        write_png(dir / "assets/ui/button_bg.png", 4, 3);
        write_png(dir / "outside.png", 2, 2);
        std::ofstream(dir / "assets/broken.png") << "not a picture";
        Resources::set_asset_root((dir / "assets").string());
        // The sink goes in after the root is set, so a message logged while setting the root is
        // not counted in warnings.
        old_sink = set_log_sink([this](std::string_view level, std::string_view msg) {
            if (level == "warning") warnings.emplace_back(msg);
        });
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's address, so it has to be replaced before the
        // fixture is destroyed.
        set_log_sink(old_sink);
        Resources::set_asset_root("assets");
        fs::remove_all(dir);
    }
    fs::path dir;
    LogSink old_sink;
    std::vector<std::string> warnings;
};

TEST_F(ResourcesTest, PathsInsideTheRootLoadAndOthersAreMissing) {
    struct Case {
        const char* path;
        bool found;
    };
    // "ui/../../outside.png" climbs from assets/ui to the folder above the root, where outside.png
    // does exist. A false there shows that the path was refused, not that the file was lacking.
    const Case cases[] = {
        {"ui/button_bg.png", true},         {"assets/ui/button_bg.png", true}, {"./ui/button_bg.png", true},
        {"ui//button_bg.png", true},        {"ui/missing.png", false},         {"", false},
        {"../outside.png", false},          {"ui/../../outside.png", false},   {"assets/../../outside.png", false},
        {"ui\\..\\..\\outside.png", false}, {"/etc/hostname", false},          {"file:///etc/hostname", false},
        {"C:/outside.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Resources::exists(c.path), c.found);
        TexturePtr t = Resources::load_texture(c.path);
        EXPECT_EQ(t != nullptr, c.found);
        if (t) {
            // The sides differ, so swapped width and height would show up.
            EXPECT_EQ(t->get_size(), Vector2(4, 3));
        }
    }
    // The absolute path that truly exists must not be reachable either.
    EXPECT_FALSE(Resources::exists((dir / "outside.png").string()));
}

TEST_F(ResourcesTest, EachRefusedPathWarnsOnce) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Resources::exists("../outside.png"));
        EXPECT_EQ(Resources::load_texture("../outside.png"), nullptr);
    }
    // Six calls give one warning: exists and load_texture share the record of refused paths.
    EXPECT_EQ(warnings.size(), 1u);
    Resources::load_texture("/etc/hostname");
    EXPECT_EQ(warnings.size(), 2u);
    Resources::load_texture("ui/missing.png");  // plainly missing: callers draw their fallback silently
    EXPECT_EQ(warnings.size(), 2u);
}

// A picture the game asked for and did not find is one line per path in a
// folder that holds pictures, and no line at all when the folder is empty
// or missing (that was said once at start).
TEST_F(ResourcesTest, AMissingPictureWarnsOncePerPathOnlyWhereTheFolderHoldsFiles) {
    fs::create_directories(dir / "empty/.hidden");
    // Dot entries alone still count as an empty folder, hence 0 expected lines for this root.
    std::ofstream(dir / "empty/.keep") << "";
    const struct {
        fs::path root;
        size_t lines;
    } cases[] = {{dir / "assets", 2}, {dir / "empty", 0}, {dir / "nowhere", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root.string());
        Resources::set_asset_root(c.root.string());
        // Cleared after the root changes, so that only warn_missing calls are counted.
        warnings.clear();
        for (int i = 0; i < 3; ++i) {
            Resources::warn_missing("[头像] 图片不存在：", "pets/avatars/pet_avatar_1.png");
            Resources::warn_missing("[头像] 图片不存在：", "pets/avatars/pet_avatar_2.png");
        }
        ASSERT_EQ(warnings.size(), c.lines);
        if (c.lines) {
            EXPECT_EQ(warnings[0], "[头像] 图片不存在：pets/avatars/pet_avatar_1.png");
        }
    }
}

TEST_F(ResourcesTest, TexturesAreCachedAndBrokenFilesAreMissing) {
    TexturePtr a = Resources::load_texture("ui/button_bg.png");
    ASSERT_NE(a, nullptr);
    // Pointer equality proves a cache hit. Holding `a` to the end also keeps its address in use,
    // so the comparison after clear_cache cannot be fooled by a new texture at the same address.
    EXPECT_EQ(Resources::load_texture("ui/button_bg.png"), a);
    Color px = a->get_pixel(1, 1);
    // The tolerance is below one 8-bit step (1/255 is about 0.0039), so a channel that is off by
    // one fails.
    EXPECT_NEAR(px.r, 200 / 255.0f, 1e-3);
    EXPECT_NEAR(px.a, 1.0f, 1e-3);

    EXPECT_TRUE(Resources::exists("broken.png"));
    EXPECT_EQ(Resources::load_texture("broken.png"), nullptr);
    EXPECT_EQ(Resources::load_texture("broken.png"), nullptr);
    EXPECT_EQ(warnings.size(), 1u);

    Resources::clear_cache();
    EXPECT_NE(Resources::load_texture("ui/button_bg.png"), a);
}

TEST(TextureTest, PixelBuffersMustMatchTheirSize) {
    // Four bytes per pixel: a zero side is refused whatever the buffer holds, and 4x4 needs 64
    // bytes, so 63 is refused too.
    EXPECT_EQ(Texture::from_pixels(0, 4, std::vector<uint8_t>(64)), nullptr);
    EXPECT_EQ(Texture::from_pixels(4, 4, std::vector<uint8_t>(63)), nullptr);
    TexturePtr t = Texture::from_pixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->get_pixel(1, 0), Color(0, 0, 1, 128 / 255.0f));
    // x runs from 0 to 1 here; reading past the edge yields transparent black.
    EXPECT_EQ(t->get_pixel(2, 0), Color(0, 0, 0, 0));
    uint64_t v = t->version();
    t->set_pixels({1, 2, 3, 4});  // too small: ignored
    EXPECT_EQ(t->version(), v);
    // Eight bytes match 2x1, so the pixels are taken and the version rises.
    t->set_pixels(std::vector<uint8_t>(8, 255));
    EXPECT_GT(t->version(), v);
}

}  // namespace
}  // namespace cp
