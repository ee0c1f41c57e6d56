// Rng: the game's one random generator, seedable so tests replay exactly.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Variant.h"

namespace cp {

class Rng {
public:
    Rng();                        // seeded from the clock and a device
    explicit Rng(uint64_t seed);
    void seed(uint64_t s);

    double randf();                                 // [0, 1)
    uint32_t randi();                               // full 32-bit range
    int64_t randi_range(int64_t from, int64_t to);  // inclusive both ends, in either order
    double randf_range(double from, double to);
    void shuffle(Array& a);
    Variant pick_random(const Array& a);  // null for an empty array

    template <class T>
    void shuffle_vector(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(randi_range(0, int64_t(i) - 1))]);
    }

private:
    std::mt19937_64 _gen;
};

}  // namespace cp
