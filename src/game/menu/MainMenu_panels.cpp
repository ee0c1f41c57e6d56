// The main menu's notice panels, redeem panel and battle mode popup.
#include "engine/time/TaskOwnerScope.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/GameScenes.h"
#include "game/menu/MainMenu.h"
#include "game/menu/core/GodEventRunner.h"
#include "game/menu/core/ModeSelect.h"
#include "game/menu/core/RedeemCodes.h"
#include "game/services/ButtonStyler.h"
#include "game/services/GameContext.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

namespace {

// Base fills of the two kinds of mode button; the hover, pressed and disabled fills are computed
// from them, so changing a base changes all its states.
constexpr Color MODE_DARK{0.227f, 0.267f, 0.353f, 1.0f};
constexpr Color MODE_LIGHT{0.902f, 0.918f, 0.941f, 1.0f};
constexpr Color MODE_TEXT_DARK{0.129f, 0.173f, 0.353f, 1.0f};

// Multiplies red, green and blue and keeps alpha, so a darker state is no more transparent.
// MODE_DARK by 0.8 gives about (0.182, 0.214, 0.282). Factors above 1 could push a channel past
// 1.0.
Color shade(Color c, float by) { return Color(c.r * by, c.g * by, c.b * by, c.a); }

Button* add_mode_button(Node* parent, const std::string& name, const std::string& text, Vector2 size, int font,
                        bool light) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    b->set_custom_minimum_size(size);
    // Keeps the button at its own width instead of stretching it over the column, so the 160-wide
    // close button stays narrower than the 400-wide mode buttons.
    b->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    b->add_theme_font_size_override("font_size", font);
    MainMenu::_style_mode_btn(b, light);
    return b;
}

}  // namespace

// --------------------------------------------------------------- notices

ModalPanel* MainMenu::_make_notice(const std::string& name, const std::string& title, const std::string& body,
                                   const std::string& close_name, std::function<void()> on_close) {
    // Builds a notice and leaves it hidden until its show method is called. Backdrop presses are
    // ignored, so the close button is the way out and on_close must do the hiding itself.
    ModalStyle style;
    style.close_on = BackdropClose::NEVER;
    style.min_width = 760;
    style.body_width = 680;
    ModalPanel* panel = ModalPanel::open(_panel_layer, title, style);
    panel->set_name(name);
    panel->set_body(body);
    // The node gets close_name, so the close buttons of different notices can be told apart by
    // name.
    panel->add_button("关闭", std::move(on_close), false, close_name);
    panel->hide();
    return panel;
}

// Both menu buttons must exist before this runs. The panels are looked up only when a button is
// pressed, so they have to exist by then.
void MainMenu::_connect_notice_buttons() {
    ConnectOptions owned;
    owned.owner = this;
    _update_notice_btn->pressed.connect(owned, [this] { show_update_notice(); });
    _disclaimer_btn->pressed.connect(owned, [this] { show_disclaimer(); });
}

// Shows the panel before the pop-in animation starts, and hides the speech bubble first so the two
// do not compete for attention.
void MainMenu::show_update_notice() {
    _hide_pet_bubble();
    _update_notice_panel->show();
    _pop_in(_update_notice_panel->get_panel());
}

// Closing the notice, not opening it, writes the flag to the save, so a notice that was never
// closed does not count as shown. Without a context the panel is still hidden and nothing is
// saved.
void MainMenu::_on_update_notice_closed() {
    _update_notice_panel->hide();
    if (_context) _context->save().update([](ConfigFile& cfg) { cfg.set_value("player", "update_v1_0_shown", true); });
}

void MainMenu::show_disclaimer() {
    _hide_pet_bubble();
    _disclaimer_panel->show();
    _pop_in(_disclaimer_panel->get_panel());
}

// Nothing is written to the save here, unlike when the update notice closes.
void MainMenu::_on_disclaimer_closed() { _disclaimer_panel->hide(); }

// --------------------------------------------------------------- redeem panel

void MainMenu::_setup_redeem_panel() {
    ModalStyle style;
    style.close_on = BackdropClose::NEVER;
    redeem_panel = ModalPanel::open(_panel_layer, "兑换码", style);
    redeem_panel->set_name("RedeemCodePanel");
    _redeem_input = redeem_panel->get_content()->make_child<LineEdit>("CodeInput");
    _redeem_input->set_placeholder("请输入兑换码");
    _redeem_input->set_custom_minimum_size({440, 64});
    GameTheme::style_text_field(_redeem_input, 28);
    // Both buttons are kept as members, and their handlers reach the input field through the menu,
    // so this method must run before the panel can be shown.
    redeem_confirm_btn = redeem_panel->add_button(
        "兑换", [this] { _on_redeem_confirm(); }, false, "ConfirmBtn");
    redeem_close_btn = redeem_panel->add_button(
        "关闭", [this] { _on_redeem_close(); }, false, "CloseBtn");
    redeem_panel->hide();

    ConnectOptions owned;
    owned.owner = this;
    // Focusing the field selects the text in it, so typing or pasting replaces a code left from a
    // failed try.
    _redeem_input->focus_entered.connect(owned, [this] { _select_all_next_frame(); });
    _redeem_btn->pressed.connect(owned, [this] { show_redeem_panel(); });
}

// Waits a frame so that the input which gave the field its focus is dealt with first; a selection
// made at once could be undone by that same click.
Task<> MainMenu::_select_all_next_frame() {
    co_await next_frame();
    if (_redeem_input) _redeem_input->select_all();
}

// Empties the field on each opening, so a code typed before the last close does not come back.
void MainMenu::show_redeem_panel() {
    if (!redeem_panel) return;
    _hide_pet_bubble();
    redeem_panel->show();
    if (_redeem_input) _redeem_input->set_text("");
    _pop_in(redeem_panel->get_panel());
}

void MainMenu::_on_redeem_close() {
    if (redeem_panel) redeem_panel->hide();
}

// Passes the typed text to RedeemCodes and acts on the result. A god id starts that god's event,
// the message is shown for every result, and the points and pet are reloaded only after a REDEEMED
// one.
void MainMenu::_on_redeem_confirm() {
    if (!_redeem_input || !_redeem) return;
    RedeemResult result = _redeem->redeem(_redeem_input->get_text());
    if (!result.god_id.empty()) {
        // The scope covers just the call that starts the event and ends with this block, before
        // the message is shown.
        TaskOwnerScope scope(*this);
        _god->_start_specific_god_event(result.god_id);
    }
    show_message(result.message);
    if (result.kind == RedeemResult::Kind::REDEEMED) load_display();
    // The result decides whether the text goes; otherwise it stays in the field for the player to
    // correct.
    if (result.clears_field()) _redeem_input->set_text("");
}

// --------------------------------------------------------------- battle mode

void MainMenu::_on_battle_pressed() { _show_mode_select_popup(); }

void MainMenu::show_no_deck_warning() { show_message(ModeSelect::NO_DECK_TEXT); }

// Checks the deck before building anything, so without a ready deck the player gets the warning
// and no popup. Unlike the notices, this popup is built anew on each opening.
void MainMenu::_show_mode_select_popup() {
    ModeSelect::DeckCheck deck = _context ? ModeSelect::check_deck(_context->save()) : ModeSelect::DeckCheck{};
    if (!deck.ready) {
        show_no_deck_warning();
        return;
    }
    // Closes a popup still open, so _mode_popup refers to the only one.
    _close_mode_popup();
    ModalStyle style;
    // Almost fully transparent: the menu stays visible behind the popup, while the backdrop still
    // takes the presses that close it.
    style.backdrop = Color(0, 0, 0, 0.01f);
    style.close_on = BackdropClose::ANY_PRESS;
    style.min_width = 0;
    style.title_font_size = 32;
    ModalPanel* popup = ModalPanel::open(_popup_layer, "选择模式", style);
    popup->set_name("ModeSelectPopup");
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(GameTheme::WHITE);
    box->set_corner_radius_all(20);
    box->set_border_width_all(2);
    box->set_border_color(Color(0.86f, 0.88f, 0.92f));
    box->set_content_margin_all(40);
    popup->get_panel()->add_theme_stylebox_override("panel", box);
    popup->get_panel()->get_node_as<Control>("Rows")->add_theme_constant_override("separation", 20);
    popup->get_content()->add_theme_constant_override("separation", 20);

    Button* arena = add_mode_button(popup->get_content(), "ArenaBtn", "斗兽场", {400, 68}, 28, false);
    Button* tower = add_mode_button(popup->get_content(), "StarTowerBtn", "星塔", {400, 68}, 28, false);
    Button* close = add_mode_button(popup->get_content(), "ModeCloseBtn", "关闭", {160, 56}, 24, true);
    ConnectOptions owned;
    // These connections are owned by the popup and not by the menu, because the buttons they serve
    // live only as long as the popup does.
    owned.owner = popup;
    // The pet id is copied from the deck check, so the tower is judged by the same pet that passed
    // it.
    int64_t pet = deck.pet_id;
    arena->pressed.connect(owned, [this, arena] { _on_mode_arena(arena); });
    tower->pressed.connect(owned, [this, pet] { _on_mode_tower(pet); });
    close->pressed.connect(owned, [this] { _close_mode_popup(); });
    _mode_popup = popup;
    // The panel was made in this very call, so its animation waits a frame for the layout to give
    // it a size.
    _pop_in_next_frame(popup->get_panel());
}

// Disables the button before the wipe starts, so a second press while the wipe runs returns at the
// first line and does not start another.
void MainMenu::_on_mode_arena(Button* arena) {
    if (arena->is_disabled()) return;
    arena->set_disabled(true);
    wipe_to(this, "Battle");
}

// A refused pet closes the popup and gets a message, leaving the player on the home screen;
// otherwise the wipe leads on to the tower.
void MainMenu::_on_mode_tower(int64_t pet_id) {
    if (ModeSelect::tower_refuses(pet_id)) {
        _close_mode_popup();
        show_message(ModeSelect::TOWER_REFUSAL_TEXT);
        return;
    }
    wipe_to(this, "StarTower");
}

// Can be called with no popup open: the reference then yields null and only the reset is done.
// That also covers a popup already gone after a press on the backdrop.
void MainMenu::_close_mode_popup() {
    if (ModalPanel* popup = _mode_popup.get()) popup->close();
    _mode_popup.reset();
}

// Derives the fills of the four states from one base. For the light style, hover multiplies red
// 0.902 by 0.9 and gives about 0.812; pressed and disabled share the factor 0.8 and so look alike.
void MainMenu::_style_mode_btn(Button* button, bool is_light) {
    if (!button) return;
    Color base = is_light ? MODE_LIGHT : MODE_DARK;
    Color text = is_light ? MODE_TEXT_DARK : GameTheme::WHITE;
    const std::pair<const char*, float> states[] = {
        {"normal", 1.0f}, {"hover", 0.9f}, {"pressed", 0.8f}, {"disabled", 0.8f}};
    for (auto [state, by] : states)
        button->add_theme_stylebox_override(state, GameTheme::flat_style(shade(base, by), 16, 8));
    // The text colour is the same in all six states, so only the fill shows a hover or a press.
    for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color",
                          "font_focus_color", "font_disabled_color"})
        button->add_theme_color_override(c, text);
}

}  // namespace cp
