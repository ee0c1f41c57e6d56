/*
 * Measures and places the visible children as a grid, giving both calculations the same items,
 * column count and gaps so that the minimum size agrees with the cells.
 */
#include "engine/ui/GridContainer.h"

#include <algorithm>

namespace cp {

void GridContainer::set_columns(int columns) {
    // At least one column is kept, so set_columns(0) gives 1.
    columns = std::max(1, columns);
    if (columns == _columns) return;
    _columns = columns;
    update_minimum_size();
}

Vector2 GridContainer::_separation() const {
    return {static_cast<float>(get_theme_constant("h_separation")),
            static_cast<float>(get_theme_constant("v_separation"))};
}

Vector2 GridContainer::get_minimum_size() const {
    return grid_minimum_size(_columns, _separation(), layout_items(get_sortable_children()));
}

void GridContainer::_sort_children() {
    std::vector<Control*> kids = get_sortable_children();
    std::vector<Rect2> rects = layout_grid(size_now(), _columns, _separation(), layout_items(kids));
    // rects[i] belongs to kids[i], because the items were built from that same list in order.
    for (size_t i = 0; i < kids.size(); ++i) set_child_rect(kids[i], rects[i]);
}

}  // namespace cp
