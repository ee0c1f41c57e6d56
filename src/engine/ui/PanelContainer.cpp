/*
 * Reports the largest child's size plus the style's own minimum, then gives every sortable child
 * the same inner rectangle, so several children lie over each other.
 */
#include "engine/ui/PanelContainer.h"

#include <algorithm>

namespace cp {

Vector2 PanelContainer::get_minimum_size() const {
    Vector2 m;
    for (Control* c : get_sortable_children()) {
        Vector2 s = c->get_combined_minimum_size();
        // Width and height grow separately: children of 100x20 and 40x60 give 100x60.
        m = {std::max(m.x, s.x), std::max(m.y, s.y)};
    }
    if (StyleBoxPtr style = get_theme_stylebox("panel")) m += style->get_minimum_size();
    return m;
}

void PanelContainer::_sort_children() {
    Rect2 inner({}, size_now());
    if (StyleBoxPtr style = get_theme_stylebox("panel")) inner = style->content_rect(inner);
    for (Control* c : get_sortable_children()) fit_child_in_rect(c, inner);
}

void PanelContainer::_draw(DrawContext& ctx) {
    if (StyleBoxPtr style = get_theme_stylebox("panel")) style->draw(ctx, Rect2({}, size_now()));
}

}  // namespace cp
