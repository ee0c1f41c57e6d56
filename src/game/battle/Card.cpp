// Card: the look (face or back and the four text parts), the detail panel
// and the moves. The press rules are in Card_input.cpp.
#include "game/battle/Card.h"

#include <memory>

#include "engine/core/utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollContainer.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"
#include "game/ui/DragScroll.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

// Keeps a card's nodes in step with its data and animates its detail panel and its flights. The
// constructor makes the nodes once; new data then goes through _build_look, which sets the picture
// and texts, places them for a picture or a drawn face, and refreshes what is visible. The detail
// panel is built on first need and has a tween of its own, apart from the card's movement tween.
// Starting a move or a fade kills the tween before it, so two never pull at the same property.
constexpr Color DEFAULT_COLOR{0.0f, 1.0f, 0.0f, 1.0f};  // green
constexpr Color TEXT_INK{0.0f, 0.0f, 0.0f, 1.0f};
// The drawn face's window for the short text, inside the 100 x 140 card.
constexpr Rect2 DESC_WINDOW{5, 36, 90, 72};
// Used only for the drawn face: _refresh_visibility hides the window when the card has a picture.
constexpr float DESC_WINDOW_RADIUS = 6;
constexpr Color BACK_COLOR{0.16f, 0.2f, 0.38f, 1.0f};
constexpr Color DETAIL_FILL{0.1f, 0.1f, 0.2f, 0.95f};
constexpr Vector2 DETAIL_SIZE{220, 180};
// Relative to the card. The panel's middle is at -60 + 110 = 50, the centre of a card 100 wide,
// and its lower edge at -190 + 180 = -10, ten pixels above the card.
constexpr Vector2 DETAIL_PLACE{-60, -190};
constexpr float DETAIL_MARGIN = 10;
constexpr float DETAIL_SLIDE = 10;
// Larger than the card's own texts: the panel is what the player reads.
constexpr int DETAIL_FONT_SIZE = 16;

Label* text_part(Control* card, const char* name) {
    auto* label = card->make_child<Label>(name);
    label->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return label;
}

}  // namespace

// Makes the child nodes in drawing order and ends with a first _build_look, which needs them all.
// The data set just before it gives a card that has no data yet something to show.
Card::Card() : Control("Card") {
    _press =
        PressRule(PressThresholds{TAP_MAX_HOLD, static_cast<float>(PressThresholds::NEVER), TAP_MAX_MOVE, 0, true});
    set_custom_minimum_size(SIZE);
    set_size(SIZE);
    set_pivot_offset(SIZE * 0.5f);
    set_mouse_filter(MOUSE_FILTER_STOP);
    // The back lies beneath the face, both beneath the text parts.
    _back = make_child<GamePicture>("CardBack", GamePicture::Kind::ITEM_ICON);
    _face = make_child<GamePicture>("CardFace", GamePicture::Kind::CARD_FACE);
    for (GamePicture* p : {_back, _face}) {
        p->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        p->set_mouse_filter(MOUSE_FILTER_IGNORE);
    }
    _back->set_picture(BACK_PICTURE, "卡", BACK_COLOR);
    _desc_window = make_child<Panel>("DescWindow");
    _desc_window->set_rect(DESC_WINDOW);
    _desc_window->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _cost = text_part(this, "CostLabel");
    _damage = text_part(this, "DamageLabel");
    _name = text_part(this, "NameLabel");
    _desc = text_part(this, "DescLabel");
    card_data =
        Dictionary{{CardKey::cost, 1}, {CardKey::damage, 2}, {CardKey::name, "卡牌"}, {CardKey::color, DEFAULT_COLOR}};
    _build_look();
}

// Prefers the card's own short text. Failing that it takes the first line of the description and
// cuts it with an ellipsis when it is too long. Length is counted in characters, not bytes: a
// Chinese character takes three bytes in UTF-8, and a byte cut could split one.
std::string Card::short_text(const Dictionary& data) {
    std::string short_desc = data.get_string(CardKey::short_desc);
    if (!short_desc.empty()) return short_desc;
    std::string desc = data.get_string(CardKey::description);
    // Without a line break the search gives npos, and substr then returns the whole description.
    std::string first = desc.substr(0, desc.find('\n'));
    if (utf8::length(first) <= SHORT_TEXT_CHARS) return first;
    return utf8::substr(first, 0, SHORT_TEXT_CHARS) + "…";
}

void Card::set_data(Dictionary data) {
    card_data = std::move(data);
    _build_look();
}

// Face, back, cost, damage, name, short text, in this order.
void Card::_build_look() {
    Variant colour = card_data.get(CardKey::color);
    // A missing or wrongly typed colour falls back to the default green.
    Color fill = colour.is_color() ? colour.as_color() : DEFAULT_COLOR;
    _face->set_picture(card_data.get_string(CardKey::front_texture), "", fill);
    _cost->set_text(std::to_string(card_data.get_int(CardKey::cost, 0)));
    int64_t damage = card_data.get_int(CardKey::damage, 0);
    int64_t heal = card_data.get_int(CardKey::heal, 0);
    // Damage comes before healing: damage 5 shows "5", damage 0 with heal 3 shows "+3", and with
    // neither the corner stays empty.
    _damage->set_text(damage > 0 ? std::to_string(damage) : heal > 0 ? signed_num('+', heal) : "");
    _name->set_text(card_data.get_string(CardKey::name));
    _desc->set_text(short_text(card_data));
    // Valid only after set_picture above, which settles whether the face has a picture or is
    // drawn.
    bool over_picture = !_face->is_fallback();
    // Black, as over a picture: the drawn face is pale enough for it.
    for (Label* l : {_cost, _damage, _name, _desc}) l->add_theme_color_override("font_color", TEXT_INK);
    _desc_window->add_theme_stylebox_override("panel",
                                              GameTheme::flat_style(_face->get_look().surface, DESC_WINDOW_RADIUS));
    _place_text_parts(over_picture);
    _refresh_visibility();
}

// Over a card picture the parts sit where its art leaves room for them, at
// their own sizes. The drawn face has no such art: there the texts are set
// larger, the name along the bottom and the short text wrapped in a lighter
// window in the middle, so fourteen characters fit a card 100 px wide and
// read in a small window.
void Card::_place_text_parts(bool over_picture) {
    struct Part {
        Label* label;
        int picture_size, drawn_size;
    };
    // The placement can change with new data, so size, wrapping and alignment are put back to a
    // common start before either layout adds its own.
    for (const Part& p : {Part{_cost, 18, 22}, Part{_damage, 18, 22}, Part{_name, 12, 15}, Part{_desc, 11, 13}}) {
        p.label->add_theme_font_size_override("font_size", over_picture ? p.picture_size : p.drawn_size);
        p.label->set_autowrap_mode(AUTOWRAP_OFF);
        p.label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_LEFT);
        p.label->set_vertical_alignment(VERTICAL_ALIGNMENT_TOP);
    }
    _cost->set_position({8, 4});
    if (over_picture) {
        _damage->set_position({60, 4});
        _name->set_position({14, 113});
        _desc->set_position({14, 128});
        return;
    }
    _damage->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    // The box runs from x 44 to 92 and its text is right-aligned, so it ends 8 from the card's
    // right edge, just as the cost begins 8 from the left.
    _damage->set_rect(Rect2(44, 4, 48, 30));
    _name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _name->set_rect(Rect2(2, 110, 96, 24));
    _name->set_clip_text(true);
    _desc->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _desc->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    _desc->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    // Set in from the window by 3 at the sides and 2 above and below: the window at (5, 36), sized
    // 90 x 72, gives a text box at (8, 38), sized 84 x 68.
    _desc->set_rect(Rect2(DESC_WINDOW.position + Vector2(3, 2), DESC_WINDOW.size - Vector2(6, 4)));
}

void Card::set_player_card(bool is_player) {
    is_player_card = is_player;
    _refresh_visibility();
}

void Card::_refresh_visibility() {
    // The list type is spelled out because picture and label pointers together give the compiler
    // no common type to deduce.
    for (Control* c : std::initializer_list<Control*>{_face, _cost, _damage, _name, _desc})
        c->set_visible(is_player_card);
    // Shown only when the card is face up and its face is drawn. It must be refreshed after the
    // picture is set, as _build_look does.
    _desc_window->set_visible(is_player_card && _face->is_fallback());
    _back->set_visible(!is_player_card);
}

// Writes the new cost into the data as well, so a later _build_look does not bring back the old
// number. The rest of the look is left as it is.
void Card::update_cost(int64_t new_cost) {
    card_data.set(CardKey::cost, new_cost);
    _cost->set_text(std::to_string(new_cost));
}

// An enemy card, or one that is not resting in hand, is left unselected without any notice to the
// caller. Deselecting has no such condition.
void Card::select() {
    if (is_player_card && state == CardState::IN_HAND) is_selected = true;
}

void Card::deselect() { is_selected = false; }

void Card::_ready() {
    set_custom_minimum_size(SIZE);
    set_pivot_offset(SIZE * 0.5f);
    _build_look();
    // show_detail may already have built the panel, and a second one would leave the first as a
    // stray child.
    if (!_detail) _build_detail_panel();
}

void Card::_build_detail_panel() {
    _detail = make_child<Panel>("DetailPanel");
    auto look = std::make_shared<StyleBoxFlat>();
    look->set_bg_color(DETAIL_FILL);
    look->set_corner_radius_all(8);
    look->set_border_width_all(2);
    look->set_border_color(Color(0.55f, 0.55f, 0.7f, 0.8f));
    _detail->add_theme_stylebox_override("panel", look);
    _detail->set_rect(Rect2(DETAIL_PLACE, DETAIL_SIZE));
    _detail->set_mouse_filter(MOUSE_FILTER_STOP);
    _detail->hide();
    _detail_scroll = _detail->make_child<ScrollContainer>("DetailScroll");
    // A margin of 10 on each side leaves a scroll area of 200 x 160 inside the 220 x 180 panel.
    _detail_scroll->set_rect(Rect2(Vector2(DETAIL_MARGIN, DETAIL_MARGIN), DETAIL_SIZE - Vector2(2, 2) * DETAIL_MARGIN));
    _detail_scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    _detail_scroll->set_mouse_filter(MOUSE_FILTER_PASS);
    // The text follows the finger from the first pixel.
    DragScroll::attach(_detail_scroll, DragScrollOptions{0, true});
    _detail_text = _detail_scroll->make_child<Label>("DetailText");
    _detail_text->add_theme_font_size_override("font_size", DETAIL_FONT_SIZE);
    _detail_text->add_theme_constant_override("line_spacing", 4);
    _detail_text->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    // Comes to 220 - 20 - 10 = 190, ten less than the scroll area. The zero height lets the
    // wrapped text grow downwards and scroll.
    _detail_text->set_custom_minimum_size({DETAIL_SIZE.x - 2 * DETAIL_MARGIN - 10, 0});
    _detail_text->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

bool Card::is_detail_visible() const { return _detail && _detail->is_visible(); }

void Card::show_detail(const std::string& text) {
    if (!_detail) _build_detail_panel();
    // A fade-out still running would hide the panel at its end, so it is killed before the panel
    // is shown again.
    if (_detail_tween) _detail_tween->kill();
    _detail_text->set_text(text);
    _detail->set_z_index(100);
    _detail->show();
    _detail_scroll->set_v_scroll(0);
    // The resting place is read once, before the first slide. Read again in the middle of a slide
    // it would be a little off, and the panel would drift with repeated use.
    if (!_detail_rest_known) {
        _detail_rest = _detail->get_position();
        _detail_rest_known = true;
    }
    // Starts ten pixels below its resting place and transparent, then rises and fades in together
    // in 0.2 seconds.
    _detail->set_position(_detail_rest + Vector2(0, DETAIL_SLIDE));
    _detail->set_modulate(Color(1, 1, 1, 0));
    _detail_tween = create_tween(_detail);
    _detail_tween->set_parallel(true);
    _detail_tween->tween_property(_detail, "modulate:a", 1.0, 0.2);
    _detail_tween->tween_property(_detail, "position", _detail_rest, 0.2).set_trans(Trans::CUBIC).set_ease(Ease::OUT);
}

void Card::hide_detail() {
    if (_detail_tween) _detail_tween->kill();
    // During a fade-out the panel still counts as visible, so a second call starts the fade afresh
    // from the current alpha.
    if (!_detail || !_detail->is_visible()) return;
    _detail_tween = create_tween(_detail);
    _detail_tween->set_parallel(true);
    _detail_tween->tween_property(_detail, "modulate:a", 0.0, 0.15);
    _detail_tween->tween_property(_detail, "position", _detail_rest + Vector2(0, DETAIL_SLIDE), 0.15)
        .set_trans(Trans::CUBIC)
        .set_ease(Ease::IN);
    NodeRef<Panel> panel(_detail);
    // chain() puts the callback after the parallel steps. Without it the panel would be hidden at
    // once and the fade never seen.
    _detail_tween->chain().tween_callback([panel] {
        if (Panel* p = panel.get()) p->hide();
    });
}

// The target is in the parent's coordinates, unlike the screen positions the two moves below take.
// The card is FLYING until the tween ends; then it is IN_HAND and the target becomes its new
// original place and scale. If another move kills the tween, that last step does not run and the
// newer move has charge of the card.
TweenRef Card::fly_to(Vector2 target_pos, Vector2 target_scale, double time) {
    state = CardState::FLYING;
    if (tween) tween->kill();
    tween = create_tween(this);
    tween->set_parallel(true);
    tween->tween_property(this, "position", target_pos, time);
    tween->tween_property(this, "scale", target_scale, time);
    tween->tween_property(this, "rotation", 0.0, time);
    NodeRef<Card> self(this);
    tween->chain().tween_callback([self, target_pos, target_scale] {
        Card* c = self.get();
        if (!c) return;
        c->state = CardState::IN_HAND;
        c->original_position = target_pos;
        c->original_scale = target_scale;
    });
    return tween;
}

// Takes the parent's global position off a screen position: a target at (340, 200) under a parent
// at (100, 500) becomes (240, -300). Without a Control as parent the position is used as it is.
static Vector2 to_parent_space(const Control* card, Vector2 screen_pos) {
    auto* parent = dynamic_cast<const Control*>(card->get_parent());
    return parent ? screen_pos - parent->get_global_position() : screen_pos;
}

// Has no closing step, so the card stays FLYING on arrival. The caller gets the tween and can add
// what comes next.
TweenRef Card::fly_to_attack(Vector2 target_pos) {
    state = CardState::FLYING;
    if (tween) tween->kill();
    tween = create_tween(this);
    tween->tween_property(this, "position", to_parent_space(this, target_pos), 0.3);
    return tween;
}

// Moves the card and then removes it. The tween runs its steps in turn here, so the callback waits
// for the 0.3 second flight, and the deletion is queued and not done inside the tween's own step.
void Card::fly_to_graveyard(Vector2 target_pos) {
    if (tween) tween->kill();
    tween = create_tween(this);
    tween->tween_property(this, "position", to_parent_space(this, target_pos), 0.3);
    NodeRef<Card> self(this);
    tween->tween_callback([self] {
        if (Card* c = self.get()) c->queue_free();
    });
}

}  // namespace cp
