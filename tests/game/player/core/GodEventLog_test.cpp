/*
 * Checks how the node graph of an event becomes the text of the log, and how the rows of the event
 * list are built from the save. The text begins at the start node, follows choices, next links and
 * random branches, and puts a title above each section. What the player has seen is read from the
 * section named god_log_ plus the god's id, so the tests fill a ConfigFile with just those keys.
 * Real events check the wording, and a graph made by hand checks loops and malformed nodes.
 */
#include "game/player/core/GodEventLog.h"

#include <gtest/gtest.h>

#include "engine/core/utf8.h"
#include "game/data/GodDatabase.h"

using namespace cp;
using player::GodEventLog;

namespace {

// A missing id records a failure and gives an empty dictionary, so the test goes on and its text
// checks fail as well.
Dictionary event_of(std::string_view god, std::string_view id) {
    for (const Variant& v : GodDatabase::get_event_pool(god))
        if (v.as_dict().get_string("id") == id) return v.as_dict();
    ADD_FAILURE() << "no event " << id;
    return {};
}

// Empty lines are kept: "a\n\nb" gives three parts. A newline at the end would add an empty last
// part, so a stray one cannot slip past the comparison.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

Dictionary node(std::initializer_list<Dictionary::Entry> fields) { return Dictionary(fields); }

}  // namespace

TEST(GodEventLog, AMetEventIsRebuiltLineByLineWithUnseenLinesHidden) {
    ConfigFile cfg;
    cfg.set_value("player", "name", "小满");
    // Each node id maps to the indexes of the lines seen. In keep, with six lines, just the 0
    // counts: 9 and -1 are out of range, and the text "2" is not taken for a number.
    cfg.set_value(
        "god_log_speed", "seen_lines",
        Dictionary{
            {"steal_money", Dictionary{{"start", Array{0}}, {"return", Array{1, 3}}, {"keep", Array{0, 9, -1, "2"}}}}});
    std::string text = GodEventLog::_generate_speed_event_text(cfg, "speed", event_of("speed", "steal_money"));
    std::vector<std::string> expected = {
        "【开场】",
        "晨钟：嘘——本神刚从你口袋里摸走了2点战斗点数，你什么都没看见喵～",
        "玩家：「还给我！」或「算了算了」",
        "",
        "【归还】",
        "晨钟：？？？",
        "晨钟：切，小气鬼，拿去拿去。",
        "晨钟：？？？",
        "晨钟：被抓包了？！下次本神一定偷得更隐蔽……",
        "",
        "【不还】",
        "晨钟：嘿嘿，到了本神手里的东西，哪有还回去的道理～",
        "晨钟：？？？",
        "晨钟：？？？",
        "晨钟：？？？",
        "晨钟：？？？",
        "晨钟：？？？",
    };
    // A hidden line keeps its speaker and its place. Under 【归还】 indexes 1 and 3 are readable while
    // 0 and 2 are masked. Titles and the player's choices are shown in full.
    EXPECT_EQ(lines_of(text), expected);
}

TEST(GodEventLog, EveryEventOfEveryGodWalksToAnEnd) {
    ConfigFile cfg;
    cfg.set_value("player", "name", "玩家名称");
    for (const Variant& god : GodDatabase::get_all_god_ids()) {
        std::string id = god.as_string();
        Dictionary seen_lines;
        for (const Variant& ev : GodDatabase::get_event_pool(id)) {
            Dictionary nodes = ev.as_dict().get_dict("nodes");
            Dictionary seen;
            // Marks the first two lines of each node as seen, since a masked line could not reveal
            // a placeholder left in its text. For a node with a single line the 1 is out of range
            // and does no harm.
            for (const auto& [node_id, n] : nodes) seen.set(node_id, Array{0, 1});
            seen_lines.set(ev.as_dict().get_string("id"), seen);
        }
        // set_value replaces the whole map, so it is gathered for all events of the god before the
        // first text is made.
        cfg.set_value("god_log_" + id, "seen_lines", seen_lines);
        for (const Variant& ev : GodDatabase::get_event_pool(id)) {
            std::string text = GodEventLog::_generate_speed_event_text(cfg, id, ev.as_dict());
            EXPECT_TRUE(text.starts_with("【开场】\n" + GodDatabase::get_god_name(id) + "：")) << text;
            // The event texts write xx where the player's name belongs, so one left over means a
            // replacement was missed.
            EXPECT_EQ(text.find("xx"), std::string::npos) << text;
            EXPECT_EQ(utf8::strip_edges(text), text);
        }
    }
    std::string hug = GodEventLog::_generate_speed_event_text(cfg, "qiandai", event_of("qiandai", "qiandai_hug"));
    // The name 玩家名称 is not shown as it is; the line addresses the player as 契约者 instead.
    EXPECT_NE(hug.find("云阶：抱紧啦，契约者。"), std::string::npos) << hug;
    // This name contains the placeholder itself. A second replacement pass would turn xx酱 into
    // xx酱酱.
    cfg.set_value("player", "name", "xx酱");
    hug = GodEventLog::_generate_speed_event_text(cfg, "qiandai", event_of("qiandai", "qiandai_hug"));
    EXPECT_NE(hug.find("云阶：抱紧啦，xx酱。"), std::string::npos) << "a name is put in once, not replaced again";
}

TEST(GodEventLog, BranchesAndChoicesGetTheirTitles) {
    ConfigFile cfg;
    std::string call = GodEventLog::_generate_speed_event_text(cfg, "duidui", event_of("duidui", "duidui_call_name"));
    // The section is headed by the text of the choice, 晨钟, and not by a label from node_label,
    // which gives 叫晨钟 for call_speed.
    EXPECT_NE(call.find("\n\n【晨钟】\n暮鼓："), std::string::npos) << "each choice's text titles its own target";
    EXPECT_EQ(GodEventLog::node_label("call_speed"), "叫晨钟");
    EXPECT_EQ(GodEventLog::node_label("deny_penalty"), "拒绝惩罚");
    EXPECT_EQ(GodEventLog::node_label("nowhere"), "");
    std::string touch = GodEventLog::_generate_speed_event_text(cfg, "duidui", event_of("duidui", "duidui_touch"));
    // Both outcomes of the touch are written out, each under its own title, instead of one being
    // drawn.
    EXPECT_NE(touch.find("\n\n【贴贴·亲近】\n"), std::string::npos);
    EXPECT_NE(touch.find("\n\n【贴贴·疏远】\n"), std::string::npos);
}

TEST(GodEventLog, AGraphThatLeadsBackIsWalkedOnce) {
    // The walk goes from start to a by the first choice and on to b by next, under the same title.
    // The second choice leads to b again, and the branches of b lead to start and a, so none of
    // them adds a section. Nothing leads to broken, which is not a dictionary.
    Dictionary nodes{
        {"start", node({{"text", "起"},
                        {"choices", Array{Dictionary{{"text", "去"}, {"next", "a"}},
                                          Dictionary{{"text", "留"}, {"next", "b"}}}}})},
        {"a", node({{"text", "甲"}, {"next", "b"}})},
        {"b",
         node({{"text", "乙"}, {"random_branch", Array{Dictionary{{"next", "start"}}, Dictionary{{"next", "a"}}}}})},
        {"broken", "not a node"},
    };
    Dictionary event{{"id", "loop"}, {"nodes", nodes}};
    std::string text = GodEventLog::_generate_speed_event_text(ConfigFile(), "speed", event);
    EXPECT_EQ(text, "【开场】\n晨钟：起\n玩家：「去」或「留」\n\n【去】\n晨钟：甲\n晨钟：乙");
    // Nodes of the wrong type give an empty text.
    EXPECT_EQ(GodEventLog::_generate_speed_event_text(ConfigFile(), "speed", Dictionary{{"nodes", "x"}}), "");
}

TEST(GodEventLog, RowsListThePoolWithCountsAndFilterByRealNames) {
    ConfigFile cfg;
    // Seen and count are read from separate keys: steal_money is in the first alone, so its row is
    // seen with a count of 0.
    cfg.set_value("god_log_speed", "seen_events", Array{"sneaky", "steal_money"});
    cfg.set_value("god_log_speed", "event_counts", Dictionary{{"sneaky", 3}, {"pet_birth", 2}});
    std::vector<player::GodLogRow> rows = GodEventLog::rows(cfg, "speed", "");
    // Unseen events get a row too, with a hint, so the size is that of the whole pool.
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0].id, "steal_money");
    EXPECT_TRUE(rows[0].seen);
    EXPECT_EQ(rows[0].count, 0);
    const player::GodLogRow& sneaky = rows[15];
    EXPECT_EQ(sneaky.name, "秒偷偷");
    EXPECT_TRUE(sneaky.seen);
    EXPECT_EQ(sneaky.count, 3);
    EXPECT_FALSE(rows[4].seen);
    EXPECT_FALSE(rows[4].hint.empty());
    std::vector<player::GodLogRow> found = GodEventLog::rows(cfg, "speed", " 偷 ");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "偷金币");
    EXPECT_EQ(found[1].name, "秒偷偷");
    EXPECT_EQ(GodEventLog::rows(cfg, "speed", "   ").size(), 17u);
    EXPECT_EQ(GodEventLog::rows(cfg, "duidui", "").size(), 5u);
    // A text where the array should be reads as nothing seen, so the first row, seen above, is now
    // unseen.
    cfg.set_value("god_log_speed", "seen_events", "broken");
    EXPECT_FALSE(GodEventLog::rows(cfg, "speed", "")[0].seen);
    EXPECT_EQ(GodEventLog::hint_body("好奇？"), "尚未触发这个事件。\n\n提示：好奇？\n\n试着多戳戳吧～");
}
