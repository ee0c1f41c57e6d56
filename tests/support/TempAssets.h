// An empty asset root for the test's lifetime, so every picture is missing
// (and drawn by its fallback) unless the test writes it with write_picture.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "support/TempDir.h"

namespace cp::test {

class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    const std::filesystem::path& dir() const { return _dir.path(); }
    // A w × h PNG of one colour at the game path ("assets/ui/x.png").
    bool write_picture(const std::string& game_path, int w, int h, Color c);

private:
    TempDir _dir{"cardpet-assets"};
};

}  // namespace cp::test
