// Card: pointer input. Every card sees every pointer event of the screen; a
// press counts for the card under the pointer, one card at a time. A quick
// release inside is a tap, a move past 20 px with drag play on starts a
// drag, and the release that ends a drag is consumed.
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundEffects.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Panel.h"
#include "game/battle/Card.h"
#include "game/services/GameContext.h"
#include "game/ui/UiClock.h"

namespace cp {

namespace {

// The one card holding the current press, for every card of the screen.
NodeRef<Card> g_pressed_card;

bool is_pointer_move(const InputEvent& e) {
    return e.type == InputType::MOUSE_MOTION || e.type == InputType::TOUCH_DRAG;
}

// The card a picked item belongs to, if any.
const Card* card_of(const Node* n) {
    for (; n; n = n->get_parent())
        if (auto* c = dynamic_cast<const Card*>(n)) return c;
    return nullptr;
}

}  // namespace

Card* Card::globally_pressed_card() { return g_pressed_card.get(); }

double Card::_now() const { return ui_seconds(this, true); }

bool Card::has_global_point(Vector2 at) const {
    if (!is_visible_in_tree()) return false;
    Vector2 local = get_global_transform().affine_inverse().xform(at);
    return Rect2(Vector2(), get_size()).has_point(local);
}

bool Card::detail_has_point(Vector2 at) const {
    if (!_detail || !_detail->is_visible_in_tree()) return false;
    Vector2 local = _detail->get_global_transform().affine_inverse().xform(at);
    return Rect2(Vector2(), _detail->get_size()).has_point(local);
}

// Inside the card or its open detail panel, and not under a panel or popup
// of the screen (cards over cards are settled by their order below).
bool Card::_takes_press_at(Vector2 at) const {
    if (!has_global_point(at) && !detail_has_point(at)) return false;
    SceneTree* tree = get_tree();
    CanvasItem* top = tree ? tree->pick_item(at) : nullptr;
    return !top || card_of(top);
}

void Card::_input(InputEvent& event) {
    if (!event.is_pointer()) return;
    if (_drag_running) {
        if (event.is_left_release())
            _end_drag(event.global_position);
        else if (is_pointer_move(event))
            _pointer = event.global_position;
        return;
    }
    if (_pressed && is_pointer_move(event)) _pointer = event.global_position;
    if (event.is_left_press() && !_pressed) {
        _on_press(event);
    } else if (event.is_left_release() && _pressed) {
        _on_release(event);
    }
}

void Card::_on_press(const InputEvent& event) {
    Vector2 at = event.global_position;
    if (!_takes_press_at(at)) return;
    Card* holder = g_pressed_card.get();
    if (holder && holder != this) {
        // Within one hand the card standing later among its siblings (drawn
        // on top) wins, whichever of the two sees the press first.
        if (holder->get_parent() != get_parent() || holder->get_index() > get_index()) return;
        holder->_pressed = false;
        holder->_press.cancel();
    }
    g_pressed_card = this;
    _pressed = true;
    _dragging = false;
    _pointer = at;
    _press.press(at, _now());
    _press_in_detail = detail_has_point(at);
    if (drag_enabled && is_player_card && state == CardState::IN_HAND) {
        _saved_position = get_position();
        _saved_scale = get_scale();
        _saved_rotation = get_rotation();
    }
}

void Card::_release_hold() {
    _pressed = false;
    if (g_pressed_card.get() == this) g_pressed_card.reset();
}

void Card::_on_release(const InputEvent& event) {
    Vector2 at = event.global_position;
    _release_hold();
    PressRule::Outcome outcome = _press.release(at, _now());
    bool inside = has_global_point(at) || detail_has_point(at);
    if (outcome != PressRule::Outcome::TAP || _dragging || !inside || _press_in_detail) return;
    double now = _now();
    if (now - _last_tap < CLICK_THROTTLE) return;
    _last_tap = now;
    if (GameContext* ctx = GameContext::of(this); ctx && ctx->audio()) ctx->audio()->sounds().play(SELECT_SOUND, 5.0);
    // The screen may free the card while handling the tap: nothing after this.
    card_clicked.emit(this);
}

void Card::_process(double) {
    if (_drag_running) {
        set_global_position(_pointer - _grab_offset);
        return;
    }
    if (!_pressed || _press_in_detail || !drag_enabled || !is_player_card || state != CardState::IN_HAND) return;
    if (_press.move(_pointer, _now()) == PressRule::Outcome::DRAG_START) _start_drag();
}

void Card::_start_drag() {
    _dragging = true;
    _drag_running = true;
    if (_detail_tween) _detail_tween->kill();
    if (_detail) _detail->hide();
    state = CardState::FLYING;
    set_z_index(DRAG_Z);
    _grab_offset = _pointer - get_global_position();
    if (tween) tween->kill();
    card_drag_started.emit(this);
    tween = create_tween(this);
    tween->set_parallel(true);
    tween->tween_property(this, "scale", _saved_scale * 1.15f, 0.1);
    tween->tween_property(this, "rotation", 0.0, 0.1);
}

void Card::_end_drag(Vector2 at) {
    _drag_running = false;
    _release_hold();
    _press.cancel();
    if (SceneTree* tree = get_tree()) tree->set_input_as_handled();
    // The receiver may free the card: nothing after this.
    card_dropped.emit(this, at);
}

void Card::cancel_drag() {
    if (!_dragging) {
        _pressed = false;
        return;
    }
    if (_drag_running) {
        _drag_running = false;
        _release_hold();
    }
    _pressed = _dragging = _press_in_detail = false;
    _press.cancel();
    set_z_index(0);
    state = CardState::IN_HAND;
    if (tween) tween->kill();
    tween = create_tween(this);
    tween->set_parallel(true);
    tween->tween_property(this, "position", _saved_position, 0.2);
    tween->tween_property(this, "scale", _saved_scale, 0.2);
    tween->tween_property(this, "rotation", static_cast<double>(_saved_rotation), 0.2);
}

void Card::_exit_tree() {
    if (g_pressed_card.get() == this) g_pressed_card.reset();
    Control::_exit_tree();
}

}  // namespace cp
