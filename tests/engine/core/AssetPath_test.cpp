#include "engine/core/AssetPath.h"

#include <gtest/gtest.h>

using namespace cp;

TEST(AssetPath, OnlyPathsInsideTheRootAreKept) {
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
