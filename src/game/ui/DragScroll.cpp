/*
 * Sets up the parent list when the node becomes ready, then times its drags. The scroll's start
 * and every later pointer movement during it write one timestamp. Reading the age uses the same
 * clock option as writing it, so the two can be subtracted.
 */
#include "game/ui/DragScroll.h"

#include <limits>
#include <memory>

#include "engine/ui/ScrollContainer.h"
#include "game/ui/UiClock.h"

namespace cp {

DragScroll::DragScroll(DragScrollOptions options) : Node(NODE_NAME), _options(options) {}

DragScroll* DragScroll::attach(ScrollContainer* list, DragScrollOptions options) {
    if (!list) return nullptr;
    return list->add_child(std::make_unique<DragScroll>(options));
}

void DragScroll::_ready() {
    // Under a parent that is not a ScrollContainer, _list stays null: nothing is connected and
    // is_dragging() stays false.
    _list = dynamic_cast<ScrollContainer*>(get_parent());
    if (!_list) return;
    _list->set_drag_scroll_enabled(true);
    _list->set_scroll_deadzone(_options.threshold);
    ConnectOptions owned;
    owned.owner = this;
    _list->scroll_started.connect(owned, [this] { _mark(); });
    // Every event is seen before the list takes it: a press sets the
    // threshold of its pointer, every later movement of a drag is timed.
    get_tree()->input_observed.connect(owned, [this](const InputEvent& e) {
        if (e.is_left_press()) {
            // Zero counts as a finger threshold of its own.
            bool finger = e.is_touch() && _options.touch_threshold >= 0;
            _list->set_scroll_deadzone(finger ? _options.touch_threshold : _options.threshold);
        }
        bool motion = e.type == InputType::MOUSE_MOTION || e.type == InputType::TOUCH_DRAG;
        if (motion && is_dragging()) _mark();
    });
}

bool DragScroll::is_dragging() const { return _list && _list->is_dragging(); }

double DragScroll::seconds_since_drag() const {
    // Infinity makes dragged_within() false for any limit before the first drag.
    if (_last_drag < 0) return std::numeric_limits<double>::infinity();
    return ui_seconds(this, _options.real_time) - _last_drag;
}

void DragScroll::_mark() { _last_drag = ui_seconds(this, _options.real_time); }

}  // namespace cp
