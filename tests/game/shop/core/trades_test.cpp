// Buying, bargaining and the ticket exchange, with what each writes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "StoreFixture.h"
#include "game/data/PetDatabase.h"

namespace cp::test {
namespace {

TEST_F(StoreTest, BuyingWithTooFewPointsChangesNothing) {
    // One point below the price, to catch a comparison that is off by one.
    give_points(99);
    StoreCore& s = open();
    put_offer(1, 100);
    EXPECT_FALSE(s.buy_item(1));
    EXPECT_EQ(s.dialog_text, "客官，这点数可不够呢，还差1点。小本生意，概不赊账～");
    EXPECT_EQ(s.state.currency, 99);
    EXPECT_FALSE(s.state.shop_items[1].as_dict().get_bool("sold"));
    EXPECT_EQ(saved_int("stats", "total_shop_spend"), 0);
    // Five offers have the indexes 0 to 4, so the positions just outside on either side must be
    // refused without touching the list.
    EXPECT_FALSE(s.buy_item(5));
    EXPECT_FALSE(s.buy_item(-1));
}

TEST_F(StoreTest, BuyingACardPaysGrantsToEveryPetAndReportsTheSpend) {
    // The balance equals the price: having exactly enough is sufficient and leaves 0.
    give_points(300);
    StoreCore& s = open();
    put_offer(2, 300);
    ASSERT_TRUE(s.buy_item(2));
    EXPECT_EQ(s.dialog_text, "成交！爪击- 就归你了，点数我收下了～");
    EXPECT_EQ(s.state.currency, 0);
    ConfigFile f = saved();
    EXPECT_EQ(f.get_int("player", "points"), 0);
    // The payment, the sold flag and the spend are read from one loaded save, so all three have to
    // be on disk by the time the purchase returns.
    EXPECT_TRUE(f.get_array("shop", "shop_items")[2].as_dict().get_bool("sold"));
    EXPECT_EQ(f.get_int("stats", "total_shop_spend"), 300);
    // An ordinary card is added to the collection of every pet, unlocked or not, and exactly once
    // each.
    for (int64_t id : PetDatabase::get_all_ids()) {
        Array collection = f.get_array("pets", "collection_" + std::to_string(id));
        ASSERT_EQ(collection.size(), 1) << "pet " << id;
        EXPECT_EQ(collection[0].as_dict().get_string("name"), "爪击-");
    }
    // The purchase of 300 is reported as spending, which takes the task past the 200 it needs.
    EXPECT_TRUE(quests.is_task_done("spend_200"));
    EXPECT_FALSE(s.buy_item(2)) << "a sold offer is ignored";
}

// A purchase killed at any of its writes: the save shows the offer paid and
// its spending counted together, or neither.
TEST(StoreKill, APurchaseKilledAtAnyWriteCountsTheSpendWithThePayment) {
    PaidAction buy{[](StoreCore& s) {
                       put_card_offer(s, 0, 300);
                       s.buy_item(0);
                   },
                   "total_shop_spend", 300, 0,
                   [](const ConfigFile& f) {
                       // Decides from the save alone whether the payment went through. A save from
                       // before the offers were first written has none, so the empty list has to
                       // be tested before its first element is read.
                       Array offers = f.get_array("shop", "shop_items");
                       return !offers.empty() && offers[0].as_dict().get_bool("sold");
                   }};
    EXPECT_GE(expect_spend_counted_with_payment(buy), 2) << "the purchase, then its reports";
}

TEST_F(StoreTest, ExclusiveCardsItemsAndPetsGoWhereTheyBelong) {
    give_points(5000);
    edit([](ConfigFile& c) { c.set_value("pets", "unlocked", Array{0, 3}); });
    StoreCore& s = open();
    // This card belongs to one pet only, so it must land in collection 1 while collection 0 stays
    // empty.
    put_offer(1, 10, "灵魂锁链");
    // Changing the rolled offer through its shared Dictionary is enough to turn it into another
    // kind of goods; the type decides where the purchase goes.
    Dictionary item = s.state.shop_items[2].as_dict();
    item.set("name", "白䓘");
    item.set("type", "item");
    item.set("display_price", 10);
    Dictionary pet = s.state.shop_items[3].as_dict();
    pet.set("type", "character");
    pet.set("pet_id", 3);
    pet.set("display_price", 10);
    // Three purchases at 10 points each make up the 30 taken off in the sums below.
    for (int i : {1, 2, 3}) ASSERT_TRUE(s.buy_item(i));
    ConfigFile f = saved();
    EXPECT_EQ(f.get_array("pets", "collection_1").size(), 1);
    EXPECT_TRUE(f.get_array("pets", "collection_0").empty());
    EXPECT_EQ(f.get_int("bag", "白䓘"), 1);
    // Pet 3 was already unlocked: 200 points, 200 earned, 500 experience.
    EXPECT_EQ(s.state.currency, 5000 - 30 + 200);
    EXPECT_EQ(f.get_int("player", "points"), 5000 - 30 + 200);
    EXPECT_EQ(f.get_int("stats", "total_points_earned"), 200);
    EXPECT_EQ(f.get_int("pets", "pet_3_exp"), 500);
    // Buying a pet already owned pays compensation and must not add its id to the list a second
    // time.
    EXPECT_EQ(f.get_array("pets", "unlocked"), (Array{0, 3}));
}

TEST_F(StoreTest, BargainHalvesOrLocksTheOfferAndFailuresCostAShopPoint) {
    unlock("vip");
    give_points(10000);
    StoreCore& s = open();
    s.state.vip_discount_active = true;
    int successes = 0, failures = 0;
    for (int i = 0; i < 5; ++i) {
        Dictionary o = put_offer(i, 500);
        o.set("vip_discount", true);
        // The shown price is derived from the flags, so it has to be worked out again after the
        // VIP flag is set; otherwise the purchase would not see the reduction.
        o.set("display_price", StoreCore::_calc_item_price(o));
        ASSERT_TRUE(s.on_bargain(i));
        EXPECT_FALSE(s.on_bargain(i)) << "one bargain per offer";
        // The outcome is random, so the test follows whichever flag was set. The price of 245 is
        // 98 % of half of 500.
        if (o.get_bool("bargained")) {
            ++successes;
            EXPECT_EQ(s.dialog_text, "好吧好吧，看你顺眼，半价给你，245 点数，拿去吧～");
            // Earlier rounds have already spent points, so the cost is measured as a difference
            // around this one purchase.
            int64_t before = s.state.currency;
            ASSERT_TRUE(s.buy_item(i));
            EXPECT_EQ(before - s.state.currency, 245);
            EXPECT_EQ(s.dialog_text, "成交！爪击- 就归你了，点数我收下了～（VIP 优惠）");
        } else {
            ++failures;
            EXPECT_TRUE(o.get_bool("bargain_failed"));
            EXPECT_EQ(s.dialog_text, "哎哎哎，别得寸进尺！砍价失败，赔我 1 积分。");
            EXPECT_FALSE(s.buy_item(i));
            EXPECT_EQ(s.dialog_text, "客官，价格已是底价，恕不再卖～");
        }
    }
    // Both outcomes must have come up among the five offers, or the checks in one branch would
    // never have run.
    ASSERT_GT(successes, 0);
    ASSERT_GT(failures, 0);
    // The fine comes out of the shop's own points, which start at 0, and not out of the currency
    // used to buy offers.
    EXPECT_EQ(s.state.points, -failures) << "shop points may go below zero";
    EXPECT_EQ(saved_int("shop", "points"), -failures);
    EXPECT_EQ(saved_int("stats", "bargain_fail_count"), failures);
    // Only the bargained offers could be bought, each at 245; a failed bargain adds nothing to the
    // spend.
    EXPECT_EQ(saved_int("stats", "total_shop_spend"), 245 * successes);
    EXPECT_TRUE(s.update_all_ui().exchange_disabled);
}

TEST_F(StoreTest, TenthFailedBargainUnlocksTheAchievement) {
    edit([](ConfigFile& c) { c.set_value("stats", "bargain_fail_count", 9); });
    StoreCore& s = open();
    // Each offer takes one bargain and the result is random, so this goes on to the next offer
    // until one failure moves the counter from 9 to 10. The check after the loop stops the test if
    // none of the five fails.
    for (int i = 0; i < 5 && saved_int("stats", "bargain_fail_count") == 9; ++i) s.on_bargain(i);
    ASSERT_EQ(saved_int("stats", "bargain_fail_count"), 10);
    EXPECT_TRUE(saved().get_bool("achievements", "不善言辞"));
}

TEST_F(StoreTest, ExchangeNeeds200ShopPoints) {
    // 399 pays for one exchange and leaves 199, one short of a second.
    edit([](ConfigFile& c) { c.set_value("shop", "points", 399); });
    StoreCore& s = open();
    EXPECT_TRUE(s.exchange_ticket());
    EXPECT_EQ(s.dialog_text, "10连券一张，客观还请收好喽～");
    EXPECT_FALSE(s.exchange_ticket());
    EXPECT_EQ(s.state.points, 199);
    EXPECT_EQ(saved_int("shop", "tickets"), 1);
    EXPECT_EQ(saved_int("shop", "points"), 199);
    EXPECT_EQ(saved_int("stats", "total_shop_spend"), 0) << "exchanges are not reported";
}

TEST_F(StoreTest, BuyingWhileTheLoreOfferIsOpenRepeatsItsQuestion) {
    give_points(500);
    StoreCore& s = open();
    s.show_info_selection();
    put_offer(1, 100);
    ASSERT_TRUE(s.buy_item(1));
    // The sale would normally put its own line in the box. While lore is on offer the question has
    // to stay, because the option buttons below it still belong to it.
    EXPECT_EQ(s.dialog_text, "客官想买点什么情报？");
    EXPECT_TRUE(s.info_panel_visible);
}

TEST_F(StoreTest, PortraitClickSpeaksOnlyWhenTheMerchantIsIdle) {
    StoreCore& s = open();
    s.finish_shop_entry(false);  // first visit: the opening plays
    std::string line = s.dialog_text;
    s._on_merchant_avatar_clicked();
    // Replacing the line here would hide a part of the opening that the player has not yet clicked
    // past.
    EXPECT_EQ(s.dialog_text, line);
    // Sets the finished state directly in place of clicking through the opening. Both are needed:
    // the visit has been made and no dialogue is running.
    s.state.has_visited = true;
    s.dialog_state = DialogState::IDLE;
    s._on_merchant_avatar_clicked();
    bool idle_line = false;
    for (const Variant& l : StoreCore::click_idle_lines()) idle_line |= l.as_string() == s.dialog_text;
    EXPECT_TRUE(idle_line);
}

// A write that fails never leaves points spent without the goods, and the
// merchant does not claim the trade happened.
TEST(StoreSaveFailure, APurchaseThatCannotBeWrittenIsUndone) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "cardpet-store-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    SaveStore store(dir, "save_data.cfg");
    // The balance is written before the limit is lowered, and opening the store below also writes
    // while writing still works.
    store.update([](ConfigFile& c) { c.set_value("player", "points", 1000); });
    ManualClock clock;
    Rng rng(3);
    StoreCore core(store, clock, rng, nullptr);
    core.open(false);
    // Past a small file-size limit every write fails (the store ignores
    // SIGXFSZ), even for root, while the save still reads.
    struct rlimit usual {};
    getrlimit(RLIMIT_FSIZE, &usual);
    struct rlimit small = usual;
    // Only the soft limit goes down. The hard limit keeps its value, which lets the process raise
    // the soft one again without special rights.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    bool bought = core.buy_item(0);
    // The limit holds for the whole process, so it is lifted before any check runs; a test report
    // written to a file would otherwise be cut off too.
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_FALSE(bought);
    EXPECT_EQ(core.dialog_text, StoreCore::SAVE_FAILED_LINE);
    // The purchase had changed the state in memory, and the failed write has to take that back:
    // points, sold flag and the save on disk all read as before.
    EXPECT_EQ(core.state.currency, 1000);
    EXPECT_FALSE(core.state.shop_items[0].as_dict().get_bool("sold"));
    EXPECT_EQ(store.load().get_int("player", "points"), 1000);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace cp::test
