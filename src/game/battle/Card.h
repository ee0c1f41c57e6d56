// Card: the on-screen form of one card copy in the duel, made only by the
// duel screen. It draws the card (face or back, cost, damage or heal, name,
// a short text), shows a detail panel with the full text, turns pointer input
// into taps and drags, and plays the card's moves. It holds no rule: a tap,
// the start of a drag and a drop are reported through its three signals and
// the screen decides what they mean.
//
// Every card sees every pointer event of the screen (through _input): one
// card at a time holds a press (the later sibling wins where cards overlap),
// taps are timed on the real clock so the battle speed does not change them,
// and the release that ends a drag is consumed. Moves are tweens on the game
// clock; the screen may wait for fly_to and fly_to_attack.
//
// Node names: CardFace, CardBack, DescWindow (the drawn face's panel under
// the short text), CostLabel, DamageLabel, NameLabel, DescLabel, DetailPanel
// (with DetailScroll and DetailText).
#pragma once

#include <string>

#include "engine/core/Variant.h"
#include "engine/scene/Signal.h"
#include "engine/time/Tween.h"
#include "engine/ui/Control.h"
#include "game/ui/PressRule.h"

namespace cp {

class GamePicture;
class Label;
class Panel;
class ScrollContainer;

class Card : public Control {
public:
    enum class CardState { IN_HAND, FLYING, RESTING };

    static constexpr double TAP_MAX_HOLD = 0.35;
    static constexpr float TAP_MAX_MOVE = 20.0f;
    static constexpr double CLICK_THROTTLE = 0.1;
    static constexpr Vector2 SIZE{100, 140};
    static constexpr int DRAG_Z = 100;
    static constexpr const char* BACK_PICTURE = "assets/cards/card_back.png";
    static constexpr const char* SELECT_SOUND = "assets/audio/card_select.wav";
    // Longest first line of the description shown on the card itself.
    static constexpr int SHORT_TEXT_CHARS = 14;

    Card();

    Dictionary card_data;  // the battle's own record, not a copy
    CardState state = CardState::RESTING;
    bool is_player_card = true;
    bool is_selected = false;
    Vector2 original_position;
    Vector2 original_scale{1, 1};
    TweenRef tween;
    bool drag_enabled = false;
    // The id of the card's handle in the rules (0: none).
    int64_t card_id = 0;

    Signal<Card*> card_clicked;
    Signal<Card*> card_drag_started;
    Signal<Card*, Vector2> card_dropped;  // the pointer on screen at the release

    void set_data(Dictionary data);
    void set_player_card(bool is_player);
    void update_cost(int64_t new_cost);
    void select();
    void deselect();
    void show_detail(const std::string& text);
    void hide_detail();
    bool is_detail_visible() const;
    // The detail panel, or null before it is built.
    Panel* get_detail_panel() const { return _detail; }

    // Moves within the parent; the returned tween can be waited for.
    TweenRef fly_to(Vector2 target_pos, Vector2 target_scale = {1, 1}, double time = 0.3);
    // Moves the card's top-left corner to a point on screen and leaves it there.
    TweenRef fly_to_attack(Vector2 target_pos);
    // Moves the card into a pile and frees it on arrival; not waited for.
    void fly_to_graveyard(Vector2 target_pos);
    // A refused drop: back to where the card was when it was pressed.
    void cancel_drag();

    bool is_dragging() const { return _drag_running; }
    // The card's own shape (turned and scaled) holds the canvas point.
    bool has_global_point(Vector2 at) const;
    // The visible detail panel holds the canvas point.
    bool detail_has_point(Vector2 at) const;
    // The text the card shows under its name (short_desc, or the first line
    // of the description cut to 14 characters).
    static std::string short_text(const Dictionary& data);
    // The card that holds the current press, if any.
    static Card* globally_pressed_card();

    void _ready() override;
    void _input(InputEvent& event) override;
    void _process(double delta) override;
    void _exit_tree() override;

private:
    void _build_look();
    void _build_detail_panel();
    void _place_text_parts(bool over_picture);
    void _refresh_visibility();
    bool _takes_press_at(Vector2 at) const;
    void _on_press(const InputEvent& event);
    void _on_release(const InputEvent& event);
    void _end_drag(Vector2 at);
    void _start_drag();
    void _release_hold();
    double _now() const;

    GamePicture* _face = nullptr;
    GamePicture* _back = nullptr;
    Panel* _desc_window = nullptr;  // the drawn face's panel under the short text
    Label* _cost = nullptr;
    Label* _damage = nullptr;
    Label* _name = nullptr;
    Label* _desc = nullptr;
    Panel* _detail = nullptr;
    ScrollContainer* _detail_scroll = nullptr;
    Label* _detail_text = nullptr;
    TweenRef _detail_tween;
    Vector2 _detail_rest;
    bool _detail_rest_known = false;

    PressRule _press;
    bool _pressed = false;
    bool _dragging = false;  // the current or last press became a drag
    bool _drag_running = false;
    bool _press_in_detail = false;
    Vector2 _pointer;
    Vector2 _saved_position;
    Vector2 _saved_scale{1, 1};
    float _saved_rotation = 0;
    Vector2 _grab_offset;
    double _last_tap = -1e9;
};

}  // namespace cp
