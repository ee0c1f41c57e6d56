// The fan a hand lies in: centres, turns and sizes for a few hand sizes, the
// enemy's mirror image, the selected card lifted with its neighbours moved
// aside, and big hands kept on the screen and off the board's controls.
#include "game/battle/HandFan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace cp {
namespace {

constexpr Vector2 AREA{1920, 1080};

struct Expected {
    int count, index;
    float x, y;      // centre
    float rotation;  // degrees
    float scale;
};

void expect_place(const FanPlace& p, const Expected& e) {
    SCOPED_TRACE(std::to_string(e.count) + " cards, card " + std::to_string(e.index));
    Vector2 centre = p.position + HandFan::CARD_SIZE * 0.5f;
    EXPECT_NEAR(centre.x, e.x, 0.01);
    EXPECT_NEAR(centre.y, e.y, 0.01);
    EXPECT_NEAR(p.rotation * 180 / std::numbers::pi, e.rotation, 0.001);
    EXPECT_NEAR(p.scale.x, e.scale, 0.0001);
    EXPECT_EQ(p.scale.x, p.scale.y);
}

TEST(HandFanTest, PlayerFansForOneFiveAndTenCards) {
    const Expected table[] = {
        {1, 0, 960.0f, 948.73f, 0.0f, 1.0f},          {5, 0, 508.56f, 950.0f, -7.875f, 0.93f},
        {5, 1, 725.48f, 935.72f, -3.9375f, 0.965f},   {5, 2, 960.0f, 930.84f, 0.0f, 1.0f},
        {5, 3, 1194.52f, 935.72f, 3.9375f, 0.965f},   {5, 4, 1411.44f, 950.0f, 7.875f, 0.93f},
        {10, 0, 205.24f, 950.0f, -15.21875f, 0.93f},  {10, 1, 324.55f, 925.19f, -11.8368f, 0.9456f},
        {10, 4, 858.24f, 884.18f, -1.6910f, 0.9922f}, {10, 5, 1061.76f, 884.18f, 1.6910f, 0.9922f},
        {10, 9, 1714.76f, 950.0f, 15.21875f, 0.93f},
    };
    for (const Expected& e : table) {
        std::vector<FanPlace> fan = HandFan::layout({e.count, AREA, true, -1, {}, {}, {}});
        ASSERT_EQ(fan.size(), static_cast<size_t>(e.count));
        expect_place(fan[e.index], e);
        EXPECT_EQ(fan[e.index].z_index, 0);
    }
    EXPECT_DOUBLE_EQ(HandFan::max_angle_degrees(9), 55.0) << "nine cards spread to ±55°, more spread further";
}

TEST(HandFanTest, TheEnemysFanIsTheMirrorImageAtTheTop) {
    std::vector<FanPlace> fan = HandFan::layout({5, AREA, false, -1, {}, {}, {}});
    expect_place(fan[0], {5, 0, 508.56f, 50.84f, 7.875f, 0.93f});
    expect_place(fan[2], {5, 2, 960.0f, 70.0f, 0.0f, 1.0f});
    expect_place(fan[4], {5, 4, 1411.44f, 50.84f, -7.875f, 0.93f});
}

TEST(HandFanTest, TheSelectedCardRisesUprightAndItsNeighboursMoveAside) {
    FanRequest r{5, AREA, true, 2, {false, false, true, false, false}, {}, {}};
    std::vector<FanPlace> fan = HandFan::layout(r);
    expect_place(fan[2], {5, 2, 960.0f, 880.84f, 0.0f, 1.12f});
    EXPECT_EQ(fan[2].z_index, 10);
    expect_place(fan[1], {5, 1, 705.48f, 935.72f, -3.9375f, 0.965f});
    expect_place(fan[3], {5, 3, 1214.52f, 935.72f, 3.9375f, 0.965f});
    expect_place(fan[0], {5, 0, 508.56f, 950.0f, -7.875f, 0.93f});

    // The redraw choice lifts every marked card; only the selected card's
    // neighbours move aside.
    FanRequest marked{5, AREA, true, 4, {true, false, false, false, true}, {}, {}};
    fan = HandFan::layout(marked);
    EXPECT_NEAR(fan[0].position.y + 70, 900.0, 0.01);
    EXPECT_NEAR(fan[4].position.y + 70, 900.0, 0.01);
    EXPECT_NEAR(fan[0].position.x + 50, 508.56, 0.01);
    EXPECT_NEAR(fan[3].position.x + 50, 1174.52, 0.01);

    // The enemy's hand has no selection.
    fan = HandFan::layout({5, AREA, false, 2, {}, {}, {}});
    EXPECT_NEAR(fan[1].position.x + 50, 725.48, 0.01);
}

// The duel board: the canvas, and the controls along each hand's edge
// (settings, log and overdraft buttons and the log column at the top; the
// discard zone, flee and end-turn buttons at the bottom).
const Rect2 CANVAS{0, 0, 1920, 1080};
const std::vector<Rect2> ENEMY_SIDE = {{20, 20, 80, 40}, {120, 20, 80, 40}, {220, 20, 80, 40}, {1500, 12, 410, 248}};
const Rect2 DISCARD_ZONE{24, 850, 190, 90};
const std::vector<Rect2> PLAYER_SIDE = {DISCARD_ZONE, {1720, 600, 170, 64}, {1670, 690, 220, 80}};

FanRequest on_board(int count, bool is_player, int selected = -1, std::vector<bool> lifted = {}) {
    return {count, AREA, is_player, selected, std::move(lifted), CANVAS, is_player ? PLAYER_SIDE : ENEMY_SIDE};
}

void expect_on_board(const FanRequest& r) {
    std::vector<FanPlace> fan = HandFan::layout(r);
    ASSERT_EQ(fan.size(), static_cast<size_t>(r.count));
    for (size_t i = 0; i < fan.size(); ++i) {
        Rect2 box = HandFan::covered_box(fan[i]);
        SCOPED_TRACE("card " + std::to_string(i) + " at " + std::to_string(box.position.x) + ", " +
                     std::to_string(box.position.y));
        EXPECT_EQ(CANVAS.merge(box), CANVAS) << "leaves the screen";
        for (const Rect2& control : r.keep_clear) EXPECT_FALSE(box.intersects(control)) << "covers a control";
    }
}

TEST(HandFanTest, HandsOfOneToTwelveStayOnTheScreenAndOffTheControls) {
    for (bool is_player : {true, false})
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE((is_player ? "player, " : "enemy, ") + std::to_string(n) + " cards");
            expect_on_board(on_board(n, is_player));
            if (!is_player) continue;
            for (int s = 0; s < n; ++s) {
                std::vector<bool> lifted(static_cast<size_t>(n), false);
                lifted[static_cast<size_t>(s)] = true;
                expect_on_board(on_board(n, true, s, lifted));
            }
            expect_on_board(on_board(n, true, -1, std::vector<bool>(static_cast<size_t>(n), true)));
        }
}

// Up to eight cards the player's fan fits as it is (selected or not) and is
// left exactly so; bigger hands are narrowed only as far as the discard zone
// needs and keep their order, each card clear of the one before.
TEST(HandFanTest, OnlyAHandThatWouldOverflowIsNarrowed) {
    for (int n = 1; n <= 8; ++n)
        for (int s = -1; s < n; ++s) {
            SCOPED_TRACE(std::to_string(n) + " cards, selected " + std::to_string(s));
            std::vector<bool> lifted(static_cast<size_t>(n), false);
            if (s >= 0) lifted[static_cast<size_t>(s)] = true;
            std::vector<FanPlace> free = HandFan::layout({n, AREA, true, s, lifted, {}, {}});
            std::vector<FanPlace> kept = HandFan::layout(on_board(n, true, s, lifted));
            for (size_t i = 0; i < free.size(); ++i) {
                EXPECT_EQ(kept[i].position, free[i].position);
                EXPECT_EQ(kept[i].scale, free[i].scale);
                EXPECT_EQ(kept[i].rotation, free[i].rotation);
            }
        }
    EXPECT_EQ(HandFan::layout(on_board(1, false))[0].position, HandFan::layout({1, AREA, false, -1, {}, {}, {}})[0].position);

    for (int n = 9; n <= 12; ++n) {
        SCOPED_TRACE(std::to_string(n) + " cards");
        std::vector<FanPlace> fan = HandFan::layout(on_board(n, true));
        float gap = HandFan::covered_box(fan.front()).position.x - DISCARD_ZONE.end().x;
        EXPECT_LT(gap, HandFan::NEIGHBOUR_PUSH + HandFan::CLEARANCE + 2) << "narrowed further than needed";
        for (size_t i = 1; i < fan.size(); ++i) EXPECT_GT(fan[i].position.x - fan[i - 1].position.x, 60);
    }
}

}  // namespace
}  // namespace cp
