/*
 * Takes one pool through its whole cycle: a freed block goes back to a request of the same size
 * class, a class keeps at most KEEP blocks, and release leaves the checked classes empty.
 */
#include "engine/time/FramePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace cp::detail {
namespace {

TEST(FramePool, ReusesBlocksBySizeClassAndKeepsABoundedNumber) {
    FramePool pool;
    void* a = pool.allocate(100);  // the 128-byte class
    pool.free(a, 100);
    EXPECT_EQ(pool.kept(128), 1u);
    EXPECT_EQ(pool.allocate(120), a) << "a request of the same class gets the freed block";
    EXPECT_EQ(pool.kept(128), 0u);
    void* b = pool.allocate(64);  // another class: a new block
    EXPECT_NE(b, a);
    pool.free(a, 120);
    pool.free(b, 64);

    // Too large to keep: straight back to operator delete.
    void* big = pool.allocate(FramePool::STEP * FramePool::CLASSES + 1);
    pool.free(big, FramePool::STEP * FramePool::CLASSES + 1);
    EXPECT_EQ(pool.kept(FramePool::STEP * FramePool::CLASSES + 1), 0u);

    std::vector<void*> many;
    // The blocks are all held at once, so freeing them offers the class ten more than it may keep.
    for (size_t i = 0; i < FramePool::KEEP + 10; ++i) many.push_back(pool.allocate(500));
    for (void* p : many) pool.free(p, 500);
    EXPECT_EQ(pool.kept(500), FramePool::KEEP);
    // Each round takes a kept block and returns it, which leaves the count at its limit.
    for (size_t i = 0; i < FramePool::KEEP; ++i) pool.free(pool.allocate(500), 500);
    EXPECT_EQ(pool.kept(500), FramePool::KEEP);
    pool.release();
    EXPECT_EQ(pool.kept(500), 0u);
    EXPECT_EQ(pool.kept(64), 0u);
}

}  // namespace
}  // namespace cp::detail
