// FramePool: recycled memory for coroutine frames and task states. A duel
// starts and finishes tens of thousands of small tasks, and the general
// allocator showed in its profile. Blocks are kept per size class (64-byte
// steps up to 1 KiB, at most 256 of each) by the thread that freed them;
// larger blocks go straight to operator new. Under AddressSanitizer the
// tasks bypass the pool, so a frame used after its end is still caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace cp::detail {

class FramePool {
public:
    static constexpr std::size_t STEP = 64;
    static constexpr std::size_t CLASSES = 16;
    static constexpr std::size_t KEEP = 256;

    void* allocate(std::size_t n);
    void free(void* p, std::size_t n) noexcept;
    // Blocks kept for requests of n bytes.
    std::size_t kept(std::size_t n) const;
    // Hands every kept block back to operator delete.
    void release() noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // 1-based class of a size, or 0 when it is too large to keep.
    static std::size_t class_of(std::size_t n) {
        std::size_t c = n == 0 ? 1 : (n + STEP - 1) / STEP;
        return c <= CLASSES ? c : 0;
    }
    // Plain data with no destructor, so a pool that lives in a thread_local
    // still works for frames freed while the program exits; blocks cached at
    // exit are left to the system.
    FreeBlock* _head[CLASSES] = {};
    std::uint32_t _count[CLASSES] = {};
};

// The calling thread's pool (operator new and delete under AddressSanitizer).
void* pool_allocate(std::size_t n);
void pool_free(void* p, std::size_t n) noexcept;

// For std::allocate_shared: the task state and its control block in one
// recycled block.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool_allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool_free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace cp::detail
