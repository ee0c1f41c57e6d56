/*
 * Gives its children one shared rectangle, the container's size less the four theme margins. The
 * minimum size adds the same margins back around the largest child, so both must read the same
 * constants.
 */
#include "engine/ui/MarginContainer.h"

#include <algorithm>

namespace cp {

void MarginContainer::set_margin_all(int px) {
    for (const char* name : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        add_theme_constant_override(name, px);
}

Rect2 MarginContainer::_inner() const {
    float l = static_cast<float>(get_theme_constant("margin_left"));
    float t = static_cast<float>(get_theme_constant("margin_top"));
    float r = static_cast<float>(get_theme_constant("margin_right"));
    float b = static_cast<float>(get_theme_constant("margin_bottom"));
    Vector2 s = size_now();
    // Margins larger than the container give an empty rectangle, not a negative one: width 30 with
    // margins of 20 on both sides gives 0.
    return Rect2(l, t, std::max(0.0f, s.x - l - r), std::max(0.0f, s.y - t - b));
}

Vector2 MarginContainer::get_minimum_size() const {
    Vector2 m;
    for (const LayoutItem& it : layout_items(get_sortable_children())) {
        // Children overlap, so the largest minimum counts per axis, not the sum.
        m.x = std::max(m.x, it.min_size.x);
        m.y = std::max(m.y, it.min_size.y);
    }
    m.x += static_cast<float>(get_theme_constant("margin_left") + get_theme_constant("margin_right"));
    m.y += static_cast<float>(get_theme_constant("margin_top") + get_theme_constant("margin_bottom"));
    return m;
}

void MarginContainer::_sort_children() {
    Rect2 inner = _inner();
    for (Control* c : get_sortable_children()) fit_child_in_rect(c, inner);
}

}  // namespace cp
