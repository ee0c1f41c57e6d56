// Floating numbers that land at one place in quick succession fan out.
#include "game/battle/DamageLabelStack.h"

#include <gtest/gtest.h>

namespace cp {
namespace {

TEST(DamageLabelStackTest, OffsetsAndDelaysOfAStack) {
    struct Row {
        int index;
        Vector2 offset;
        double delay;
    };
    const Row table[] = {
        {0, {0, 0}, 0.0},     {1, {40, -6}, 0.06},   {2, {-40, -12}, 0.12},
        {3, {80, -18}, 0.18}, {4, {-80, -24}, 0.24}, {5, {120, -30}, 0.30},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(DamageLabelStack::offset(r.index), r.offset);
        EXPECT_DOUBLE_EQ(DamageLabelStack::delay(r.index), r.delay);
    }
}

TEST(DamageLabelStackTest, NumbersNearAndRecentStackOthersStartAfresh) {
    DamageLabelStack stack;
    Vector2 enemy{1340, 380};
    EXPECT_EQ(stack.push(enemy, 1000), 0);
    EXPECT_EQ(stack.push(enemy + Vector2(10, 0), 1100), 1);
    EXPECT_EQ(stack.push(enemy, 1200), 2);
    // 650 ms after the first, within 600 ms of the other two.
    EXPECT_EQ(stack.push(enemy, 1650), 3);
    EXPECT_EQ(stack.push(enemy + Vector2(61, 0), 1700), 0) << "61 px from every recent one";
    EXPECT_EQ(stack.push(enemy + Vector2(0, 60), 1750), 4) << "60 px counts as near";
    EXPECT_EQ(stack.push(enemy, 2400), 0) << "600 ms after the last one the stack is gone";
}

}  // namespace
}  // namespace cp
