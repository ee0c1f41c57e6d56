// Shared pieces of the service tests: a fresh temporary folder, an asset
// root of its own (so pictures are missing unless a test writes them), a
// click at a canvas point, and where screenshots go (beside the test binary).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/render/PixelTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"

namespace cp::test {

inline std::filesystem::path make_temp_dir(const char* stem) {
    std::string dir = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(dir.data())) return {};
    return dir;
}

// An empty asset root for the test's lifetime; pictures are written into it
// with write_picture.
class TempAssets {
public:
    TempAssets() : _dir(make_temp_dir("cardpet-svc-assets")) { Resources::set_asset_root(_dir.string()); }
    ~TempAssets() {
        Resources::set_asset_root("");
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    const std::filesystem::path& dir() const { return _dir; }
    // A w × h PNG of one colour at the game path ("assets/ui/x.png").
    bool write_picture(const std::string& game_path, int w, int h, Color c) {
        std::filesystem::path file = _dir / std::filesystem::path(game_path).lexically_relative("assets");
        std::filesystem::create_directories(file.parent_path());
        auto r = Renderer::create_headless(w, h);
        if (!r) return false;
        r->begin_frame(c);
        bool ok = r->capture_png(file.string());
        Resources::clear_cache();
        return ok;
    }

private:
    std::filesystem::path _dir;
};

inline void click_at(SceneTree& tree, Vector2 at) {
    for (bool down : {true, false}) {
        InputEvent e;
        e.type = InputType::MOUSE_BUTTON;
        e.button = MOUSE_BUTTON_LEFT;
        e.pressed = down;
        e.position = at;
        tree.dispatch_input(e);
    }
}

// Screenshots land in "screenshots/" beside the test executable (in the build folder).
inline std::string screenshot_path(const std::string& name) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path dir = (ec ? std::filesystem::current_path() : exe.parent_path()) / "screenshots";
    std::filesystem::create_directories(dir, ec);
    return (dir / name).string();
}

}  // namespace cp::test
