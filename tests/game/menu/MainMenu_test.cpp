// The main menu driven as a player would: the first start and later ones,
// the pet's bubble, the battle mode popup, the notices and the portrait.
#include "game/menu/MainMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MenuScreenFixture.h"
#include "engine/ui/Button.h"
#include "game/GameScenes.h"
#include "game/data/PetDatabase.h"
#include "game/services/SaveNotice.h"
#include "game/ui/GamePicture.h"
#include "game/ui/ModalPanel.h"

namespace cp {
namespace {

class MainMenuTest : public test::MenuScreenTest {
protected:
    // Flattens the save into "section/key=encoded value" strings in the order the file gives them.
    // Comparing the whole list catches a missing, extra or reordered entry as well as a wrong
    // value.
    std::vector<std::string> save_entries() {
        ConfigFile cfg = read_save();
        std::vector<std::string> out;
        for (const std::string& s : cfg.get_sections())
            for (const std::string& k : cfg.get_section_keys(s))
                out.push_back(s + "/" + k + "=" + ConfigFile::encode_value(cfg.get_value(s, k)));
        return out;
    }
    // Null when no bubble is up; several tests expect just that, so the lookup is the optional
    // one.
    Control* bubble() { return find_optional<Control>("PetBubble"); }
    std::string bubble_text() {
        Control* b = bubble();
        return b ? b->get_node_as<Label>("Text")->get_text() : std::string();
    }
};

TEST_F(MainMenuTest, FirstStartWritesTheFirstRunSaveAndPlaysTheContractOnce) {
    open_menu();
    ConfigFile cfg = read_save();
    // The default of -1 makes a missing pet_id fail the range check below instead of passing as
    // pet 0.
    int64_t pet = cfg.get_int("player", "pet_id", -1);
    ASSERT_GE(pet, 0);
    ASSERT_LE(pet, 5);
    std::string p = std::to_string(pet);
    // The first pet can be any of 0 to 5, so the expected entries are built from the id just read.
    // The order counts too, since vectors compare element by element.
    EXPECT_EQ(save_entries(),
              (std::vector<std::string>{
                  "player/pet_id=" + p, "player/points=0", "player/collection=[]", "player/first_deck=false",
                  "player/update_v1_0_shown=false", "player/last_main_menu_pet_id=" + p, "pets/unlocked=[" + p + "]",
                  "pets/pet_" + p + "_skin=0", "achievements/初拥=true", "achievement_new/初拥=true"}));

    EXPECT_EQ(label("AwakeningCaption"), "契约卡宠：" + PetDatabase::get_pet_name(pet));
    EXPECT_EQ(label("PetNameLabel"), "卡宠：" + PetDatabase::get_pet_name(pet));
    EXPECT_EQ(label("PointsLabel"), "点数: 0");
    // why_not_pressable gives an empty string for a button that can be pressed, so a non-empty one
    // means it is blocked.
    EXPECT_NE(why_not_pressable(find<Control>("BattleBtn")), "");
    EXPECT_NE(why_not_pressable(find<Control>("MyPageBtn")), "");  // under the overlay
    advance(1.0);
    screenshot("menu_first_contract.png", "MainMenu", "first start: the first-contract animation half-way");
    // With the second before the screenshot this makes 2.05 s, by which time the animation must
    // have removed its own nodes.
    advance(1.05);
    EXPECT_FALSE(find_optional<Node>("AwakeningCaption"));
    EXPECT_FALSE(bubble());  // no first-meeting line on a first start
    ASSERT_TRUE(press("BattleBtn"));
    EXPECT_TRUE(has_toast("请先在构筑界面将卡组装满18张！"));  // a new pet has no deck yet

    // The second start finds the save written by the first, with last_main_menu_pet_id already
    // equal to pet_id, so neither the contract nor a greeting may show.
    restart();
    open_menu();
    EXPECT_FALSE(find_optional<Node>("AwakeningCaption"));
    EXPECT_FALSE(bubble());
    EXPECT_EQ(why_not_pressable(find<Control>("BattleBtn")), "");
}

TEST_F(MainMenuTest, ShotAtTheDefaultWindowSize) {
    returning_player();
    open_menu();
    advance(1.0);
    EXPECT_TRUE(window_screenshot("menu_window.png", "MainMenu", "a returning player's menu"));
}

TEST_F(MainMenuTest, ADamagedSaveIsToldAndKeptBesideANewGame) {
    // The file is written directly and not through the save store, so its folder has to be made
    // here first.
    std::filesystem::create_directories(data_dir());
    { std::ofstream(data_dir() / "save_data.cfg") << "[player]\npoints=50\n\x01 broken"; }
    open_menu();
    advance(0.1);
    // Told by the save notice above every screen.
    const std::string told = SaveNotice::get(&tree())->get_shown_text();
    EXPECT_NE(told.find("已损坏"), std::string::npos) << told;
    // The default is true, so only a stored false passes; a save without the key would fail.
    EXPECT_TRUE(read_save().get_bool("player", "first_deck", true) == false);  // a new game, begun
    // Counts the files whose names begin with the prefix (rfind from position 0 is a prefix test).
    // Exactly one copy must be set aside: none would lose the player's data.
    int aside = 0;
    for (const auto& f : std::filesystem::directory_iterator(data_dir()))
        aside += f.path().filename().string().rfind("save_data.cfg.damaged-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(MainMenuTest, AChangedPetGreetsOnceWithItsFirstMeetingLine) {
    returning_player(3);
    // returning_player(3) also stores 3 as the last pet seen. Putting 1 there is what makes pet 3
    // look new to the menu.
    edit_save([](ConfigFile& c) { c.set_value("player", "last_main_menu_pet_id", 1); });
    open_menu();
    advance(0.05);
    EXPECT_EQ(bubble_text(), PetDatabase::get_first_meet_line(3));
    // Showing the greeting also stores the pet as seen, and this is what keeps the bubble away
    // after the restart.
    EXPECT_EQ(read_save().get_int("player", "last_main_menu_pet_id"), 3);
    restart();
    open_menu();
    advance(0.05);
    EXPECT_FALSE(bubble());
}

TEST_F(MainMenuTest, BubbleHoldsForItsLengthAboveThePortrait) {
    returning_player();
    MainMenu* menu = open_menu();
    // The hold grows by 0.12 s a character and is kept within 2.0 and 5.5 s: 10 characters would
    // give 1.2 and get 2.0, 20 give 2.4, 46 would give 5.52 and get 5.5. Characters count, not
    // bytes, as the one used here takes three bytes in UTF-8.
    struct Case {
        int chars;
        double hold;
    } cases[] = {{5, 2.0}, {10, 2.0}, {20, 2.4}, {30, 3.6}, {46, 5.5}, {60, 5.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chars);
        std::string text;
        for (int i = 0; i < c.chars; ++i) text += "喵";
        EXPECT_DOUBLE_EQ(MainMenu::bubble_hold_seconds(text), c.hold);
        // Only the texts of 20, 30 and 60 characters go on to be shown; for 5, 10 and 46 the
        // computed time is enough.
        if (c.chars % 10 != 0 || c.chars == 10) continue;
        menu->show_pet_bubble(text);
        advance(0.02);  // measured after one frame
        Control* b = bubble();
        ASSERT_TRUE(b);
        Rect2 box = b->get_rect();
        EXPECT_FLOAT_EQ(box.position.x + box.size.x / 2, 960);
        // The bubble's bottom edge stays 100 above the portrait's top whatever its height, so a
        // longer text grows upward and never over the pet.
        EXPECT_FLOAT_EQ(box.position.y + box.size.y, find<Control>("PetPortrait")->get_position().y - 100);
        EXPECT_FLOAT_EQ(box.size.x, 320 + 36);
        // Timed as 0.15 s fading in, the hold, then 0.3 s fading out. For 20 characters this check
        // falls at 0.02 + 2.50 = 2.52 s, just before the hold ends at 2.55; the last one falls at
        // 2.92 s, after the fade ends at 2.85.
        advance(0.15 + c.hold - 0.05);
        ASSERT_TRUE(bubble());
        EXPECT_FLOAT_EQ(bubble()->get_modulate().a, 1.0f);
        advance(0.1 + 0.3);
        EXPECT_FALSE(bubble());
    }
}

TEST_F(MainMenuTest, PortraitTapBouncesAndSaysAPetLine) {
    returning_player(4);
    open_menu();
    ASSERT_TRUE(press("PetPortrait"));
    Array lines = PetDatabase::get_bubbles(4);
    // Which line the pet says is not fixed, so any line from its own list will do. The text is
    // printed on failure to show what came up instead.
    EXPECT_TRUE(lines.has(bubble_text())) << bubble_text();
    EXPECT_NE(find<Control>("PetPortrait")->get_scale(), Vector2(1, 1));
    advance(0.5);
    EXPECT_EQ(find<Control>("PetPortrait")->get_scale(), Vector2(1, 1));
}

TEST_F(MainMenuTest, ModePopupRefusesWithoutAFullDeckOrForTheSecondBoss) {
    // The two refusals come at different points: 17 cards is one short and stops the popup from
    // opening, while pet 7 has its full 18, gets the popup and is turned away only at the tower
    // button.
    struct Case {
        const char* what;
        int64_t pet;
        int deck;
        bool popup;
        const char* toast;  // after "星塔"
    } cases[] = {
        {"17 cards", 2, 17, false, "请先在构筑界面将卡组装满18张！"},
        {"boss 7 at the tower", 7, 18, true, "该卡宠无法作为挑战者进入星塔"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        returning_player(c.pet, c.deck);
        // The restart makes the menu open on the save just seeded and drops what the previous case
        // left on screen.
        restart();
        open_menu();
        ASSERT_TRUE(press("BattleBtn"));
        advance(0.02);
        EXPECT_EQ(find_optional<Node>("ModeSelectPopup") != nullptr, c.popup);
        if (c.popup) {
            ASSERT_TRUE(press("StarTowerBtn"));
            // The popup closes even though the tower refused the pet; the player is left on the
            // menu with the toast.
            EXPECT_FALSE(find_optional<Node>("ModeSelectPopup"));
        }
        EXPECT_TRUE(has_toast(c.toast));
        EXPECT_EQ(scene_name(), "MainMenu");
    }
    // No save at all (removed while the menu is open): the deck toast too.
    std::filesystem::remove(data_dir() / "save_data.cfg");
    std::filesystem::remove(data_dir() / "save_data.cfg.bak");  // else the store puts the save back from it
    advance(3);
    ASSERT_TRUE(press("BattleBtn"));
    // The loop's last toast was the tower refusal, so this deck toast can only come from the press
    // just made.
    EXPECT_TRUE(has_toast("请先在构筑界面将卡组装满18张！"));
}

TEST_F(MainMenuTest, ModePopupLeadsToTheArenaOnceAndToTheTowerForTheFirstBoss) {
    returning_player(6);
    open_menu();
    ASSERT_TRUE(press("BattleBtn"));
    advance(0.5);
    screenshot("menu_mode_popup.png", "MainMenu", "battle mode popup");
    // A press on the panel keeps it; one beside it closes it.
    tap(find<ModalPanel>("ModeSelectPopup")->get_panel()->get_global_rect().position + Vector2(10, 10));
    EXPECT_TRUE(find_optional<Node>("ModeSelectPopup"));
    // This point lies beside the panel, near the lower left corner of the screen.
    tap({100, 1000});
    advance(0.02);
    EXPECT_FALSE(find_optional<Node>("ModeSelectPopup"));
    // So does its "关闭" button.
    ASSERT_TRUE(press("BattleBtn"));
    advance(0.5);
    EXPECT_EQ(find<Button>("ModeCloseBtn")->get_text(), "关闭");
    ASSERT_TRUE(press("ModeCloseBtn"));
    advance(0.02);
    EXPECT_FALSE(find_optional<Node>("ModeSelectPopup"));
    EXPECT_EQ(scene_name(), "MainMenu");

    // Pet 6 is let into the tower, unlike pet 7 in the test above, so the refusal is not for every
    // pet past 5.
    ASSERT_TRUE(press("BattleBtn"));
    advance(0.02);
    ASSERT_TRUE(press("StarTowerBtn"));
    ASSERT_TRUE(wait_for_scene("StarTower"));

    // Goes back to the menu directly, so the test does not depend on the tower's own way out.
    wipe_to(scene(), "MainMenu");
    ASSERT_TRUE(wait_for_scene("MainMenu"));
    ASSERT_TRUE(press("BattleBtn"));
    advance(0.02);
    ASSERT_TRUE(press("ArenaBtn"));
    // The scene has not changed yet, so the button could be hit again; being disabled keeps a
    // second press from starting another battle. The word is searched for so that some other
    // obstacle does not pass as this one.
    EXPECT_NE(why_not_pressable(find<Control>("ArenaBtn")).find("disabled"), std::string::npos);
    ASSERT_TRUE(wait_for_scene("Battle"));
    EXPECT_FALSE(read_save().has_section("pending_battle"));
}

TEST_F(MainMenuTest, NoticesOpenAndCloseAndTheUpdateNoticeIsMarkedRead) {
    returning_player();
    open_menu();
    ASSERT_TRUE(press("UpdateNoticeBtn"));
    advance(0.4);
    screenshot("menu_update_notice.png", "MainMenu", "update notice");
    ASSERT_TRUE(press("UpdateNoticeCloseBtn"));
    EXPECT_FALSE(find<Control>("UpdateNoticePanel")->is_visible());
    // Closing the notice must leave the flag in the saved file, not just in the open menu.
    EXPECT_TRUE(read_save().get_bool("player", "update_v1_0_shown"));
    ASSERT_TRUE(press("DisclaimerBtn"));
    advance(0.4);
    ASSERT_TRUE(press("DisclaimerCloseBtn"));
    EXPECT_FALSE(find<Control>("DisclaimerPanel")->is_visible());
}

TEST_F(MainMenuTest, NavigationButtonsLeadThroughTheWipe) {
    for (auto [button, scene] : {std::pair{"PetTrainingBtn", "PetTraining"}, std::pair{"ShopBtn", "game_store"},
                                 std::pair{"MyPageBtn", "player_home"}}) {
        SCOPED_TRACE(button);
        returning_player();
        open_menu();
        ASSERT_TRUE(press(button));
        // The press only starts the wipe; the menu is still the current scene until the wipe has
        // covered it.
        EXPECT_EQ(scene_name(), "MainMenu");  // while the wipe comes in
        ASSERT_TRUE(wait_for_scene(scene));
        advance(0.5);
    }
}

// The captions of the menu, of its mode popup and of the daily panel.
TEST_F(MainMenuTest, CaptionsOfTheMenuAndItsPanels) {
    returning_player();
    open_menu();
    expect_captions("", {{"BattleBtn", "开始对战"},
                         {"PetTrainingBtn", "卡宠培养"},
                         {"ShopBtn", "商店"},
                         {"MyPageBtn", "我的主页"},
                         {"DailyBtn", "每日任务"},
                         {"RedeemBtn", "兑换码"},
                         {"UpdateNoticeBtn", "更新公告"},
                         {"DisclaimerBtn", "免责声明"}});
    ASSERT_TRUE(press("BattleBtn"));
    advance(0.4);
    // The popup and the daily panel both have a node called "Title", so each lookup is given the
    // panel it belongs to.
    expect_captions(
        "ModeSelectPopup",
        {{"Title", "选择模式"}, {"ArenaBtn", "斗兽场"}, {"StarTowerBtn", "星塔"}, {"ModeCloseBtn", "关闭"}});
    ASSERT_TRUE(press("ModeCloseBtn"));
    advance(0.4);
    ASSERT_TRUE(press("DailyBtn"));
    advance(0.4);
    expect_captions("DailyPanel", {{"Title", "每日任务"},
                                   {"Chest50", "50宝箱"},
                                   {"Chest100", "100宝箱"},
                                   {"Chest150", "150宝箱"},
                                   {"SignLabel", "今日签到"},
                                   {"SignBtn", "签到领奖"},
                                   {"DailyCloseBtn", "关闭"}});
}

TEST_F(MainMenuTest, ScreenshotWithABubbleAndAToast) {
    returning_player(5);
    MainMenu* menu = open_menu();
    menu->show_pet_bubble("今天也要一起加油哦！羽毛会一直陪着你的～");
    menu->show_message("兑换成功！获得 9999 点战斗点数");
    advance(0.4);
    // Both faded in: the bubble over the portrait, the toast centred near the
    // top of the screen.
    EXPECT_EQ(bubble_text(), "今天也要一起加油哦！羽毛会一直陪着你的～");
    ASSERT_TRUE(bubble());
    EXPECT_FLOAT_EQ(bubble()->get_modulate().a, 1.0f);
    Rect2 box = bubble()->get_global_rect();
    // Screen y grows downward, so the bubble's bottom edge must not be greater than the portrait's
    // top. Global rectangles are compared because the two nodes may have different parents.
    EXPECT_LE(box.position.y + box.size.y, find<Control>("PetPortrait")->get_global_rect().position.y);
    EXPECT_EQ(toasts(), std::vector<std::string>{"兑换成功！获得 9999 点战斗点数"});
    // The check above showed that a single toast is up, so the one this loop ends with is that
    // toast.
    Toast* toast = nullptr;
    for (Node* n : find<Node>("PopupLayer")->get_children())
        if (auto* t = dynamic_cast<Toast*>(n)) toast = t;
    ASSERT_TRUE(toast);
    Rect2 shown = toast->get_global_rect();
    EXPECT_FLOAT_EQ(shown.position.x + shown.size.x / 2, 960);
    // The toast starts 15% down the 1080 high screen, at y = 162, and the 960 above is the middle
    // of the 1920 width.
    EXPECT_FLOAT_EQ(shown.position.y, 1080 * 0.15f);
    EXPECT_FLOAT_EQ(toast->get_modulate().a, 1.0f);
    screenshot("menu_bubble_toast.png", "MainMenu", "the pet's bubble and a toast");
}

}  // namespace
}  // namespace cp
