// Container: a control that places its child controls itself (boxes, grids,
// margins, centring, panels, scrolling) instead of letting their anchors do
// it. Hidden children take no room. A container's minimum size follows from
// its children's, so a change deep inside moves everything around it.
#pragma once

#include <vector>

#include "engine/ui/Control.h"

namespace cp {

class Container : public Control {
public:
    // Containers let the pointer through to what is behind their gaps.
    Container() { set_mouse_filter(MOUSE_FILTER_PASS); }
    explicit Container(std::string name) : Control(std::move(name)) { set_mouse_filter(MOUSE_FILTER_PASS); }

    // Places the children again at the next layout pass.
    void queue_sort() { queue_layout(); }
    // Puts a child into `rect`, honouring its size flags (fill or shrink begin/centre/end).
    void fit_child_in_rect(Control* child, const Rect2& rect);

    // Emitted after the children were placed.
    Signal<> sort_children;

protected:
    virtual void _sort_children() = 0;
    void _layout_children() final;
    // Places a child at a rectangle already fitted to its size flags.
    void set_child_rect(Control* child, const Rect2& r);
    std::vector<Control*> get_sortable_children() const;  // visible child controls, in order
    static std::vector<LayoutItem> layout_items(const std::vector<Control*>& children);
};

}  // namespace cp
