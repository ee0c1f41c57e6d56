// DamageLabelStack: where floating numbers land when several come at one
// place in quick succession. Each new number near recent ones (within 60 px,
// shown in the last 600 ms) takes the next stack index; the index decides
// its offset (alternately right and left, further out and a little higher
// each time) and how long it waits before fading in.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace cp {

class DamageLabelStack {
public:
    static constexpr double WINDOW_MSEC = 600;
    static constexpr float NEAR_PX = 60;
    static constexpr float SIDE_STEP = 40;
    static constexpr float RISE_STEP = 6;
    static constexpr double DELAY_STEP = 0.06;

    // Records a number at `at` shown at `now_msec` and returns its stack index.
    int push(Vector2 at, double now_msec);
    static Vector2 offset(int index);
    static double delay(int index) { return index * DELAY_STEP; }

    struct Entry {
        Vector2 pos;
        double time = 0;
        int idx = 0;
    };
    const std::vector<Entry>& recent() const { return _recent; }

private:
    std::vector<Entry> _recent;  // the numbers of the last 600 ms
};

}  // namespace cp
