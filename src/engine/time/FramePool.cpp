/*
 * Keeps, for each thread, one stack of free blocks per size class, with the link stored inside the
 * free block itself. allocate pops a block, free pushes one until KEEP are held, and sizes beyond
 * the last class go straight through to operator new and delete. The n given to free must fall in
 * the same class as the n given to allocate.
 */
#include "engine/time/FramePool.h"

#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#define CP_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CP_FRAME_POOL 0
#endif
#endif
#ifndef CP_FRAME_POOL
#define CP_FRAME_POOL 1
#endif

namespace cp::detail {

static_assert(std::is_trivially_destructible_v<FramePool>);

void* FramePool::allocate(std::size_t n) {
    std::size_t c = class_of(n);
    if (c == 0) return ::operator new(n);
    if (FreeBlock* b = _head[c - 1]) {
        _head[c - 1] = b->next;
        _count[c - 1] -= 1;
        return b;
    }
    // The block gets the full class size, so it fits any later request of that class: 100 bytes is
    // class 2 and takes 128.
    return ::operator new(c * STEP);
}

void FramePool::free(void* p, std::size_t n) noexcept {
    if (!p) return;
    std::size_t c = class_of(n);
    if (c == 0 || _count[c - 1] >= KEEP) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = _head[c - 1];
    _head[c - 1] = b;
    _count[c - 1] += 1;
}

std::size_t FramePool::kept(std::size_t n) const {
    std::size_t c = class_of(n);
    return c == 0 ? 0 : _count[c - 1];
}

void FramePool::release() noexcept {
    for (std::size_t c = 0; c < CLASSES; ++c) {
        while (FreeBlock* b = _head[c]) {
            _head[c] = b->next;
            ::operator delete(b);
        }
        _count[c] = 0;
    }
}

namespace {
thread_local FramePool this_thread_pool;
}

void* pool_allocate(std::size_t n) {
    if constexpr (CP_FRAME_POOL) return this_thread_pool.allocate(n);
    return ::operator new(n);
}

void pool_free(void* p, std::size_t n) noexcept {
    if constexpr (CP_FRAME_POOL) this_thread_pool.free(p, n);
    else ::operator delete(p);
}

}  // namespace cp::detail
