// The player page's achievement list, claims and dex pages, driven as a
// player would, with the screenshots of each.
#include <gtest/gtest.h>

#include "PlayerHomeFixture.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/VBoxContainer.h"
#include "game/data/CardDatabase.h"

namespace cp {
namespace {

using test::PlayerHomeTest;

// Leaves three of the four achievements new and claimable. 初拥 is set last as claimed and seen, so
// these lines must follow the loop, which marks it as new.
void some_achievements(ConfigFile& c) {
    for (const char* n : {"初拥", "首战告捷", "不归路", "惨败"}) {
        c.set_value("achievements", n, true);
        c.set_value("achievement_new", n, true);
    }
    c.set_value("achievements_claimed", "初拥", true);
    c.set_value("achievement_new", "初拥", false);
    c.set_value("achievement_meta", "惨败", Dictionary{{"enemy_pet", 3}, {"time", 100}});
}

TEST_F(PlayerHomeTest, TheAchievementListRendersEightAFrameAndClaimsFromItsWindow) {
    // The save has to be written first, because the page reads it on opening.
    write_save(some_achievements);
    open_page();
    ASSERT_TRUE(press("AchBtn"));
    EXPECT_EQ(find<VBoxContainer>("AchList")->get_child_count(), 16)
        << "eight items a frame: the press, then one frame";
    // 55 rows at eight a batch take seven batches, so the list is given time to finish before its
    // length and single rows are checked.
    advance(0.4);
    EXPECT_EQ(find<VBoxContainer>("AchList")->get_child_count(), 55);
    // 进军 is not achieved in this save, so its name stays hidden.
    EXPECT_EQ(find<Control>("Ach_进军")->get_node_as<Label>("Row/Text/Name")->get_text(), "？？？");
    EXPECT_NE(find<Control>("Ach_首战告捷")->get_node("Row/Marks/NewDot"), nullptr);
    EXPECT_NE(find<Control>("Ach_首战告捷")->get_node("Row/Marks/Claimable"), nullptr);
    // Already claimed, so the row offers nothing to claim.
    EXPECT_EQ(find<Control>("Ach_初拥")->get_node("Row/Marks/Claimable"), nullptr);
    screenshot("player_home_achievements.png", "player_home", "achievement list with claimable and new rows");

    ASSERT_TRUE(press_in_page("Ach_惨败"));
    EXPECT_EQ(text_of("Meta"), "对手：有白");
    // Opening the window is what marks the achievement as seen. The default of true makes a
    // missing key fail, and the row must lose its dot without the list being opened again.
    EXPECT_FALSE(read_save().get_bool("achievement_new", "惨败", true));
    EXPECT_EQ(find<Control>("Ach_惨败")->get_node("Row/Marks/NewDot"), nullptr);
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);

    ASSERT_TRUE(press_in_page("Ach_首战告捷"));
    // No meta record is stored for this achievement, so the line is hidden and not shown empty.
    EXPECT_FALSE(find<Control>("Meta")->is_visible());
    screenshot("player_home_achievement_modal.png", "player_home", "achievement window with its claim button");
    ASSERT_TRUE(press("ClaimButton"));
    advance(0.2);
    // One press must do three things: store the claim, put the item in the bag, and swap the
    // button for the claimed label while the window stays open.
    EXPECT_TRUE(read_save().get_bool("achievements_claimed", "首战告捷"));
    EXPECT_EQ(read_save().get_int("bag", "哎呀哎呀草"), 1);
    EXPECT_FALSE(find<Control>("ClaimButton")->is_visible());
    EXPECT_TRUE(find<Control>("ClaimedLabel")->is_visible());
    EXPECT_EQ(find<Control>("Toast")->get_node_as<Label>("Text")->get_text(), "获得：哎呀哎呀草 ×1 + 头像框");
    // With the 0.2 s above, 2.4 s have passed since the claim.
    advance(2.2);
    EXPECT_EQ(find_optional<Node>("Toast"), nullptr) << "a toast is gone after 2.1 s";
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);

    // 不归路 and 惨败 are still unclaimed at this point, as the single claim above covered 首战告捷 alone.
    ASSERT_TRUE(press_in_page("TitleSubBtn2"));
    advance(0.4);
    EXPECT_EQ(text_of("Title"), "一键领取");
    EXPECT_TRUE(read_save().get_bool("achievements_claimed", "不归路"));
    // The window of 不归路 was never opened, so claiming everything at once must clear the new flag
    // as well, or the dot would remain.
    EXPECT_EQ(find_optional<Node>("RedDot"), nullptr);
    screenshot("player_home_batch_claim.png", "player_home", "batch claim summary");
}

TEST_F(PlayerHomeTest, TheCardDexFiltersSearchesAndOpensADetail) {
    write_save([](ConfigFile& c) {
        // The three cards come from three different places, a collection, another pet's deck and
        // the dex list, and all of them count as known in the dex.
        c.set_value("pets", "collection_0", Array{CardDatabase::get_card_by_name("撕裂+")});
        c.set_value("pets", "deck_4", Array{CardDatabase::get_card_by_name("千里冰封")});
        c.set_value("player", "dex_unlocked_cards", Array{"不死不灭"});
    });
    open_page();
    go_to("DexBtn");
    advance(0.3);
    // The pointer is kept for the whole test, because filtering and searching replace the children
    // and leave the grid itself in place.
    auto* grid = find<GridContainer>("CardGrid");
    EXPECT_EQ(grid->get_child_count(), 64);
    // Cards the player has never held still take up a cell, with the name hidden.
    EXPECT_EQ(find<Control>("Card_爪击")->get_node_as<Label>("Column/Name")->get_text(), "？？？");
    // Two filters are pressed with no time between them, so the first render is still under way
    // when the second starts. If it were not dropped, its cells would mix with the 16 of the
    // second filter.
    ASSERT_TRUE(press("Filter_控制"));
    ASSERT_TRUE(press("Filter_天赋"));
    advance(0.2);
    EXPECT_EQ(grid->get_child_count(), 16) << "the newer render replaced the older one";
    ASSERT_TRUE(press("Filter_全部"));
    advance(0.3);
    // The save holds 撕裂+, but the cell carries the base name, since one cell stands for all
    // versions of a card.
    ASSERT_TRUE(press_in_page("Card_撕裂"));
    EXPECT_EQ(text_of("Title"), "撕裂");
    EXPECT_NE(text_of("Detail").find("▶ 撕裂+（2 费）\n主动\n造成3点伤害"), std::string::npos);
    screenshot("player_home_card_dex.png", "player_home", "card dex with the detail of 撕裂");
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);
    find<LineEdit>("DexSearchBox")->set_text("冰");
    // The test sends the signal itself, as typing would, so that the search runs. The filter is
    // back on 全部, so it covers the whole dex.
    find<LineEdit>("DexSearchBox")->text_changed.emit("冰");
    advance(0.1);
    EXPECT_EQ(grid->get_child_count(), 3);
}

TEST_F(PlayerHomeTest, CharactersLoreAndTheGodLog) {
    write_save([](ConfigFile& c) {
        c.set_value("pets", "unlocked", Array{0, 5});
        c.set_value("pets", "pet_5_kills", 3);
        c.set_value("pets", "pet_5_battles", 4);
        c.set_value("pets", "pet_5_affection", 42);
        c.set_value("infos", "关于羽毛", true);
        c.set_value("infos", "关于星塔", true);
        c.set_value("god_log_speed", "seen_events", Array{"steal_money"});
        c.set_value("god_log_speed", "event_counts", Dictionary{{"steal_money", 3}});
        c.set_value("god_log_speed", "seen_lines",
                    Dictionary{{"steal_money", Dictionary{{"start", Array{0}}, {"keep", Array{2}}}}});
    });
    open_page();
    go_to("DexBtn");
    ASSERT_TRUE(press("CharSubBtn"));
    advance(0.1);
    // Locked characters are listed too, so there are eight cells although two pets are unlocked.
    EXPECT_EQ(find<GridContainer>("CharGrid")->get_child_count(), 8);
    EXPECT_EQ(find<Control>("Char_羽毛")->get_node_as<Label>("Column/State")->get_text(), "已解锁");
    ASSERT_TRUE(press_in_page("Char_羽毛"));
    // Three kills in four battles give 75.0%. No endless record is stored for this pet, so that
    // line shows 0 and is not left out.
    EXPECT_NE(text_of("Body").find("胜率：75.0%"), std::string::npos);
    EXPECT_NE(text_of("Body").find("无尽最高：0层"), std::string::npos);
    screenshot("player_home_character.png", "player_home", "character dex with a stats window");
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);

    ASSERT_TRUE(press("InfoSubBtn"));
    advance(0.1);
    // All titles are listed, bought or not; the ones not bought, such as 关于晨钟1, show question
    // marks.
    EXPECT_EQ(find<VBoxContainer>("InfoList")->get_child_count(), 26);
    EXPECT_EQ(find<Control>("Info_关于晨钟1")->get_node_as<Label>("Line/Title")->get_text(), "？？？");
    screenshot("player_home_lore_codex.png", "player_home", "lore codex with two bought titles");
    ASSERT_TRUE(press_in_page("Info_关于羽毛"));
    EXPECT_TRUE(find<Control>("Modal")->is_visible());
    screenshot("player_home_lore_dialogue.png", "player_home", "lore dialogue of 关于羽毛");
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);

    ASSERT_TRUE(press("InfoSubBtn2"));
    advance(0.1);
    EXPECT_EQ(find<VBoxContainer>("SpeedLogList")->get_child_count(), 17);
    // The number comes from event_counts and not from the number of seen lines, which is 2 here.
    EXPECT_EQ(find<Control>("Event_steal_money")->get_node_as<Label>("Line/Count")->get_text(), "见过 3 次 ›");
    screenshot("player_home_god_log.png", "player_home", "god event log of 晨钟");
    ASSERT_TRUE(press_in_page("Event_steal_money"));
    EXPECT_TRUE(find<Control>("Modal")->is_visible());
    screenshot("player_home_god_event.png", "player_home", "a met event's text with unseen lines hidden");
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);
    // This event was never met. Its row can still be pressed, but the window must not give away
    // the title.
    ASSERT_TRUE(press_in_page("Event_pet_birth"));
    EXPECT_EQ(text_of("Title"), "？？？");
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);
    ASSERT_TRUE(press("God_duidui"));
    advance(0.1);
    // The same list is refilled for the other god, so 5 rows means that the 17 earlier ones are
    // gone. They appear even though the save holds nothing about this god.
    EXPECT_EQ(find<VBoxContainer>("SpeedLogList")->get_child_count(), 5);
}

}  // namespace
}  // namespace cp
