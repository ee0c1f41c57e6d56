// StarTower: opening the screen, the header, the layer list with its cards,
// and the ways off the screen.
#include "game/battle/StarTower.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/Awaiters.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/GameScenes.h"
#include "game/battle/StarTowerLook.h"
#include "game/data/PetDatabase.h"
#include "game/data/StarTowerDatabase.h"
#include "game/services/ButtonStyler.h"
#include "game/services/GameContext.h"
#include "game/services/MusicService.h"
#include "game/ui/DragScroll.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/StandInLook.h"

namespace cp {

namespace {

using State = StarTowerScreenRules::LayerState;
using namespace tower_look;

// Sizes are in pixels on a 1920 by 1080 screen: the header keeps the first 200, which leaves the
// scroll list 880.
constexpr float LIST_TOP = 200;
constexpr float CARD_WIDTH = 980;
constexpr float CARD_HEIGHT = 180;
constexpr float CARD_SPACING = 20;
constexpr float CARD_AVATAR = 112;
// Not a measured offset, just a number meant to lie beyond the end of the list, so that
// _scroll_to_end_later needs no height of its own.
constexpr int SCROLL_TO_END = 999999;

// How a card of each state looks: its status colour, its rim, its fill and
// the tint of the whole card (white: none).
struct CardLook {
    Color text;
    Color border;
    int border_width;
    Color fill;
    Color tint;
};

// The one table of card colours, read twice for each card: _create_layer_card takes the avatar's
// rim and the status text from it, _apply_card_style the box and the tint. The two closed states
// differ in their tint alone. Text and rim usually match, but FAILED and CLEARED_N20 use a lighter
// text than rim, so the two fields can't be merged.
CardLook card_look(State state) {
    const Color plain(1, 1, 1, 1);
    switch (state) {
        case State::UNAVAILABLE:
            return {TEXT_DIM, RIM_DIM, 3, FILL_DARK, Color(0.55f, 0.55f, 0.65f, 0.85f)};
        case State::LOCKED:
            return {TEXT_DIM, RIM_DIM, 3, FILL_DARK, Color(0.65f, 0.65f, 0.75f, 0.9f)};
        case State::CHALLENGE:
            return {GOLD, GOLD, 4, FILL_CARD, plain};
        case State::FAILED:
            return {TEXT_LIGHT_RED, RED, 4, FILL_CARD, plain};
        case State::CLEARED:
            return {GREEN, GREEN, 3, FILL_CARD, plain};
        case State::CLEARED_N10:
            return {ORANGE, ORANGE, 4, FILL_CARD, plain};
        case State::CLEARED_N15:
            return {RED_ORANGE, RED_ORANGE, 4, FILL_CARD, plain};
        case State::CLEARED_N20:
            return {TEXT_PINK_RED, DEEP_RED, 5, FILL_CARD, plain};
    }
    // The switch has no default, so a compiler that checks switches can point at a state added
    // without a look. Only a value outside the enumerators gets here.
    return {};
}

// The two glowing states breathe towards a warmer tint and back.
bool glow_of(State state, Color& glow) {
    // Channels above 1 brighten the card, since the colour multiplies what is drawn. For any other
    // state glow is left as it came, so the caller must test the result before using it.
    if (state == State::CHALLENGE) glow = Color(1.15f, 1.12f, 1.05f, 1);
    if (state == State::FAILED) glow = Color(1.15f, 0.95f, 0.95f, 1);
    return state == State::CHALLENGE || state == State::FAILED;
}

// Makes a widget ignore the pointer, so that presses reach the card or list it lies on. It hands
// back the same pointer with its own type, so it can wrap a make_child call in place.
template <class T>
T* passive(T* c) {
    c->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return c;
}

}  // namespace

// The widgets are built here, without any game data, so the pointers to them are set before _ready
// fills them.
StarTower::StarTower() : Control(SCENE_NAME) { _build_layout(); }

StarTower::~StarTower() = default;

void StarTower::_ready() {
    GameContext* context = GameContext::of(this);
    // Without the services _rules stays null and the list stays empty. The null checks in
    // _update_progress, _show_challenge_popup and _start_challenge cover that case.
    if (!context) {
        log_warning("[StarTower] 缺少游戏服务，无法打开星塔");
        return;
    }
    _rules = std::make_unique<StarTowerScreenRules>(context->save());
    // The state has to be loaded before _rebuild_nodes and _update_progress, which show only what
    // the rules return.
    _rules->_load_state();
    ButtonStyler::style_button(_back_btn);
    ConnectOptions owned;
    // The handler captures this, so the connection is given the screen as its owner.
    owned.owner = this;
    _back_btn->pressed.connect(owned, [this] { _on_back_pressed(); });
    _rebuild_nodes();
    _update_progress();
    if (GlobalAudio* audio = MusicService::get(get_tree())) audio->play_scene_bgm("generic");
    _scroll_to_end_later();
}

void StarTower::_build_layout() {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* bg = passive(make_child<ColorRect>("Background"));
    bg->set_color(SCREEN_BG);
    bg->set_anchors_and_offsets_preset(PRESET_FULL_RECT);

    // The list spans the whole width, so a drag anywhere beside the cards
    // scrolls it too.
    _list = make_child<ScrollContainer>("LayerList");
    _list->set_rect(Rect2(0, LIST_TOP, 1920, 1080 - LIST_TOP));
    _list->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    DragScroll::attach(_list);
    // The margin leaves room for the crown over a card's corner.
    auto* margin = passive(_list->make_child<MarginContainer>("ListMargin"));
    margin->set_h_size_flags(SIZE_EXPAND_FILL);
    // The list is 1920 wide but the cards are 980, so each side margin is (1920 - 980) / 2 = 470.
    float side = (1920 - CARD_WIDTH) / 2;
    margin->add_theme_constant_override("margin_left", int(side));
    margin->add_theme_constant_override("margin_right", int(side));
    margin->add_theme_constant_override("margin_top", 40);
    margin->add_theme_constant_override("margin_bottom", 40);
    _column = passive(margin->make_child<VBoxContainer>("LayerColumn"));
    _column->add_theme_constant_override("separation", int(CARD_SPACING));

    auto* header = passive(make_child<ColorRect>("HeaderBar"));
    header->set_color(HEADER_BG);
    // The bar ends at 192, 8 px above the top of the list.
    header->set_rect(Rect2(0, 0, 1920, LIST_TOP - 8));
    Label* title = _make_center_label(this, "Title", "星 塔", 56, GOLD);
    title->set_rect(Rect2(560, 22, 800, 80));
    _progress_label = _make_center_label(this, "ProgressLabel", "", 30, TEXT_MAIN);
    _progress_label->set_rect(Rect2(460, 112, 1000, 50));
    _back_btn = make_child<Button>("BackButton");
    _back_btn->set_text("返回");
    _back_btn->set_rect(Rect2(40, 46, 200, 96));
}

void StarTower::_update_progress() {
    if (_rules) _progress_label->set_text(_rules->progress_text());
}

// Frees the old cards before making new ones, so a second run leaves no two cards with one name,
// and any card pointer kept from before is dead. The cards stand in the order layer_cards gives.
// _rules is used unchecked and must exist by now.
void StarTower::_rebuild_nodes() {
    for (Node* child : _column->get_children()) child->free();
    for (const StarTowerScreenRules::LayerCard& layer : _rules->layer_cards()) _create_layer_card(layer);
}

// The whole card is one button and everything inside it is passive, so a press anywhere on it
// counts. An open layer gets a handler; a closed one is disabled, hides its boss and has dim
// texts. The column owns the returned card.
Button* StarTower::_create_layer_card(const StarTowerScreenRules::LayerCard& layer) {
    auto* card = _column->make_child<Button>("LayerCard" + std::to_string(layer.layer));
    // Only the height is fixed; the width of 0 is a minimum, and the fill flag below stretches the
    // card across the column.
    card->set_custom_minimum_size({0, CARD_HEIGHT});
    card->set_h_size_flags(SIZE_EXPAND_FILL);

    auto* row = passive(card->make_child<HBoxContainer>("Row"));
    row->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    row->set_offset(SIDE_LEFT, 40);
    row->set_offset(SIDE_RIGHT, -40);
    row->add_theme_constant_override("separation", 36);
    CardLook look = card_look(layer.state);
    // A closed layer passes -1 instead of its boss, which _make_circle_avatar turns into a
    // question mark.
    std::unique_ptr<Control> avatar = _make_circle_avatar(layer.open() ? layer.boss_id : -1, CARD_AVATAR, look.border);
    // Without this the row would stretch the avatar to its own height, and the 112 px circle would
    // become an oval.
    avatar->set_v_size_flags(SIZE_SHRINK_CENTER);
    row->add_child(std::move(avatar));

    auto* texts = passive(row->make_child<VBoxContainer>("Texts"));
    texts->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    texts->set_h_size_flags(SIZE_EXPAND_FILL);
    texts->add_theme_constant_override("separation", 4);
    bool open = layer.open();
    _make_outlined_label(texts, "FloorLabel", layer.floor_text, 26, open ? TEXT_SOFT : TEXT_DIM);
    _make_outlined_label(texts, "NameLabel", layer.name_text, 38, open ? TEXT_MAIN : TEXT_DIM);
    _make_outlined_label(texts, "StatusLabel", layer.status_text, 30, look.text);

    _apply_card_style(card, layer.state, layer.best_n);
    if (open) {
        ConnectOptions owned;
        owned.owner = this;
        // The handler runs long after this call, when the layer reference may no longer be valid,
        // so it captures a copy of the number.
        int64_t number = layer.layer;
        card->pressed.connect(owned, [this, number] { _show_challenge_popup(number); });
    } else {
        card->set_disabled(true);
    }
    return card;
}

// Meant for a freshly made card: it adds a tween and a crown without looking for earlier ones.
// Tint and glow both use modulate, which colours the card together with its children.
void StarTower::_apply_card_style(Button* card, State state, int64_t) {
    CardLook look = card_look(state);
    StyleBoxPtr box = GameTheme::rimmed_style(look.fill, look.border, look.border_width, 24);
    // The card keeps one look whatever the pointer does.
    for (const char* name : {"normal", "hover", "pressed", "disabled", "focus"})
        card->add_theme_stylebox_override(name, box);
    card->set_modulate(look.tint);

    Color glow;
    if (glow_of(state, glow)) {
        TweenRef tween = create_tween(card);
        // Zero loops means endless. One breath takes 1.2 s out and 1.2 s back, and it ends on the
        // card's own tint, so the next one starts without a jump.
        tween->set_loops(0).set_trans(Trans::SINE).set_ease(Ease::IN_OUT);
        tween->tween_property(card, "modulate", glow, 1.2);
        tween->tween_property(card, "modulate", look.tint, 1.2);
    }
    if (state == State::CLEARED_N20) {
        Label* crown = _make_center_label(card, "Crown", "👑", 60, TEXT_MAIN);
        // Both side anchors sit on the card's right edge, so the offsets -70 and 26 give a crown
        // 96 wide that sticks out 26 px to the right. From -46 to 34 it is 80 high, with 46 px
        // above the card. The pivot (48, 40) is the middle of that box, so the tilt of 0.3
        // radians, about 17 degrees, turns it in place.
        crown->set_anchor(SIDE_LEFT, 1);
        crown->set_anchor(SIDE_RIGHT, 1);
        crown->set_offset(SIDE_LEFT, -70);
        crown->set_offset(SIDE_RIGHT, 26);
        crown->set_offset(SIDE_TOP, -46);
        crown->set_offset(SIDE_BOTTOM, 34);
        crown->set_pivot_offset({48, 40});
        crown->set_rotation(0.3f);
    }
}

// Returns the avatar unattached: the caller owns it and must add it to a parent. Layer cards use
// it at 112 px and the challenge popup at 150.
std::unique_ptr<Control> StarTower::_make_circle_avatar(int64_t pet_id, float size, Color border) {
    auto avatar = std::make_unique<Control>("Avatar");
    avatar->set_custom_minimum_size({size, size});
    avatar->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* plate = passive(avatar->make_child<Panel>("Plate"));
    plate->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // A corner radius of half the side makes the square plate a circle: 56 for a card's 112 px.
    plate->add_theme_stylebox_override("panel", GameTheme::rimmed_style(PLATE_FILL, border, 3, size / 2));
    // A negative id means the boss is not to be shown, so no pet data is looked up. The mark's
    // font is half the avatar's size, 56 on a card.
    if (pet_id < 0) {
        Label* unknown = _make_center_label(avatar.get(), "Unknown", "❓", int(size / 2), TEXT_MAIN);
        unknown->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        return avatar;
    }
    auto* picture = passive(avatar->make_child<GamePicture>("Picture", GamePicture::Kind::AVATAR));
    // The 6 px margin keeps the picture clear of the plate's 3 px rim.
    picture->set_anchors_and_offsets_preset(PRESET_FULL_RECT, PRESET_MODE_MINSIZE, 6);
    picture->set_round(true);
    picture->set_picture(PetDatabase::get_avatar(pet_id), PetDatabase::get_pet_name(pet_id),
                         StandInLook::pet_color(pet_id));
    return avatar;
}

// A popup that is already closing counts as none, so callers never close it twice or treat it as
// open.
ModalPanel* StarTower::popup() const {
    ModalPanel* p = _popup.get();
    return p && !p->is_closing() ? p : nullptr;
}

// Runs for the cancel button, before another popup opens and from the popup's closed signal. With
// nothing open it only empties the reference and the cell list. _challenge and _selected_n keep
// their values until the next popup sets them.
void StarTower::_close_popup() {
    if (ModalPanel* p = popup()) p->close();
    _popup = NodeRef<ModalPanel>();
    _diff_cells.clear();
}

void StarTower::_start_challenge(int64_t layer, int64_t difficulty) {
    // The rules decide first; if they refuse, the screen stays where it is, with no blocker and no
    // wipe.
    if (!_rules || !_rules->_start_challenge(layer, difficulty)) return;
    // Nothing on the screen takes a press while the wipe covers it; the
    // popup goes with the screen.
    auto* blocker = make_child<Control>("LeaveBlocker");
    blocker->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    blocker->set_mouse_filter(MOUSE_FILTER_STOP);
    wipe_to(this, "Battle");
}

void StarTower::_on_back_pressed() { wipe_to(this, "MainMenu"); }

Task<> StarTower::_scroll_to_end_later() {
    // Three frames on, the list knows its height and floor 0 can be brought into view.
    co_await wait_frames(3);
    _list->set_v_scroll(SCROLL_TO_END);
}

// ---------------------------------------------------------------- look

void StarTower::_style_btn_primary(Button* button) { style_flat_button(button, PRIMARY_FILL, PRIMARY_TEXT); }

void StarTower::_style_btn_secondary(Button* button) { style_flat_button(button, SECONDARY_FILL, SECONDARY_TEXT); }

Label* StarTower::_make_outlined_label(Node* parent, const std::string& name, const std::string& text, int size,
                                       Color color) {
    auto* label = passive(parent->make_child<Label>(name));
    label->set_text(text);
    label->add_theme_font_size_override("font_size", size);
    label->add_theme_color_override("font_color", color);
    label->add_theme_color_override("font_outline_color", OUTLINE);
    // The outline grows with the font but never drops below 2: size 56 gives 7, while 14 would
    // give 1 and gets 2.
    label->add_theme_constant_override("outline_size", std::max(2, size / 8));
    return label;
}

// The text is centred within the label's own rectangle, so the caller has to give that room, by a
// rect, by anchors or through a container that stretches it.
Label* StarTower::_make_center_label(Node* parent, const std::string& name, const std::string& text, int size,
                                     Color color) {
    Label* label = _make_outlined_label(parent, name, text, size, color);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    label->set_h_size_flags(SIZE_EXPAND_FILL);
    return label;
}

}  // namespace cp
