/*
 * Checks what claiming achievement rewards writes to the save, one by one and as a batch. A test
 * prepares a save with ready(), opens the page on it, claims, and compares snapshots from before
 * and after, so an unexpected key fails as surely as a missing one. The returned toasts, title and
 * dialog text are checked beside the saved values, and so are the numbers the page keeps for its
 * header. Random cards are read back from the save first, and their names are then put into the
 * expected texts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PlayerPageFixture.h"
#include "game/data/CardDatabase.h"

using namespace cp;
using cp::test::card;
using cp::test::changed_keys;
using cp::test::PlayerPageTest;
using player::PlayerPage;

namespace {

class ClaimTest : public PlayerPageTest {
protected:
    // A save with pet 3 current, some points and bag items, and `names` achieved.
    PlayerPage& ready(std::initializer_list<const char*> names, const std::function<void(ConfigFile&)>& more = {}) {
        // The order matters: the common values come first, then the achievements, then the test's
        // own changes, which may overwrite either. The page is opened last because it loads the
        // save at that point.
        first_run(3);
        edit([](ConfigFile& c) {
            c.set_value("player", "points", 100);
            c.set_value("stats", "total_points_earned", 400);
            c.set_value("bag", "白䓘", 2);
            c.set_value("pets", "collection_3", Array{card("吞噬")});
            c.set_value("pets", "deck_3", Array{card("守护", "守护"), card("守护", "守护")});
        });
        achieve(names);
        if (more) edit(more);
        return open();
    }
    ConfigFile before_claim() { return saved(); }
};

// Adds the two keys that each claim changes: the claimed flag is set and the new flag goes from
// true to false. The set is taken by value and returned, so calls can be nested when several
// claims lie between two snapshots.
std::set<std::string> with_claim(std::string_view name, std::set<std::string> keys) {
    keys.insert("achievements_claimed/" + std::string(name));
    keys.insert("achievement_new/" + std::string(name));
    return keys;
}

}  // namespace

TEST_F(ClaimTest, EachRewardTypeWritesItsKeysWithTheClaim) {
    struct Case {
        const char* name;
        std::set<std::string> keys;
        std::vector<std::string> toasts;
        std::function<void(const ConfigFile&)> check;
    };
    // The keys listed are those changed besides the claim's own two. A case with an empty set,
    // such as vip, is still claimed but grants nothing in the save.
    const Case cases[] = {
        {"不善言辞",
         {"player/points", "stats/total_points_earned"},
         {},
         [](const ConfigFile& c) {
             // The save starts with 100 points and 400 earned, and this reward adds 5 to both.
             EXPECT_EQ(c.get_int("player", "points"), 105);
             EXPECT_EQ(c.get_int("stats", "total_points_earned"), 405);
         }},
        {"首战告捷",
         {"bag/哎呀哎呀草"},
         {"获得：哎呀哎呀草 ×1 + 头像框"},
         [](const ConfigFile& c) { EXPECT_EQ(c.get_int("bag", "哎呀哎呀草"), 1); }},
        {"不要小瞧我和卡宠的羁绊啊！", {"bag/不返之甜"}, {"获得：不返之甜 ×5"}, nullptr},
        {"非酋", {}, {"获得：头像框·非酋"}, nullptr},
        {"阅尽众生",
         {"titles/卡宠大师", "title_new/卡宠大师", "player/exp_boost"},
         {},
         [](const ConfigFile& c) { EXPECT_EQ(c.get_float("player", "exp_boost"), 0.02); }},
        {"全能全才", {"titles/技不压身", "title_new/技不压身"}, {}, nullptr},
        {"携手并肩",
         {"player/owned_cards_list"},
         {"获得：「特殊卡」"},
         [](const ConfigFile& c) { EXPECT_EQ(c.get_array("player", "owned_cards_list"), Array{"特殊卡"}); }},
        {"七日之约",
         {"pets/skins_unlocked"},
         {},
         [](const ConfigFile& c) {
             // Pet 5 had no list before, so the claim creates one that holds skin 0 as well as the
             // new skin 1, under an integer key.
             EXPECT_EQ(c.get_dict("pets", "skins_unlocked"), (Dictionary{{int64_t{5}, Array{0, 1}}}));
         }},
        {"直面深渊", {}, {}, nullptr},
        {"断流",
         {"pets/unlocked"},
         {},
         [](const ConfigFile& c) {
             EXPECT_EQ(c.get_array("pets", "unlocked"), (Array{3, 7}));
         }},
        {"完美主义者",
         {"player/points", "shop/tickets", "bag/不返之甜"},
         {"获得：200点数 + 10连券×1 + 不返之甜×3"},
         [](const ConfigFile& c) {
             EXPECT_EQ(c.get_int("player", "points"), 300);
             // The 200 points of this reward go to the balance alone: the earned total stays at
             // 400, unlike the 5 points of the first case.
             EXPECT_EQ(c.get_int("stats", "total_points_earned"), 400);
             EXPECT_EQ(c.get_int("shop", "tickets"), 1);
             EXPECT_EQ(c.get_int("bag", "不返之甜"), 3);
         }},
        {"vip", {}, {}, nullptr},
        {"你们不要再打了", {}, {}, nullptr},
    };
    for (const Case& k : cases) {
        // A new store for each case, so that rewards do not add up and the starting values hold
        // for each one.
        save = SaveStore::in_memory();
        PlayerPage& p = ready({k.name});
        ConfigFile before = before_claim();
        player::ClaimResult r = p._claim_achievement_reward(k.name);
        ConfigFile after = saved();
        EXPECT_TRUE(r.claimed) << k.name;
        EXPECT_EQ(changed_keys(before, after), with_claim(k.name, k.keys)) << k.name;
        EXPECT_EQ(r.toasts, k.toasts) << k.name;
        EXPECT_TRUE(after.get_bool("achievements_claimed", k.name)) << k.name;
        // The default is the wrong answer on purpose: a missing key would read as true and fail.
        EXPECT_FALSE(after.get_bool("achievement_new", k.name, true)) << k.name;
        // The page's own list has to follow the claim at once, as it is not loaded again here.
        EXPECT_TRUE(p.find_ach(k.name)->claimed);
        EXPECT_FALSE(p.find_ach(k.name)->is_new);
        if (k.check) k.check(after);
    }
}

// The pet screen reads skins_unlocked keys stored as digit texts as pet ids
// and keeps one list a pet; a skin claim must add to that list, not set a
// second one beside it that would hide the skins already there.
TEST_F(ClaimTest, ASkinClaimAddsToAListStoredUnderADigitTextKey) {
    PlayerPage& p = ready({"七日之约"}, [](ConfigFile& c) {
        c.set_value("pets", "skins_unlocked", Dictionary{{"5", Array{0, 2}}, {int64_t{1}, Array{0, 1}}});
    });
    ASSERT_TRUE(p._claim_achievement_reward("七日之约").claimed);
    // The digit text key comes back as the integer 5, with skin 1 added behind the 0 and 2 already
    // held. Pet 1 is left as it was.
    EXPECT_EQ(saved().get_dict("pets", "skins_unlocked"),
              (Dictionary{{int64_t{1}, Array{0, 1}}, {int64_t{5}, Array{0, 2, 1}}}));
}

TEST_F(ClaimTest, RandomCardsGoToTheCurrentPetAndRefreshTheHeader) {
    PlayerPage& p = ready({"不归路", "势如破竹", "我是训羽毛大师！"});
    ConfigFile before = saved();
    player::ClaimResult random = p._claim_achievement_reward("不归路");
    player::ClaimResult plus = p._claim_achievement_reward("势如破竹");
    player::ClaimResult mixed = p._claim_achievement_reward("我是训羽毛大师！");
    ConfigFile after = saved();
    Array col = after.get_array("pets", "collection_3");
    // One card was there before, at index 0, and each of the three claims appends one, so the
    // indexes follow the order of the claims.
    ASSERT_EQ(col.size(), 4);
    std::string first = col[1].as_dict().get_string("name"), second = col[2].as_dict().get_string("name"),
                third = col[3].as_dict().get_string("name");
    EXPECT_EQ(random.toasts, std::vector<std::string>{"获得随机卡牌：「" + first + "」"});
    EXPECT_EQ(plus.toasts, std::vector<std::string>{"获得随机+卡：「" + second + "」"});
    EXPECT_TRUE(second.ends_with("+"));
    // A random plus card comes from the rows without a card_type, the same rows counted in the
    // test below.
    EXPECT_FALSE(col[2].as_dict().has("card_type"));
    EXPECT_EQ(mixed.toasts, std::vector<std::string>{"获得：100点数 + 随机卡「" + third + "」"});
    // Just the mixed reward pays points: 100 + 100. They do not count as earned.
    EXPECT_EQ(after.get_int("player", "points"), 200);
    EXPECT_EQ(after.get_int("stats", "total_points_earned"), 400);
    EXPECT_EQ(p.player_money, 200);
    // Four cards in the collection and the two in the deck.
    EXPECT_EQ(p.card_count, 6);
    EXPECT_EQ(changed_keys(before, after).count("pets/collection_0"), 0u);
}

TEST_F(ClaimTest, TheRandomDrawsUseThePagesOwnCardTable) {
    const Array& pool = player::CardDex::RANDOM_CARD_POOL();
    ASSERT_EQ(pool.size(), 98);
    int plus_rows = 0;
    // Each matching row adds a true, counted as 1. A row without a level reads as 0 and is left
    // out.
    for (const Variant& v : pool) plus_rows += v.as_dict().get_int("level", 0) == 2 && !v.as_dict().has("card_type");
    EXPECT_EQ(plus_rows, 30);
    PlayerPage& p = ready({});
    std::set<std::string> seen;
    // With 30 equally likely rows, a given one is missed by all 400 draws with a chance of about
    // 1.3 in a million, and the fixed seed makes the result repeat.
    for (int i = 0; i < 400; ++i) {
        ConfigFile cfg;
        std::string name = p._grant_random_plus_card(cfg);
        EXPECT_TRUE(name.ends_with("+")) << name;
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 30u);
    ConfigFile cfg;
    p._grant_random_card(cfg);
    // The pet is read from the ConfigFile passed in and not from the page, whose pet is 3. An
    // empty one means pet 0.
    Dictionary granted = cfg.get_array("pets", "collection_0")[0].as_dict();
    EXPECT_FALSE(granted.has("exclusive_pet"));
}

TEST_F(ClaimTest, ASecondClaimChangesNothing) {
    PlayerPage& p = ready({"初拥"});
    EXPECT_TRUE(p._claim_achievement_reward("初拥").claimed);
    // Taken after the first claim, so the last check shows that the second one leaves the save as
    // it is. It also reports claimed as false and has no toast.
    ConfigFile once = saved();
    player::ClaimResult again = p._claim_achievement_reward("初拥");
    EXPECT_FALSE(again.claimed);
    EXPECT_TRUE(again.toasts.empty());
    EXPECT_TRUE(changed_keys(once, saved()).empty());
}

TEST_F(ClaimTest, ANewPetFromASingleClaimGetsEveryCardOnceTheAllCardsRewardWasUsed) {
    PlayerPage& p = ready({"史莱姆之梦"});
    // Written after the page was opened, so the claim must read these values from the save and not
    // from what the page loaded. The dex_unlocked_cards key is what tells it that the all-cards
    // reward was used.
    edit([](ConfigFile& c) {
        c.set_value("player", "dex_unlocked_cards", Array{"听潮"});
        // The 4 is not a card, but the claim keeps it, so it counts as one of the three entries.
        c.set_value("pets", "collection_6", Array{card("爪击"), card("再生"), 4});
    });
    ConfigFile before = saved();
    EXPECT_TRUE(p._claim_achievement_reward("史莱姆之梦").toasts.empty());
    ConfigFile after = saved();
    EXPECT_EQ(changed_keys(before, after), with_claim("史莱姆之梦", {"pets/unlocked", "pets/collection_6"}));
    Array col = after.get_array("pets", "collection_6");
    // The three kept entries, 98 common cards but 爪击, 分裂增殖, and 撞击 (再生 is held).
    EXPECT_EQ(col.size(), 3 + 97 + 1 + 1);
    EXPECT_EQ(col[col.size() - 2].as_dict().get_string("name"), "分裂增殖");
    EXPECT_EQ(col[col.size() - 1].as_dict().get_string("name"), "撞击");

    // Without the all-cards reward, or when the pet was already there, only the list changes.
    save = SaveStore::in_memory();
    PlayerPage& q = ready({"断流", "史莱姆之梦"});
    // Pet 6 is already unlocked, so 史莱姆之梦 adds nothing to the list. Pet 7 from 断流 is new, but
    // without the all-cards reward it gets no cards.
    edit([](ConfigFile& c) { c.set_value("pets", "unlocked", Array{3, 6}); });
    before = saved();
    q._claim_achievement_reward("断流");
    q._claim_achievement_reward("史莱姆之梦");
    EXPECT_EQ(changed_keys(before, saved()), with_claim("断流", with_claim("史莱姆之梦", {"pets/unlocked"})));
    EXPECT_EQ(saved().get_array("pets", "unlocked"), (Array{3, 6, 7}));
}

TEST_F(ClaimTest, ASingleTitleClaimLeavesTheTitleNew) {
    PlayerPage& p = ready({"此盒已无物可装"});
    player::ClaimResult r = p._claim_achievement_reward("此盒已无物可装");
    EXPECT_EQ(r.title_unlocked, "装备大师");
    EXPECT_TRUE(p.find_title("装备大师")->unlocked);
    // The achievement's own new flag is cleared by the claim, so it is the title that keeps the
    // red dot on. The batch claim below clears that flag too.
    EXPECT_TRUE(p.find_title("装备大师")->is_new);
    EXPECT_TRUE(p.needs_red_dot());
}

TEST_F(ClaimTest, TheBatchClaimGrantsEverythingInOneWriteAndClearsEveryDot) {
    // Seven are achieved but six are paid: 初拥 is already claimed and just loses its new flag. 武器大师
    // is a title that is still marked new and has no claim in this batch.
    PlayerPage& page = ready({"初拥", "vip", "欧皇", "直面深渊", "阅尽众生", "不归路", "溜了溜了"}, [](ConfigFile& c) {
        c.set_value("achievements_claimed", "初拥", true);
        c.set_value("titles", "武器大师", true);
        c.set_value("title_new", "武器大师", true);
    });
    ConfigFile before = saved();
    player::BatchClaimResult r = page._on_batch_claim_all();
    ConfigFile after = saved();
    // Index 0 is the card from ready(). 不归路 comes before 溜了溜了 in the catalogue, so the plain
    // random card is at 1 and the plus card at 2.
    std::string card = after.get_array("pets", "collection_3")[1].as_dict().get_string("name");
    std::string plus = after.get_array("pets", "collection_3")[2].as_dict().get_string("name");
    // In a batch just the random cards get a toast, and its wording is shorter than that of a
    // single claim. The other rewards appear in the dialog text alone.
    EXPECT_EQ(r.toasts, (std::vector<std::string>{"获得随机卡：「" + card + "」", "获得随机+卡：「" + plus + "」"}));
    // In catalogue order; "vip" counts but grants nothing, so it has no line.
    EXPECT_EQ(r.modal_body,
              "共领取 6 项成就奖励：\n\n"
              "· 不归路：随机卡「" +
                  card +
                  "」\n"
                  "· 欧皇：乌迦尔之泉 ×1 + 头像框\n"
                  "· 直面深渊：皮肤\n"
                  "· 溜了溜了：随机+卡「" +
                  plus +
                  "」\n"
                  "· 阅尽众生：称号「卡宠大师」\n\n"
                  "已清除所有红点。");
    // There is no player/points among the keys: 初拥 would add some if it were paid a second time.
    std::set<std::string> keys{"bag/乌迦尔之泉",    "titles/卡宠大师",      "player/exp_boost",
                               "pets/collection_3", "achievement_new/初拥", "title_new/武器大师"};
    for (const char* n : {"vip", "欧皇", "直面深渊", "阅尽众生", "不归路", "溜了溜了"}) keys = with_claim(n, keys);
    keys.insert("title_new/卡宠大师");  // written false by the same save
    EXPECT_EQ(changed_keys(before, after), keys);
    EXPECT_FALSE(after.get_bool("title_new", "卡宠大师", true));
    EXPECT_FALSE(page.needs_red_dot());
    EXPECT_TRUE(page.find_title("卡宠大师")->unlocked);
    // Three cards in the collection and two in the deck.
    EXPECT_EQ(page.card_count, 5);

    // With no reward open and no new flag left, the batch reports that there is nothing to do and
    // returns a toast in place of the dialog text.
    player::BatchClaimResult nothing = page._on_batch_claim_all();
    EXPECT_TRUE(nothing.nothing_to_do);
    EXPECT_EQ(nothing.toasts, std::vector<std::string>{"没有可领取的奖励"});
}

TEST_F(ClaimTest, ABatchWithOnlyNewFlagsClearsThemAndSaysSo) {
    PlayerPage& q = ready({}, [](ConfigFile& c) {
        c.set_value("titles", "不曾缺席", true);
        c.set_value("title_new", "不曾缺席", true);
    });
    player::BatchClaimResult r = q._on_batch_claim_all();
    // Clearing a flag counts as work, so this is not the nothing_to_do case, although no reward
    // was paid.
    EXPECT_FALSE(r.nothing_to_do);
    EXPECT_TRUE(r.toasts.empty());
    EXPECT_EQ(r.modal_body, "没有可领取的奖励。\n\n已清除所有红点。");
    EXPECT_FALSE(saved().get_bool("title_new", "不曾缺席", true));
}

// Every sum on a saved number stops at the int64 limits: a claim never wraps
// the points round to a negative balance, whatever number the file holds.
TEST_F(ClaimTest, TheBatchClaimSaturatesSavedNumbersAtTheLimits) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    // 初拥 pays 50 points (counted as earned), 完美主义者 200 points, a ticket
    // and three 不返之甜.
    struct Case {
        Variant stored;
        int64_t points, earned, tickets, sweets;
    };
    // The third row shows each sum near the limit: MAX - 100 plus 250 points stops at MAX, while
    // 50 earned, 1 ticket and 3 sweets still fit and give MAX - 50, MAX - 99 and MAX - 97. The
    // real number 1e300 is brought down to MAX. From MIN the sums are ordinary ones.
    const Case cases[] = {
        {MAX, MAX, MAX, MAX, MAX},
        {1e300, MAX, MAX, MAX, MAX},
        {MAX - 100, MAX, MAX - 50, MAX - 99, MAX - 97},
        {MIN, MIN + 250, MIN + 50, MIN + 1, MIN + 3},
    };
    for (const Case& c : cases) {
        // Adds the stored value to each failure message, which tells the rows apart.
        SCOPED_TRACE(ConfigFile::encode_value(c.stored));
        page.reset();
        save = SaveStore::in_memory("save_data.cfg");
        // Runs after the common values are written, so the stored number replaces the 100 points
        // and 400 earned.
        PlayerPage& claims = ready({"初拥", "完美主义者"}, [&](ConfigFile& cfg) {
            cfg.set_value("player", "points", c.stored);
            cfg.set_value("stats", "total_points_earned", c.stored);
            cfg.set_value("shop", "tickets", c.stored);
            cfg.set_value("bag", "不返之甜", c.stored);
        });
        claims._on_batch_claim_all();
        ConfigFile after = saved();
        // Compares the stored value itself, so a conversion inside get_int cannot hide a wrong
        // one.
        EXPECT_EQ(after.get_value("player", "points"), Variant(c.points));
        EXPECT_EQ(after.get_value("stats", "total_points_earned"), Variant(c.earned));
        EXPECT_EQ(after.get_value("shop", "tickets"), Variant(c.tickets));
        EXPECT_EQ(after.get_value("bag", "不返之甜"), Variant(c.sweets));
        // The header takes the limited sum too, so page and save agree.
        EXPECT_EQ(claims.player_money, c.points);
        EXPECT_TRUE(after.get_bool("achievements_claimed", "完美主义者", false));
    }
}
