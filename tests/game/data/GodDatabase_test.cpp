/*
 * Checks the god catalogue behind GodDatabase: its getters, its portrait and line tables, the
 * shape of its event graphs and the form of its written text. Small helpers turn a node or a whole
 * event into a one-line signature, which the event test compares with a hand-written table,
 * event_rows(). A second group of helpers walks each graph depth first and checks the fields of
 * the nodes it reaches. The content tests count and measure the texts, using the same sentence
 * split for the one or two sentence rule. Signature table, node counts and text totals describe
 * the same data, so a change to an event usually has to be carried through several of them.
 */
#include "game/data/GodDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/utf8.h"

namespace cp {
namespace {

// The loops below visit these ids, so a god added to the catalogue needs an entry here before its
// events and texts are checked.
const std::vector<std::string> kGodIds = {"speed", "duidui", "qiandai"};

// Zero and positive numbers get an explicit plus, while negative ones bring their own sign: 5
// gives "+5", 0 gives "+0" and -2 gives "-2".
std::string signed_number(int64_t n) { return (n >= 0 ? "+" : "") + std::to_string(n); }

// Entry effects of a pool, summarised as "e<amount>" when every entry shares
// one, "e?" when they differ, nothing when no entry has one.
std::string pool_effects(const Array& pool) {
    // Entries without an effect add "none" to the set, so a pool where one entry gives +5 and
    // another gives nothing holds two values and is reported as "e?".
    std::set<std::string> amounts;
    bool any = false;
    for (const Variant& entry : pool) {
        Dictionary fx = entry.as_dict().get_dict("effect");
        any = any || !fx.empty();
        amounts.insert(fx.empty() ? "none" : signed_number(fx.get_int("amount", 0)));
    }
    // Must come before the size test: a pool without effects holds just "none" and would come out
    // as "enone". It also covers an empty pool, whose set has no first element to read.
    if (!any) return "";
    return amounts.size() == 1 ? "e" + *amounts.begin() : "e?";
}

// Lists the targets in stored order, repeats included, so two choices leading to one node show as
// "roll,roll".
std::string join_targets(const Array& list, bool with_weights) {
    std::string out;
    for (const Variant& item : list) {
        Dictionary d = item.as_dict();
        if (!out.empty()) out += ",";
        out += d.get_string("next");
        if (with_weights) {
            // A missing weight prints as 1. The affection boost follows the weight after a plus,
            // so weight 20 with a boost of 60 reads "touch_high:20+60".
            out += ":" + std::to_string(d.get_int("weight", 1));
            if (d.has("affection_boost_max")) out += "+" + std::to_string(d.get_int("affection_boost_max"));
        }
    }
    return out;
}

// Compact picture of one node in the notation of the design table: T text,
// P/H/S random pool / high pool / text pages with their sizes, B branches,
// C choice targets, fx node effect, a affection.
std::string node_signature(const Dictionary& node) {
    // The tokens follow the order of these checks, not the key order inside the node. Rows in the
    // event table must use the same order, for example "a+2 P15 H7@30 end". The portrait has no
    // token, so a changed mood leaves the signature as it was.
    std::vector<std::string> parts;
    if (node.has("random_branch")) parts.push_back("B(" + join_targets(node.get_array("random_branch"), true) + ")");
    if (node.has("effect")) parts.push_back("fx" + signed_number(node.get_dict("effect").get_int("amount", 0)));
    if (node.has("affection")) parts.push_back("a" + signed_number(node.get_int("affection")));
    if (node.has("text")) parts.push_back("T");
    if (node.has("random_pool")) {
        Array pool = node.get_array("random_pool");
        parts.push_back("P" + std::to_string(pool.size()) + pool_effects(pool));
    }
    if (node.has("random_pool_high")) {
        // The number after "@" is the node's high_affection value. The fallback of -1 makes a high
        // pool without a threshold visible as "@-1" instead of hiding the gap.
        parts.push_back("H" + std::to_string(node.get_array("random_pool_high").size()) + "@" +
                        std::to_string(node.get_int("high_affection", -1)));
    }
    if (node.has("text_pool")) {
        Array pages = node.get_array("text_pool");
        parts.push_back("S" + std::to_string(pages.size()) + pool_effects(pages));
    }
    if (node.has("choices")) parts.push_back("C(" + join_targets(node.get_array("choices"), false) + ")");
    if (node.has("next")) parts.push_back("N" + node.get_string("next"));
    // Reads the value rather than the presence of the key, so "end" stored as false prints
    // nothing.
    if (node.get_bool("end")) parts.push_back("end");
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

// Nodes are joined in the order the dictionary yields them, so moving a node inside an event
// changes the signature even when the graph stays the same.
std::string event_signature(const Dictionary& event) {
    std::string out;
    for (const auto& [id, node] : event.get_dict("nodes")) {
        if (!out.empty()) out += "; ";
        out += id.as_string() + "=" + node_signature(node.as_dict());
    }
    return out;
}

// The same sentence split the event engine uses to page a node's text.
std::vector<std::string> split_sentences(const std::string& text) {
    // Kept as UTF-32 so that each mark is one element and can be compared with a decoded code
    // point. ASCII "!" and "?" are not in the set and do not end a sentence.
    static const std::u32string kMarks = U"。！？…";
    auto is_mark = [](char32_t c) { return kMarks.find(c) != std::u32string::npos; };
    std::vector<std::string> pieces;
    std::string rest = text;
    size_t pos = 0;
    // The bound includes rest.size(), so text ending in a newline gets one more pass over an empty
    // last line, which close() drops. When no newline is left, pos is set past the bound and the
    // loop stops.
    while (pos <= rest.size()) {
        size_t nl = rest.find('\n', pos);
        std::string raw = rest.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? rest.size() + 1 : nl + 1;
        std::vector<char32_t> cps = utf8::decode(utf8::strip_edges(raw));
        std::vector<char32_t> piece;
        // Ends the current piece. Pieces that are empty after trimming are dropped, which makes it
        // harmless to call this again at the end of a line that already closed on a mark.
        auto close = [&] {
            std::string s = utf8::strip_edges(utf8::encode(piece));
            if (!s.empty()) pieces.push_back(s);
            piece.clear();
        };
        for (size_t i = 0; i < cps.size(); ++i) {
            piece.push_back(cps[i]);
            // A run of marks belongs to the sentence it ends. Without the inner loop the second
            // mark of "乙！！" would become a piece of its own.
            if (!is_mark(cps[i])) continue;
            while (i + 1 < cps.size() && is_mark(cps[i + 1])) piece.push_back(cps[++i]);
            close();
        }
        // Keeps the tail of a line that has no closing mark. It also makes a newline end a
        // sentence, since piece is empty again before the next line starts.
        close();
    }
    return pieces;
}

bool contains_xx(const std::string& s) { return s.find("xx") != std::string::npos; }

// Every line a god can say: node texts, pool entries, pages and tap lines.
std::vector<std::string> all_god_lines(const std::string& god_id) {
    std::vector<std::string> lines;
    // Accepts a list of plain strings as well as a list of records with a "text" field, so pools,
    // pages and tap lines can share one path.
    auto add_entries = [&](const Array& entries) {
        for (const Variant& e : entries)
            lines.push_back(e.is_string() ? e.as_string() : e.as_dict().get_string("text"));
    };
    for (const Variant& event : GodDatabase::get_event_pool(god_id)) {
        for (const auto& [id, node_v] : event.as_dict().get_dict("nodes")) {
            Dictionary node = node_v.as_dict();
            if (node.has("text")) lines.push_back(node.get_string("text"));
            // The three lists are read without asking whether the node has them. This relies on
            // get_array giving an empty array for an absent key.
            add_entries(node.get_array("random_pool"));
            add_entries(node.get_array("random_pool_high"));
            add_entries(node.get_array("text_pool"));
        }
    }
    add_entries(GodDatabase::get_random_lines(god_id));
    return lines;
}

TEST(GodDatabaseAccessors, UnknownIdsGiveTheDefaults) {
    for (std::string id : {"", "unknown", "Speed", "speed ", "晨钟", "__END__"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(GodDatabase::get_god(id).empty());
        EXPECT_EQ(GodDatabase::get_god_name(id), "???");
        EXPECT_TRUE(GodDatabase::get_portraits(id).empty());
        EXPECT_TRUE(GodDatabase::get_random_lines(id).empty());
        EXPECT_TRUE(GodDatabase::get_event_pool(id).empty());
        EXPECT_TRUE(GodDatabase::get_event_meta(id).empty());
        EXPECT_TRUE(GodDatabase::get_event_hint(id).empty());
    }
    // A default handed out once is not shared with the next caller.
    Array pool = GodDatabase::get_event_pool("unknown");
    pool.push_back(1);
    EXPECT_TRUE(GodDatabase::get_event_pool("unknown").empty());
}

// Compares handles rather than contents, so a getter that returned an equal copy of a table would
// fail here.
TEST(GodDatabaseAccessors, KnownIdsGiveTheCatalogueTablesThemselves) {
    for (const std::string& id : kGodIds) {
        SCOPED_TRACE(id);
        Dictionary record = GodDatabase::GOD_DATA().get_dict(id);
        EXPECT_TRUE(GodDatabase::get_god(id).same_handle(record));
        EXPECT_TRUE(GodDatabase::get_portraits(id).same_handle(record.get_dict("portraits")));
        EXPECT_TRUE(GodDatabase::get_random_lines(id).same_handle(record.get_array("random_lines")));
        EXPECT_TRUE(GodDatabase::get_event_pool(id).same_handle(record.get_array("event_pool")));
        EXPECT_TRUE(GodDatabase::get_event_meta(id).same_handle(record.get_dict("event_meta")));
        EXPECT_TRUE(GodDatabase::get_event_hint(id).same_handle(record.get_dict("event_hint")));
        // Compared as an ordered list, so a new field in the record, or a changed field order, has
        // to be repeated here.
        Array keys = record.keys();
        EXPECT_EQ(keys, (Array{"name", "portraits", "random_lines", "event_pool", "event_meta", "event_hint"}));
    }
}

TEST(GodDatabaseCatalogue, GodsInOrderWithTheirNames) {
    EXPECT_EQ(GodDatabase::get_all_god_ids(), (Array{"speed", "duidui", "qiandai"}));
    // Ties the record table to the separate order list: a god has to be entered in both, at the
    // same position.
    EXPECT_EQ(GodDatabase::GOD_DATA().keys(), GodDatabase::GOD_ORDER());
    EXPECT_EQ(GodDatabase::get_god_name("speed"), "晨钟");
    EXPECT_EQ(GodDatabase::get_god_name("duidui"), "暮鼓");
    EXPECT_EQ(GodDatabase::get_god_name("qiandai"), "云阶");
}

// The rule is "assets/pets/<god>.png" for the normal mood and "<god>_<mood>.png" for others, so
// the sleep mood of speed is "assets/pets/speed_sleep.png". The expected moods are listed in
// catalogue order.
TEST(GodDatabaseCatalogue, PortraitsFollowThePathRule) {
    struct Case {
        std::string god;
        std::vector<std::string> moods;
    };
    const std::vector<Case> cases = {
        {"speed", {"normal", "sleep", "steal", "cry", "angry", "surprise", "glitch", "happy"}},
        {"duidui", {"normal", "angry", "mocking", "surprised", "annoyed", "frown", "dodge"}},
        {"qiandai", {"normal", "happy", "hug", "sorry"}},
    };
    for (const Case& c : cases) {
        Dictionary portraits = GodDatabase::get_portraits(c.god);
        Array expected_keys;
        for (const std::string& m : c.moods) expected_keys.push_back(m);
        ASSERT_EQ(portraits.keys(), expected_keys) << c.god;
        for (const std::string& mood : c.moods) {
            // The dodge mood of duidui has no picture of its own and reuses the normal one.
            bool normal_picture = mood == "normal" || (c.god == "duidui" && mood == "dodge");
            std::string path = "assets/pets/" + c.god + (normal_picture ? "" : "_" + mood) + ".png";
            EXPECT_EQ(portraits.get_string(mood), path) << c.god << " " << mood;
        }
    }
    // The loop builds its expected paths with the rule itself. These two literal paths, one for
    // the exception and one for an ordinary mood, pin the outcome independently.
    EXPECT_EQ(GodDatabase::get_portraits("duidui").get_string("dodge"), "assets/pets/duidui.png");
    EXPECT_EQ(GodDatabase::get_portraits("duidui").get_string("mocking"), "assets/pets/duidui_mocking.png");
}

// Whole maps are compared, so an extra mood fails just like a wrong count. The counts add up to
// 17, 4 and 4, which is the total of 25 tap lines expected further down.
TEST(GodDatabaseCatalogue, RandomLinesByMood) {
    const std::map<std::string, std::map<std::string, int>> expected = {
        {"speed", {{"happy", 5}, {"sleep", 5}, {"normal", 4}, {"surprise", 3}}},
        {"duidui", {{"annoyed", 2}, {"normal", 2}}},
        {"qiandai", {{"happy", 2}, {"normal", 1}, {"sorry", 1}}},
    };
    for (const auto& [god, moods] : expected) {
        std::map<std::string, int> counted;
        for (const Variant& line : GodDatabase::get_random_lines(god)) {
            Dictionary entry = line.as_dict();
            EXPECT_FALSE(entry.get_string("text").empty()) << god;
            counted[entry.get_string("portrait")]++;
        }
        EXPECT_EQ(counted, moods) << god;
    }
}

// One row per event, in pool order: menu name, icon and the graph's shape.
struct EventRow {
    std::string god, id, name, icon, shape;
};

// Built once on first use and returned by reference. Within a god the rows must stand in pool
// order, because the test pairs row i with event i.
const std::vector<EventRow>& event_rows() {
    // Reading the first row: start has an effect of -2, shows a text and offers two choices that
    // both lead to roll. That node branches with weights 50 and 50 to return, which has an effect
    // of +2 and a pool of four lines, or to keep, which has a pool of six. Both then end the
    // event.
    static const std::vector<EventRow> rows = {
        {"speed", "steal_money", "偷金币", "💰",
         "start=fx-2 T C(roll,roll); roll=B(return:50,keep:50); return=fx+2 P4 end; keep=P6 end"},
        {"speed", "blood_contract", "血色契约", "🩸",
         "start=T C(q1,brave); q1=T C(q2); q2=T C(q3,q3); q3=S2 C(end); end=T end; brave=T end"},
        {"speed", "maoli_warn", "喵利提醒", "💡", "start=T C(q1); q1=T C(__END__,__END__)"},
        {"speed", "pet_past", "卡宠的过去", "🌿", "start=T C(q1); q1=T end"},
        {"speed", "pet_birth", "卡宠诞生", "🥚", "start=T C(q1); q1=S2 end"},
        {"speed", "about_dui", "怼人晨钟", "\U0001F5E1\uFE0F", "start=T C(q1); q1=T end"},
        {"speed", "about_reader", "关于复读机", "📖", "start=T C(q1); q1=S2 C(q2); q2=S3 end"},
        {"speed", "about_4gods", "四大主神", "✨", "start=T C(q1); q1=T C(q2); q2=S5 end"},
        {"speed", "about_5th", "第五神", "🌟", "start=T C(q1); q1=S3 end"},
        {"speed", "about_faction", "晨钟派与反叛派", "\u2694\uFE0F", "start=T C(q1); q1=S3 end"},
        {"speed", "about_black", "关于黑羽毛", "🖤", "start=T C(q1); q1=S2 end"},
        {"speed", "about_robot", "关于机器人", "🤖", "start=T C(q1); q1=P6 end"},
        {"speed", "cut_chicken", "扣鸡腿", "🍗", "start=T C(q1); q1=P4 end"},
        {"speed", "fight_me", "来打一架", "💥", "start=T C(q1); q1=T end"},
        {"speed", "cute_or_not", "可爱 / 不可爱", "💕", "start=T C(cute,not_cute); cute=P4 end; not_cute=P4 end"},
        {"speed", "sneaky", "秒偷偷", "🥷", "start=T C(q1); q1=P4 end"},
        {"speed", "give_points", "给点给点", "💸",
         "start=T C(roll); roll=B(give:50,deny_roll:50); give=P2e+5 end; deny_roll=B(deny:80,deny_penalty:20); "
         "deny=P5 end; deny_penalty=fx-2 T end"},
        {"duidui", "duidui_give_points", "给点给点", "💸",
         "start=T C(roll); roll=B(give:50,fail_roll:50); give=a+3 P1e+5 end; fail_roll=B(fail:80,fail_penalty:20); "
         "fail=a-1 P6 end; fail_penalty=a-3 P2e-2 end"},
        {"duidui", "duidui_call_name", "称呼", "📢",
         "start=T C(call_speed,call_duidui,call_sauce,call_boss); call_speed=a-2 P8 end; "
         "call_duidui=a+2 P15 H7@30 end; call_sauce=a-1 P5 end; call_boss=a-1 P4 end"},
        {"duidui", "duidui_cute", "可爱 / 不可爱", "💕",
         "start=T C(cute,not_cute); cute=a+2 P4 end; not_cute=a+1 P4 end"},
        {"duidui", "duidui_touch", "贴贴", "🤗",
         "start=T C(touch_roll); touch_roll=B(touch_high:20+60,touch_normal:80); touch_high=a+1 P6 end; "
         "touch_normal=a-1 P9 end"},
        {"duidui", "duidui_kiss", "亲亲", "💋", "start=T C(kiss); kiss=a-2 P5 end"},
        {"qiandai", "qiandai_hug", "抱抱", "🤗", "start=T C(hug); hug=P2 end"},
        {"qiandai", "qiandai_angel_fool", "小天使 / 小傻子", "😇", "start=T C(angel,fool); angel=P4 end; fool=P4 end"},
        {"qiandai", "qiandai_touch", "贴贴", "🤝", "start=T C(touch); touch=P4 end"},
        {"qiandai", "qiandai_about_duidui", "关于暮鼓", "\U0001F5E1\uFE0F", "start=T C(q1); q1=T end"},
        {"qiandai", "qiandai_about_speed", "关于晨钟", "🐱", "start=T C(q1); q1=P2 end"},
        {"qiandai", "qiandai_about_reader", "关于复读机", "📖", "start=T C(q1); q1=P4 end"},
        {"qiandai", "qiandai_likes", "关于喜好", "💭", "start=T C(q1); q1=P2 end"},
    };
    return rows;
}

TEST(GodDatabaseEvents, PoolOrderNamesIconsAndGraphShapes) {
    for (const std::string& god : kGodIds) {
        Array pool = GodDatabase::get_event_pool(god);
        Dictionary meta = GodDatabase::get_event_meta(god);
        Dictionary hints = GodDatabase::get_event_hint(god);
        std::vector<EventRow> rows;
        // copy_if keeps the relative order, so the filtered rows still line up with the god's
        // pool.
        std::copy_if(event_rows().begin(), event_rows().end(), std::back_inserter(rows),
                     [&](const EventRow& r) { return r.god == god; });
        // Stops the test on a size mismatch, since the loop below uses the row index to read the
        // pool.
        ASSERT_EQ(pool.size(), static_cast<int64_t>(rows.size())) << god;
        Array ids;
        for (size_t i = 0; i < rows.size(); ++i) {
            const EventRow& row = rows[i];
            Dictionary event = pool[i].as_dict();
            SCOPED_TRACE(row.id);
            EXPECT_EQ(event.keys(), (Array{"id", "nodes"}));
            EXPECT_EQ(event.get_string("id"), row.id);
            EXPECT_EQ(event_signature(event), row.shape);
            EXPECT_EQ(meta.get_dict(row.id), (Dictionary{{"name", row.name}, {"icon", row.icon}}));
            // The key list is compared on its own so that the field order, name before icon, is
            // pinned as well.
            EXPECT_EQ(meta.get_dict(row.id).keys(), (Array{"name", "icon"}));
            ids.push_back(row.id);
        }
        // Exactly one name row and one hint per event of the god, in pool order.
        EXPECT_EQ(meta.keys(), ids) << god;
        EXPECT_EQ(hints.keys(), ids) << god;
    }
}

// Sums nodes over the whole pool. The 15 of qiandai are six events with two nodes and one,
// qiandai_angel_fool, with three.
TEST(GodDatabaseEvents, NodeCountsPerGod) {
    const std::map<std::string, int64_t> expected = {{"speed", 47}, {"duidui", 20}, {"qiandai", 15}};
    for (const auto& [god, count] : expected) {
        int64_t nodes = 0;
        for (const Variant& event : GodDatabase::get_event_pool(god)) nodes += event.as_dict().get_dict("nodes").size();
        EXPECT_EQ(nodes, count) << god;
    }
}

// A key outside this list fails the node check, which catches misspelled field names. A new node
// field has to be added here first.
const std::set<std::string> kNodeKeys = {
    "random_branch",    "effect",         "affection", "portrait", "text", "random_pool",
    "random_pool_high", "high_affection", "text_pool", "choices",  "next", "end"};
const std::set<std::string> kEntryKeys = {"text", "portrait", "effect", "affection"};

// The ASSERT guards the dictionary access that follows. It leaves this helper only, so the calling
// test goes on with its other checks.
void expect_effect_well_formed(const Variant& fx, const std::string& where) {
    ASSERT_TRUE(fx.is_dict()) << where;
    Dictionary d = fx.as_dict();
    EXPECT_EQ(d.keys(), (Array{"type", "amount"})) << where;
    EXPECT_EQ(d.get_string("type"), "points") << where;
    // Requires a stored integer; a number written as a floating point value would fail.
    EXPECT_TRUE(d.get("amount").is_int()) << where;
}

// A list that is present must not be empty, and each entry must name a mood from the god's
// portrait table. An entry that is not a record ends the check of that list.
void expect_entries_well_formed(const Array& entries, const Dictionary& portraits, const std::string& where) {
    EXPECT_FALSE(entries.empty()) << where;
    for (const Variant& e : entries) {
        ASSERT_TRUE(e.is_dict()) << where;
        Dictionary entry = e.as_dict();
        for (const Variant& key : entry.keys())
            EXPECT_TRUE(kEntryKeys.count(key.as_string())) << where << key.as_string();
        EXPECT_FALSE(entry.get_string("text").empty()) << where;
        EXPECT_TRUE(portraits.has(entry.get_string("portrait"))) << where << " mood " << entry.get_string("portrait");
        if (entry.has("effect")) expect_effect_well_formed(entry.get("effect"), where);
        // Affection passes the key check above but is refused here, so it belongs on the node and
        // not on single entries.
        EXPECT_FALSE(entry.has("affection")) << where;
    }
}

// Fields of one node, checked on their own: keys, lists, moods, effects.
void expect_node_well_formed(const std::string& god, const Dictionary& node, const std::string& where) {
    Dictionary portraits = GodDatabase::get_portraits(god);
    for (const Variant& key : node.keys()) EXPECT_TRUE(kNodeKeys.count(key.as_string())) << where << key.as_string();
    // Adds the three flags as 0 or 1: a node shows a fixed text, a random pool or a list of pages,
    // never two of them. The high pool is left out because it is an addition to random_pool, as
    // checked further down.
    int shown = node.has("text") + node.has("random_pool") + node.has("text_pool");
    EXPECT_LE(shown, 1) << where;
    if (node.has("random_branch")) {
        // Allows exactly one key, or two when high_affection is the second. Text, effects or
        // choices on a branch node would fail.
        EXPECT_EQ(node.size(), 1 + node.has("high_affection")) << where << ": a branch node only branches";
        Array branches = node.get_array("random_branch");
        EXPECT_FALSE(branches.empty()) << where;
        for (const Variant& b : branches) {
            // The signature prints an absent weight as 1, so this is where a branch that forgot
            // its weight is caught. Zero is refused too.
            EXPECT_TRUE(b.as_dict().get("weight").is_number()) << where;
            EXPECT_GT(b.as_dict().get_float("weight"), 0.0) << where;
        }
    }
    if (node.has("portrait")) {
        EXPECT_TRUE(portraits.has(node.get_string("portrait"))) << where;
    }
    if (node.has("text")) {
        EXPECT_FALSE(node.get_string("text").empty()) << where;
    }
    if (node.has("effect")) expect_effect_well_formed(node.get("effect"), where);
    if (node.has("affection")) {
        EXPECT_TRUE(node.get("affection").is_int()) << where;
        EXPECT_EQ(god, "duidui") << where << ": only 暮鼓 moves affection";
    }
    for (const char* pool : {"random_pool", "random_pool_high", "text_pool"}) {
        if (node.has(pool)) expect_entries_well_formed(node.get_array(pool), portraits, where + "." + pool);
    }
    if (node.has("random_pool_high")) {
        EXPECT_TRUE(node.has("random_pool")) << where;
    }
    if (node.has("choices")) {
        EXPECT_FALSE(node.get_array("choices").empty()) << where;
        for (const Variant& c : node.get_array("choices")) {
            EXPECT_EQ(c.as_dict().keys(), (Array{"text", "next"})) << where;
        }
    }
    if (node.has("end")) {
        EXPECT_TRUE(node.get("end").is_bool()) << where;
    }
}

// Gathers every way out of a node, with repeats and "__END__" left in. The walk can therefore tell
// a node that leads to the end marker from one that leads nowhere.
std::vector<std::string> edges_of(const Dictionary& node) {
    std::vector<std::string> out;
    for (const char* list : {"random_branch", "choices"}) {
        for (const Variant& item : node.get_array(list)) out.push_back(item.as_dict().get_string("next"));
    }
    if (node.has("next")) out.push_back(node.get_string("next"));
    return out;
}

// Walks one event from "start": every edge must reach a node of the event or
// "__END__", no walk may come back to a node on its own path, every node must
// be reached, and a node without a way on must end the event.
int longest_path(const std::string& god, const Dictionary& event) {
    const std::string eid = event.get_string("id");
    Dictionary nodes = event.get_dict("nodes");
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::map<std::string, int> depth;
    // Held in a std::function so that the body can call itself by name. Looking up an id not met
    // before creates a state of 0, meaning unvisited.
    std::function<int(const std::string&)> walk = [&](const std::string& id) -> int {
        // Returning here is what stops the recursion when a graph loops; the failure is recorded
        // and the walk goes on with the other edges.
        if (state[id] == 1) {
            ADD_FAILURE() << eid << ": cycle through " << id;
            return 0;
        }
        // Reuses the stored depth when several edges lead to one node, so its fields are checked,
        // and its faults reported, once.
        if (state[id] == 2) return depth[id];
        state[id] = 1;
        Dictionary node = nodes.get_dict(id);
        expect_node_well_formed(god, node, eid + "/" + id);
        std::vector<std::string> edges = edges_of(node);
        // A target of "__END__" counts as an edge, so q1 of maoli_warn passes without an "end"
        // flag. A node with a random pool may also stop here without the flag.
        if (edges.empty()) {
            EXPECT_TRUE(node.get_bool("end") || node.has("random_pool")) << eid << "/" << id << " leads nowhere";
        }
        int deepest = 0;
        for (const std::string& target : edges) {
            // The end marker is not a node, so it adds nothing to the path length.
            if (target == "__END__") continue;
            // Reports the broken edge and skips it, because walking on would check an id that has
            // no record.
            if (!nodes.has(target)) {
                ADD_FAILURE() << eid << "/" << id << " leads to missing node " << target;
                continue;
            }
            deepest = std::max(deepest, walk(target));
        }
        // Set only after the targets have been walked. Marking the node as done earlier would make
        // an edge back to it look finished and hide the cycle.
        state[id] = 2;
        return depth[id] = deepest + 1;
    };
    // EXPECT is used because ASSERT needs a function returning void, and this one returns the
    // length.
    EXPECT_TRUE(nodes.has("start")) << eid;
    // Both names are reserved as targets. A node called "__END__" could never be entered, since
    // the walk skips that id.
    EXPECT_FALSE(nodes.has("__END__") || nodes.has("__ADVANCE__")) << eid;
    int length = walk("start");
    // An id the walk never entered still reads as 0 here, which is how unreachable nodes show up.
    for (const Variant& id : nodes.keys())
        EXPECT_EQ(state[id.as_string()], 2) << eid << ": unreachable " << id.as_string();
    return length;
}

// The id set lives outside the loop over the gods, so ids must be unique across the whole
// catalogue and not just within one pool.
TEST(GodDatabaseEvents, EveryGraphIsSoundFromStartToEnd) {
    std::set<std::string> event_ids;
    int longest = 0;
    for (const std::string& god : kGodIds) {
        for (const Variant& e : GodDatabase::get_event_pool(god)) {
            Dictionary event = e.as_dict();
            EXPECT_TRUE(event_ids.insert(event.get_string("id")).second) << "duplicate " << event.get_string("id");
            longest = std::max(longest, longest_path(god, event));
        }
    }
    EXPECT_EQ(longest, 5);
}

TEST(GodDatabaseEvents, MoodsTheDesignPins) {
    // The index is the event's place in the pool: for speed, 7 is about_4gods and 10 is
    // about_black; for duidui, 1 is duidui_call_name. Reordering a pool means updating these
    // numbers.
    auto node = [](const std::string& god, int index, const std::string& id) {
        return GodDatabase::get_event_pool(god)[index].as_dict().get_dict("nodes").get_dict(id);
    };
    // The second line of the four gods' story keeps the mood shown before it.
    EXPECT_FALSE(node("speed", 7, "q1").has("portrait"));
    for (const Variant& page : node("speed", 10, "q1").get_array("text_pool")) {
        EXPECT_EQ(page.as_dict().get_string("portrait"), "glitch");
    }
    Dictionary call_duidui = node("duidui", 1, "call_duidui");
    for (const Variant& line : call_duidui.get_array("random_pool_high")) {
        EXPECT_EQ(line.as_dict().get_string("portrait"), "frown");
    }
    // Every other text node names its mood.
    for (const std::string& god : kGodIds) {
        for (const Variant& e : GodDatabase::get_event_pool(god)) {
            for (const auto& [id, n] : e.as_dict().get_dict("nodes")) {
                Dictionary d = n.as_dict();
                // The one text node allowed to have no portrait, the same node whose missing mood
                // is required at the top of this test.
                bool exempt = e.as_dict().get_string("id") == "about_4gods" && id.as_string() == "q1";
                if (d.has("text") && !exempt) {
                    EXPECT_TRUE(d.has("portrait")) << id.as_string();
                }
            }
        }
    }
}

// The totals must agree with the event table: its S sizes 2, 2, 2, 3, 5, 3, 3 and 2 give the 22
// pages, and the single H7 gives the 7 high lines.
TEST(GodDatabaseContent, CountsAndLengthsOfTheWrittenLines) {
    int texts = 0, two_sentence = 0, pages = 0, pool = 0, high = 0, choices = 0, lines = 0;
    for (const std::string& god : kGodIds) {
        lines += static_cast<int>(GodDatabase::get_random_lines(god).size());
        for (const Variant& e : GodDatabase::get_event_pool(god)) {
            for (const auto& [id, n] : e.as_dict().get_dict("nodes")) {
                Dictionary node = n.as_dict();
                pages += static_cast<int>(node.get_array("text_pool").size());
                pool += static_cast<int>(node.get_array("random_pool").size());
                high += static_cast<int>(node.get_array("random_pool_high").size());
                for (const Variant& c : node.get_array("choices")) {
                    ++choices;
                    // Measured in characters, not bytes: a common Chinese character takes three
                    // bytes in UTF-8, so size() would be about three times too large for these
                    // limits.
                    int64_t len = utf8::length(c.as_dict().get_string("text"));
                    EXPECT_TRUE(len >= 2 && len <= 9) << c.as_dict().get_string("text");
                }
                if (!node.has("text")) continue;
                ++texts;
                std::string text = node.get_string("text");
                EXPECT_TRUE(utf8::length(text) >= 1 && utf8::length(text) <= 55) << text;
                // A node text is one or two sentences long. Each text with two adds 1 to the
                // counter, which must come to half of the 40 texts.
                size_t sentences = split_sentences(text).size();
                EXPECT_TRUE(sentences == 1 || sentences == 2) << text;
                two_sentence += sentences == 2;
            }
        }
    }
    EXPECT_EQ(texts, 40);
    EXPECT_EQ(two_sentence, 20);
    EXPECT_EQ(pages, 22);
    EXPECT_EQ(pool, 130);
    EXPECT_EQ(high, 7);
    EXPECT_EQ(choices, 45);
    EXPECT_EQ(lines, 25);
}

TEST(GodDatabaseContent, HintsAreShortTeasersMostlyQuestions) {
    int hints = 0, questions = 0;
    for (const std::string& god : kGodIds) {
        for (const auto& [id, hint] : GodDatabase::get_event_hint(god)) {
            ++hints;
            int64_t len = utf8::length(hint.as_string());
            EXPECT_TRUE(len >= 5 && len <= 12) << hint.as_string();
            // Looks for the full-width question mark; a hint ending in the ASCII one is not
            // counted.
            questions += hint.as_string().ends_with("？");
        }
    }
    EXPECT_EQ(hints, 29);
    // Demands a strict majority without dividing: with 29 hints, 15 questions pass as 30 > 29,
    // while 14 fail as 28.
    EXPECT_GT(questions * 2, hints);
}

// Counts lines that contain "xx", so a line with it twice counts once. Event names and hints must
// not contain it for any god, including the one whose lines do.
TEST(GodDatabaseContent, PlayerNamePlaceholderOnlyInFourLinesOfTheThirdGod) {
    const std::map<std::string, int> expected = {{"speed", 0}, {"duidui", 0}, {"qiandai", 4}};
    for (const auto& [god, count] : expected) {
        std::vector<std::string> lines = all_god_lines(god);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), contains_xx), count) << god;
        for (const auto& [id, meta] : GodDatabase::get_event_meta(god)) {
            EXPECT_FALSE(contains_xx(meta.as_dict().get_string("name")));
        }
        for (const auto& [id, hint] : GodDatabase::get_event_hint(god)) EXPECT_FALSE(contains_xx(hint.as_string()));
    }
}

TEST(GodDatabaseContent, SentenceSplitOfTheTestHelper) {
    // Pins the helper the counts above rely on.
    EXPECT_EQ(split_sentences("甲。乙！！丙"), (std::vector<std::string>{"甲。", "乙！！", "丙"}));
    // The ellipsis here is two code points, and both stay with the first sentence.
    EXPECT_EQ(split_sentences("你……好吗？"), (std::vector<std::string>{"你……", "好吗？"}));
    EXPECT_EQ(split_sentences("一句话，没有句号"), (std::vector<std::string>{"一句话，没有句号"}));
    // The ASCII marks leave "a!b?" whole, the blank line yields nothing, and the spaces around the
    // second line are trimmed.
    EXPECT_EQ(split_sentences("a!b?\n\n 第二行。 "), (std::vector<std::string>{"a!b?", "第二行。"}));
}

}  // namespace
}  // namespace cp
