/*
 * Asks for the largest child minimum on each axis, so children overlap in the centre instead of
 * adding up.
 */
#include "engine/ui/CenterContainer.h"

#include <algorithm>
#include <cmath>

namespace cp {

Vector2 CenterContainer::get_minimum_size() const {
    Vector2 m;
    for (Control* c : get_sortable_children()) {
        Vector2 s = c->get_combined_minimum_size();
        m = {std::max(m.x, s.x), std::max(m.y, s.y)};
    }
    return m;
}

void CenterContainer::_sort_children() {
    Vector2 size = size_now();
    for (Control* c : get_sortable_children()) {
        Vector2 min = c->get_combined_minimum_size();
        // Floored to whole units: a child 40 wide in 101 starts at 30.
        Vector2 pos{std::floor((size.x - min.x) / 2), std::floor((size.y - min.y) / 2)};
        set_child_rect(c, Rect2(pos, min));
    }
}

}  // namespace cp
