/*
 * Draws every number from one 64-bit Mersenne Twister, so the seed and the order of calls together
 * fix what comes out. An added or dropped draw shifts all later results.
 */
#include "engine/core/Rng.h"

#include <chrono>

namespace cp {

Rng::Rng() {
    std::random_device rd;
    uint64_t t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed((uint64_t(rd()) << 32) ^ rd() ^ t);
}
Rng::Rng(uint64_t s) { seed(s); }
void Rng::seed(uint64_t s) { _gen.seed(s); }

double Rng::randf() {
    // 53 random bits give every double in [0, 1) with a step of 2^-53.
    return static_cast<double>(_gen() >> 11) * (1.0 / 9007199254740992.0);
}

uint32_t Rng::randi() { return static_cast<uint32_t>(_gen() >> 32); }

int64_t Rng::randi_range(int64_t from, int64_t to) {
    if (from > to) std::swap(from, to);
    // Subtracting as unsigned cannot overflow: INT64_MIN to INT64_MAX gives UINT64_MAX, where any
    // raw draw is already a valid answer.
    uint64_t span = static_cast<uint64_t>(to) - static_cast<uint64_t>(from);
    if (span == UINT64_MAX) return static_cast<int64_t>(_gen());
    std::uniform_int_distribution<uint64_t> dist(0, span);
    return static_cast<int64_t>(static_cast<uint64_t>(from) + dist(_gen));
}

double Rng::randf_range(double from, double to) { return from + (to - from) * randf(); }

void Rng::shuffle(Array& a) { shuffle_vector(a.items()); }

Variant Rng::pick_random(const Array& a) {
    if (a.empty()) return {};
    return a[randi_range(0, a.size() - 1)];
}

}  // namespace cp
