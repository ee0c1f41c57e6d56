// Battle: the three buttons in the top-left corner (settings, battle log,
// overdraft), the settings panel with the battle speed and the play mode,
// and drag play: a card dragged onto a zone of the board is judged by the
// core, which plays, equips or discards it, or sends it back.
#include <memory>

#include "engine/scene/CanvasItem.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/Battle.h"
#include "game/battle/Card.h"
#include "game/services/ButtonStyler.h"
#include "game/services/GameContext.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

namespace {

// Builds the corner buttons and the settings panel, and links the player's cards to drag play. A
// choice in the panel changes a field of the battle, saves it, and then restyles the buttons from
// the fields, so the fields are the one source for what is lit. The play mode also reaches the
// cards: those in hand when it changes, and later ones as they are set up. A dropped card is
// turned into a handle and a zone, and the core's answer decides whether it slides back.
constexpr Color ACTIVE_FILL{0.941f, 0.753f, 0.251f, 1.0f};  // #f0c040
constexpr Color ACTIVE_TEXT{0.1f, 0.1f, 0.2f, 1.0f};
constexpr Color INACTIVE_FILL{0.357f, 0.4f, 0.576f, 1.0f};  // #5b6693
constexpr Color HEADING{0.75f, 0.8f, 0.95f, 1.0f};
constexpr Color HINT{0.6f, 0.62f, 0.75f, 1.0f};
constexpr const char* DRAG_HINT = "按住手牌拖到目标（敌方 / 自己 / 装备槽）上松手出牌";
constexpr const char* TAP_HINT = "点击手牌选中，再点目标（敌方 / 自己 / 装备槽）出牌";
// The hints read at the window's default size (two thirds of the canvas).
constexpr int HINT_SIZE = 16;

// The three callers place their buttons at x 20, 120 and 220. With a minimum width of 80 that
// leaves gaps of 20, which shrink if a text makes its button wider.
Button* corner_button(Node* parent, const char* name, const char* text, Vector2 at) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    b->set_position(at);
    b->set_custom_minimum_size({80, 40});
    return b;
}

// Zero width in the minimum size leaves the width to the container; only the height of one pixel
// is fixed.
void divider(Node* parent) {
    auto* d = parent->make_child<ColorRect>("Divider");
    d->set_color(Color(1, 1, 1, 0.12f));
    d->set_custom_minimum_size({0, 1});
    d->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
}

Label* panel_text(Node* parent, const char* name, const std::string& text, int size, Color colour) {
    auto* l = parent->make_child<Label>(name);
    l->set_text(text);
    GameTheme::style_label(l, size, colour);
    l->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return l;
}

}  // namespace

// ===== The top-left buttons =====

void Battle::_init_speed_control() {
    _speed_btn = corner_button(this, "SettingsButton", "设置", {20, 20});
    _speed_btn->pressed.connect(this, [this] { _show_settings_panel(); });
    ButtonStyler::style_button(_speed_btn);
}

void Battle::_init_log_button() {
    _log_btn = corner_button(this, "LogButton", " 日志 ", {120, 20});
    _log_btn->pressed.connect(this, [this] { _show_battle_log_panel(); });
    ButtonStyler::style_button(_log_btn);
}

void Battle::_init_overdraft_button() {
    _overdraft_btn = corner_button(this, "OverdraftButton", "透支", {220, 20});
    _overdraft_btn->set_tooltip_text("花费 5% 最大生命，获得 1 行动力");
    _overdraft_btn->pressed.connect(this, [this] { _on_overdraft_pressed(); });
    ButtonStyler::style_button(_overdraft_btn);
    // Starts hidden and appears when set_overdraft_visible(true) is called.
    _overdraft_btn->hide();
}

void Battle::set_overdraft_visible(bool visible) {
    // The check lets the visibility be set before _init_overdraft_button has made the button; such
    // a call has no effect and is not remembered.
    if (_overdraft_btn) _overdraft_btn->set_visible(visible);
}

void Battle::_on_overdraft_pressed() {
    _core_call([&] { _core->_on_overdraft_pressed(); });
}

// ===== The settings panel =====

void Battle::_style_settings_btn(Button* btn, bool is_active) {
    // The refresh passes whatever its weak references give, and that is null once the panel and
    // its buttons are gone.
    if (!btn) return;
    auto box = GameTheme::flat_style(is_active ? ACTIVE_FILL : INACTIVE_FILL, 10);
    box->set_content_margin(SIDE_LEFT, 16);
    box->set_content_margin(SIDE_RIGHT, 16);
    box->set_content_margin(SIDE_TOP, 8);
    box->set_content_margin(SIDE_BOTTOM, 8);
    Color text = is_active ? ACTIVE_TEXT : GameTheme::WHITE;
    // One box serves the three states, so the fill shows which choice is active and does not
    // change under the pointer.
    for (const char* state : {"normal", "hover", "pressed"}) btn->add_theme_stylebox_override(state, box);
    for (const char* colour : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"})
        btn->add_theme_color_override(colour, text);
}

void Battle::_refresh_settings_buttons() {
    // Exact comparison works here because the speed buttons store the literals 1.0 and 2.0. With
    // any other speed, such as 1.5, neither button is lit.
    _style_settings_btn(_settings_btn_1x.get(), _battle_speed == 1.0);
    _style_settings_btn(_settings_btn_2x.get(), _battle_speed == 2.0);
    _style_settings_btn(_settings_btn_click.get(), !_drag_to_play);
    _style_settings_btn(_settings_btn_drag.get(), _drag_to_play);
    if (Label* hint = _settings_mode_hint.get()) hint->set_text(_drag_to_play ? DRAG_HINT : TAP_HINT);
}

// One key of section settings, loaded afresh and written at once.
void Battle::_save_setting(const std::string& key, const Variant& value) {
    GameContext* ctx = GameContext::of(this);
    // Without a context nothing is written, yet the choice still holds for this battle, because
    // the callers set the field before saving.
    if (!ctx) return;
    ctx->save().update([&](ConfigFile& cfg) { cfg.set_value("settings", key, value); });
}

// Brings the cards already in the player's hand up to date. Cards that come later read the same
// field in _setup_player_card.
void Battle::_update_all_card_drag_mode() {
    for (Card* card : hand_widgets(true)) card->drag_enabled = _drag_to_play;
}

void Battle::_show_settings_panel() {
    ModalStyle style;
    style.backdrop = Color(0, 0, 0, 0.55f);
    style.min_width = 520;  // both play-mode hints on one line
    style.panel = _dark_panel(Color(0.12f, 0.12f, 0.2f, 0.98f), 16, Color(0.55f, 0.55f, 0.7f, 0.7f), {36, 26});
    ModalPanel* panel = _open_layered_modal(_settings_panel, "SettingsLayer", "SettingsPanel", "设置", style);
    // Null means the panel was open and this press has just closed it, so there is nothing to
    // fill.
    if (!panel) return;

    VBoxContainer* rows = panel->get_content();
    // The two row helpers capture by reference, which is fine because they are called only while
    // this method runs. The helpers speed and mode are copied into button handlers that outlive
    // it, so they capture just the battle pointer.
    auto choice_row = [&](const char* name) {
        auto* row = rows->make_child<HBoxContainer>(name);
        row->set_alignment(BoxContainer::ALIGNMENT_CENTER);
        row->add_theme_constant_override("separation", 12);
        row->set_mouse_filter(MOUSE_FILTER_IGNORE);
        return row;
    };
    auto choice = [&](HBoxContainer* row, const char* name, const char* text, auto on_press) {
        auto* b = row->make_child<Button>(name);
        b->set_text(text);
        b->set_custom_minimum_size({110, 44});
        b->add_theme_font_size_override("font_size", 20);
        b->pressed.connect(this, on_press);
        return b;
    };
    auto speed = [this](double s) {
        _battle_speed = s;
        // The time scale belongs to the whole scene tree, so it reaches beyond the battle's own
        // nodes.
        get_tree()->time_scale = s;
        _save_setting("battle_speed", s);
        _refresh_settings_buttons();
    };
    // The field is set first, since both the cards and the buttons are then refreshed from it.
    auto mode = [this](bool drag) {
        _drag_to_play = drag;
        _save_setting("drag_to_play", drag);
        _update_all_card_drag_mode();
        _refresh_settings_buttons();
    };

    divider(rows);
    panel_text(rows, "SpeedHeading", "战斗倍速", 18, HEADING);
    HBoxContainer* speeds = choice_row("SpeedRow");
    _settings_btn_1x = choice(speeds, "Speed1x", "1x", [speed] { speed(1.0); });
    _settings_btn_2x = choice(speeds, "Speed2x", "2x", [speed] { speed(2.0); });
    panel_text(rows, "SpeedHint", "战斗中所有动画、AI 思考的速度", HINT_SIZE, HINT)
        ->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    divider(rows);
    panel_text(rows, "ModeHeading", "出牌方式", 18, HEADING);
    HBoxContainer* modes = choice_row("ModeRow");
    _settings_btn_click = choice(modes, "ModeClick", "点选", [mode] { mode(false); });
    _settings_btn_drag = choice(modes, "ModeDrag", "拖动", [mode] { mode(true); });
    // Left empty here; the refresh at the end puts in the text for the current mode.
    Label* hint = panel_text(rows, "ModeHint", "", HINT_SIZE, HINT);
    hint->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    hint->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    // Gives the wrapped hint a width to break its lines in. The panel's own minimum of 520 is
    // wider, so this does not widen it.
    hint->set_custom_minimum_size({360, 0});
    _settings_mode_hint = hint;
    divider(rows);
    auto* close = rows->make_child<Button>("SettingsClose");
    close->set_text("关闭");
    close->set_custom_minimum_size({180, 48});
    close->set_h_size_flags(SIZE_SHRINK_CENTER);
    close->add_theme_font_size_override("font_size", 20);
    // Styled once as inactive and not kept in a field, so the refresh never lights it.
    _style_settings_btn(close, false);
    // The handler holds a weak reference, so a press after the modal is gone does nothing.
    NodeRef<ModalPanel> modal(panel);
    close->pressed.connect(this, [modal] {
        if (ModalPanel* m = modal.get()) m->close();
    });
    // Has to come after the four buttons and the hint are stored, as it finds them through those
    // references. It lights the current choices when the panel opens.
    _refresh_settings_buttons();
}

// ===== Drag play =====

void Battle::_setup_player_card(Card* card) {
    // Enemy cards are left alone: they get neither the drag flag nor the two handlers.
    if (!card || !card->is_player_card) return;
    card->drag_enabled = _drag_to_play;
    ConnectOptions dropped, started;
    dropped.owner = started.owner = this;
    dropped.key = "Battle._on_card_dropped";
    started.key = "Battle._on_card_drag_started";
    card->card_dropped.connect(dropped, [this](Card* c, Vector2 at) { _on_card_dropped(c, at); });
    card->card_drag_started.connect(started, [this](Card* c) { _on_card_drag_started(c); });
}

// The core knows cards by handle, not by widget. A card without a handle is not reported to it.
void Battle::_on_card_drag_started(Card* card) {
    CardHandle handle = _handle_of(card);
    if (handle) _core_call([&] { _core->_on_card_drag_started(handle); });
}

// Tests the zones in a fixed order and the first hit wins, so where areas overlap a hero comes
// before a slot. Among the slots only the player's own are tested: a drop on the enemy's weapon
// slot counts as ELSEWHERE unless the point also lies in the enemy hero's area.
BattleCore::DropZone Battle::_drop_zone_at(Vector2 at) const {
    using Zone = BattleCore::DropZone;
    if (_press_inside(_player_hero, at)) return Zone::PLAYER_HERO;
    if (_press_inside(_enemy_hero, at)) return Zone::ENEMY_HERO;
    if (_press_inside(_weapon_slot[1], at)) return Zone::PLAYER_WEAPON_SLOT;
    if (_press_inside(_armor_slot[1], at)) return Zone::PLAYER_ARMOR_SLOT;
    if (_press_inside(_discard_zone[1], at)) return Zone::PLAYER_DISCARD_ZONE;
    return Zone::ELSEWHERE;
}

void Battle::_on_card_dropped(Card* card, Vector2 drop_pos) {
    CardHandle handle = _handle_of(card);
    if (!card || !handle) return;
    // The core may play or discard the card during the call below, and its widget can be freed
    // with it. After that call the card is reached only through this reference.
    NodeRef<Card> widget(card);
    // Ends the drag look before the core decides, so that whatever move the core starts begins
    // from a card that is in hand, upright and at its own scale.
    card->state = Card::CardState::IN_HAND;
    card->set_z_index(0);
    card->set_rotation(0);
    card->set_scale(card->original_scale);
    bool send_back = false;
    _core_call([&] { send_back = _core->_on_card_dropped(handle, _drop_zone_at(drop_pos)); });
    // The card slides back only on the core's word. If it was accepted, its further movement is
    // not decided here.
    if (send_back)
        if (Card* w = widget.get()) w->cancel_drag();
}

}  // namespace cp
