// The Star Tower screen's rules without a screen: the layer cards' states and
// texts for the save states a player meets, the difficulty grid, the popup's
// start button, the preview, and the start of a battle with the two sections
// it writes compared key by key.
#include "game/battle/core/StarTowerScreenRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ConfigFile.h"

namespace cp {
namespace {

using Rules = StarTowerScreenRules;
using State = Rules::LayerState;
using Entries = std::vector<std::pair<std::string, Variant>>;

// Tests write star_tower keys into an in-memory save, have the rules read them, and then either
// compare what the rules show or start a challenge and compare the sections it leaves in the save.
// The rules work on loaded state, so a change made through the store has to be followed by a
// reload before anything is asked of them. Layers count from 1 and floors from 0, so layer 1 is
// floor 0 throughout.
class StarTowerScreenRulesTest : public ::testing::Test {
protected:
    // Declared before the rules, which are built from a reference to it: members are constructed
    // in this order and destroyed in reverse, so the store outlives its user.
    std::unique_ptr<SaveStore> store = SaveStore::in_memory("save_data.cfg");
    Rules rules{*store};

    // Sets the named keys and leaves the others in the section alone. A test that runs several
    // cases on one store must erase the section first, unless its cases overwrite the same keys.
    void tower(std::initializer_list<std::pair<const char*, Variant>> keys) {
        store->update([&](ConfigFile& cfg) {
            for (const auto& [key, value] : keys) cfg.set_value("star_tower", key, value);
        });
    }
    // Rereads the save as entering the screen would, and returns the rules so that a query can be
    // chained. Call it after the last write to the store.
    Rules& opened() {
        rules._load_state();
        return rules;
    }
    // The card of a layer, whatever its place in the list.
    Rules::LayerCard card(int64_t layer) {
        // The list is a temporary that lives until the loop ends, so the match is returned as a
        // copy and never as a reference.
        for (const Rules::LayerCard& c : rules.layer_cards())
            if (c.layer == layer) return c;
        // ADD_FAILURE does not leave the function; the default card lets the caller's remaining
        // checks run and report too.
        ADD_FAILURE() << "no card for layer " << layer;
        return {};
    }
    // Loads the store anew, so the result is what was saved and not what the rules hold in memory.
    // Values stay Variants, which keeps their types for the comparison.
    Entries section(const char* name) {
        ConfigFile cfg = store->load();
        Entries out;
        for (const std::string& key : cfg.get_section_keys(name)) out.emplace_back(key, cfg.get_value(name, key));
        return out;
    }
    // The whole section as the screen writes it: the four run keys, then the
    // three keys of every layer.
    static Entries written_tower(int64_t max_n, int64_t current_n, int64_t progress, int64_t failed,
                                 const std::function<void(int64_t, Variant&, Variant&, Variant&)>& layer = {}) {
        // The complete section comes to 4 + 9 x 3 = 31 entries. Layers without a boss are
        // included, because the screen writes their keys as well.
        Entries out = {{"max_n_unlocked", max_n},
                       {"current_n", current_n},
                       {"current_progress", progress},
                       {"failed_layer", failed}};
        for (int64_t l = 1; l <= 9; ++l) {
            // Defaults of a layer never cleared. The best difficulty starts at -1 because 0 is a
            // real result, a clear at N0.
            Variant best = -1, cleared = false, claimed = false;
            // An empty std::function tests false, so leaving the argument out keeps the defaults.
            // The callback gets references and changes the values in place before they are stored.
            if (layer) layer(l, best, cleared, claimed);
            std::string p = "layer_" + std::to_string(l) + "_";
            out.emplace_back(p + "max_cleared_n", best);
            out.emplace_back(p + "cleared", cleared);
            out.emplace_back(p + "first_clear_claimed", claimed);
        }
        return out;
    }
    // The hp bonus and the multiplier are doubles and the attack bonus an integer; since types are
    // compared too, changing a parameter type here would fail the tests.
    static Entries hand_off(int64_t layer, int64_t boss, int64_t n, double hp, int64_t atk, double mult,
                            const char* rule) {
        return {{"mode", "star_tower"}, {"layer", layer},   {"boss_id", boss},    {"difficulty", n},
                {"hp_bonus", hp},       {"atk_bonus", atk}, {"multiplier", mult}, {"field_rule", rule}};
    }
};

// Every key of the section with its value and type, nothing more (a key
// already in the file keeps its place, so the order is not compared).
void expect_entries(const Entries& actual, const Entries& expected) {
    // Building maps drops the order and would also silently merge a repeated key, hence the size
    // check that follows.
    std::map<std::string, Variant> got(actual.begin(), actual.end()), want(expected.begin(), expected.end());
    // A fatal assertion ends this helper, not the test that called it; the caller goes on with its
    // next check.
    ASSERT_EQ(got.size(), actual.size()) << "a key written twice";
    for (const auto& [key, value] : want) {
        auto it = got.find(key);
        if (it == got.end()) {
            ADD_FAILURE() << "missing key " << key;
            // Skips the comparisons below, which would otherwise dereference the end iterator.
            continue;
        }
        EXPECT_EQ(it->second, value) << key;
        // Checked apart from the value, so that an integer stored as a float is reported even
        // where the two compare equal.
        EXPECT_EQ(it->second.get_type(), value.get_type()) << key;
    }
    // The opposite direction: the loop above finds keys that are missing, this one finds keys
    // nobody expected.
    for (const auto& entry : got) EXPECT_TRUE(want.count(entry.first)) << "unexpected key " << entry.first;
}

TEST_F(StarTowerScreenRulesTest, LayerCardsFollowTheSave) {
    struct Case {
        const char* what;
        // The arrays behind these lists live as long as the table, because aggregate
        // initialization extends them like a temporary bound to a reference. Building a Case by
        // assignment instead would leave the list dangling.
        std::initializer_list<std::pair<const char*, Variant>> keys;
        const char* header;
        State floor0, floor1;
        const char* status0;
        const char* status1;
    };
    // The header's N follows max_n_unlocked, one below it: 6 shows N5, and a missing key shows N0.
    // A layer's own best does not move it, so the win at N3 still reads N0. The second number
    // counts cleared layers out of the two that have a boss.
    const Case cases[] = {
        {"new save", {}, "最高通关 N0 丨 解锁 0/2", State::CHALLENGE, State::LOCKED, "✨ 可挑战", "🔒 未解锁"},
        {"won floor 0 at N3, game closed",
         {{"current_n", 3}, {"current_progress", 1}, {"layer_1_cleared", true}, {"layer_1_max_cleared_n", 3}},
         "最高通关 N0 丨 解锁 1/2",
         State::CLEARED,
         State::CHALLENGE,
         "✅ 已通关",
         "✨ 可挑战"},
        {"lost on floor 1",
         {{"failed_layer", 2}, {"layer_1_cleared", true}, {"layer_1_max_cleared_n", 0}},
         "最高通关 N0 丨 解锁 1/2",
         State::CHALLENGE,
         State::FAILED,
         "✨ 可挑战",
         "❌ 战败"},
        {"lost on floor 0: the defeat wins over the challenge",
         {{"failed_layer", 1}},
         "最高通关 N0 丨 解锁 0/2",
         State::FAILED,
         State::LOCKED,
         "❌ 战败",
         "🔒 未解锁"},
        {"tower cleared: floor 0 is the target again",
         {{"max_n_unlocked", 6},
          {"current_n", 5},
          {"layer_1_cleared", true},
          {"layer_1_max_cleared_n", 20},
          {"layer_2_cleared", true},
          {"layer_2_max_cleared_n", 20}},
         "最高通关 N5 丨 解锁 2/2",
         State::CHALLENGE,
         State::CLEARED_N20,
         "✨ 可挑战",
         "N20 🏆"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store; without this a failed_layer from one case would still mark a
        // defeat in the next.
        store->update([](ConfigFile& cfg) { cfg.erase_section("star_tower"); });
        tower(c.keys);
        opened();
        EXPECT_EQ(rules.progress_text(), c.header);
        Rules::LayerCard f0 = card(1), f1 = card(2);
        EXPECT_EQ(f0.state, c.floor0);
        EXPECT_EQ(f0.status_text, c.status0);
        EXPECT_EQ(f1.state, c.floor1);
        EXPECT_EQ(f1.status_text, c.status1);
        EXPECT_EQ(f0.floor_text, "第 0 层");
        EXPECT_EQ(f0.name_text, "米粒");
        EXPECT_EQ(f1.name_text, "泫");
        // Checked in every case, so that even a cleared tower does not open the layers above the
        // second.
        for (int64_t layer = 3; layer <= 9; ++layer) {
            Rules::LayerCard closed = card(layer);
            EXPECT_EQ(closed.state, State::UNAVAILABLE);
            EXPECT_EQ(closed.status_text, "暂未开放");
            EXPECT_EQ(closed.name_text, "？？？");
            EXPECT_FALSE(closed.open());
        }
    }
}

TEST_F(StarTowerScreenRulesTest, CardsRunFromTheTopLayerDownToFloorZero) {
    std::vector<Rules::LayerCard> cards = opened().layer_cards();
    // Fatal, because front() and back() on an empty list are undefined.
    ASSERT_EQ(cards.size(), 9u);
    EXPECT_EQ(cards.front().layer, 9);
    EXPECT_EQ(cards.front().floor_text, "第 8 层");
    EXPECT_EQ(cards.back().layer, 1);
}

TEST_F(StarTowerScreenRulesTest, ClearedMarksByTheLayersBestDifficulty) {
    struct Case {
        int64_t best;
        State state;
        const char* status;
    };
    // Values on both sides of the thresholds 10, 15 and 20. The text carries the layer's real best
    // and not the threshold: 14 has the N10 state but reads N14.
    const Case cases[] = {
        {0, State::CLEARED, "✅ 已通关"},   {9, State::CLEARED, "✅ 已通关"},   {10, State::CLEARED_N10, "N10 ✅"},
        {14, State::CLEARED_N10, "N14 ✅"}, {15, State::CLEARED_N15, "N15 ✅"}, {19, State::CLEARED_N15, "N19 ✅"},
        {20, State::CLEARED_N20, "N20 🏆"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        // Floor 1 is cleared but not the target (no run: the target is floor 0).
        tower({{"layer_2_cleared", true}, {"layer_2_max_cleared_n", c.best}});
        opened();
        EXPECT_EQ(card(2).state, c.state);
        EXPECT_EQ(card(2).status_text, c.status);
        // rfind with position 0 can match only at the start, so 0 means the state's name begins
        // with "cleared".
        EXPECT_EQ(Rules::state_name(c.state).rfind("cleared", 0), 0u);
    }
}

TEST_F(StarTowerScreenRulesTest, ADamagedProgressIsReadAsNoRunUnderWay) {
    // With two layers to play, 1 is the progress of a run under way. 2 is therefore already out of
    // range, just past the valid values, while -3 and 7 lie further out.
    for (int64_t damaged : {-3, 2, 7}) {
        SCOPED_TRACE(damaged);
        tower({{"current_progress", damaged}, {"current_n", 4}, {"max_n_unlocked", 9}});
        opened();
        EXPECT_EQ(rules._current_progress, 0);
        EXPECT_EQ(rules._get_current_target_layer(), 1);
        EXPECT_EQ(card(1).status_text, "✨ 可挑战");
        Rules::Challenge popup = rules.challenge(1);
        EXPECT_TRUE(popup.start_enabled);
        EXPECT_EQ(popup.start_label, "开始挑战");
        // The saved current_n of 4 must not lock the popup, since a difficulty is locked by a run
        // and the damaged progress counts as none.
        EXPECT_FALSE(popup.locked);
    }
}

TEST_F(StarTowerScreenRulesTest, StartButtonLabels) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, Variant>> keys;
        // The layer whose card was tapped, which need not be the layer that a start leads to.
        int64_t popup_layer;
        const char* label;
        bool wide;
        bool locked;
        // Empty when nothing is locked; otherwise its N is the run's current_n.
        const char* locked_line;
    };
    const Case cases[] = {
        {"no run, floor 0", {}, 1, "开始挑战", false, false, ""},
        {"no run, floor 1", {}, 2, "从第0层开始挑战", true, false, ""},
        {"run at N3, its target",
         {{"current_progress", 1}, {"current_n", 3}},
         2,
         "继续挑战",
         false,
         true,
         "（本轮挑战中，难度已锁定为 N3）"},
        // A press there continues the run at floor 1, and the label says so.
        {"run at N3, floor 0",
         {{"current_progress", 1}, {"current_n", 3}},
         1,
         "继续挑战",
         false,
         true,
         "（本轮挑战中，难度已锁定为 N3）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->update([](ConfigFile& cfg) { cfg.erase_section("star_tower"); });
        tower(c.keys);
        Rules::Challenge popup = opened().challenge(c.popup_layer);
        EXPECT_EQ(popup.start_label, c.label);
        EXPECT_TRUE(popup.start_enabled);
        EXPECT_EQ(popup.start_wide, c.wide);
        EXPECT_EQ(popup.locked, c.locked);
        EXPECT_EQ(popup.locked_line, c.locked_line);
    }
}

TEST_F(StarTowerScreenRulesTest, PopupShowsTheBoss) {
    Rules::Challenge popup = opened().challenge(2);
    EXPECT_EQ(popup.boss_id, 7);
    EXPECT_EQ(popup.boss_name, "泫");
    EXPECT_EQ(popup.title, "「水尾鸢狼王」");
    EXPECT_EQ(popup.trait, "特性·断流：回合结束按手牌/行动值差造成伤害（每5级额外+1点）。");
    // The popup was opened on layer 2, yet without a run the start leads to layer 1. The boss
    // shown and the target are separate values.
    EXPECT_EQ(popup.target_layer, 1);
}

TEST_F(StarTowerScreenRulesTest, GridCellsAgainstTheUnlockedDifficulty) {
    struct Case {
        int64_t max_n, current_n;
        int64_t selected;
        std::vector<int64_t> free;  // cells that are neither locked nor selected
    };
    // With max_n 21 the unlocked difficulty lies past the grid's last cell, N20, and that cell
    // must still be selectable.
    const Case cases[] = {
        {0, 0, 0, {}},
        {4, 2, 2, {0, 1, 3, 4}},
        {4, 9, 4, {0, 1, 2, 3}},  // a run's difficulty above the unlocked one selects the highest free
        {21, 20, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max_n);
        tower({{"max_n_unlocked", c.max_n}, {"current_n", c.current_n}});
        Rules::Challenge popup = opened().challenge(1);
        // Fatal, because the look expected of each cell below is worked out from this selection.
        ASSERT_EQ(popup.first_selection, c.selected);
        for (int64_t n = 0; n <= 20; ++n) {
            bool is_free = std::find(c.free.begin(), c.free.end(), n) != c.free.end();
            // Selected is tested first: the chosen cell is also within the unlocked range but is
            // left out of the free list.
            Rules::CellLook want = n == c.selected ? Rules::CellLook::SELECTED
                                   : is_free       ? Rules::CellLook::FREE
                                                   : Rules::CellLook::LOCKED;
            EXPECT_EQ(Rules::cell_look(n, popup.first_selection, popup.max_free), want) << "N" << n;
            // The selected cell accepts a press too, so the bound is max_n itself: at 4 the cells
            // 0 to 4 answer true and 5 to 20 false.
            EXPECT_EQ(Rules::can_select(popup, n), n <= c.max_n) << "N" << n;
        }
    }
    // During a run no cell takes a press.
    tower({{"max_n_unlocked", 8}, {"current_n", 3}, {"current_progress", 1}});
    // The selection shows the run's N3, and even that cell refuses a press although N8 is
    // unlocked.
    Rules::Challenge locked = opened().challenge(2);
    EXPECT_EQ(locked.first_selection, 3);
    for (int64_t n = 0; n <= 20; ++n) EXPECT_FALSE(Rules::can_select(locked, n)) << "N" << n;
}

TEST_F(StarTowerScreenRulesTest, PreviewOfADifficulty) {
    struct Case {
        int64_t n;
        const char* first;
        const char* second;
    };
    // The reward grows by 0.1 per difficulty: N6 gives 1 + 0.6 = 1.6. The N11 row shows the same
    // bonuses that the new-run test finds handed to the battle: 0.92, 3 and 2.1.
    const Case cases[] = {
        {0, "敌方生命：+0%\u3000│\u3000敌方攻击：+0", "结算奖励：×1.0\u3000│\u3000无场地效果"},
        {6, "敌方生命：+40%\u3000│\u3000敌方攻击：+1", "结算奖励：×1.6\u3000│\u3000场地：随机"},
        {11, "敌方生命：+92%\u3000│\u3000敌方攻击：+3", "结算奖励：×2.1\u3000│\u3000场地：一优一劣"},
        {20, "敌方生命：+200%\u3000│\u3000敌方攻击：+5", "结算奖励：×3.0\u3000│\u3000场地：双劣势"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::preview_first_line(c.n), c.first);
        EXPECT_EQ(Rules::preview_second_line(c.n), c.second);
    }
    EXPECT_EQ(Rules::field_rule_text("good_neutral"), "场地：优势/中立");
}

TEST_F(StarTowerScreenRulesTest, ANewRunSavesTheTowerThenTheHandOff) {
    store->update([](ConfigFile& cfg) {
        // A key of another section, there to show that starting a challenge leaves the rest of the
        // save as it was.
        cfg.set_value("player", "points", 120);
        cfg.set_value("star_tower", "max_n_unlocked", 12);
        cfg.set_value("star_tower", "current_n", 2);
        cfg.set_value("star_tower", "failed_layer", 2);
        cfg.set_value("star_tower", "layer_1_cleared", true);
        cfg.set_value("star_tower", "layer_1_first_clear_claimed", true);
        cfg.set_value("star_tower", "layer_1_max_cleared_n", 7);
        cfg.set_value("star_tower", "layer_1_n0_claimed", true);  // not the screen's: kept as it is
        // Leftovers of an earlier hand-off, which the start has to overwrite.
        cfg.set_value("pending_battle", "mode", "");
        cfg.set_value("pending_battle", "boss_id", -1);
    });
    opened();
    ASSERT_TRUE(rules._start_challenge(1, 11));

    ConfigFile cfg = store->load();
    EXPECT_EQ(cfg.get_int("player", "points"), 120);
    EXPECT_TRUE(cfg.get_bool("star_tower", "layer_1_n0_claimed"));
    Entries tower_keys = section("star_tower");
    // The extra key was checked above and is taken out here, because the comparison fails on any
    // key that written_tower does not list.
    tower_keys.erase(std::remove_if(tower_keys.begin(), tower_keys.end(),
                                    [](const auto& e) { return e.first == "layer_1_n0_claimed"; }),
                     tower_keys.end());
    // A new run takes the chosen difficulty; the last defeat stays marked.
    expect_entries(tower_keys, written_tower(12, 11, 0, 2, [](int64_t l, Variant& best, Variant& c, Variant& f) {
                       // Layer 1 keeps its record, while the other eight layers come out with
                       // default keys that the save did not hold before.
                       if (l != 1) return;
                       best = 7;
                       c = f = true;
                   }));
    expect_entries(section("pending_battle"), hand_off(1, 6, 11, 0.92, 3, 2.1, "one_good_one_bad"));
    EXPECT_TRUE(rules.has_started());
}

TEST_F(StarTowerScreenRulesTest, AContinuedRunKeepsItsDifficultyAndClearsTheDefeat) {
    tower({{"max_n_unlocked", 12},
           {"current_n", 3},
           {"current_progress", 1},
           {"failed_layer", 1},
           {"layer_1_cleared", true},
           {"layer_1_first_clear_claimed", true},
           {"layer_1_max_cleared_n", 3}});
    opened();
    int64_t target = rules._get_current_target_layer();
    // Progress 1 means one layer is won, so the target is layer 2. Fatal, since the start below
    // uses this value.
    ASSERT_EQ(target, 2);
    ASSERT_TRUE(rules._start_challenge(target, 9));  // the popup's selection does not count

    // The 9 passed in leaves no trace: current_n stays 3. The defeat mark goes from 1 to -1,
    // whereas a new run leaves it standing.
    expect_entries(section("star_tower"),
                   written_tower(12, 3, 1, -1, [](int64_t l, Variant& best, Variant& c, Variant& f) {
                       if (l != 1) return;
                       best = 3;
                       c = f = true;
                   }));
    expect_entries(section("pending_battle"), hand_off(2, 7, 3, 0.15, 1, 1.3, "none"));
}

TEST_F(StarTowerScreenRulesTest, ASecondStartWritesNothing) {
    opened();
    ASSERT_TRUE(rules._start_challenge(1, 0));
    std::string before = store->load().encode_to_text();
    // Changes the save between the two starts. A second start that wrote its hand-off again would
    // put the mode back, and the text comparison below would catch it.
    store->update([](ConfigFile& cfg) { cfg.set_value("pending_battle", "mode", ""); });  // the duel took it
    std::string taken = store->load().encode_to_text();
    EXPECT_FALSE(rules._start_challenge(1, 0));
    // Another layer and difficulty are refused as well, so the refusal does not depend on
    // repeating the same arguments.
    EXPECT_FALSE(rules._start_challenge(2, 5));
    EXPECT_EQ(store->load().encode_to_text(), taken);
    // Guards the test itself: if clearing the mode had changed nothing, a repeated write could go
    // unnoticed.
    EXPECT_NE(before, taken);
}

TEST_F(StarTowerScreenRulesTest, ALayerWithoutABossCannotBeStarted) {
    opened();
    EXPECT_FALSE(rules._start_challenge(3, 0));
    // Not even default keys are written: the refusal comes before the first write and does not
    // count as a start.
    EXPECT_FALSE(store->load().has_section("star_tower"));
    EXPECT_FALSE(store->load().has_section("pending_battle"));
    EXPECT_FALSE(rules.has_started());
}

}  // namespace
}  // namespace cp
