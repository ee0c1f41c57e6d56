// The pet screen driven like a player drives it: the pet list, the info
// panel, level-up, the bag with its quantity dialog, the spring-water
// selector and the way out, on a real save folder.
#include "game/deck/PetTraining.h"

#include <filesystem>
#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollContainer.h"
#include "game/data/CardDatabase.h"
#include "game/deck/core/PetProgress.h"
#include "game/services/SaveNotice.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/SliderDialog.h"
#include "game/ui/Toast.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

// Runs the pet screen from a prepared save and follows each action to the labels, the toasts and
// the files on disk. Most tests call typical_save, then open_screen, then press widgets by node
// name; the order matters because the screen has to find the save when it opens. The expected
// numbers come from that one save, so changing a value in it shifts results in several tests. The
// damaged-save test writes its own broken file instead.
Array cards(std::initializer_list<const char*> names) {
    Array out;
    for (const char* n : names) out.push_back(CardDatabase::get_card_by_name(n));
    return out;
}

// Helpers around one shared starting state. Nothing is saved or opened automatically, so a test
// has to call them itself.
class PetTrainingScreenTest : public test::ScreenFixture {
protected:
    void write_save(const std::function<void(ConfigFile&)>& change) { save_store().update(change); }
    // Pets 0 and 1 unlocked, pet 1 current, some items and cards.
    void typical_save() {
        write_save([](ConfigFile& c) {
            c.set_value("player", "pet_id", 1);
            c.set_value("pets", "unlocked", Array{0, 1});
            c.set_value("pets", "pet_1_level", 12);
            // Deliberately above the 1660 that level 12 needs: a level-up is available on opening
            // and leaves 1700 - 1660 = 40.
            c.set_value("pets", "pet_1_exp", 1700);
            c.set_value("pets", "pet_1_affection", 42);
            c.set_value("pets", "pet_1_souls", 3);
            // The counts pick different paths: 6 brings up the quantity dialog, 2 are used up
            // together, 1 is used without a dialog, and 4 springs limit what the selector can
            // spend.
            c.set_value("bag", "哎呀哎呀草", 6);
            c.set_value("bag", "白䓘", 2);
            c.set_value("bag", "逢留果", 1);
            c.set_value("bag", "乌迦尔之泉", 4);
            // Seven cards here and five in the deck; the spring test counts both lists again after
            // upgrading.
            c.set_value("pets", "collection_1", cards({"爪击-", "守护-", "反击", "舔伤-", "相依", "借两步-", "撕裂-"}));
            c.set_value("pets", "deck_1", cards({"爪击", "爪击", "守护", "舔伤", "55开-"}));
        });
    }
    PetTraining* open_screen() {
        PetTraining* screen = open_as<PetTraining>("PetTraining");
        advance(0.05);
        return screen;
    }
    std::string text(const char* name) { return find<Label>(name)->get_text(); }
    // Lists the toasts still alive, in child order. Tests compare the whole list when exactly one
    // is expected and take the last entry when an older one may still be showing.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (Node* n : scene()->get_children())
            if (auto* t = dynamic_cast<Toast*>(n)) out.push_back(t->get_label()->get_text());
        return out;
    }
};

TEST_F(PetTrainingScreenTest, OpensOnTheCurrentPetWithItsInfo) {
    typical_save();
    open_screen();
    EXPECT_EQ(text("PetNameLabel"), "不朽");
    EXPECT_EQ(text("PetLevelLabel"), "Lv.12");
    // At level 12 this is 30 + 55 + 5 = 90; the factor 11 is the level less one.
    EXPECT_EQ(text("PetHpLabel"), std::to_string(30 + 11 * 5 + 5));
    EXPECT_EQ(text("AffectionLabel"), "42");
    // Experience may exceed the requirement. It is not turned into a level until the button is
    // pressed, which is why the button is enabled next.
    EXPECT_EQ(text("PetExpLabel"), "1700 / 1660");
    EXPECT_EQ(find<ProgressBar>("ExpBar")->get_max(), 1660);
    EXPECT_FALSE(find<Button>("LevelUpBtn")->is_disabled());
    // A substring match, so other text in the label may change without failing the test.
    EXPECT_NE(text("ItemDefaultLabel").find("当前魂魄：3/8 （每10级上限+1）"), std::string::npos);
    EXPECT_FALSE(find<Label>("ItemNameLabel")->is_visible());
    EXPECT_TRUE(find<Button>("PetButton0")->is_visible());
    EXPECT_TRUE(find<Button>("PetButton5")->is_disabled());
    EXPECT_TRUE(find<Button>("PetButton6")->is_disabled());
    // The first opened story is unread.
    EXPECT_NE(find<Button>("StoryBtn")->find_child("RedDot"), nullptr);
    screenshot("pet_training_info.png", "PetTraining", "pet 1 selected, info panel, bag, one story to read");

    ASSERT_TRUE(press("PetButton0"));
    EXPECT_EQ(text("PetNameLabel"), "乌黔");
    // Picking a pet saves the choice immediately, without leaving the screen.
    EXPECT_EQ(read_save().get_int("player", "pet_id"), 0);
    // The save gives pet 0 no affection, so the dot has to go away with the switch from pet 1.
    EXPECT_EQ(find<Button>("StoryBtn")->find_child("RedDot"), nullptr);
}

TEST_F(PetTrainingScreenTest, ShotAtTheDefaultWindowSize) {
    typical_save();
    ASSERT_NE(open_screen(), nullptr);
    EXPECT_TRUE(window_screenshot("pet_training_window.png", "PetTraining", "pet 1 selected, info panel, bag"));
}

// The captions of the screen, of a selected bag item and of the music,
// story and skin panels, each where it is shown.
TEST_F(PetTrainingScreenTest, CaptionsOfTheScreenAndItsPanels) {
    typical_save();
    open_screen();
    // No panel is named because these buttons belong to the screen itself.
    expect_captions(
        "",
        {{"LevelUpBtn", "升级"}, {"StoryBtn", "档案"}, {"SkinBtn", "皮肤"}, {"MusicBtn", "音乐"}, {"DeckBtn", "卡组"}});
    // The two use buttons are checked after an item is selected, since their panel describes that
    // item.
    ASSERT_TRUE(press("BagItem_白䓘"));
    expect_captions("ItemInfoPanel", {{"ItemUseBtn", "使用"}, {"ItemUseAllBtn", "全部使用"}});
    struct Panel {
        const char *button, *panel, *title, *close;
    } panels[] = {{"MusicBtn", "MusicPanel", "音乐", "MusicCloseBtn"},
                  {"StoryBtn", "StoryPanel", "档案", "StoryBottomBtn"},
                  {"SkinBtn", "SkinPanel", "皮肤", "SkinCloseBtn"}};
    // Each row is opened, checked and closed before the next, as an open panel would cover the
    // following button. StoryBottomBtn reads as a close button here because the panel opens on its
    // list.
    for (const Panel& p : panels) {
        advance(0.4);  // the bounce of the last press
        ASSERT_TRUE(press(p.button));
        advance(0.1);
        expect_captions(p.panel, {{"Title", p.title}, {p.close, "关闭"}});
        ASSERT_TRUE(press(p.close));
    }
}

TEST_F(PetTrainingScreenTest, LevelUpButtonRaisesOneLevelAndSays) {
    typical_save();
    open_screen();
    ASSERT_TRUE(press("LevelUpBtn"));
    EXPECT_EQ(text("PetLevelLabel"), "Lv.13");
    // 1700 - 1660 carries 40 over. That is short of the 1920 for the next level, so the button is
    // disabled again.
    EXPECT_EQ(text("PetExpLabel"), "40 / 1920");
    EXPECT_TRUE(find<Button>("LevelUpBtn")->is_disabled());
    EXPECT_EQ(toasts(), std::vector<std::string>{"升级成功！"});
    EXPECT_EQ(read_save().get_int("pets", "pet_1_level"), 13);
    // Near the top, clear of the title and the back button all the way up
    // its rise, and then it goes away by itself.
    const Rect2 title = find<Control>("Title")->get_global_rect(), back = find<Control>("BackBtn")->get_global_rect();
    // Starts at the bottom edge, the largest y. If no toast were ever measured, the value would
    // stay there and the last check would fail.
    float highest = SceneTree::CANVAS_SIZE.y;
    // At most 150 steps of 1/60 s, or 2.5 s, ending sooner once the toast is gone. A toast that
    // outlives the loop is caught by the check after it.
    for (int frame = 0; frame < 150 && !toasts().empty(); ++frame) {
        for (Node* n : scene()->get_children())
            if (auto* t = dynamic_cast<Toast*>(n)) {
                Rect2 at = t->get_global_rect();
                EXPECT_FALSE(at.intersects(title)) << "frame " << frame;
                EXPECT_FALSE(at.intersects(back)) << "frame " << frame;
                highest = std::min(highest, at.position.y);
            }
        if (frame == 100) screenshot("pet_training_toast.png", "PetTraining", "level-up toast rising under the title");
        advance(1.0 / 60);
    }
    EXPECT_TRUE(toasts().empty());
    // Y grows downwards, so the smallest y is the highest point, and it must lie in the top fifth
    // of the canvas.
    EXPECT_LT(highest, SceneTree::CANVAS_SIZE.y * 0.2f) << "near the top";
}

TEST_F(PetTrainingScreenTest, QuantityDialogPreviewsAndUsesTheChosenCount) {
    typical_save();
    open_screen();
    ASSERT_TRUE(press("BagItem_哎呀哎呀草"));
    EXPECT_EQ(text("ItemNameLabel"), "哎呀哎呀草");
    EXPECT_EQ(text("ItemEffectLabel"), "使用后获得50点经验");
    ASSERT_TRUE(press("ItemUseBtn"));
    auto* dialog = find<SliderDialog>("QuantityDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text("Info"), "哎呀哎呀草   ·   拥有 6 个\n使用后获得50点经验");
    // One piece gives 1700 + 50 = 1750, and after the level's 1660 there remain 90.
    EXPECT_EQ(text("Preview"), "Lv.12  ────→  Lv.13\n经验 1700/1660  ────→  经验 90/1920");
    EXPECT_EQ(text("ValueLabel"), "× 1");
    // Sets the count directly instead of dragging the slider. Four pieces give 1900, so the
    // preview must change to 1900 - 1660 = 240.
    dialog->set_value(4);
    advance(0.05);
    EXPECT_EQ(text("Preview"), "Lv.12  ────→  Lv.13\n经验 1700/1660  ────→  经验 240/1920");
    EXPECT_EQ(text("ValueLabel"), "× 4");
    screenshot("pet_training_quantity.png", "PetTraining", "quantity dialog for 4 of 6 哎呀哎呀草");
    // The screen behind does not react while the dialog is open.
    EXPECT_FALSE(why_not_pressable(find<Button>("BackBtn")).empty());
    ASSERT_TRUE(press("ConfirmButton"));
    advance(0.05);
    EXPECT_EQ(find_optional("QuantityDialog"), nullptr);
    // The preview shows where the experience would lead, but confirming only adds it: 1700 + 200
    // stays at level 12 until the level-up button is pressed.
    EXPECT_EQ(text("PetExpLabel"), "1900 / 1660");
    EXPECT_EQ(find<Button>("BagItem_哎呀哎呀草")->get_text(), "哎呀哎呀草 x2");
    EXPECT_EQ(read_save().get_int("bag", "哎呀哎呀草"), 2);
    // Feeding also ticks a daily task, which is kept in the daily file and not in the save.
    EXPECT_TRUE(read_daily().get_bool("task_done", "feed_pet"));
}

TEST_F(PetTrainingScreenTest, SingleCopyAndUseAll) {
    typical_save();
    open_screen();
    ASSERT_TRUE(press("BagItem_逢留果"));
    // With a single copy there is nothing for use-all to add, and the use button acts at once
    // without asking for a quantity.
    EXPECT_TRUE(find<Button>("ItemUseAllBtn")->is_disabled());
    ASSERT_TRUE(press("ItemUseBtn"));
    EXPECT_EQ(find_optional("QuantityDialog"), nullptr);
    EXPECT_EQ(text("AffectionLabel"), "43");
    EXPECT_TRUE(find<Button>("ItemUseBtn")->is_disabled());
    // A used-up item keeps its bag button at x0, with use disabled, instead of vanishing under the
    // player's selection.
    EXPECT_EQ(find<Button>("BagItem_逢留果")->get_text(), "逢留果 x0");

    ASSERT_TRUE(press("BagItem_白䓘"));
    advance(0.4);  // the press bounce of the use-all button
    ASSERT_TRUE(press("ItemUseAllBtn"));
    // Two pieces lift the pet from 12 to 14 straight away, unlike the experience item, which waits
    // for the level-up button.
    EXPECT_EQ(text("PetLevelLabel"), "Lv.14");
    // The whole list is compared, so no toast from the item used before may still be showing.
    EXPECT_EQ(toasts(), std::vector<std::string>{"已使用全部 2 个"});

    ASSERT_TRUE(press("BagItem_乌迦尔之泉"));
    advance(0.4);
    ASSERT_TRUE(press("ItemUseAllBtn"));
    // Springs need a target card, so use-all answers with a refusal. Only the last toast is read
    // because the previous one may not have faded yet.
    EXPECT_EQ(toasts().back(), "泉水请单独使用");
}

TEST_F(PetTrainingScreenTest, SpringSelectorTapsChooseAndDragsScroll) {
    typical_save();
    open_screen();
    ASSERT_TRUE(press("BagItem_乌迦尔之泉"));
    ASSERT_TRUE(press("ItemUseBtn"));
    ASSERT_NE(find_optional("SpringSelector"), nullptr);
    EXPECT_EQ(find<ModalPanel>("SpringSelector")->get_title()->get_text(), "选择升星卡牌（泉水：4份）");
    // The caption carries the upgrade and its price. This card comes from the deck, so the
    // selector covers more than the collection.
    EXPECT_EQ(find<Button>("SpringCard0")->get_text(), "55开- → 55开\n需1泉水");
    EXPECT_EQ(find<Button>("SpringUseBtn")->get_text(), "使用");
    EXPECT_TRUE(find<Button>("SpringUseBtn")->is_disabled());

    // A press that wanders more than 10 px selects nothing.
    Vector2 at = find<Button>("SpringCard1")->get_global_rect().center();
    // Moves 40 px, well past the limit for a tap.
    drag(at, at + Vector2(0, 40));
    advance(0.05);
    // The caption shows a cost once something is chosen, so the bare word means the selection is
    // still empty.
    EXPECT_EQ(find<Button>("SpringUseBtn")->get_text(), "使用");
    // Taps choose; 爪击- (1) and 撕裂- (2) make 3 of the 4 held.
    tap(find<Button>("SpringCard2")->get_global_rect().center());
    advance(0.05);
    // The card is found by the start of its caption, so its position in the list may change.
    // Indexes past the end simply find nothing, and -1 stops the test before a bad name is tapped.
    int tear = -1;
    for (int i = 0; i < 20; ++i)
        if (auto* b = find_optional<Button>("SpringCard" + std::to_string(i)); b && b->get_text().starts_with("撕裂-"))
            tear = i;
    ASSERT_GE(tear, 0);
    tap(find<Button>("SpringCard" + std::to_string(tear))->get_global_rect().center());
    advance(0.05);
    EXPECT_EQ(find<Button>("SpringUseBtn")->get_text(), "使用(3泉水)");
    EXPECT_FALSE(find<Button>("SpringUseBtn")->is_disabled());
    screenshot("pet_training_spring.png", "PetTraining", "spring selector with two cards chosen");
    // The backdrop closes nothing.
    tap({20, 20});
    advance(0.05);
    // Unlike the music, story and skin panels, this one survives a tap outside, and the chosen
    // cards are still spent by the press below.
    ASSERT_NE(find_optional("SpringSelector"), nullptr);

    ASSERT_TRUE(press("SpringUseBtn"));
    advance(0.05);
    EXPECT_EQ(find_optional("SpringSelector"), nullptr);
    EXPECT_EQ(toasts().back(), "升星成功！");
    // 4 held less 3 spent leaves 1, on the button and in the file alike.
    EXPECT_EQ(find<Button>("BagItem_乌迦尔之泉")->get_text(), "乌迦尔之泉 x1");
    ConfigFile saved = read_save();
    EXPECT_EQ(saved.get_int("bag", "乌迦尔之泉"), 1);
    Array deck = saved.get_array("pets", "deck_1");
    Array collection = saved.get_array("pets", "collection_1");
    // Upgrading must neither add nor lose cards: both lists keep the sizes they started with.
    EXPECT_EQ(collection.size(), 7);
    EXPECT_EQ(deck.size(), 5);
}

TEST_F(PetTrainingScreenTest, DeckAndBackButtonsLeaveTheScreen) {
    typical_save();
    open_screen();
    // Switches away from the saved pet 1, so the 0 read after leaving can only come from this
    // press.
    ASSERT_TRUE(press("PetButton0"));
    advance(0.4);
    ASSERT_TRUE(press("DeckBtn"));
    // The scene change takes time, so the test waits for the new scene before reading the save.
    ASSERT_TRUE(wait_for_scene("DeckBuilder"));
    EXPECT_EQ(read_save().get_int("player", "pet_id"), 0);
    open_screen();
    ASSERT_TRUE(press("BackBtn"));
    ASSERT_TRUE(wait_for_scene("MainMenu"));
}

TEST_F(PetTrainingScreenTest, DamagedSaveIsReportedAndKept) {
    // The broken file is written directly, not through the save store, and opening a stream for
    // writing does not create missing folders. The key in it has no value after the equals sign.
    std::filesystem::create_directories(data_dir());
    { std::ofstream(data_dir() / "save_data.cfg") << "[player]\npet_id=\n"; }
    open_screen();
    // Told by the save notice above every screen.
    const std::string told = SaveNotice::get(&tree())->get_shown_text();
    EXPECT_NE(told.find("已损坏"), std::string::npos) << told;
    // Matched by prefix because the rest of the name varies; one such file is enough to show that
    // the player's data was set aside and not discarded.
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(data_dir()))
        kept |= entry.path().filename().string().starts_with("save_data.cfg.damaged-");
    EXPECT_TRUE(kept);
    // The screen still opens, on pet 0, so a broken save does not lock the player out.
    EXPECT_EQ(text("PetNameLabel"), "乌黔");
}

}  // namespace
}  // namespace cp
