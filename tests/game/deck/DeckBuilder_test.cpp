/*
 * Drives the deck builder as a player would, with a save written before the screen opens and
 * presses on its tiles and buttons. Results are read from the labels, the builder's store or the
 * save file. Simulated time matters: the search, the messages, the delayed save and the long press
 * have their own waits, and many calls to advance() land just before or just after one. Tiles are
 * looked up again after a move, since a move changes what stands where.
 */
#include "game/deck/DeckBuilder.h"

#include <sys/stat.h>

#include "engine/ui/Button.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/ScrollContainer.h"
#include "game/deck/DeckBuilderFixture.h"

namespace cp::test {
namespace {

using Names = std::vector<std::string>;

Array ten_card_deck() {
    return cards({"爪击-", "爪击", "爪击+", "守护-", "守护", "守护+", "舔伤-", "舔伤", "舔伤+", "迅捷"});
}

// Twenty-four different cards: more rows than the list shows, so it scrolls.
Array many_names() {
    Array out;
    // Every third row from 0 to 69 gives 24 cards, so the database must hold at least 70. Tests
    // below count on 爪击-, 守护- and 舔伤- being among them. The rows are deep copies, so that a test
    // cannot change the shared database.
    for (int i = 0; i < 72; i += 3) out.push_back(CardDatabase::ALL_CARDS()[i].as_dict().duplicate(true));
    return out;
}

TEST_F(DeckBuilderTest, OpensOnTheCurrentPetWithItsHeader) {
    store_pet(0, cards({"爪击-", "爪击", "板砖"}), cards({"守护"}), 120);
    ASSERT_NE(open_builder(), nullptr);
    EXPECT_EQ(label("PetNameLabel"), "卡宠：乌黔");
    EXPECT_EQ(label("PointsLabel"), "点数: 120");
    EXPECT_EQ(label("ProgressLabel"), "收集进度: 3/38");
    ASSERT_NE(slot(0), nullptr);
    EXPECT_EQ(slot(0)->get_card_name(), "守护");
    // An empty slot is still a node but not a DeckCardTile, so slot(1) finds nothing, while
    // DeckSlot17, the last of the 18 slots, is found as a Control.
    EXPECT_EQ(slot(1), nullptr);
    EXPECT_NE(find_optional<Control>("DeckSlot17"), nullptr);
    ASSERT_NE(stack("爪击-"), nullptr);
    EXPECT_FALSE(dynamic_cast<Control*>(stack("爪击-")->find_child("QtyBadge"))->is_visible());
}

TEST_F(DeckBuilderTest, ShotAtTheDefaultWindowSize) {
    store_pet(0, many_names(), ten_card_deck(), 120);
    ASSERT_NE(open_builder(), nullptr);
    EXPECT_TRUE(window_screenshot("deck_builder_window.png", "DeckBuilder", "a ten-card deck and a long collection"));
}

TEST_F(DeckBuilderTest, SlotPressMovesTheCopyToTheEndOfTheCollection) {
    store_pet(0, cards({"守护"}), ten_card_deck());
    open_builder();
    ASSERT_EQ(stack("守护")->get_count(), 1);
    // Slot 3 holds 守护-. When it leaves, the later cards move up, so the second press on slot 3
    // takes 守护.
    tap_tile(slot(3));
    EXPECT_EQ(deck_names(), (Names{"爪击-", "爪击", "爪击+", "守护", "守护+", "舔伤-", "舔伤", "舔伤+", "迅捷"}));
    EXPECT_EQ(collection_names().back(), "守护-");
    EXPECT_EQ(slot(9), nullptr);
    tap_tile(slot(3));
    EXPECT_EQ(stack("守护")->get_count(), 2);
    EXPECT_TRUE(dynamic_cast<Control*>(stack("守护")->find_child("QtyBadge"))->is_visible());
    EXPECT_EQ(dynamic_cast<Label*>(stack("守护")->find_child("QtyLabel"))->get_text(), "2");
}

TEST_F(DeckBuilderTest, StackPressMovesTheFirstCopyUntilTheStackIsGone) {
    Array coll = cards({"点了", "虚空裂隙", "相位转移"});
    coll.append_array(tagged("迅捷-", 3));
    store_pet(0, coll);
    open_builder();
    tap_tile(stack("迅捷-"));
    // The tagged copies are told apart by base_cost, and the one with 0 has to go first. The
    // default of -1 makes a missing key fail.
    EXPECT_EQ(builder->store().player_deck[0].as_dict().get_int("base_cost", -1), 0);
    EXPECT_EQ(stack("迅捷-")->get_count(), 2);
    tap_tile(stack("迅捷-"));
    tap_tile(stack("迅捷-"));
    EXPECT_EQ(stack("迅捷-"), nullptr);
    EXPECT_EQ(deck_names(), (Names{"迅捷-", "迅捷-", "迅捷-"}));
    EXPECT_EQ(slot(2)->get_card_name(), "迅捷-");
}

TEST_F(DeckBuilderTest, FullDeckRefusesAndChangesNothing) {
    store_pet(0, many_names(), repeat("爪击", 18));
    open_builder();
    builder->_on_filter_btn_pressed("攻击");
    builder->_on_star_filter_pressed("-后缀");
    advance(0.1);
    Names before = collection_names();
    // Either card will do; the second is the fallback when the filters leave no 守护- stack. With 18
    // cards the deck is full, so the press must change neither side.
    tap_tile(stack("守护-") ? stack("守护-") : stack("爪击-"));
    EXPECT_EQ(label("MessageLabel"), "牌组已满，请先移除一张卡牌");
    EXPECT_EQ(collection_names(), before);
    EXPECT_EQ(deck_names().size(), 18u);
    screenshot("deck_builder_full_filtered.png", "DeckBuilder", "full deck, collection filtered by 攻击 and -后缀");
}

TEST_F(DeckBuilderTest, FiltersAndSearchOnlyNarrowTheCollection) {
    store_pet(0, many_names(), cards({"守护"}));
    open_builder();
    ASSERT_TRUE(press_control(inside("TypeFilterBar", "装备")));
    EXPECT_EQ(builder->filters().collection_filter, "装备");
    EXPECT_NE(stack("点了"), nullptr);
    EXPECT_EQ(stack("爪击-"), nullptr);
    EXPECT_EQ(slot(0)->get_card_name(), "守护") << "the deck is never filtered";
    // The two filters work together: 点了 passes the type filter but has no minus suffix, so it
    // goes.
    ASSERT_TRUE(press_control(inside("StarFilterBar", "-后缀")));
    EXPECT_EQ(stack("点了"), nullptr);

    // Reopening starts from the whole collection again.
    open_builder();
    EXPECT_EQ(builder->filters().collection_filter, "全部");
    EXPECT_EQ(builder->filters().star_filter, "全部星级");
    EXPECT_NE(stack("爪击-"), nullptr);
}

// The wait starts again with each change. The second letter comes 0.2 s after the first, so 0.25 s
// later a timer still running from the first would have fired; 0.1 s more passes the wait of the
// second.
TEST_F(DeckBuilderTest, SearchRebuildsThreeTenthsOfASecondAfterTheLastChange) {
    store_pet(0, many_names());
    open_builder();
    ASSERT_TRUE(type_text("SearchBox", "守"));
    advance(0.2);
    ASSERT_TRUE(type_text("SearchBox", "护"));
    EXPECT_EQ(builder->filters().search_text, "守护");
    advance(0.25);
    EXPECT_NE(stack("爪击-"), nullptr) << "0.25 s after the last change nothing is rebuilt yet";
    advance(0.1);
    EXPECT_EQ(stack("爪击-"), nullptr);
    EXPECT_NE(stack("守护-"), nullptr);
    EXPECT_TRUE(find<LineEdit>("SearchBox")->has_focus()) << "the box is never rebuilt";

    // A new focus selects the whole text one frame later.
    tap({100, 1000});
    // Focus has to be lost first, because the text is selected when the box gains it.
    ASSERT_FALSE(find<LineEdit>("SearchBox")->has_focus());
    ASSERT_TRUE(press("SearchBox"));
    advance(0.05);
    EXPECT_EQ(find<LineEdit>("SearchBox")->get_selected_text(), "守护");
}

TEST_F(DeckBuilderTest, LongPressShowsDetailsAndMovesNothing) {
    store_pet(0, cards({"千里冰封+", "爪击"}), ten_card_deck());
    open_builder();
    long_press(centre_of(stack("千里冰封+")), 0.7);
    Control* popup = builder->get_detail_popup();
    ASSERT_NE(popup, nullptr);
    // The save holds two cards, but the store adds to pet 0's collection on load, which makes
    // five. The long press must leave that number alone.
    EXPECT_EQ(collection_names().size(), 5u);
    EXPECT_EQ(find<Label>("DetailName")->get_text(), "千里冰封+");
    Dictionary card = CardDatabase::get_card_by_name("千里冰封+");
    EXPECT_EQ(find<Label>("DetailCost")->get_text(), std::to_string(card.get_int("cost", 0)) + " 费");
    EXPECT_EQ(find<Label>("DetailText")->get_text(), card.get_string("description"));
    // Beside the tile: to its left, since the tile is near the right edge.
    Rect2 tile = stack("千里冰封+")->get_global_rect();
    Rect2 box = popup->get_global_rect();
    EXPECT_NEAR(box.position.y, tile.position.y, 1);
    EXPECT_TRUE(box.position.x + box.size.x <= tile.position.x || box.position.x >= tile.position.x + tile.size.x);
    EXPECT_LE(box.position.x + box.size.x, 1920 - 8 + 0.5f);
    advance(0.2);
    EXPECT_NEAR(popup->get_modulate().a, 1.0f, 0.01f);
    screenshot("deck_builder_detail_popup.png", "DeckBuilder", "detail popup of a long press");

    // The next press closes it and still acts on what lies under it.
    tap_tile(slot(0));
    // One press does two things: it closes the popup and takes the card from slot 0, leaving nine
    // of ten.
    EXPECT_EQ(builder->get_detail_popup(), nullptr);
    EXPECT_EQ(deck_names().size(), 9u);

    long_press(centre_of(slot(0)), 0.3);
    EXPECT_EQ(builder->get_detail_popup(), nullptr);
    EXPECT_EQ(deck_names().size(), 8u) << "a shorter press is a click";
}

TEST_F(DeckBuilderTest, ATapRightAfterADragMovesNothing) {
    store_pet(0, many_names());
    open_builder();
    auto* list = find<ScrollContainer>("CollectionScroll");
    ASSERT_GT(list->get_v_scroll_max(), 0);
    Vector2 at = centre_of(stack("爪击-"));
    // Two pixels are enough for the mouse to scroll. The press that follows at once is ignored,
    // and 0.25 s later the same press works.
    drag(at, at - Vector2(0, 2), 0.05, 2);
    EXPECT_GT(list->get_v_scroll(), 0) << "any mouse movement scrolls";
    tap(centre_of(stack("守护-")));
    EXPECT_TRUE(deck_names().empty());
    advance(0.25);
    tap(centre_of(stack("守护-")));
    EXPECT_EQ(deck_names(), (Names{"守护-"}));

    // A finger's jitter under 10 px is still a tap.
    pointer_down(centre_of(stack("舔伤-")), Pointer::TOUCH);
    // The touch is sent step by step to put a 6 px move between press and release; that stays a
    // tap, where the mouse above scrolled after 2 px.
    pointer_move(centre_of(stack("舔伤-")) + Vector2(0, 6), Pointer::TOUCH);
    pointer_up(centre_of(stack("舔伤-")) + Vector2(0, 6), Pointer::TOUCH);
    advance(0.02);
    EXPECT_EQ(deck_names(), (Names{"守护-", "舔伤-"}));
}

// save_data.cfg is replaced by a rename on every write: a new inode.
ino_t save_inode(const std::filesystem::path& dir) {
    struct stat st {};
    return ::stat((dir / SAVE_FILE).c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(DeckBuilderTest, QuickMovesAreWrittenOnceHalfASecondAfterTheFirst) {
    store_pet(0, many_names());
    open_builder();
    int writes = 0;
    ino_t last = save_inode(data_dir());
    // Moves on one frame at a time and compares the inode after each, so that writes in different
    // frames are counted apart. A single long advance() would show one change at most.
    auto frames = [&](double seconds) {
        for (double t = 0; t < seconds; t += SceneTree::FRAME_SECONDS) {
            advance(SceneTree::FRAME_SECONDS);
            if (ino_t now = save_inode(data_dir()); now != last) ++writes, last = now;
        }
    };
    tap_tile(stack("爪击-"));
    frames(0.15);
    tap_tile(stack("守护-"));
    frames(0.15);
    tap_tile(stack("舔伤-"));
    frames(0.1);
    // About 0.4 s after the first move nothing is written; 0.2 s more passes the half second. If
    // each move restarted the wait, the third, made at about 0.3 s, would push the write to about
    // 0.8 s.
    EXPECT_EQ(writes, 0);
    frames(0.2);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(names_of(read_save().get_array("pets", "deck_0")), (Names{"爪击-", "守护-", "舔伤-"}));
    frames(1.0);
    EXPECT_EQ(writes, 1);
}

TEST_F(DeckBuilderTest, AWaitingSaveIsWrittenWhenTheScreenCloses) {
    store_pet(0, many_names());
    open_builder();
    tap_tile(stack("爪击-"));
    // The scene changes well before the half second is up, so the write has to come from the
    // closing screen.
    tree().change_scene("MainMenu");
    advance(0.02);
    EXPECT_EQ(names_of(read_save().get_array("pets", "deck_0")), (Names{"爪击-"}));

    // The back button saves at once and leaves for the pet screen.
    open_builder();
    tap_tile(stack("守护-"));
    ASSERT_TRUE(press("BackBtn"));
    EXPECT_EQ(names_of(read_save().get_array("pets", "deck_0")), (Names{"爪击-", "守护-"}));
    EXPECT_TRUE(wait_for_scene("PetTraining"));

    // Quitting the game with a save still waiting writes it too.
    open_builder();
    tap_tile(stack("舔伤-"));
    // restart() ends the running game with the save still waiting. The file must then hold all
    // three moves, as each reopening carries on from the saved deck.
    restart();
    EXPECT_EQ(names_of(read_save().get_array("pets", "deck_0")), (Names{"爪击-", "守护-", "舔伤-"}));
}

TEST_F(DeckBuilderTest, OneMessageTimerClearsOnlyTheLatestMessage) {
    store_pet(0, cards({"爪击"}));
    open_builder();
    builder->show_message("第一条");
    // The second message comes at 1.5 s. At 2.5 s the first one's timer would have run out, yet
    // the text stays; at 3.6 s, 2.1 s after the second, it is gone.
    advance(1.5);
    builder->show_message("第二条");
    advance(1.0);
    EXPECT_EQ(label("MessageLabel"), "第二条");
    advance(1.1);
    EXPECT_EQ(label("MessageLabel"), "");
    EXPECT_FALSE(find<Control>("MessageBar")->is_visible());
}

TEST_F(DeckBuilderTest, CraftingPanelCraftsAndStaysOpen) {
    // A recipe takes three copies, so four 爪击- and three 守护 give two rows. The 160 points cover
    // either one, at 50 and 150, but not both.
    store_pet(0, cards({"爪击-", "爪击-", "爪击-", "爪击-", "守护", "守护", "守护"}), Array(), 160);
    open_builder();
    ASSERT_TRUE(press("CraftBtn"));
    advance(0.4);
    EXPECT_TRUE(find<Control>("CraftPanel")->is_visible());
    EXPECT_EQ(inside<Label>("CraftRow0", "CraftText")->get_text(), "3张 爪击- → 爪击");
    EXPECT_EQ(inside<Button>("CraftRow0", "CraftItemBtn")->get_text(), "合成(50点)");
    EXPECT_EQ(inside<Label>("CraftRow1", "CraftText")->get_text(), "3张 守护 → 守护+");
    EXPECT_FALSE(inside<Button>("CraftRow1", "CraftItemBtn")->is_disabled());
    screenshot("deck_builder_craft_panel.png", "DeckBuilder", "crafting panel with two rows");

    ASSERT_TRUE(press_control(inside<Button>("CraftRow0", "CraftItemBtn")));
    EXPECT_EQ(label("MessageLabel"), "合成成功！爪击 已升级");
    EXPECT_EQ(label("PointsLabel"), "点数: 110");
    EXPECT_EQ(collection_names().back(), "爪击");
    EXPECT_TRUE(find<Control>("CraftPanel")->is_visible());
    // One 爪击- is left, too few for a recipe, so its row goes and 守护 moves up to row 0.
    EXPECT_EQ(inside<Label>("CraftRow0", "CraftText")->get_text(), "3张 守护 → 守护+");
    EXPECT_TRUE(inside<Button>("CraftRow0", "CraftItemBtn")->is_disabled()) << "110 points are below 150";
    EXPECT_EQ(find_optional<Control>("CraftRow1"), nullptr);
    EXPECT_TRUE(read_daily().get_bool("task_done", "craft_card", false));

    // The craft reaches the file with the recount, by the delayed save.
    advance(0.6);
    ConfigFile f = read_save();
    EXPECT_EQ(f.get_int("player", "points", 0), 110);
    EXPECT_EQ(f.get_int("stats", "owned_cards", 0), 6);

    ASSERT_TRUE(press("CraftCloseBtn"));
    EXPECT_FALSE(find<Control>("CraftPanel")->is_visible());
}

// The captions of the builder, of sell mode, of the crafting and plan panels
// and of the two share-code popups, each where it is shown.
TEST_F(DeckBuilderTest, CaptionsOfTheScreenItsModesAndPanels) {
    store_pet(0, cards({"爪击", "守护"}), cards({"爪击"}));
    open_builder();
    expect_captions("", {{"CraftBtn", "合成"}, {"SellBtn", "卖出"}, {"PlanBtn", "方案"}});
    ASSERT_TRUE(press_after_bounce("SellBtn"));
    expect_captions("", {{"SellConfirmBtn", "确认卖出"}, {"SellCancelBtn", "取消卖出"}});
    ASSERT_TRUE(press_after_bounce("SellCancelBtn"));

    ASSERT_TRUE(press_after_bounce("CraftBtn"));
    expect_captions("CraftPanel", {{"Title", "卡牌合成"}, {"CraftCloseBtn", "关闭"}});
    ASSERT_TRUE(press_after_bounce("CraftCloseBtn"));

    ASSERT_TRUE(press_after_bounce("PlanBtn"));
    expect_captions("PlanPanel", {{"Title", "卡组方案管理"},
                                  {"PlanNameTitle", "方案名称："},
                                  {"PlanSaveBtn", "保存当前卡组"},
                                  {"ExportCodeBtn", "导出牌组码"},
                                  {"ImportCodeBtn", "导入牌组码"},
                                  {"PlanCloseBtn", "关闭"}});
    // Export opens its popup only for a deck that is not empty, so the save above needs a card in
    // it. Closing the popup leaves the plan panel open, and the import button can be pressed next.
    ASSERT_TRUE(press_after_bounce("ExportCodeBtn"));
    expect_captions(
        "ExportPopup",
        {{"Title", "牌组码（复制后分享给好友）"}, {"CopyCodeBtn", "复制到剪贴板"}, {"CloseCodeBtn", "关闭"}});
    ASSERT_TRUE(press_after_bounce("CloseCodeBtn"));
    ASSERT_TRUE(press_after_bounce("ImportCodeBtn"));
    expect_captions("ImportPopup", {{"Title", "粘贴牌组码"},
                                    {"ImportHint", "导入后会覆盖当前卡组"},
                                    {"PasteCodeBtn", "从剪贴板粘贴"},
                                    {"ConfirmImportBtn", "确认导入"},
                                    {"CancelImportBtn", "取消"}});
}

}  // namespace
}  // namespace cp::test
