// DragScroll: a list that scrolls by dragging it with a finger or the mouse.
// Attached to a ScrollContainer, it sets how far the pointer must move before
// the press becomes a scroll (`threshold`; 0: any movement scrolls), so a
// tap on a button in the list still clicks it, and it keeps the time of the
// last movement that scrolled the list on the chosen clock, for screens whose
// rule refuses a tap that comes right after a drag. A finger may get a
// threshold of its own, since it wobbles where a mouse holds still.
#pragma once

#include "engine/scene/Node.h"

namespace cp {

class ScrollContainer;

struct DragScrollOptions {
    float threshold = 10;        // px the pointer moves before the list follows it
    float touch_threshold = -1;  // the same for a finger; below 0: `threshold`
    bool real_time = true;       // the clock the movement times are read on
};

class DragScroll : public Node {
public:
    static constexpr const char* NODE_NAME = "DragScroll";

    explicit DragScroll(DragScrollOptions options = {});
    // Turns on drag scrolling of `list` with these options; null for a null list.
    static DragScroll* attach(ScrollContainer* list, DragScrollOptions options = {});

    bool is_dragging() const;
    // Seconds since the last movement that scrolled the list (infinite before any).
    double seconds_since_drag() const;
    // True when the list was dragged less than `seconds` ago.
    bool dragged_within(double seconds) const { return seconds_since_drag() < seconds; }

    void _ready() override;

private:
    void _mark();

    DragScrollOptions _options;
    ScrollContainer* _list = nullptr;  // the parent
    double _last_drag = -1;
};

}  // namespace cp
