/*
 * Plays god events against a view that only records what it is told, so whole dialogues run
 * without a screen or a wait. A test starts an event, reads the dialogue last shown and answers by
 * passing a button's target back to the runner, until no event is left. On the way the runner
 * changes points and affection and logs events and lines in the save, which the tests then read
 * back. Other tests call single steps, such as picking a branch or a mood; these need
 * _current_god_id, and sometimes the current event, set first because no start has done it.
 */
#include "game/menu/core/GodEventRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "MenuCoreFixture.h"
#include "RecordingGodView.h"
#include "game/data/GodDatabase.h"
#include "game/menu/core/GodLines.h"

namespace cp {
namespace {

using Dialogue = test::RecordingGodView::Dialogue;

class GodEventRunnerTest : public test::MenuCoreTest {
protected:
    void SetUp() override {
        // Ten points are enough to see both a gain and a loss, and they make sure that a save
        // exists: without one, effects are dropped.
        edit_save([](ConfigFile& c) { c.set_value("player", "points", 10); });
    }
    // Plays the event, pressing at each dialogue the button `path` names
    // (the first one past its end); returns how many buttons each dialogue had.
    std::vector<size_t> play(const Dictionary& event, const std::vector<size_t>& path = {}) {
        // Only the dialogues are cleared, so texts() covers just this run; the view's pictures,
        // closes and pauses keep adding up over several runs.
        view.dialogues.clear();
        runner._play_event(event);
        std::vector<size_t> widths;
        // The limit of 20 dialogues stops an event whose nodes lead in a circle; the check after
        // the loop then reports it as still running.
        while (runner.has_event() && widths.size() < 20) {
            EXPECT_TRUE(view.box_up);
            const Dialogue& d = view.last();
            EXPECT_FALSE(d.choices.empty());
            size_t pick = widths.size() < path.size() ? path[widths.size()] : 0;
            widths.push_back(d.choices.size());
            // The target is copied before the answer is given, since the answer may record a new
            // dialogue and `d` should not be read after that.
            last_target = d.choices[pick].next;
            runner._on_speed_choice(last_target);
        }
        EXPECT_FALSE(runner.has_event());
        return widths;
    }
    // Wraps bare nodes as an event; play begins at the node called "start".
    static Dictionary event_of(Dictionary nodes) { return Dictionary{{"id", "test_event"}, {"nodes", nodes}}; }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Dialogue& d : view.dialogues) out.push_back(d.text);
        return out;
    }
    Array seen_lines(const char* god, const std::string& event, const char* node) {
        return saved().get_dict(std::string("god_log_") + god, "seen_lines").get_dict(event).get_array(node);
    }

    // Declared before the runner, which is constructed with it: members are built in this order
    // and destroyed in reverse.
    test::RecordingGodView view;
    GodEventRunner runner{save, rng, view};
    std::string last_target;
};

// Every text the catalogue may show for an event, with the places it is recorded under.
std::multimap<std::string, std::pair<std::string, int64_t>> catalogue_lines(const Dictionary& event) {
    std::multimap<std::string, std::pair<std::string, int64_t>> lines;
    // An entry is either a plain string or a dictionary with a "text". The default player name is
    // put in, because the save in the catalogue test stores none.
    auto shown = [](const Variant& entry) {
        std::string text = entry.is_dict() ? entry.as_dict().get_string("text") : entry.as_string();
        return GodLines::_replace_player_name(text, "契约者");
    };
    for (const auto& [id, value] : event.get_dict("nodes")) {
        Dictionary node = value.as_dict();
        std::string node_id = id.as_string();
        if (node.has("text")) {
            // A text that splits is shown page by page and each page is logged under its own
            // index; a text that does not split is shown whole and logged as 0.
            std::vector<std::string> pieces = GodLines::_split_long_text(node.get_string("text"));
            if (pieces.size() < 2) lines.insert({shown(node.get("text")), {node_id, 0}});
            for (size_t i = 0; i < pieces.size(); ++i) lines.insert({shown(pieces[i]), {node_id, int64_t(i)}});
        }
        // Both random pools log under the same node by position, so entry 2 of either one is
        // looked for as index 2.
        for (const char* pool : {"text_pool", "random_pool", "random_pool_high"}) {
            Array entries = node.get_array(pool);
            for (int64_t i = 0; i < entries.size(); ++i) lines.insert({shown(entries[i]), {node_id, i}});
        }
    }
    return lines;
}

TEST_F(GodEventRunnerTest, EveryCatalogueEventWalksToItsEndOnEveryAnswerAndIsRecorded) {
    int total_runs = 0;
    for (const Variant& god : GodDatabase::get_all_god_ids()) {
        runner._current_god_id = god.as_string();
        std::string section = "god_log_" + god.as_string();
        for (const Variant& ev : GodDatabase::get_event_pool(god.as_string())) {
            Dictionary event = ev.as_dict();
            std::string id = event.get_string("id");
            SCOPED_TRACE(id);
            auto lines = catalogue_lines(event);
            // Paths still to be walked, used as a stack. The empty path presses the first button
            // everywhere, and each run adds the answers it passed over.
            std::vector<std::vector<size_t>> paths{{}};
            int runs = 0;
            while (!paths.empty()) {
                std::vector<size_t> path = paths.back();
                paths.pop_back();
                std::vector<size_t> widths = play(event, path);
                ++runs;
                // The last button pressed must carry the end marker; an event that stopped because
                // its target node was missing would fail here.
                EXPECT_EQ(last_target, GodEventRunner::END);
                // Only dialogues past the given path branch off, so no path is queued twice. If
                // the empty path meets 2, 1 and 3 buttons, it adds {1}, {0,0,1} and {0,0,2}: first
                // buttons up to the dialogue in question, then the other choice.
                for (size_t i = path.size(); i < widths.size(); ++i) {
                    for (size_t j = 1; j < widths[i]; ++j) {
                        std::vector<size_t> next = path;
                        next.resize(i, 0);
                        next.push_back(j);
                        paths.push_back(next);
                    }
                }
                Dictionary seen = saved().get_dict(section, "seen_lines").get_dict(id);
                for (const std::string& text : texts()) {
                    // The same text can stand in several places of an event, so it is enough that
                    // one of them was logged.
                    auto [from, to] = lines.equal_range(text);
                    bool recorded = false;
                    for (auto it = from; it != to; ++it)
                        recorded = recorded || seen.get_array(it->second.first).has(it->second.second);
                    EXPECT_TRUE(recorded) << "shown but not recorded: " << text;
                }
            }
            ConfigFile cfg = saved();
            // However many runs were made, the event is listed once, while its counter goes up
            // with each run.
            EXPECT_EQ(cfg.get_array(section, "seen_events").count(id), 1);
            EXPECT_EQ(cfg.get_dict(section, "event_counts").get_int(id), runs);
            total_runs += runs;
        }
    }
    // Without this, an empty catalogue would pass, since the loops above would check nothing.
    EXPECT_GT(total_runs, 29);
}

TEST_F(GodEventRunnerTest, BranchesLeanTowardTheBoostWithAffection) {
    Dictionary node = GodDatabase::get_event_pool("duidui")[3].as_dict().get_dict("nodes").get_dict("touch_roll");
    Array branches = node.get_array("random_branch");
    // The counting below takes branch 0 as the favoured one, so a reordered catalogue must stop
    // the test here.
    ASSERT_EQ(branches[0].as_dict().get_string("next"), "touch_high");
    runner._current_god_id = "duidui";
    // Affection counts from 0 to 30 as a ratio from 0 to 1, and values outside are held at the
    // ends. The favoured weight rises from 20 to 80 with it while the other stays at 80: at 15 the
    // ratio is 0.5, the weight 50 and the chance 50 of 130.
    struct Case {
        int64_t affection;
        double chance;
    } cases[] = {{-10, 20 / 100.0}, {0, 20 / 100.0}, {15, 50 / 130.0}, {30, 80 / 160.0}, {99, 80 / 160.0}};
    const int n = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.affection);
        edit_save([&](ConfigFile& cfg) { cfg.set_value("god_affection", "duidui", c.affection); });
        double ratio = runner.affection_ratio(node);
        // A generator with a fixed seed for each case keeps the result the same from run to run
        // and independent of the case order.
        Rng draws(99);
        int high = 0;
        for (int i = 0; i < n; ++i) high += GodEventRunner::pick_branch(branches, ratio, draws) == 0;
        // The margin is three standard deviations of the share: for a chance of 0.2 over 20000
        // draws, about 0.0085.
        EXPECT_NEAR(high / double(n), c.chance, 3 * std::sqrt(c.chance * (1 - c.chance) / n));
    }
    // With no positive weight to draw from the first branch is taken; only an empty list gives -1.
    EXPECT_EQ(GodEventRunner::pick_branch(Array{Dictionary{{"weight", 0}}, Dictionary{{"weight", -1}}}, 0, rng), 0);
    EXPECT_EQ(GodEventRunner::pick_branch(Array(), 0.5, rng), -1);
}

TEST_F(GodEventRunnerTest, TheHighPoolIsUsedWithTheAffectionRatio) {
    // Each line shown is logged in the save, so the thousands of lines here go to a store in
    // memory instead of a file.
    auto memory = SaveStore::in_memory();
    GodEventRunner fast(*memory, rng, view);
    fast._current_god_id = "duidui";
    Dictionary call_name = GodDatabase::get_event_pool("duidui")[1].as_dict();
    Dictionary node = call_name.get_dict("nodes").get_dict("call_duidui");
    std::set<std::string> high;
    for (const Variant& e : node.get_array("random_pool_high")) high.insert(e.as_dict().get_string("text"));
    for (auto [affection, chance] : {std::pair{0, 0.0}, std::pair{15, 0.5}, std::pair{30, 1.0}}) {
        SCOPED_TRACE(affection);
        memory->update([&](ConfigFile& c) { c.set_value("god_affection", "duidui", int64_t(affection)); });
        // The line is shown without starting the event, so the event it is logged under has to be
        // set by hand.
        fast._speed_current_event = call_name;
        int hits = 0;
        const int n = 2000;
        for (int i = 0; i < n; ++i) {
            fast._show_random_line(node, "");
            hits += high.count(view.last().text) > 0;
        }
        // At ratios 0 and 1 the margin is zero, so there not a single line may come from the wrong
        // pool.
        EXPECT_NEAR(hits / double(n), chance, 3 * std::sqrt(chance * (1 - chance) / n));
    }
}

TEST_F(GodEventRunnerTest, EffectsOnPointsAndAffection) {
    runner._current_god_id = "duidui";
    runner._apply_speed_effect(Dictionary{{"type", "points"}, {"amount", 5}});
    EXPECT_EQ(saved().get_int("player", "points"), 15);
    // 15 - 20 would be -5, but points stop at 0.
    runner._apply_speed_effect(Dictionary{{"type", "points"}, {"amount", -20}});
    EXPECT_EQ(saved().get_int("player", "points"), 0);
    runner._apply_speed_effect(Dictionary{{"type", "gold"}, {"amount", 50}});
    runner._apply_speed_effect(Dictionary{{"type", "points"}});
    // Four effects give three entries: the unknown type "gold" does nothing, while points without
    // an amount count as a change of 0 and still reach the view.
    EXPECT_EQ(view.points, (std::vector<int64_t>{15, 0, 0}));
    EXPECT_FALSE(saved().has_section("stats"));  // not counted as earned

    runner._add_god_affection("duidui", -3);
    runner._add_god_affection("duidui", -3);
    // An empty god id or a change of 0 writes nothing, so "duidui" stays the only key. Affection,
    // unlike points, may go below zero.
    runner._add_god_affection("", 5);
    runner._add_god_affection("qiandai", 0);
    EXPECT_EQ(runner._get_god_affection("duidui"), -6);
    EXPECT_EQ(saved().get_section_keys("god_affection"), (std::vector<std::string>{"duidui"}));
    // Sums on saved numbers stop at the int64 limits.
    edit_save([](ConfigFile& c) {
        c.set_value("player", "points", INT64_MAX);
        c.set_value("god_affection", "duidui", INT64_MIN);
    });
    runner._apply_speed_effect(Dictionary{{"type", "points"}, {"amount", 5}});
    EXPECT_EQ(saved().get_int("player", "points"), INT64_MAX);
    runner._add_god_affection("duidui", -3);
    EXPECT_EQ(runner._get_god_affection("duidui"), INT64_MIN);

    std::filesystem::remove(save.path());
    std::filesystem::remove(save.path() + ".bak");  // else the store puts the save back from it
    runner._apply_speed_effect(Dictionary{{"type", "points"}, {"amount", 5}});
    EXPECT_FALSE(std::filesystem::exists(save.path()));  // no save: nothing at all
    EXPECT_EQ(runner._get_god_affection("duidui"), 0);
}

TEST_F(GodEventRunnerTest, NodeEffectsAndMoodsApplyWhenShown) {
    runner._current_god_id = "speed";
    play(event_of(Dictionary{
        {"start", Dictionary{{"effect", Dictionary{{"type", "points"}, {"amount", -2}}},
                             {"affection", 4},
                             {"portrait", "steal"},
                             {"text", "拿走了。"},
                             {"choices", Array{Dictionary{{"text", "还我"}, {"next", "back"}}}}}},
        {"back",
         Dictionary{{"random_pool", Array{Dictionary{{"text", "给你。"},
                                                     {"portrait", "cry"},
                                                     {"effect", Dictionary{{"type", "points"}, {"amount", 3}}}}}},
                    {"end", true}}},
    }));
    // 10 - 2 from the first node + 3 from the pool entry: an entry's own effect counts just as a
    // node's does.
    EXPECT_EQ(saved().get_int("player", "points"), 11);
    EXPECT_EQ(saved().get_int("god_affection", "speed"), 4);
    // The node's mood comes first, then that of the chosen pool entry, and the normal picture
    // returns when the event is over.
    EXPECT_EQ(view.pictures, (std::vector<std::string>{"assets/pets/speed_steal.png", "assets/pets/speed_cry.png",
                                                       "assets/pets/speed.png"}));
    EXPECT_EQ(view.closes, (std::vector<double>{0.3}));
    EXPECT_EQ(view.pauses, (std::vector<double>{0.4}));
}

TEST_F(GodEventRunnerTest, ButtonsForTextsPagesAndPools) {
    runner._current_god_id = "speed";
    using C = std::vector<GodChoice>;
    // "__ADVANCE__" turns to the next page inside the same node, and "__END__" finishes the event.
    const C cont_adv{{"继续 ▶", "__ADVANCE__"}}, end{{"结束", "__END__"}};
    // `start` is the event's first node and `shown` lists each dialogue expected, with its
    // buttons. An empty list means that the event ends without showing any.
    struct Case {
        const char* what;
        Dictionary start;
        std::vector<std::pair<std::string, C>> shown;
    } cases[] = {
        {"split text on an end node",
         Dictionary{{"text", "第一句。第二句！"}, {"end", true}},
         {{"第一句。", cont_adv}, {"第二句！", end}}},
        {"one sentence: end wins over choices",
         Dictionary{{"text", "一句话"}, {"end", true}, {"choices", Array{Dictionary{{"text", "好"}, {"next", "x"}}}}},
         {{"一句话", end}}},
        {"choice without text or next",
         Dictionary{{"text", "问"}, {"choices", Array{Dictionary()}}},
         {{"问", C{{"…", "__END__"}}}}},
        {"pages then the node's choices",
         Dictionary{{"text_pool", Array{"甲", Dictionary{{"text", "乙"}}}},
                    {"choices", Array{Dictionary{{"text", "嗯"}, {"next", "__END__"}}}}},
         {{"甲", cont_adv}, {"乙", C{{"嗯", "__END__"}}}}},
        {"pool with a next",
         Dictionary{{"random_pool", Array{"唯一"}}, {"next", "tail"}},
         {{"唯一", C{{"继续 ▶", "tail"}}}, {"尾声", end}}},
        {"empty pool ends", Dictionary{{"random_pool", Array()}}, {}},
        {"branch without branches ends", Dictionary{{"random_branch", Array()}}, {}},
        {"no text at all", Dictionary(), {{"", end}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.closes.clear();
        // Every case also gets a "tail" node, though only the pool with a next leads to it. Having
        // neither choices nor an end mark, it still gets the end button.
        play(event_of(Dictionary{{"start", c.start}, {"tail", Dictionary{{"text", "尾声"}}}}));
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the same number.
        ASSERT_EQ(view.dialogues.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(view.dialogues[i].text, c.shown[i].first);
            EXPECT_EQ(view.dialogues[i].choices, c.shown[i].second);
        }
    }
    // All the cases share one event id and node, so their lines add up in one log; an index shown
    // by several of them is kept once.
    EXPECT_EQ(seen_lines("speed", "test_event", "start"), (Array{0, 1}));
}

TEST_F(GodEventRunnerTest, ThePlayersNameGoesIntoEveryLineButNotTheButtons) {
    runner._current_god_id = "qiandai";
    struct Case {
        // An empty name and "玩家名称" both give way to the default. "axxb" holds the placeholder
        // itself and must not be replaced a second time, and "%s[b]" must come out unchanged,
        // neither formatted nor read as markup.
        const char* stored;
        const char* shown;
    } cases[] = {{"", "契约者"}, {"玩家名称", "契约者"}, {"axxb", "axxb"}, {"%s[b]", "%s[b]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        edit_save([&](ConfigFile& cfg) { cfg.set_value("player", "name", c.stored); });
        play(event_of(
            Dictionary{{"start", Dictionary{{"text_pool", Array{"xx你好", "再见xx"}},
                                            {"choices", Array{Dictionary{{"text", "xx"}, {"next", "__END__"}}}}}}}));
        EXPECT_EQ(texts(), (std::vector<std::string>{std::string(c.shown) + "你好", "再见" + std::string(c.shown)}));
        // The button keeps the placeholder as written, because the name is only put into lines.
        EXPECT_EQ(view.last().choices[0].text, "xx");
    }
    view.bounces = 0;
    ASSERT_TRUE(runner.take_random_line());
    EXPECT_EQ(view.bounces, 0);  // a tap shows the line's mood without the bounce
}

TEST_F(GodEventRunnerTest, MoodsFallBackToNormalAndBounceOnlyOnAChange) {
    runner._current_god_id = "speed";
    runner._set_speed_portrait("happy");
    // Setting the same mood again sends its picture once more but does not bounce.
    runner._set_speed_portrait("happy");
    EXPECT_EQ(view.bounces, 1);
    // An unknown mood is stored as "normal" and not under the name asked for.
    runner._set_speed_portrait("no_such_mood");
    EXPECT_EQ(runner._speed_current_portrait_key, "normal");
    // "cry" exists as a mood but its picture is missing, so the normal picture is shown in its
    // place.
    view.missing = {"assets/pets/speed_cry.png"};
    runner._set_speed_portrait("cry");
    view.missing.insert("assets/pets/speed.png");
    view.missing.insert("assets/pets/speed_angry.png");
    runner._set_speed_portrait("angry");  // both missing: the portrait stays as it was
    EXPECT_EQ(view.pictures, (std::vector<std::string>{"assets/pets/speed_happy.png", "assets/pets/speed_happy.png",
                                                       "assets/pets/speed.png", "assets/pets/speed.png"}));
    // After the first bounce, the three further moods add just two.
    EXPECT_EQ(view.bounces, 3);
    // The mood asked for is stored even though no picture could be shown for it.
    EXPECT_EQ(runner._speed_current_portrait_key, "angry");
}

TEST_F(GodEventRunnerTest, ChanceStartNeedsTheNormalPicture) {
    // The god is drawn at random, so every god's normal picture is taken away to make the outcome
    // certain.
    for (const Variant& god : GodDatabase::get_all_god_ids())
        view.missing.insert(GodDatabase::get_portraits(god.as_string()).get_string("normal"));
    runner._try_start_speed_event();
    EXPECT_FALSE(runner._speed_mode);
    EXPECT_TRUE(view.dialogues.empty());
    // A chance start gives up without a word, while the named start in the next test reports the
    // missing picture.
    EXPECT_TRUE(view.messages.empty());

    view.missing.clear();
    runner._try_start_speed_event();
    EXPECT_TRUE(runner._speed_mode);
    EXPECT_EQ(view.pauses, (std::vector<double>{0.8, 0.4}));
    // The expected name is looked up from the id the runner drew, since the draw is not fixed.
    EXPECT_EQ(view.names, (std::vector<std::string>{GodDatabase::get_god_name(runner._current_god_id)}));
    EXPECT_TRUE(runner.has_event());
    EXPECT_TRUE(view.box_up);
}

TEST_F(GodEventRunnerTest, NamedStartReplacesARunningEventOrSaysThePictureIsMissing) {
    runner._start_specific_god_event("speed");
    ASSERT_TRUE(runner.has_event());
    std::string first = runner._speed_current_event.get_string("id");
    runner._start_specific_god_event("duidui");
    // Replacing an event closes the box with a time of 0, where an event that runs to its end
    // takes 0.3.
    EXPECT_EQ(view.closes.front(), 0.0);  // the box went at once
    EXPECT_EQ(runner._current_god_id, "duidui");
    EXPECT_EQ(view.names, (std::vector<std::string>{"晨钟", "暮鼓"}));
    EXPECT_EQ(view.pauses, (std::vector<double>{0.3, 0.3}));
    // The event is logged as seen as soon as it starts; no button has been pressed yet.
    EXPECT_TRUE(saved().get_array("god_log_duidui", "seen_events").has(runner._speed_current_event.get("id")));

    view.missing.insert("assets/pets/qiandai.png");
    runner._start_specific_god_event("qiandai");
    EXPECT_EQ(view.messages, (std::vector<std::string>{"主神立绘缺失：qiandai"}));
    // The missing picture does not bring the old event back: after the message nothing is running.
    EXPECT_FALSE(runner.has_event());
    // The lookup goes from the displayed name to the id and gives an empty string for an unknown
    // name.
    EXPECT_EQ(GodEventRunner::_find_god_id_by_name("云阶"), "qiandai");
    EXPECT_EQ(GodEventRunner::_find_god_id_by_name("没有"), "");
}

TEST_F(GodEventRunnerTest, TheSameEventTwiceIsOneSeenEntryCountedTwice) {
    runner._current_god_id = "speed";
    Dictionary event = GodDatabase::get_event_pool("speed")[3].as_dict();
    play(event);
    play(event);
    std::string id = event.get_string("id");
    // Seen events are a list without repeats; the number of plays is kept apart in event_counts.
    EXPECT_EQ(saved().get_array("god_log_speed", "seen_events"), (Array{id}));
    EXPECT_EQ(saved().get_dict("god_log_speed", "event_counts").get_int(id), 2);
}

TEST_F(GodEventRunnerTest, RecordsReplaceValuesOfTheWrongType) {
    edit_save([](ConfigFile& c) {
        // A string where a list belongs, and below it a number where a dictionary of nodes
        // belongs.
        c.set_value("god_log_speed", "seen_events", "broken");
        c.set_value("god_log_speed", "seen_lines", Dictionary{{"pet_past", 5}});
    });
    runner._current_god_id = "speed";
    play(GodDatabase::get_event_pool("speed")[3].as_dict());
    // The bad value is replaced by a fresh list, so a spoiled log neither stops the event nor
    // prevents it from being recorded.
    EXPECT_EQ(saved().get_array("god_log_speed", "seen_events"), (Array{"pet_past"}));
    EXPECT_EQ(seen_lines("speed", "pet_past", "start"), (Array{0, 1}));  // the text, then its two pages
}

}  // namespace
}  // namespace cp
