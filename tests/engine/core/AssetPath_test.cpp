/*
 * Covers how an asset path is checked, how it is joined to the root, and how a root folder is
 * judged to be missing, empty or filled. The path checks work on text alone, while the folder
 * state is tested on a real temporary directory that gains content step by step.
 */
#include "engine/core/AssetPath.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

using namespace cp;

TEST(AssetPath, OnlyPathsInsideTheRootAreKept) {
    // Names are judged part by part: "..b" is an ordinary name and passes, while "ui/.." is
    // refused although it leads no higher than the root.
    struct Case {
        const char* path;
        bool kept;
    } cases[] = {
        {"assets/ui/button_bg.png", true}, {"cards/火球.png", true}, {"ui\\x.png", true}, {"a/..b/c.png", true},
        {"", false}, {"/etc/passwd", false}, {"\\\\server\\x", false}, {"../save_data.cfg", false},
        {"assets/../../x", false}, {"ui/..", false}, {"C:/x.png", false}, {"~/x.png", false},
        {"res://x.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(clean_asset_path(c.path).has_value(), c.kept) << c.path;
    EXPECT_EQ(clean_asset_path("ui\\x.png").value(), "ui/x.png");
}

TEST(AssetPath, TheAssetsPrefixNamesTheRoot) {
    EXPECT_EQ(resolve_asset_path("/root", "assets/ui/x.png").value(), "/root/ui/x.png");
    EXPECT_EQ(resolve_asset_path("/root", "ui/x.png").value(), "/root/ui/x.png");
    EXPECT_FALSE(resolve_asset_path("/root", "../x.png").has_value());
}

// A folder holding only hidden files (the repository's .keep) or empty
// subfolders has nothing to load.
TEST(AssetPath, AnAssetRootWithoutFilesIsEmpty) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "cardpet-assets-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so dir holds the real name afterwards.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    EXPECT_EQ(asset_root_state(dir + "/none"), AssetRootState::MISSING);
    EXPECT_EQ(asset_root_state(dir), AssetRootState::EMPTY);
    std::ofstream(dir + "/.keep") << "";
    fs::create_directories(dir + "/.git/objects");
    // A file counts for nothing when a folder above it is hidden.
    std::ofstream(dir + "/.git/objects/x") << "x";
    fs::create_directories(dir + "/cards/empty");
    EXPECT_EQ(asset_root_state(dir), AssetRootState::EMPTY);
    std::ofstream(dir + "/cards/火球.png") << "png";
    EXPECT_EQ(asset_root_state(dir), AssetRootState::FILLED);
    std::ofstream(dir + "/plain") << "x";
    // A root that exists but is a plain file is reported like an absent one.
    EXPECT_EQ(asset_root_state(dir + "/plain"), AssetRootState::MISSING);
    fs::remove_all(dir);
}
