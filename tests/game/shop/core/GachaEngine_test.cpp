// The pull engine: rates and pity, the 50/50 and the big guarantee, the
// ten-pull guarantee, grants, counters, achievements and the pull record.
#include "game/shop/core/GachaEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "StoreFixture.h"
#include "game/data/PetDatabase.h"

namespace cp::test {
namespace {

// A test that needs a particular save writes it first (give_points, edit) and then calls open(),
// which builds the core over that save. Values a test sets in core->state after open() are in
// memory only, so finding them in saved() later shows that the engine wrote them.
class GachaTest : public StoreTest {
protected:
    // Dereferences core, which is null until open() has run.
    GachaEngine& engine() { return core->gacha; }
    // With 79 pulls behind it the next pull is the 80th, where the forced rate is 100, so the
    // result is a character whatever the Rng rolls. Which character it is still depends on
    // is_guaranteed and selected_up, and those stay as the test left them.
    Dictionary character_at_pity_80() {
        core->state.char_pity = 79;
        return engine().perform_single_pull();
    }
    // Builds a result by hand with just these five keys; has_skill and bg are absent, unlike in
    // results that come from a real pull of such a kind.
    static Dictionary result(const char* name, const char* type, int64_t star, int64_t pity = 1, bool is_up = false) {
        return Dictionary{{"name", name}, {"type", type}, {"star", star}, {"pity", pity}, {"is_up", is_up}};
    }
};

// The chance is the forced rate plus the table's own 0.5 % of what is left. Pity 69 before the
// pull means pull 70: forced 9.9, then 90.1 * 0.005 = 0.4505, together 10.3505. The forced part
// grows by 9.9 with each further pull (7 * 9.9 = 69.3 at pull 76) and is 100 from pull 80 on.
TEST(GachaRates, CharacterChanceByPityBeforeThePull) {
    struct Case {
        int64_t pity_before;
        double forced, chance;
    };
    for (Case c :
         {Case{0, 0, 0.5}, Case{68, 0, 0.5}, Case{69, 9.9, 10.3505}, Case{70, 19.8, 20.201}, Case{75, 69.3, 69.4535},
          Case{78, 99.0, 99.005}, Case{79, 100, 100}, Case{80, 100, 100}, Case{85, 100, 100}}) {
        // The forced rate is asked by the number of the pull itself, the chance by the pity before
        // it; that is why only this call adds one.
        EXPECT_NEAR(GachaEngine::forced_character_rate(c.pity_before + 1), c.forced, 1e-9) << c.pity_before;
        EXPECT_NEAR(GachaEngine::character_chance(c.pity_before), c.chance, 1e-9) << c.pity_before;
    }
    // The table walk: boundaries of the running sums, and the rescaling in soft pity.
    EXPECT_EQ(GachaEngine::row_for_roll(0.49, 1), "角色");
    // A roll equal to a running sum belongs to the next row: 0.5 is already past the characters.
    // In the same way 0.5 + 2 + 5 + 3 + 4 = 14.5 closes the pink cards, and the 35 of the items
    // after them brings the sum to 49.5, where blue begins.
    EXPECT_EQ(GachaEngine::row_for_roll(0.5, 1), "技能装备");
    EXPECT_EQ(GachaEngine::row_for_roll(14.49, 1), "粉卡");
    EXPECT_EQ(GachaEngine::row_for_roll(49.5, 1), "蓝卡");
    EXPECT_EQ(GachaEngine::row_for_roll(99.99, 1), "白卡");
    // 9.8 lies under the forced 9.9 of pull 70, so it is a character by pity alone.
    EXPECT_EQ(GachaEngine::row_for_roll(9.8, 70), "角色");
    EXPECT_EQ(GachaEngine::row_for_roll(9.9 + 90.1 * 0.004, 70), "角色") << "the table's own 0.5 % stays";
    // Past the forced part the roll is stretched back to 0..100 before the table is walked: (roll
    // - 9.9) / 90.1 gives 0.6 here, just beyond the character row, and 0.4 in the line above,
    // still inside it.
    EXPECT_EQ(GachaEngine::row_for_roll(9.9 + 90.1 * 0.006, 70), "技能装备");
    EXPECT_EQ(GachaEngine::row_for_roll(99.99, 80), "角色");
}

TEST_F(GachaTest, FiftyFiftyThenTheGuaranteeFollowsTheCurrentRateUp) {
    open();
    core->state.is_guaranteed = false;
    Dictionary off;
    // Loops until the fifty-fifty is lost once. At even odds, fifty wins in a row have a chance of
    // 1 in 2^50, so the assertion after the loop does not depend on a lucky seed.
    for (int i = 0; i < 50 && off.empty(); ++i) {
        Dictionary r = character_at_pity_80();
        ASSERT_EQ(r.get_string("type"), "角色");
        // The character resets the stored pity at once, while the result keeps the pity it was
        // drawn at, 80, for the checks below.
        EXPECT_EQ(core->state.char_pity, 0);
        if (!r.get_bool("is_up")) off = r;
    }
    ASSERT_FALSE(off.empty());
    EXPECT_NE(off.get_string("name"), "乌黔");
    EXPECT_EQ(off.get_int("pity"), 80);
    EXPECT_TRUE(core->state.is_guaranteed);
    EXPECT_EQ(off.get_string("bg"), PetDatabase::get_talent_bg_by_name(off.get_string("name")));

    // The rate-up changes between the lost draw and the guaranteed one. A guarantee tied to the
    // character that was up at the time of the loss would yield 乌黔 here instead of 羽毛.
    core->select_up("羽毛");
    Dictionary up = character_at_pity_80();
    EXPECT_TRUE(up.get_bool("is_up"));
    EXPECT_EQ(up.get_string("name"), "羽毛");
    EXPECT_EQ(up.get_string("desc"), "角色");
    // The guarantee is used up by the rate-up character, so the next one is a fifty-fifty again.
    EXPECT_FALSE(core->state.is_guaranteed);
}

TEST_F(GachaTest, OffRateNeverYieldsTheRateUpAndSpreadsOverTheOthers) {
    open();
    std::map<std::string, int> seen;
    for (int i = 0; i < 5000; ++i) {
        // Cleared on every turn, because an off-rate character sets it and the next draw would
        // then be the rate-up for certain, which would spoil the even odds counted here.
        core->state.is_guaranteed = false;
        Dictionary r = character_at_pity_80();
        if (!r.get_bool("is_up")) seen[r.get_string("name")]++;
    }
    // count() leaves the map alone; seen["乌黔"] would insert the name and break the size check that
    // follows.
    EXPECT_EQ(seen.count("乌黔"), 0u);
    ASSERT_EQ(seen.size(), 5u);
    // Each of the five: half the draws are off the rate-up, a fifth of those
    // its own; a little over three standard deviations, as five counts are
    // checked at once.
    for (const auto& [name, n] : seen) EXPECT_NEAR(n, 500, 3.5 * std::sqrt(5000 * 0.1 * 0.9)) << name;
    // A rate-up that is the only character left still draws (never loops).
    core->state.selected_up = "不存在";
    core->state.is_guaranteed = false;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(character_at_pity_80().get_string("type"), "角色");
}

TEST_F(GachaTest, TenPullGuaranteeReplacesTheLastResultOnlyWithoutAQualifyingOne) {
    open();
    // Nine results that do not qualify: one-star cards and three-star items. The items show that
    // three stars alone are not enough, since the guarantee still acts. The tenth, a two-star
    // card, is the one to be replaced.
    Array weak;
    for (int i = 0; i < 9; ++i)
        weak.push_back(result(i % 2 ? "爪击-" : "白䓘", i % 2 ? "卡牌" : "道具", i % 2 ? 1 : 3, i + 1));
    weak.push_back(result("守护-", "卡牌", 2, 10));
    engine()._apply_ten_pull_guarantee(weak);
    Dictionary last = weak[9].as_dict();
    EXPECT_EQ(last.get_int("star"), 3);
    EXPECT_EQ(last.get_string("type"), "卡牌");
    // The substitute takes over the pity of the roll it replaces.
    EXPECT_EQ(last.get_int("pity"), 10);
    // The default is true, so a substitute without an is_up key would fail here as well.
    EXPECT_FALSE(last.get_bool("is_up", true));
    bool blue = false;
    for (const Variant& c : core->catalog.blue_pool) blue |= c.as_dict().get_string("name") == last.get_string("name");
    EXPECT_TRUE(blue);

    // A deep copy, with slot 9 set back to the two-star card, because that slot now holds the blue
    // substitute. The single piece of equipment in slot 3 is then all that can hold the guarantee
    // back, and slot 9 must stay as it is.
    Array with_equipment = weak.duplicate(true);
    with_equipment[9] = result("守护-", "卡牌", 2, 10);
    with_equipment[3] = result("圆盾", "装备", 4, 4);
    engine()._apply_ten_pull_guarantee(with_equipment);
    EXPECT_EQ(with_equipment[9].as_dict().get_string("name"), "守护-");
}

// Over real ten-pulls, the counters count the rolls, not the substitute.
TEST_F(GachaTest, CountersKeepTheRollTheGuaranteeReplaced) {
    // Pays for exactly sixty ten-pulls at 450 points each.
    give_points(450 * 60);
    open();
    int substituted = 0;
    for (int n = 0; n < 60; ++n) {
        // The copy freezes the counters before the pull, so that the differences below are those
        // of this pull alone.
        Dictionary before = core->state.cached_gacha_stats.duplicate();
        PullAction a = engine().pull_gacha(10);
        ASSERT_TRUE(a.started);
        // Ends the presentation; until then the next pull_gacha would be refused and the ASSERT
        // above would stop the test.
        engine().finish_presentation();
        std::map<std::string, int64_t> from_results;
        for (const Variant& v : a.results) {
            Dictionary r = v.as_dict();
            std::string t = r.get_string("type");
            int64_t star = r.get_int("star");
            // Only the blue count is compared afterwards; "low" and "high" merely collect the
            // other cards.
            if (t == "卡牌") from_results[star == 3 ? "blue_pulls" : star < 3 ? "low" : "high"]++;
        }
        Dictionary after = core->state.cached_gacha_stats;
        auto delta = [&](const char* k) { return after.get_int(k) - before.get_int(k); };
        EXPECT_EQ(delta("total_pulls"), 10);
        // When the guarantee replaced the tenth result, the list shows one blue card more than was
        // rolled: with no blue roll, the counter grows by 0 while the results hold 1. Otherwise
        // the two agree.
        if (delta("blue_pulls") == from_results["blue_pulls"] - 1)
            ++substituted;
        else
            EXPECT_EQ(delta("blue_pulls"), from_results["blue_pulls"]);
    }
    // Without at least one substitution the loop would have compared only the plain case.
    EXPECT_GT(substituted, 0);
    EXPECT_EQ(saved().get_int("gacha", "total_pulls"), 600);
}

TEST_F(GachaTest, EachResultCountsUnderItsKind) {
    open();
    // Equipment is split by the item and not by its type: 圆盾 and 银匕首 count as weapons, 清风靴 as
    // other equipment, though all three carry the same type and star. Items, and a card whose star
    // is 0, add to the total alone.
    struct Case {
        Dictionary result;
        const char* key;  // nullptr: only the total
    } cases[] = {
        {result("乌黔", "角色", 5), "char_pulls"},     {result("清风靴", "装备", 4), "equip_pulls"},
        {result("圆盾", "装备", 4), "weapon_pulls"},   {result("银匕首", "装备", 4), "weapon_pulls"},
        {result("爪击-", "卡牌", 1), "white_pulls"},   {result("x", "卡牌", 2), "green_pulls"},
        {result("x", "卡牌", 3), "blue_pulls"},        {result("x", "卡牌", 4), "pink_pulls"},
        {result("x", "卡牌", 5), "purple_pulls"},      {result("白䓘", "道具", 3), nullptr},
        {result("x", "卡牌", 0), nullptr},
    };
    for (const Case& c : cases) {
        Dictionary before = core->state.cached_gacha_stats.duplicate();
        engine()._update_gacha_stats(c.result);
        const Dictionary& after = core->state.cached_gacha_stats;
        EXPECT_EQ(after.get_int("total_pulls", 0), before.get_int("total_pulls", 0) + 1);
        // Every other counter must stand still, so a result that counts under two kinds fails.
        // c.key is tested before the comparison because it may be null.
        for (const auto& [key, value] : after) {
            if (key.as_string() == "total_pulls") continue;
            int64_t grown = value.as_int() - before.get_int(key, 0);
            EXPECT_EQ(grown, c.key && key.as_string() == c.key ? 1 : 0)
                << c.result.get_string("name") << " star " << c.result.get_int("star") << ": " << key.as_string();
        }
        // The loop above visits only keys that exist, so a counter that was never written would
        // slip past it; this check reads the expected key by name.
        if (c.key) {
            EXPECT_EQ(after.get_int(c.key, 0), before.get_int(c.key, 0) + 1) << c.key;
        }
    }
}

TEST_F(GachaTest, BatchGrantsPetsCardsToAllPetsAndItems) {
    edit([](ConfigFile& c) { c.set_value("pets", "unlocked", Array{0}); });
    open();
    core->state.currency = 10;
    ConfigFile cfg = saved();
    // The second 有白 is a duplicate only because the first one, in the same batch, has already
    // unlocked pet 3; 乌黔 is one because pet 0 was unlocked in the save. The two duplicates
    // together refund 400 points and give each of the two pets 500 exp. The unknown character at
    // the end changes nothing.
    engine()._apply_gacha_results_batch(
        cfg, Array{result("有白", "角色", 5), result("有白", "角色", 5), result("乌黔", "角色", 5),
                   result("银匕首", "装备", 4), result("蓝卡不存在", "卡牌", 3), result("逢留果", "道具", 3),
                   result("不存在", "角色", 5)});
    EXPECT_EQ(cfg.get_array("pets", "unlocked"), (Array{0, 3}));
    EXPECT_EQ(core->state.currency, 10 + 400);
    EXPECT_EQ(cfg.get_int("stats", "total_points_earned"), 400);
    EXPECT_EQ(cfg.get_int("pets", "pet_3_exp"), 500);
    EXPECT_EQ(cfg.get_int("pets", "pet_0_exp"), 500);
    // Every pet gets the dagger, locked ones included, and the card name that is not in the
    // database adds nothing, so each collection holds one entry.
    for (int64_t id : PetDatabase::get_all_ids())
        EXPECT_EQ(cfg.get_array("pets", "collection_" + std::to_string(id)).size(), 1) << id;
    EXPECT_EQ(cfg.get_int("bag", "逢留果"), 1);
}

TEST_F(GachaTest, AchievementsLookAtTheFirstCharacterOfTheAction) {
    open();
    // The achievements stay in the save from call to call, so the order matters: 非酋 has to be seen
    // false at each step before the last call earns it.
    engine()._check_gacha_achievements(Array{result("爪击-", "卡牌", 1)});
    EXPECT_TRUE(saved().get_bool("achievements", "不归路"));
    EXPECT_FALSE(saved().get_bool("achievements", "欧皇"));
    // An off-rate character at 75 first: only 欧皇, though a rate-up one follows.
    engine()._check_gacha_achievements(Array{result("不朽", "角色", 5, 75, false), result("乌黔", "角色", 5, 9, true)});
    EXPECT_TRUE(saved().get_bool("achievements", "欧皇"));
    EXPECT_EQ(saved_int("bag", "乌迦尔之泉"), 1) << "its automatic reward";
    // Pity 75 is above 70, but that character is off the rate-up, and the rate-up one behind it
    // was drawn at 9; neither gives 非酋.
    EXPECT_FALSE(saved().get_bool("achievements", "非酋"));
    engine()._check_gacha_achievements(Array{result("乌黔", "角色", 5, 70, true)});
    EXPECT_FALSE(saved().get_bool("achievements", "非酋")) << "pity 70 is not above 70";
    engine()._check_gacha_achievements(Array{result("乌黔", "角色", 5, 71, true)});
    EXPECT_TRUE(saved().get_bool("achievements", "非酋"));
}

TEST_F(GachaTest, PaidPullIsWhollySavedBeforeThePresentation) {
    give_points(500);
    open();
    // Set in memory after open(), so the save still holds the old pity until the pull writes it.
    core->state.char_pity = 75;
    PullAction a = engine().pull_gacha(10);
    ASSERT_TRUE(a.started);
    EXPECT_EQ(a.pull_type, "十连");
    // finish_presentation() is deliberately not called before the save is read: whatever saved()
    // shows below was written by pull_gacha itself.
    EXPECT_TRUE(core->state.is_animating);
    EXPECT_FALSE(engine().pull_gacha(1).started) << "no second pull while presenting";
    EXPECT_TRUE(core->update_all_ui().ticket_pull_disabled);

    // Nothing is left to do after this point: a player who leaves now keeps it all.
    ConfigFile f = saved();
    Array records = f.get_array("shop", "gacha_records");
    ASSERT_EQ(records.size(), 1);
    Dictionary rec = records[0].as_dict();
    EXPECT_EQ(rec.get_string("pull_type"), "十连");
    // The record counts on from the pity before the action, 75 + 10, and does not restart at the
    // character drawn on the way. The pity to continue from is stored apart, under shop/char_pity,
    // and compared at the end.
    EXPECT_EQ(rec.get_int("pity_end"), 85);
    EXPECT_EQ(rec.get_int("target"), 80);
    EXPECT_EQ(rec.get_array("results").size(), 10);
    EXPECT_EQ(f.get_int("player", "points"), core->state.currency);
    EXPECT_GE(core->state.currency, 50) << "500 - 450, plus any duplicate refund";
    // Each pull earns one shop point; these are separate from the player's points that pay for it.
    EXPECT_EQ(f.get_int("shop", "points"), 10);
    EXPECT_EQ(f.get_int("gacha", "total_pulls"), 10);
    EXPECT_GE(f.get_int("gacha", "char_pulls"), 1) << "pity 75 reaches 80 within ten";
    EXPECT_EQ(f.get_int("stats", "total_gacha_spend"), 450);
    EXPECT_TRUE(quests.is_task_done("pull_gacha"));
    EXPECT_TRUE(f.get_bool("achievements", "不归路"));
    EXPECT_EQ(f.get_int("shop", "char_pity"), core->state.char_pity);

    // Reopening (as after leaving mid-animation) can pull again at once.
    open();
    EXPECT_FALSE(core->state.is_animating);
    EXPECT_EQ(core->state.gacha_records.size(), 1);
}

TEST_F(GachaTest, CostsRefusalsAndTickets) {
    give_points(49);
    edit([](ConfigFile& c) { c.set_value("shop", "tickets", 1); });
    open();
    // One point short of the price of 50: the refusal must take nothing and leave the pity alone.
    EXPECT_FALSE(engine().pull_gacha(1).started);
    EXPECT_EQ(core->dialog_text, "客官，点数不够呢，50点一次，要不先去看看别的？");
    EXPECT_EQ(core->state.currency, 49);
    EXPECT_EQ(core->state.char_pity, 0);

    // With the discount, 5 % off 50 is 47.5, cut to 47, so the same 49 points now suffice.
    core->state.svip_discount_active = true;
    PullAction single = engine().pull_gacha(1);
    ASSERT_TRUE(single.started);
    EXPECT_EQ(core->dialog_text, "（SVIP 优惠！抽卡费用 50 → 47）");
    // 49 - 47 = 2. A duplicate character may refund points during the pull, and these are counted
    // in total_points_earned, so adding it keeps the check right for any roll.
    EXPECT_EQ(core->state.currency, 2 + (saved_int("stats", "total_points_earned")));
    engine().finish_presentation();

    PullAction ticket = engine().use_ticket_pull();
    ASSERT_TRUE(ticket.started);
    EXPECT_EQ(ticket.pull_type, "十连券");
    EXPECT_EQ(saved_int("shop", "tickets"), 0);
    // One shop point from the single pull and ten from the ticket.
    EXPECT_EQ(saved_int("shop", "points"), 11);
    EXPECT_EQ(saved_int("stats", "total_gacha_spend"), 47) << "a ticket pull reports no spending";
    engine().finish_presentation();
    // The only ticket is spent, so the second call is refused; finish_presentation() ran before
    // it, so the refusal is not due to a running presentation.
    EXPECT_FALSE(engine().use_ticket_pull().started);
}

// A pull killed at any of its writes: the save shows its payment and its
// spending counted together, or neither.
TEST(GachaKill, APullKilledAtAnyWriteCountsTheSpendWithThePayment) {
    // Tells from the save alone whether the pull took place. The helper then expects the full cost
    // and tickets if it did, and none if it did not.
    auto pulled = [](const ConfigFile& f) { return f.get_int("gacha", "total_pulls", 0) > 0; };
    const std::pair<const char*, PaidAction> cases[] = {
        {"十连", {[](StoreCore& s) { s.gacha.pull_gacha(10); }, "total_gacha_spend", 450, 0, pulled}},
        {"单抽", {[](StoreCore& s) { s.gacha.pull_gacha(1); }, "total_gacha_spend", 50, 0, pulled}},
        {"十连券", {[](StoreCore& s) { s.gacha.use_ticket_pull(); }, "total_gacha_spend", 0, 1, pulled}},
    };
    for (const auto& [name, action] : cases) {
        SCOPED_TRACE(name);
        // The helper returns how many writes the action made. At least two are needed for a kill
        // to fall between the pull and its reports, which is the gap this test is about.
        EXPECT_GE(expect_spend_counted_with_payment(action), 2) << "the pull, then its reports";
    }
}

// Counters at the int64 limit (or a real far past it) stay there: the next
// pull neither overflows nor wraps them; the pity reads as the highest a pull
// can leave, so the first pull of the ten is the character.
TEST_F(GachaTest, PullsWithEveryCounterAtTheLimitKeepThemThere) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    // The second value is a real that no int64 can hold; it must be read as MAX, after which both
    // passes expect the same numbers.
    for (const Variant& stored : {Variant(MAX), Variant(1e300)}) {
        SCOPED_TRACE(ConfigFile::encode_value(stored));
        edit([&](ConfigFile& c) {
            // Starts each pass from an empty save. Characters unlocked in the first pass could
            // otherwise come up as duplicates in the second and refund points, which would upset
            // the balance checked below.
            c.clear();
            for (std::string_view key : StoreState::GACHA_COUNTER_KEYS) c.set_value("gacha", key, stored);
            c.set_value("shop", "char_pity", stored);
            c.set_value("shop", "points", stored);
            c.set_value("shop", "tickets", stored);
            c.set_value("player", "points", stored);
            c.set_value("stats", "total_gacha_spend", stored);
        });
        open();
        PullAction ten = engine().pull_gacha(10);
        ASSERT_TRUE(ten.started);
        EXPECT_EQ(ten.results[0].as_dict().get_string("type"), "角色");
        EXPECT_EQ(ten.results[0].as_dict().get_int("pity"), 80);
        engine().finish_presentation();
        ASSERT_TRUE(engine().use_ticket_pull().started);
        engine().finish_presentation();
        ConfigFile after = saved();
        for (std::string_view key : StoreState::GACHA_COUNTER_KEYS)
            EXPECT_EQ(after.get_int("gacha", key, 0), MAX) << key;
        EXPECT_EQ(after.get_int("shop", "points", 0), MAX);
        // Payments still subtract as usual from the limit, one ticket here and 450 points below;
        // only the additions stop at MAX.
        EXPECT_EQ(after.get_int("shop", "tickets", 0), MAX - 1);
        EXPECT_EQ(after.get_int("player", "points", 0), MAX - 450);
        EXPECT_EQ(after.get_int("stats", "total_gacha_spend", 0), MAX);
        EXPECT_LT(after.get_int("shop", "char_pity", -1), 80);
    }
}

// 100,000 seeded single pulls: the character rate with pity, and the table's
// rows and the item split among the pulls below soft pity.
TEST_F(GachaTest, RatesOverManyPullsMatchTheTable) {
    open();
    constexpr int N = 100000;
    std::map<std::string, int> rows_below_soft, items;
    int characters = 0, below_soft = 0;
    for (int i = 0; i < N; ++i) {
        // Read before the pull, because the pull itself changes char_pity. Pull 70 is the first
        // with a forced rate.
        bool soft = core->state.char_pity + 1 >= 70;
        Dictionary r = engine().perform_single_pull();
        std::string type = r.get_string("type");
        characters += type == "角色";
        // Counted before the soft-pity check, so the item split is taken over all pulls; which
        // item comes up does not hang on the pity.
        if (type == "道具") items[r.get_string("name")]++;
        if (soft) continue;
        ++below_soft;
        // Builds the names used in the table below, such as 卡牌5 for a five-star card and 装备技能 for
        // equipment with a skill.
        std::string key = type;
        if (type == "卡牌") key += std::to_string(r.get_int("star"));
        if (type == "装备") key += r.get_bool("has_skill", false) ? "技能" : "";
        rows_below_soft[key]++;
    }
    // The pulls per character, their mean and variance from the chance at
    // every pity; the count of characters in N pulls then has the variance
    // N * variance / mean^3.
    double mean = 0, square = 0, survive = 1;
    // survive is the chance that no character came in the earlier pulls, so survive * chance is
    // the chance that it comes at exactly pull pity + 1. The last turn has chance 1, so the
    // probabilities add up to 1. The mean comes to about 61 pulls, a character rate near 1.6 %.
    for (int64_t pity = 0; pity < 80; ++pity) {
        double chance = GachaEngine::character_chance(pity) / 100.0;
        mean += (pity + 1) * survive * chance;
        square += (pity + 1) * (pity + 1) * survive * chance;
        survive *= 1 - chance;
    }
    double rate_sd = std::sqrt((square - mean * mean) / (mean * mean * mean) / N);
    EXPECT_NEAR(static_cast<double>(characters) / N, 1.0 / mean, 3 * rate_sd);
    const std::pair<const char*, double> table[] = {{"角色", 0.5},  {"装备技能", 2.0}, {"装备", 5.0},
                                                    {"卡牌5", 3.0}, {"卡牌4", 4.0},    {"道具", 35.0},
                                                    {"卡牌3", 8.0}, {"卡牌2", 22.0},   {"卡牌1", 20.5}};
    for (const auto& [key, weight] : table) {
        double p = weight / 100.0;
        // The deviation of a share among below_soft independent pulls; three of them are allowed
        // for each row.
        double sd = std::sqrt(p * (1 - p) / below_soft);
        EXPECT_NEAR(static_cast<double>(rows_below_soft[key]) / below_soft, p, 3 * sd) << key;
    }
    int item_total = 0;
    for (const auto& [name, n] : items) item_total += n;
    for (const auto& [name, p] : {std::pair{"乌迦尔之泉", 1.0 / 17}, std::pair{"白䓘", 4.0 / 17}})
        EXPECT_NEAR(static_cast<double>(items[name]) / item_total, p, 3 * std::sqrt(p * (1 - p) / item_total)) << name;
    // Each single pull adds one shop point and one to the total, even when called without a
    // payment.
    EXPECT_EQ(core->state.points, N);
    EXPECT_EQ(core->state.cached_gacha_stats.get_int("total_pulls"), N);
}

}  // namespace
}  // namespace cp::test
