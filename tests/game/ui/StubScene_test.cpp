// The scene registry and its stand-in screens, driven like a player would:
// from the stand-in main menu to every screen and back, through the wipe.
#include "game/ui/StubScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

// The stand-in menu with one button per screen, opened in place of the
// main menu so every stand-in can be reached from one screen.
class StubSceneTest : public test::ScreenFixture {
protected:
    void open_stub_menu() {
        std::vector<StubScene::Link> links = {
            {"Battle", "对战"},          {"StarTower", "星塔"},  {"DeckBuilder", "卡组构筑"},
            {"PetTraining", "卡宠培养"}, {"game_store", "商店"}, {"player_home", "玩家主页"},
        };
        tree().change_scene_to(std::make_unique<StubScene>("StubMenu", "主菜单", links), "StubMenu");
        tree().frame(SceneTree::FRAME_SECONDS);
    }
};

TEST_F(StubSceneTest, EveryScreenOpensFromTheMenuAndReturnsToItThroughTheWipe) {
    struct Case {
        const char* scene;
        const char* title;
    };
    const Case cases[] = {
        {"Battle", "对战"},          {"StarTower", "星塔"},  {"DeckBuilder", "卡组构筑"},
        {"PetTraining", "卡宠培养"}, {"game_store", "商店"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open_stub_menu();
        EXPECT_EQ(find<Label>("Title")->get_text(), "主菜单");
        ASSERT_TRUE(press(c.scene));
        EXPECT_EQ(scene_name(), "StubMenu");  // the wipe covers the screen first
        ASSERT_TRUE(wait_for_scene(c.scene));
        // A screen that is built no longer is a stand-in; its own tests drive it.
        if (!dynamic_cast<StubScene*>(scene())) {
            advance(0.5);
            open("MainMenu");
            continue;
        }
        EXPECT_EQ(find<Label>("Title")->get_text(), c.title);
        EXPECT_EQ(find<Button>("BackButton")->get_text(), "返回");
        advance(0.5);  // the wipe slides away
        ASSERT_TRUE(press("BackButton"));
        ASSERT_TRUE(wait_for_scene("MainMenu"));
        advance(0.5);
    }
}

// Every screen is built now, so the stand-ins are shown as they are made
// rather than through the registry: the title at the top, under it one
// column of buttons, centred and apart, all on the canvas.
TEST_F(StubSceneTest, Screenshots) {
    auto expect_title_over_column = [&](const std::vector<std::pair<const char*, const char*>>& buttons) {
        Rect2 title = find<Label>("Title")->get_global_rect();
        float above = title.position.y + title.size.y;
        for (const auto& [name, text] : buttons) {
            SCOPED_TRACE(name);
            auto* b = find<Button>(name);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->get_text(), text);
            EXPECT_EQ(why_not_pressable(b), "");
            Rect2 r = b->get_global_rect();
            EXPECT_GE(r.position.y, above) << "overlaps what stands above it";
            EXPECT_FLOAT_EQ(r.position.x + r.size.x / 2, 960);
            EXPECT_LE(r.position.y + r.size.y, 1080);
            above = r.position.y + r.size.y;
        }
    };
    open_stub_menu();
    advance(0.5);
    EXPECT_EQ(find<Label>("Title")->get_text(), "主菜单");
    expect_title_over_column({{"Battle", "对战"},
                              {"StarTower", "星塔"},
                              {"DeckBuilder", "卡组构筑"},
                              {"PetTraining", "卡宠培养"},
                              {"game_store", "商店"},
                              {"player_home", "玩家主页"}});
    EXPECT_FALSE(find_optional<Node>("BackButton"));
    screenshot("stub_menu.png", "StubScene", "the stand-in main menu with a button per screen");

    tree().change_scene_to(std::make_unique<StubScene>("StubTower", "星塔"), "StubTower");
    advance(0.1);
    EXPECT_EQ(find<Label>("Title")->get_text(), "星塔");
    expect_title_over_column({{"BackButton", "返回"}});
    screenshot("stub_screen.png", "StubScene", "a stand-in screen with its back button");
}

}  // namespace
}  // namespace cp
