/*
 * Spreads floating numbers that land close together, using a record pruned by age on each push.
 */
#include "game/battle/DamageLabelStack.h"

#include <algorithm>
#include <cmath>

namespace cp {

int DamageLabelStack::push(Vector2 at, double now_msec) {
    std::erase_if(_recent, [&](const Entry& e) { return now_msec - e.time >= WINDOW_MSEC; });
    int index = 0;
    // The highest near index plus one, not a count: neighbours 0 and 2 give 3.
    for (const Entry& e : _recent)
        if (std::hypot(e.pos.x - at.x, e.pos.y - at.y) <= NEAR_PX) index = std::max(index, e.idx + 1);
    _recent.push_back({at, now_msec, index});
    return index;
}

Vector2 DamageLabelStack::offset(int index) {
    if (index <= 0) return {};
    // Indices 1 and 2 share layer 1, at 40 right and 40 left.
    int layer = (index + 1) / 2;
    float side = index % 2 == 1 ? 1.0f : -1.0f;
    return {side * layer * SIDE_STEP, -RISE_STEP * index};
}

}  // namespace cp
