/*
 * Points the shared asset root at a temporary folder and makes pictures there by capturing a
 * cleared headless frame.
 */
#include "support/TempAssets.h"

#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

namespace cp::test {

TempAssets::TempAssets() { Resources::set_asset_root(_dir.path().string()); }

TempAssets::~TempAssets() { Resources::set_asset_root(""); }

bool TempAssets::write_picture(const std::string& game_path, int w, int h, Color c) {
    // The root stands in for "assets", so "assets/ui/x.png" lands at ui/x.png under dir().
    std::filesystem::path file = dir() / std::filesystem::path(game_path).lexically_relative("assets");
    std::filesystem::create_directories(file.parent_path());
    auto r = Renderer::create_headless(w, h);
    if (!r) return false;
    r->begin_frame(c);
    bool ok = r->capture_png(file.string());
    // Keeps results cached before the write from hiding the new file.
    Resources::clear_cache();
    return ok;
}

}  // namespace cp::test
