/*
 * Checks the texts, buttons and rewards of the daily panel without opening any screen. Tests
 * change the quest state directly, call refresh() and read the rows it returns; claiming a chest
 * or signing in gives back a message and whether anything changed. The board, the quests and the
 * save file share one state, so an action shows up only in rows fetched after it. refresh() also
 * has effects of its own: it replaces pet targets that are no longer valid, saves them and starts
 * a new day when the clock has passed midnight.
 */
#include "game/menu/core/DailyBoard.h"

#include <gtest/gtest.h>

#include "game/data/PetDatabase.h"
#include "game/services/core/DailyQuestsFixture.h"

namespace cp {
namespace {

class DailyBoardTest : public test::DailyQuestsTest {
protected:
    // The save must hold the pets before start() builds the quests, because the day's targets
    // depend on them. Pet 2 is the current one, and 2 and 4 are the only pets that can be asked
    // for.
    void SetUp() override {
        test::DailyQuestsTest::SetUp();
        edit_save([](ConfigFile& c) {
            c.set_value("player", "pet_id", 2);
            c.set_value("pets", "unlocked", Array{2, 4});
        });
        board = std::make_unique<DailyBoard>(start());
    }
    // A missing id is reported as a failure and answered with an empty row, so the test can go on.
    // Otherwise the reference points into `rows`, which must outlive it.
    const DailyTaskRow& row(const DailyBoardRows& rows, const char* id) {
        for (const DailyTaskRow& r : rows.tasks)
            if (r.id == id) return r;
        static DailyTaskRow none;
        ADD_FAILURE() << "no task " << id;
        return none;
    }
    std::vector<bool> chests_enabled(const DailyBoardRows& rows) {
        std::vector<bool> out;
        for (const DailyChestRow& c : rows.chests) out.push_back(c.enabled);
        return out;
    }

    std::unique_ptr<DailyBoard> board;
};

TEST_F(DailyBoardTest, TaskTextsCarryTheDaysTargetsAndProgress) {
    DailyQuests& q = *quests;
    // Both targets are valid ones (1 is not the current pet, 4 is unlocked), so refresh() keeps
    // them and the texts below are known.
    q.target_pet_win = 1;
    q.target_pet_use = 4;
    q.target_card_display = "守护+";
    q.target_card_count = 4;
    q.task_progress = Dictionary{{"use_card", 2}, {"spend_200", 250}};
    // Minutes are rounded down, so 59 seconds still read as 0. The spent points are not capped,
    // hence 250/200.
    q.online_seconds_today = 59;
    q.today_win_streak = 2;
    DailyBoardRows rows = board->refresh();
    ASSERT_EQ(rows.tasks.size(), TASK_LIST.size());
    const std::pair<const char*, const char*> texts[] = {
        {"login", "登录"},
        {"win_target", "对战不朽并获得战斗胜利"},
        {"win_with_pet", "使用猕猴桃并获得战斗胜利"},
        {"use_card", "使用「守护+」4次（2/4）"},
        {"online_30min", "在线半小时（0/30 分钟）"},
        {"spend_200", "累积消耗200点数（250/200）"},
        {"win_streak_3", "连续胜利3场（当前连胜 2）"},
        {"sell_card", "出售一张卡"},
    };
    for (auto [id, text] : texts) EXPECT_EQ(row(rows, id).text, text) << id;
    EXPECT_TRUE(row(rows, "login").done);
    EXPECT_FALSE(row(rows, "online_30min").done);

    q.task_progress = Dictionary();
    // 59 + 1741 reaches exactly 1800 seconds, and the next tick makes 1801, which still reads as
    // 30 minutes.
    q.tick_online(1800.0 - 59);
    q.tick_online(1.0);
    rows = board->refresh();
    EXPECT_EQ(row(rows, "online_30min").text, "在线半小时（30/30 分钟）");
    EXPECT_TRUE(row(rows, "online_30min").done);
    EXPECT_EQ(row(rows, "use_card").text, "使用「守护+」4次（0/4）");
}

TEST_F(DailyBoardTest, ChestsOpenAtTheirThresholdAndOnlyOnce) {
    DailyQuests& q = *quests;
    // One point short of the first chest, so all three stay shut and a claim made anyway is
    // refused.
    q.activity_points = 49;
    DailyBoardRows rows = board->refresh();
    EXPECT_EQ(rows.progress_text, "活跃度: 49/150");
    EXPECT_EQ(rows.chests[0].text, "50宝箱");
    EXPECT_EQ(rows.chests[2].text, "150宝箱");
    EXPECT_EQ(chests_enabled(rows), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(board->_on_claim_chest(50).message, "无法领取该宝箱");

    q.activity_points = 50;
    EXPECT_EQ(chests_enabled(board->refresh()), (std::vector<bool>{true, false, false}));
    int64_t points = save_int("player", "points");
    DailyAction claimed = board->_on_claim_chest(50);
    EXPECT_EQ(claimed.message, "领取了50活跃度宝箱：20 战斗点数");
    EXPECT_TRUE(claimed.changed);
    EXPECT_EQ(save_int("player", "points"), points + 20);
    // A claimed chest is disabled again although the 50 points are still there, so points alone do
    // not enable it.
    EXPECT_EQ(chests_enabled(board->refresh()), (std::vector<bool>{false, false, false}));
    DailyAction again = board->_on_claim_chest(50);
    EXPECT_EQ(again.message, "无法领取该宝箱");
    EXPECT_FALSE(again.changed);

    q.activity_points = 150;
    board->_on_claim_chest(100);
    // The top chest holds a random card, so only the fixed parts of its message can be compared.
    std::string top = board->_on_claim_chest(150).message;
    EXPECT_EQ(top.rfind("领取了150活跃度宝箱：", 0), 0u) << top;
    EXPECT_NE(top.find(" ×1、随机卡牌「"), std::string::npos) << top;
}

TEST_F(DailyBoardTest, SignInOnceADayWithOneLinePerGift) {
    DailyBoardRows rows = board->refresh();
    EXPECT_EQ(rows.sign_label, "今日签到");
    EXPECT_EQ(rows.sign_button, "签到领奖");
    EXPECT_TRUE(rows.sign_enabled);

    DailyAction first = board->_on_sign_in();
    EXPECT_TRUE(first.changed);
    // The last gift varies, so the test compares the message only up to where that gift's name
    // begins.
    EXPECT_EQ(first.message.rfind("签到成功！\n获得 50 战斗点数\n获得 首签福利 10连券×2\n获得 ", 0), 0u)
        << first.message;
    EXPECT_NE(first.message.back(), '\n');
    rows = board->refresh();
    EXPECT_EQ(rows.sign_label, "今日已签到");
    EXPECT_EQ(rows.sign_button, "已签到");
    EXPECT_FALSE(rows.sign_enabled);

    DailyAction second = board->_on_sign_in();
    EXPECT_EQ(second.message, "今天已经签到过了");
    EXPECT_FALSE(second.changed);
}

TEST_F(DailyBoardTest, PetTargetsFollowTheSaveAndNeverATowerBoss) {
    DailyQuests& q = *quests;
    // A pet to win with that is not unlocked, and the current pet as the pet to beat.
    q.target_pet_use = 6;
    q.target_pet_win = 2;
    board->refresh();
    // 6 is not in the unlocked list {2, 4}, so a new pet is drawn from that list.
    EXPECT_TRUE(q.target_pet_use == 2 || q.target_pet_use == 4) << q.target_pet_use;
    EXPECT_NE(q.target_pet_win, 2);
    EXPECT_NE(q.target_pet_win, q.target_pet_use);
    EXPECT_LE(q.target_pet_win, 5);
    EXPECT_EQ(daily_file().get_int("daily", "target_pet_use"), q.target_pet_use);  // saved every refresh

    // Valid targets stay; a change to the pet to beat draws a new one.
    int use = q.target_pet_use, win = q.target_pet_win;
    board->refresh();
    EXPECT_EQ(q.target_pet_use, use);
    EXPECT_EQ(q.target_pet_win, win);
    // Making the pet to beat the player's own pet breaks the rule that the two differ, which
    // forces a new draw.
    edit_save([&](ConfigFile& c) { c.set_value("player", "pet_id", win); });
    board->refresh();
    EXPECT_NE(q.target_pet_win, win);

    // Every pet unlocked, bosses too: the targets still come from 0..5.
    edit_save([](ConfigFile& c) { c.set_value("pets", "unlocked", Array{6, 7}); });
    // The draw is random, so it is repeated; setting 7 each time makes the old target invalid and
    // forces a fresh one.
    for (int i = 0; i < 30; ++i) {
        q.target_pet_use = 7;
        board->refresh();
        EXPECT_LE(q.target_pet_use, 5);
        EXPECT_LE(q.target_pet_win, 5);
    }
}

TEST_F(DailyBoardTest, TheNewDayShowsOnTheNextRefresh) {
    DailyQuests& q = *quests;
    q.activity_points = 100;
    board->_on_sign_in();
    EXPECT_EQ(chests_enabled(board->refresh()), (std::vector<bool>{true, true, false}));
    // One second past midnight is enough, and nothing but the next refresh() tells the board that
    // the day has changed.
    clock.set_local(2026, 3, 11, 0, 0, 1);
    DailyBoardRows rows = board->refresh();
    EXPECT_EQ(chests_enabled(rows), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(rows.sign_enabled);
    // This includes the login task: refreshing into the new day does not mark it done.
    for (const DailyTaskRow& r : rows.tasks) EXPECT_FALSE(r.done) << r.id;
}

}  // namespace
}  // namespace cp
