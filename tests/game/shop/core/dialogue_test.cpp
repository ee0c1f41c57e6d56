// The merchant's dialogue machine: the first-visit opening, expressions,
// option sets on the buttons, and the lore trade with its infos keys.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <set>

#include "StoreFixture.h"
#include "game/shop/core/LoreDatabase.h"

namespace cp::test {
namespace {

// Walks the table and returns the first entry with this key. An unknown key gives an empty
// Dictionary and no failure, so a misspelt key shows up only in later checks.
Dictionary lore(std::string_view key) {
    for (const Variant& e : LoreDatabase::info_database())
        if (e.as_dict().get_string("key") == key) return e.as_dict();
    return Dictionary();
}

// The helpers reach the store through core, so a test has to call open() before it uses any of
// them.
class DialogueTest : public StoreTest {
protected:
    void click() { core->_on_merchant_dialog_clicked(); }
    // Opens the offer with `key` as its first entry and buys it.
    void buy_lore(std::string_view key) {
        core->show_info_selection();
        // Opening the offer fills the list with entries of its own choice, so the wanted entry has
        // to be put in afterwards and before the press.
        core->info_options_list[0] = lore(key);
        core->_on_option_button_pressed(0);
    }
    // Clicks through lines until option buttons or the end show.
    void click_to_options() {
        // The limit of 40 clicks keeps a dialogue that never leaves its lines from hanging the
        // test; it is well above the longest run of lines in the table.
        for (int i = 0; i < 40 && core->dialog_state == DialogState::INFO_LINES; ++i) click();
    }
    std::vector<std::string> visible_buttons() const {
        std::vector<std::string> out;
        // A hidden button gives an empty string in place of being skipped, so an index in the
        // result is always the button's index.
        for (const OptionButton& b : core->option_buttons) out.push_back(b.visible ? b.text : "");
        return out;
    }
    // Kept in the fixture so that callbacks on two successive stores in one test add to the same
    // count.
    int curtain_lifts = 0;
};

TEST_F(DialogueTest, FirstVisitPlaysTheOpeningSavingProgressPerLine) {
    auto lift = [this](double d) {
        EXPECT_DOUBLE_EQ(d, 0.4);
        ++curtain_lifts;
    };
    StoreCore& s = open();
    // The callback has to be set between open() and finish_shop_entry(), because the entry itself
    // can lift the curtain, as it does when all lines were already heard.
    s.on_curtain_up = lift;
    s.finish_shop_entry(false);
    EXPECT_EQ(s.dialog_state, DialogState::SIMPLE);
    EXPECT_EQ(s.dialog_text, "我说了今天不开业！");
    // Two clicks move from the first line to the third. The saved progress is the index of the
    // line now showing, 2, and not the number of lines finished.
    click();
    click();
    EXPECT_EQ(saved_int("shop", "opening_progress"), 2);
    EXPECT_EQ(s.dialog_text, "咳，我也不是背信弃义之人，以后需要机缘和货物可以找我哦～");
    EXPECT_EQ(curtain_lifts, 0);

    // Leaving on the third line: the next visit starts there.
    StoreCore& again = open();
    again.on_curtain_up = lift;
    // The visit was not yet marked as made, so the opening continues from the stored index. Two
    // clicks then reach the fifth and last line, and a third ends the opening.
    again.finish_shop_entry(false);
    EXPECT_EQ(again.dialog_text, "咳，我也不是背信弃义之人，以后需要机缘和货物可以找我哦～");
    click();
    click();
    EXPECT_EQ(again.dialog_text, "小本生意，体谅体谅啦～");
    click();
    EXPECT_EQ(again.dialog_state, DialogState::IDLE);
    EXPECT_EQ(curtain_lifts, 1);
    EXPECT_TRUE(saved().get_bool("player", "shop_first_visit"));
    // Progress goes back to 0 once the opening is over; from then on the first-visit flag alone
    // tells that it was played.
    EXPECT_EQ(saved_int("shop", "opening_progress"), 0);
    bool greeting = false;
    // Which greeting comes is left open: any of the listed lines passes.
    for (const Variant& l : StoreCore::enter_lines()) greeting |= l.as_string() == again.dialog_text;
    EXPECT_TRUE(greeting);
    click();  // idle: nothing happens
    EXPECT_EQ(saved_int("shop", "opening_progress"), 0);
}

TEST_F(DialogueTest, OpeningProgressOutOfRangeRestartsAndFiveEndsAtOnce) {
    // The five lines have indexes 0 to 4, so 5 means all were heard but the opening was not
    // closed. Values outside 0 to 5 count as damage and start from the first line.
    for (int64_t stored : {int64_t(-1), int64_t(6), int64_t(5), std::numeric_limits<int64_t>::max()}) {
        edit([&](ConfigFile& c) {
            c.set_value("shop", "opening_progress", stored);
            // The pass with 5 marks the visit as made. Without this reset the pass after it would
            // play no opening.
            c.set_value("player", "shop_first_visit", false);
        });
        StoreCore& s = open();
        s.on_curtain_up = [this](double) { ++curtain_lifts; };
        s.finish_shop_entry(true);
        if (stored == 5) {
            EXPECT_TRUE(s.state.has_visited);
            // The lifts are counted over all passes. The two before this one stop on their second
            // line and lift nothing, so the count here is exactly 1.
            EXPECT_EQ(curtain_lifts, 1);
            EXPECT_TRUE(s.is_info_mode) << "a refresh on this entry opens the lore offer";
        } else {
            EXPECT_EQ(s.dialog_text, "我说了今天不开业！") << stored;
            click();
            EXPECT_EQ(saved_int("shop", "opening_progress"), 1) << "counted from the restart";
        }
    }
}

TEST_F(DialogueTest, ExpressionTagsAndTheFailedBargainFace) {
    StoreCore& s = open();
    EXPECT_EQ(StoreCore::split_expression_tag("[sly]嘿"), (std::pair<std::string, std::string>{"sly", "嘿"}));
    // Empty brackets still count as a tag, an empty one. Without a closing bracket, as in the next
    // check, there is no tag and the text stays whole.
    EXPECT_EQ(StoreCore::split_expression_tag("[]嘿").first, "");
    EXPECT_EQ(StoreCore::split_expression_tag("[x"), (std::pair<std::string, std::string>{"", "[x"}));
    s.play_dialog_sequence(Array{"[sly]一", "[angry]二", "三"});
    EXPECT_EQ(s.dialog_text, "一");
    EXPECT_EQ(s.current_expression, "sly");
    click();
    EXPECT_EQ(s.dialog_text, "二");
    EXPECT_EQ(s.current_expression, "normal") << "an unknown tag is removed and shows normal";
    click();
    click();
    EXPECT_EQ(s.dialog_state, DialogState::IDLE);

    // The text is set directly, without a sequence or a tag, so the face can come only from what
    // process_frame reads in the line.
    s.dialog_text = "哎哎哎，别得寸进尺！砍价失败，赔我 1 积分。";
    s.process_frame();
    EXPECT_EQ(s.current_expression, "disgust");
    // A second frame with the same text must not drop the face back to normal.
    s.process_frame();
    EXPECT_EQ(s.current_expression, "disgust");
    s.dialog_text = "成交！";
    s.process_frame();
    EXPECT_EQ(s.current_expression, "normal");
}

TEST_F(DialogueTest, LoreOfferBuysOneEntryAndPlaysItToTheEnd) {
    // One point short of the price of 20. The refusal below leaves the offer open, so the player
    // can still choose or leave.
    give_points(19);
    StoreCore& s = open();
    s.show_info_selection();
    EXPECT_EQ(s.dialog_text, "客官想买点什么情报？");
    EXPECT_EQ(s.info_options_list.size(), 3);
    std::vector<std::string> titles = visible_buttons();
    EXPECT_FALSE(titles[0].empty());
    EXPECT_TRUE(titles[3].empty());
    s.press_option_button(0);
    EXPECT_EQ(s.dialog_text, "客官，这点数不够呢，情报一口价20点～");
    EXPECT_TRUE(s.is_info_mode);

    s.state.currency = 100;
    // Replacing the entry after the refusal works because the offer is still open and the press
    // reads the list at that moment.
    s.info_options_list[0] = lore("关于晨钟1");
    s.press_option_button(0);
    EXPECT_EQ(s.state.currency, 80);
    EXPECT_EQ(saved_int("player", "points"), 80);
    EXPECT_FALSE(s.info_panel_visible);
    EXPECT_EQ(s.dialog_state, DialogState::INFO_LINES);
    EXPECT_EQ(s.dialog_text, "晨钟是掌管清晨的神，每天的第一声钟响就是它敲的。");
    s.press_option_button(1);  // the offer is closed: nothing
    EXPECT_EQ(s.state.currency, 80);
    click_to_options();
    EXPECT_EQ(s.dialog_text, "欢迎下次再来～");
    EXPECT_TRUE(saved().get_bool("infos", "关于晨钟1"));
    EXPECT_EQ(saved_int("stats", "bought_infos"), 1);

    // The same entry heard again in a later offer does not count again.
    buy_lore("关于晨钟1");
    click_to_options();
    // The price is taken again, 80 - 20 = 60, but the counter follows distinct keys and stays at
    // 1.
    EXPECT_EQ(saved_int("stats", "bought_infos"), 1);
    EXPECT_EQ(s.state.currency, 60);
}

TEST_F(DialogueTest, CountriesUseFourButtonsAndCountTheUnlockKeyAndTheEntry) {
    // Exactly the price of the entry, so nothing is left and the country chosen later has to be
    // free.
    give_points(20);
    open();
    buy_lore("关于影翊");
    EXPECT_EQ(core->dialog_text, "大陆上有四个国家，客官想听哪一个？");
    click();
    ASSERT_EQ(core->dialog_state, DialogState::INFO_OPTIONS);
    EXPECT_EQ(visible_buttons(), (std::vector<std::string>{"关于夙玖", "关于影镜", "关于影池", "关于影翊"}));
    click();  // a click while options show does nothing
    EXPECT_EQ(core->dialog_state, DialogState::INFO_OPTIONS);
    core->press_option_button(2);  // InfoOption3 holds the second option
    // The option's own key is stored as soon as it is chosen, before its lines are heard. The
    // entry's key follows only when the dialogue ends, and together they make the count of 2.
    EXPECT_TRUE(saved().get_bool("infos", "关于影池"));
    EXPECT_FALSE(core->info_panel_visible);
    EXPECT_EQ(core->dialog_text, "影池是个水做的国家，城就建在一片望不到边的湖上。");
    click_to_options();
    EXPECT_TRUE(saved().get_bool("infos", "关于影翊"));
    EXPECT_EQ(saved_int("stats", "bought_infos"), 2);
}

TEST_F(DialogueTest, PaidOptionsAndTheShortfallThatLeavesTheEntryUnheard) {
    // 100 - 20 for the entry - 50 for the first paid option leaves 30, so the second option at 50
    // is short by 20.
    give_points(100);
    StoreCore& s = open();
    buy_lore("关于羽毛");
    EXPECT_EQ(s.current_expression, "sly");
    click();
    ASSERT_EQ(s.dialog_state, DialogState::INFO_OPTIONS);
    // A single option goes on the third button and the others stay hidden, so the index to press
    // is 2 and not 0.
    EXPECT_EQ(visible_buttons(), (std::vector<std::string>{"", "", "加50点数", ""}));
    s.press_option_button(2);  // 50 points
    EXPECT_EQ(s.state.currency, 30);
    EXPECT_EQ(saved_int("player", "points"), 30);
    click_to_options();
    s.press_option_button(2);  // 黑羽毛？ (free)
    click_to_options();
    s.press_option_button(2);  // 没了？ (free)
    EXPECT_EQ(s.current_expression, "sly");
    click_to_options();
    EXPECT_EQ(visible_buttons()[2], "加钱");
    s.press_option_button(2);  // 50 more: 20 missing
    EXPECT_EQ(s.dialog_text, "客官，你这点数不够呀，还差20点～");
    EXPECT_EQ(s.dialog_state, DialogState::IDLE);
    EXPECT_FALSE(s.info_panel_visible);
    EXPECT_EQ(s.current_expression, "normal");
    EXPECT_EQ(s.state.currency, 30);
    click();
    // Breaking off for lack of points ends the dialogue before the entry is complete: the points
    // already paid stay paid, but neither the key nor the counter is written.
    EXPECT_FALSE(saved().get_bool("infos", "关于羽毛"));
    EXPECT_EQ(saved_int("stats", "bought_infos"), 0);
}

TEST(LoreDatabase, TableShapeCountsAndLineLengths) {
    const Array& table = LoreDatabase::info_database();
    ASSERT_EQ(table.size(), 23);
    std::set<std::string> keys;
    int64_t total_lines = 0;
    // A string is a spoken line and an array is a set of options whose follow-ups have the same
    // shape. A std::function is needed because the lambda calls itself for each option.
    std::function<void(const Array&)> walk = [&](const Array& items) {
        for (const Variant& item : items) {
            if (item.is_array()) {
                EXPECT_TRUE(item.as_array().size() == 1 || item.as_array().size() == 4);
                for (const Variant& o : item.as_array()) {
                    int64_t cost = o.as_dict().get_int("cost");
                    EXPECT_TRUE(cost == 0 || cost == 50);
                    walk(o.as_dict().get_array("next"));
                }
                continue;
            }
            ++total_lines;
            // The tag is cut off first because it is never shown and must not count towards the
            // length of the line.
            std::string text = StoreCore::split_expression_tag(item.as_string()).second;
            int64_t code_points = 0;
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the others counts
            // characters: 嘿 has three bytes and adds 1.
            for (unsigned char ch : text) code_points += (ch & 0xC0) != 0x80;
            EXPECT_LE(code_points, 46) << text;
        }
    };
    // The position in this list is the position in the table, and ids follow it from 1, so an
    // entry inserted in the middle shifts everything after it.
    const int lines_per_entry[] = {1, 1, 5, 5, 2, 8, 3, 3, 1, 9, 1, 6, 5, 1, 5, 4, 9, 13, 4, 1, 1, 1, 3};
    for (int64_t i = 0; i < 23; ++i) {
        Dictionary e = table[i].as_dict();
        EXPECT_EQ(e.get_int("id"), i + 1);
        EXPECT_EQ(e.get_array("lines").size(), lines_per_entry[i]) << e.get_string("key");
        keys.insert(e.get_string("key"));
        walk(e.get_array("lines"));
        Array options = e.get_array("options");
        // Wrapped in an array of one, the entry's options are walked as a single set, just like a
        // set nested among the lines.
        if (!options.empty()) walk(Array{options});
    }
    EXPECT_EQ(keys.size(), 23u);
    EXPECT_GE(total_lines, 150);
    // 23 entry keys and four country keys make 27, but 关于影翊 is both an entry and a country, so 26
    // distinct keys remain.
    EXPECT_EQ(LoreDatabase::all_info_keys().size(), 26u);
    // Follow-up counts of the longest chains.
    EXPECT_EQ(lore("关于教会").get_array("options")[0].as_dict().get_array("next").size(), 18);
    Array countries = lore("关于影翊").get_array("options");
    ASSERT_EQ(countries.size(), 4);
    for (int64_t i = 0; i < 4; ++i) {
        Dictionary o = countries[i].as_dict();
        EXPECT_EQ(o.get_string("unlock_key"), o.get_string("text"));
        EXPECT_EQ(o.get_array("next").size(), (std::array<int64_t, 4>{3, 6, 9, 5}[i]));
    }
}

}  // namespace
}  // namespace cp::test
