/*
 * Checks 64-bit arithmetic that clamps instead of wrapping, by running one table of operand pairs
 * through add, subtract and multiply, and then by evaluating a few limits at compile time.
 */
#include "engine/core/Saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace cp {
namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

struct Case {
    // Each row holds the operands, then a + b, a - b and a * b. For 0 and MIN the difference is
    // MAX, because 2^63 is one past it.
    int64_t a, b, sum, difference, product;
};

// Exact results inside the range; at and past either limit, the limit.
const Case CASES[] = {
    {2, 3, 5, -1, 6},
    {-7, 4, -3, -11, -28},
    {0, MIN, MIN, MAX, 0},
    {MAX, 1, MAX, MAX - 1, MAX},
    {MAX, -1, MAX - 1, MAX, -MAX},
    {MIN, -1, MIN, MIN + 1, MAX},
    {MIN, 1, MIN + 1, MIN, MIN},
    {MAX, MAX, MAX, 0, MAX},
    {MIN, MIN, MIN, 0, MAX},
    {MAX, MIN, -1, MAX, MIN},
    {MIN, MAX, -1, MIN, MIN},
    {-1, MAX, MAX - 1, MIN, -MAX},
    {int64_t(1) << 32, int64_t(1) << 31, (int64_t(1) << 32) + (int64_t(1) << 31), int64_t(1) << 31, MAX},
    {-(int64_t(1) << 32), int64_t(1) << 32, 0, -(int64_t(1) << 33), MIN},
    {3037000500, 3037000500, 6074001000, 0, MAX},
    {-3037000500, 3037000500, 0, -6074001000, MIN},
};

TEST(Saturating, AddSubtractAndMultiplyStopAtTheLimits) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(::testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(sat_add(c.a, c.b), c.sum);
        EXPECT_EQ(sat_sub(c.a, c.b), c.difference);
        EXPECT_EQ(sat_mul(c.a, c.b), c.product);
    }
}

// Signed overflow is not allowed in a constant expression, so these lines compile only if the
// clamping avoids it.
TEST(Saturating, WorksInConstantExpressions) {
    static_assert(sat_add(MAX, 50) == MAX);
    static_assert(sat_sub(MIN, 1) == MIN);
    static_assert(sat_mul(MIN, -1) == MAX);
}

}  // namespace
}  // namespace cp
