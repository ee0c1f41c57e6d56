// ByteScan: word-at-a-time searches for the few bytes the save format cares
// about (quotes, backslashes, control bytes), so long plain runs of text are
// skipped eight bytes per step instead of one.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace cp::bytescan {

// The first match is found from the lowest set bit, which is the lowest
// address only on little-endian machines.
static_assert(std::endian::native == std::endian::little);

constexpr uint64_t ONES = 0x0101010101010101ULL;
constexpr uint64_t HIGHS = 0x8080808080808080ULL;

// High bit set in each byte of w that equals b (exact, no false positives
// in the lowest match, which is the one the callers use).
inline uint64_t bytes_equal(uint64_t w, unsigned char b) {
    uint64_t x = w ^ (ONES * b);
    return (x - ONES) & ~x & HIGHS;
}

// High bit set in each byte of w below 0x20.
inline uint64_t bytes_below_space(uint64_t w) { return (w - ONES * 0x20) & ~w & HIGHS; }

inline uint64_t load(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// First position in [p, end) holding '"' or '\\'; end when there is none.
inline const char* find_quote_or_backslash(const char* p, const char* end) {
    while (end - p >= 8) {
        uint64_t w = load(p);
        uint64_t hit = bytes_equal(w, '"') | bytes_equal(w, '\\');
        if (hit) return p + (__builtin_ctzll(hit) >> 3);
        p += 8;
    }
    while (p < end && *p != '"' && *p != '\\') ++p;
    return p;
}

// First position in [p, end) that a written string must escape.
inline const char* find_escape(const char* p, const char* end) {
    while (end - p >= 8) {
        uint64_t w = load(p);
        uint64_t hit = bytes_equal(w, '"') | bytes_equal(w, '\\') | bytes_below_space(w);
        if (hit) return p + (__builtin_ctzll(hit) >> 3);
        p += 8;
    }
    while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) ++p;
    return p;
}

}  // namespace cp::bytescan
