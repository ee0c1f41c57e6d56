/*
 * Turns raw input into the press signals. The target's gui_input begins a press, while its moves
 * and release arrive through the tree's input_observed. PressRule holds the press state and
 * decides each outcome; the detector remembers which pointer owns the press and keeps one timer
 * for the hold. The rule's times come from _now(), so they are compared on one clock.
 */
#include "game/ui/PressDetector.h"

#include <memory>

#include "engine/scene/SceneTree.h"
#include "engine/ui/Control.h"
#include "engine/ui/ScrollContainer.h"
#include "game/ui/UiClock.h"

namespace cp {

PressDetector::PressDetector(PressThresholds thresholds) : Node(NODE_NAME), _rule(thresholds) {}

PressDetector* PressDetector::attach(Control* target, PressThresholds thresholds) {
    if (!target) return nullptr;
    return target->add_child(std::make_unique<PressDetector>(thresholds));
}

void PressDetector::_ready() {
    auto* target = dynamic_cast<Control*>(get_parent());
    _target = target;
    if (!target) return;
    ConnectOptions owned;
    owned.owner = this;
    target->gui_input.connect(owned, [this](const InputEvent& e) { _on_target_input(e); });
    get_tree()->input_observed.connect(owned, [this](const InputEvent& e) { _on_observed(e); });
    // A list that starts scrolling under the finger takes the press over.
    for (Node* n = target->get_parent(); n; n = n->get_parent())
        if (auto* list = dynamic_cast<ScrollContainer*>(n)) list->scroll_started.connect(owned, [this] { cancel(); });
}

void PressDetector::_exit_tree() { cancel(); }

void PressDetector::cancel() {
    _rule.cancel();
    _timer.cancel();
}

double PressDetector::_now() const { return ui_seconds(this, _rule.thresholds().real_time); }

bool PressDetector::_is_our_pointer(const InputEvent& e) const {
    // A touch press follows the finger that began it, so a second finger neither moves nor ends
    // it.
    if (_touch) return e.is_touch() && e.touch_index == _finger;
    return e.type == InputType::MOUSE_BUTTON || e.type == InputType::MOUSE_MOTION;
}

void PressDetector::_on_target_input(const InputEvent& e) {
    // A second press while one is held is dropped, which keeps _touch and _finger on the first
    // pointer.
    if (!e.is_left_press() || _rule.is_pressed()) return;
    _touch = e.is_touch();
    _finger = e.touch_index;
    _rule.press(e.global_position, _now());
    // Pressed at 10.0 with a hold of 0.6, due is 10.6 and the timer waits about 0.6; with no hold
    // time set, due is NEVER and no timer is made.
    double due = _rule.long_press_due();
    if (due == PressThresholds::NEVER) return;
    _timer = get_tree()->time().create_timer(this, due - _now(), false, _rule.thresholds().real_time,
                                             [this] { _on_long_press_timer(); });
}

void PressDetector::_on_long_press_timer() {
    // The rule checks the time again, so a wake-up before the due time emits nothing.
    if (_rule.poll(_now()) == PressRule::Outcome::LONG_PRESS) long_pressed.emit(_rule.press_point());
}

// Moves and the release are followed from the tree's observer, which sees
// every event before any control could take it.
void PressDetector::_on_observed(const InputEvent& e) {
    if (!_rule.is_pressed() || !_is_our_pointer(e)) return;
    Control* target = _target.get();
    if (!target || !target->is_visible_in_tree()) {
        cancel();
        return;
    }
    bool motion = e.type == InputType::MOUSE_MOTION || e.type == InputType::TOUCH_DRAG;
    if (motion) {
        if (_rule.move(e.global_position, _now()) == PressRule::Outcome::DRAG_START) {
            _timer.cancel();
            drag_started.emit(_rule.press_point());
        }
        // The move that starts the drag also emits dragged, unless a drag_started handler has
        // cancelled the press.
        if (_rule.is_dragging()) dragged.emit(e.global_position);
        return;
    }
    if (!e.is_left_release()) return;
    _timer.cancel();
    // A hold the timer has not delivered yet is reported here; one it has delivered gives NONE, so
    // long_pressed fires once per press.
    switch (_rule.release(e.global_position, _now())) {
        case PressRule::Outcome::TAP:
            tapped.emit(e.global_position);
            break;
        case PressRule::Outcome::DRAG_END:
            drag_ended.emit(e.global_position);
            break;
        case PressRule::Outcome::LONG_PRESS:
            long_pressed.emit(_rule.press_point());
            break;
        default:
            break;
    }
}

}  // namespace cp
