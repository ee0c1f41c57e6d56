/*
 * Measures and places the children through the shared box functions, giving both the same children
 * and separation so that the minimum size agrees with the layout.
 */
#include "engine/ui/BoxContainer.h"

namespace cp {

BoxContainer::BoxContainer(bool vertical, std::string name) : Container(std::move(name)), _vertical(vertical) {}

void BoxContainer::set_vertical(bool v) {
    if (v == _vertical) return;
    _vertical = v;
    update_minimum_size();
}

void BoxContainer::set_alignment(BoxAlignment a) {
    if (a == _alignment) return;
    _alignment = a;
    // Alignment moves children within the same room, so a new sort is enough; turning the axis
    // also changes the minimum size.
    queue_sort();
}

Vector2 BoxContainer::get_minimum_size() const {
    return box_minimum_size(_vertical, static_cast<float>(get_theme_constant("separation")),
                            layout_items(get_sortable_children()));
}

void BoxContainer::_sort_children() {
    std::vector<Control*> kids = get_sortable_children();
    std::vector<Rect2> rects = layout_box(size_now(), _vertical, static_cast<float>(get_theme_constant("separation")),
                                          _alignment, layout_items(kids));
    // rects[i] belongs to kids[i], because the layout items were built from this same list.
    for (size_t i = 0; i < kids.size(); ++i) set_child_rect(kids[i], rects[i]);
}

}  // namespace cp
