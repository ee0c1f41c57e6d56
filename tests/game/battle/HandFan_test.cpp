// The fan a hand lies in: centres, turns and sizes for a few hand sizes, the
// enemy's mirror image, and the selected card lifted with its neighbours
// moved aside.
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
        std::vector<FanPlace> fan = HandFan::layout({e.count, AREA, true, -1, {}});
        ASSERT_EQ(fan.size(), static_cast<size_t>(e.count));
        expect_place(fan[e.index], e);
        EXPECT_EQ(fan[e.index].z_index, 0);
    }
    EXPECT_DOUBLE_EQ(HandFan::max_angle_degrees(9), 55.0) << "nine cards spread to ±55°, more spread further";
}

TEST(HandFanTest, TheEnemysFanIsTheMirrorImageAtTheTop) {
    std::vector<FanPlace> fan = HandFan::layout({5, AREA, false, -1, {}});
    expect_place(fan[0], {5, 0, 508.56f, 50.84f, 7.875f, 0.93f});
    expect_place(fan[2], {5, 2, 960.0f, 70.0f, 0.0f, 1.0f});
    expect_place(fan[4], {5, 4, 1411.44f, 50.84f, -7.875f, 0.93f});
}

TEST(HandFanTest, TheSelectedCardRisesUprightAndItsNeighboursMoveAside) {
    FanRequest r{5, AREA, true, 2, {false, false, true, false, false}};
    std::vector<FanPlace> fan = HandFan::layout(r);
    expect_place(fan[2], {5, 2, 960.0f, 880.84f, 0.0f, 1.12f});
    EXPECT_EQ(fan[2].z_index, 10);
    expect_place(fan[1], {5, 1, 705.48f, 935.72f, -3.9375f, 0.965f});
    expect_place(fan[3], {5, 3, 1214.52f, 935.72f, 3.9375f, 0.965f});
    expect_place(fan[0], {5, 0, 508.56f, 950.0f, -7.875f, 0.93f});

    // The redraw choice lifts every marked card; only the selected card's
    // neighbours move aside.
    FanRequest marked{5, AREA, true, 4, {true, false, false, false, true}};
    fan = HandFan::layout(marked);
    EXPECT_NEAR(fan[0].position.y + 70, 900.0, 0.01);
    EXPECT_NEAR(fan[4].position.y + 70, 900.0, 0.01);
    EXPECT_NEAR(fan[0].position.x + 50, 508.56, 0.01);
    EXPECT_NEAR(fan[3].position.x + 50, 1174.52, 0.01);

    // The enemy's hand has no selection.
    fan = HandFan::layout({5, AREA, false, 2, {}});
    EXPECT_NEAR(fan[1].position.x + 50, 725.48, 0.01);
}

}  // namespace
}  // namespace cp
