// The deck builder's selling, deck plans and share codes, driven through the
// screen's own buttons.
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/HSlider.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextEdit.h"
#include "game/deck/DeckBuilderFixture.h"
#include "game/ui/SliderDialog.h"

namespace cp::test {
namespace {

using Names = std::vector<std::string>;

// Ten cards: five single ones and five copies of 迅捷-. Sell mode is expected to show blanks for 点了
// and 虚空裂隙, and to price 板砖 at 10 points and 迅捷- at 7.
Array sell_collection() {
    Array coll = cards({"板砖", "爪击-", "点了", "虚空裂隙", "相位转移"});
    coll.append_array(repeat("迅捷-", 5));
    return coll;
}

// The tile must not be null. A child that is missing or not a Label gives null, which the callers
// here would read straight away.
Label* badge(DeckCardTile* tile, const char* name) { return dynamic_cast<Label*>(tile->find_child(name)); }

TEST_F(DeckBuilderTest, SellModeShowsPricesAndHidesWhatCannotBeSold) {
    store_pet(0, sell_collection(), cards({"守护"}));
    open_builder();
    ASSERT_TRUE(press("SellBtn"));
    EXPECT_TRUE(builder->sell_mode);
    EXPECT_EQ(label("MessageLabel"), "已选0张 获得0点");
    for (const char* hidden : {"SellBtn", "CraftBtn", "PlanBtn"}) EXPECT_FALSE(find<Control>(hidden)->is_visible());
    for (const char* shown : {"SellConfirmBtn", "SellCancelBtn"}) EXPECT_TRUE(find<Control>(shown)->is_visible());
    EXPECT_EQ(find<Control>("DeckSlotContainer")->get_child_count(), 0) << "deck copies are not shown";
    // stack() looks for a DeckCardTile, so it finds nothing here, although a Panel of the same
    // name stands in the tile's place.
    EXPECT_EQ(stack("点了"), nullptr);
    EXPECT_NE(find_optional<Panel>("Stack_点了"), nullptr) << "a greyed blank holds its place";
    EXPECT_NE(find_optional<Panel>("Stack_虚空裂隙"), nullptr);
    EXPECT_EQ(badge(stack("迅捷-"), "PriceLabel")->get_text(), "+7");
    EXPECT_FALSE(dynamic_cast<Control*>(stack("迅捷-")->find_child("QtyBadge"))->is_visible());

    // One copy: a press chooses it, a second one unchooses it.
    tap_tile(stack("板砖"));
    EXPECT_EQ(label("MessageLabel"), "已选1张 获得10点");
    EXPECT_EQ(badge(stack("板砖"), "ChosenLabel")->get_text(), "x1");
    EXPECT_TRUE(dynamic_cast<Control*>(stack("板砖")->find_child("ChosenTint"))->is_visible());
    // An ordinary message is gone after this long, so a summary shown with the usual timer would
    // have been cleared.
    advance(2.5);
    EXPECT_EQ(label("MessageLabel"), "已选1张 获得10点") << "the summary has no timer";
    tap_tile(stack("板砖"));
    EXPECT_EQ(label("MessageLabel"), "已选0张 获得0点");

    // Leaving sells nothing and empties the line.
    tap_tile(stack("板砖"));
    // The card was chosen once more so that cancelling has a choice to throw away. All ten cards
    // must still be there afterwards, and the deck tiles return.
    ASSERT_TRUE(press("SellCancelBtn"));
    EXPECT_FALSE(builder->sell_mode);
    EXPECT_EQ(label("MessageLabel"), "");
    EXPECT_EQ(collection_names().size(), 10u);
    EXPECT_TRUE(find<Control>("CraftBtn")->is_visible());
    EXPECT_EQ(slot(0)->get_card_name(), "守护");
}

// Follows one sale from the choice to the save file. Three 迅捷- at 7 make 21, one 板砖 adds 10, and
// the 31 points join the 5 in the save, giving 36.
TEST_F(DeckBuilderTest, SeveralCopiesAreChosenWithTheQuantityDialogAndSold) {
    store_pet(0, sell_collection(), Array(), 5);
    open_builder();
    ASSERT_TRUE(press("SellBtn"));
    tap_tile(stack("迅捷-"));
    auto* dialog = find<SliderDialog>("SliderDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->get_title()->get_text(), "选择卖出数量 - 迅捷-");
    EXPECT_EQ(find<Label>("Info")->get_text(), "当前拥有：5张    每张价格：7点");
    EXPECT_EQ(dialog->get_slider()->get_max(), 5);
    EXPECT_EQ(dialog->get_value(), 0);
    dialog->set_value(3);
    EXPECT_EQ(find<Label>("ValueLabel")->get_text(), "卖出：3张");
    advance(0.1);
    screenshot("deck_builder_sell_dialog.png", "DeckBuilder", "sell mode: quantity dialog at 3 of 5");
    ASSERT_TRUE(press("ConfirmButton"));
    advance(0.05);
    EXPECT_EQ(label("MessageLabel"), "已选3张 获得21点");
    EXPECT_EQ(badge(stack("迅捷-"), "ChosenLabel")->get_text(), "x3");
    tap_tile(stack("板砖"));
    screenshot("deck_builder_sell_mode.png", "DeckBuilder", "sell mode with price and chosen badges");

    // Reopened, the slider starts at the choice; 0 unchooses the name.
    tap_tile(stack("迅捷-"));
    dialog = find<SliderDialog>("SliderDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->get_value(), 3);
    // Cancelling keeps the earlier choice of 3 instead of clearing it, so the total stays at 4
    // cards and 31 points.
    ASSERT_TRUE(press("CancelButton"));
    advance(0.05);
    EXPECT_EQ(label("MessageLabel"), "已选4张 获得31点");

    ASSERT_TRUE(press("SellConfirmBtn"));
    EXPECT_EQ(label("MessageLabel"), "卖出成功！获得31点");
    EXPECT_FALSE(builder->sell_mode);
    EXPECT_EQ(label("PointsLabel"), "点数: 36");
    EXPECT_EQ(builder->store().count_in_collection("迅捷-"), 2);
    EXPECT_EQ(builder->store().count_in_collection("板砖"), 0);
    ConfigFile f = read_save();
    EXPECT_EQ(f.get_int("player", "points", 0), 36) << "saved at once";
    // Ten cards less the four sold. The file is read with no extra wait after the press, so a
    // delayed save would not do.
    EXPECT_EQ(f.get_array("pets", "collection_0").size(), 6);
    EXPECT_TRUE(read_daily().get_bool("task_done", "sell_card", false));
}

TEST_F(DeckBuilderTest, ConfirmingNothingKeepsSellMode) {
    store_pet(0, sell_collection());
    open_builder();
    ASSERT_TRUE(press("SellBtn"));
    ASSERT_TRUE(press("SellConfirmBtn"));
    EXPECT_EQ(label("MessageLabel"), "请选择要卖出的卡牌");
    EXPECT_TRUE(builder->sell_mode);
}

// A plan stores the deck as it stands under the typed name, so the test builds three: two cards,
// eight cards and none. Rows and the current plan's index count from 0.
TEST_F(DeckBuilderTest, PlanPanelSavesLoadsAndDeletes) {
    store_pet(0, cards({"守护", "守护", "舔伤", "迅捷", "迅捷+", "千里冰封"}), cards({"爪击", "爪击+"}));
    open_builder();
    ASSERT_TRUE(press("PlanBtn"));
    ASSERT_TRUE(press_after_bounce("PlanSaveBtn"));
    EXPECT_EQ(label("MessageLabel"), "请输入方案名称");
    // The blanks around the name are dropped before it is saved, as the next message shows.
    ASSERT_TRUE(type_text("PlanNameEdit", "  双爪 "));
    ASSERT_TRUE(press_after_bounce("PlanSaveBtn"));
    EXPECT_EQ(label("MessageLabel"), "已保存为新方案：双爪");
    // 守护 is listed twice because each call moves one copy. The six moves bring the deck from 2
    // cards to 8.
    for (const char* n : {"守护", "守护", "舔伤", "迅捷", "迅捷+", "千里冰封"}) {
        builder->store().move_into_deck(n);
    }
    // The store was changed directly, not through the screen, so the screen has to be told to
    // redraw.
    builder->refresh_ui();
    // set_text replaces the old name, where type_text would add to it.
    find<LineEdit>("PlanNameEdit")->set_text("全套");
    ASSERT_TRUE(press_after_bounce("PlanSaveBtn"));
    builder->store().return_deck_to_collection();
    builder->refresh_ui();
    find<LineEdit>("PlanNameEdit")->set_text("空");
    ASSERT_TRUE(press_after_bounce("PlanSaveBtn"));
    EXPECT_EQ(inside<Label>("PlanRow0", "PlanName")->get_text(), "双爪");
    EXPECT_EQ(inside<Label>("PlanRow1", "PlanMore")->get_text(), "+3");
    EXPECT_EQ(inside<Label>("PlanRow1", "PlanCount")->get_text(), "8/18");
    EXPECT_EQ(inside<Label>("PlanRow2", "PlanMore")->get_text(), "空卡组");
    advance(0.5);
    screenshot("deck_builder_plan_panel.png", "DeckBuilder", "plan panel with three plans, the last current");

    // A press on a row loads its plan.
    ASSERT_TRUE(press("PlanRow1"));
    EXPECT_EQ(label("MessageLabel"), "已加载方案：全套");
    EXPECT_EQ(deck_names().size(), 8u);
    EXPECT_EQ(names_of(read_save().get_array("pets", "deck_0")).size(), 8u);
    EXPECT_EQ(builder->store().current_deck_index, 1);

    // Deleting row 0 moves the others up. The current plan was at index 1, so its index must drop
    // to 0 to keep pointing at 全套, on the screen and in the file.
    ASSERT_TRUE(press_control(inside<Button>("PlanRow0", "PlanDeleteBtn")));
    EXPECT_EQ(label("MessageLabel"), "已删除方案：双爪");
    EXPECT_EQ(builder->store().current_deck_index, 0);
    EXPECT_EQ(inside<Label>("PlanRow0", "PlanName")->get_text(), "全套");
    EXPECT_EQ(find_optional<Control>("PlanRow2"), nullptr);
    EXPECT_EQ(read_save().get_int("decks", "current_index_0", -1), 0);
    ASSERT_TRUE(press("PlanCloseBtn"));
    EXPECT_FALSE(find<Control>("PlanPanel")->is_visible());
}

TEST_F(DeckBuilderTest, ExportShowsTheCodeAndCopiesIt) {
    store_pet(7, cards({"爪击"}), Array());
    open_builder();
    ASSERT_TRUE(press("PlanBtn"));
    ASSERT_TRUE(press_after_bounce("ExportCodeBtn"));
    EXPECT_EQ(label("MessageLabel"), "当前卡组为空，无法导出");
    EXPECT_EQ(find_optional<Control>("ExportPopup"), nullptr);

    builder->store().move_into_deck("爪击");
    builder->store().move_into_deck("水之环");
    ASSERT_TRUE(press_after_bounce("ExportCodeBtn"));
    auto* box = find<TextEdit>("CodeText");
    EXPECT_EQ(box->get_text(), "D#011y");
    EXPECT_FALSE(box->is_editable());
    // Emptied first, so the check below can only pass if the button wrote the code.
    set_clipboard_text("");
    ASSERT_TRUE(press("CopyCodeBtn"));
    EXPECT_EQ(get_clipboard_text(), "D#011y");
    EXPECT_EQ(label("MessageLabel"), "已复制到剪贴板");
    EXPECT_NE(find_optional<Control>("ExportPopup"), nullptr);
    // The press lands outside the box and closes only the popup; the plan panel below stays open.
    tap({40, 1040}, Pointer::MOUSE);  // the dimmed backdrop
    advance(0.05);
    EXPECT_EQ(find_optional<Control>("ExportPopup"), nullptr);
    EXPECT_TRUE(find<Control>("PlanPanel")->is_visible());
}

TEST_F(DeckBuilderTest, ImportRebuildsTheDeckOrRefusesBadText) {
    store_pet(7, cards({"爪击", "水之环", "守护"}), cards({"守护"}));
    open_builder();
    ASSERT_TRUE(press("PlanBtn"));
    ASSERT_TRUE(press_after_bounce("ImportCodeBtn"));
    auto* box = find<TextEdit>("ImportText");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get_placeholder(), "在此粘贴牌组码...");
    EXPECT_EQ(find<Label>("ImportHint")->get_text(), "导入后会覆盖当前卡组");

    struct Bad {
        std::string clipboard;
        bool pasted;
    } bad[] = {{"D#", true}, {"D#010", true}, {"d#01", true}, {std::string(1 << 20, '0'), false}, {"D#01\xc3", false}};
    // The first three texts reach the box and are refused on import. The last two are refused by
    // the paste itself: a text of 1048576 characters, and one ending in \xc3, the first byte of a
    // two-byte UTF-8 character. The box then stays empty, which is no valid code either.
    for (const Bad& b : bad) {
        // Cleared each time, so text left from the case before cannot look like a paste.
        box->set_text("");
        set_clipboard_text(b.clipboard);
        ASSERT_TRUE(press_after_bounce("PasteCodeBtn"));
        EXPECT_EQ(box->get_text(), b.pasted ? b.clipboard : "");
        ASSERT_TRUE(press_after_bounce("ConfirmImportBtn"));
        EXPECT_EQ(label("MessageLabel"), "牌组码无效");
        // A refused code leaves the popup open and the deck as it was, so another text can be
        // tried.
        EXPECT_NE(find_optional<Control>("ImportPopup"), nullptr);
        EXPECT_EQ(deck_names(), (Names{"守护"}));
    }

    // The spaces and the line break around the code do no harm. The 守护 leaves the deck and the two
    // cards named by the code take its place.
    set_clipboard_text("  D#011y\n");
    ASSERT_TRUE(press_after_bounce("PasteCodeBtn"));
    advance(0.1);
    screenshot("deck_builder_import_popup.png", "DeckBuilder", "import popup with a pasted code");
    ASSERT_TRUE(press_after_bounce("ConfirmImportBtn"));
    EXPECT_EQ(label("MessageLabel"), "导入成功！共 2 张");
    EXPECT_EQ(deck_names(), (Names{"爪击", "水之环"}));
    advance(0.05);
    EXPECT_EQ(find_optional<Control>("ImportPopup"), nullptr);
    EXPECT_EQ(names_of(read_save().get_array("pets", "deck_7")), (Names{"爪击", "水之环"}));

    // A focus selects the box's text a frame later, so a paste replaces it.
    ASSERT_TRUE(press_after_bounce("ImportCodeBtn"));
    box = find<TextEdit>("ImportText");
    box->set_text("D#0101");
    ASSERT_TRUE(press("ImportText"));
    advance(0.05);
    EXPECT_EQ(box->get_selected_text(), "D#0101");
    // The pet lacks one card that this code asks for. The import still completes and reports the
    // number missing.
    ASSERT_TRUE(press_after_bounce("ConfirmImportBtn"));
    EXPECT_EQ(label("MessageLabel"), "导入完成，缺 1 张卡");
}

}  // namespace
}  // namespace cp::test
