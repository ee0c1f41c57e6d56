// DeckBuilder: sell mode. "卖出" turns it on: the deck area empties, the
// craft and plan buttons hide, every stack shows its price, and talents and
// exclusive cards become greyed blanks. A press chooses one copy, or opens
// the quantity dialog for a name with several; "确认卖出" sells the choice.
#include "engine/ui/Button.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/deck/DeckBuilder.h"
#include "game/deck/DeckBuilderLayout.h"
#include "game/deck/DeckCardTile.h"
#include "game/services/DailyQuestsService.h"
#include "game/ui/GameTheme.h"
#include "game/ui/SliderDialog.h"

namespace cp {

using namespace deck_layout;

namespace {

constexpr Color BLANK_STACK{0.55f, 0.57f, 0.62f, 0.55f};

// Makes a toolbar button and moves it to the given index, ahead of what already stood there.
Button* tool_button(HBoxContainer* bar, const char* name, const char* text, int64_t index) {
    auto* b = bar->make_child<Button>(name);
    b->set_text(text);
    b->set_custom_minimum_size(TOOL_BUTTON);
    DeckBuilder::_apply_deck_btn_style(b);
    b->add_theme_font_size_override("font_size", HEADER_FONT - 4);
    bar->move_child(b, index);
    return b;
}

}  // namespace

// Needs _toolbar and _craft_btn, since _set_sell_buttons uses the craft button unchecked. Indexes
// 0, 1 and 2 put the three sell buttons at the front of the toolbar.
void DeckBuilder::_create_sell_mode_ui() {
    _sell_btn = tool_button(_toolbar, "SellBtn", "卖出", 0);
    _sell_confirm_btn = tool_button(_toolbar, "SellConfirmBtn", "确认卖出", 1);
    _sell_cancel_btn = tool_button(_toolbar, "SellCancelBtn", "取消卖出", 2);
    _sell_btn->pressed.connect(this, [this] { _on_sell_mode_toggled(); });
    // Cancel shares the toggle with the sell button. It is visible only while the mode is on, so
    // its press turns the mode off.
    _sell_cancel_btn->pressed.connect(this, [this] { _on_sell_mode_toggled(); });
    _sell_confirm_btn->pressed.connect(this, [this] { _on_sell_confirm_pressed(); });
    _set_sell_buttons(false);
}

// Sets visibility from its argument and leaves sell_mode alone, so a caller that changes the mode
// must do both.
void DeckBuilder::_set_sell_buttons(bool on) {
    _sell_btn->set_visible(!on);
    _sell_confirm_btn->set_visible(on);
    _sell_cancel_btn->set_visible(on);
    _craft_btn->set_visible(!on);
    // The plan button may not have been built yet when the sell buttons are first set up.
    if (_plan_btn) _plan_btn->set_visible(!on);
}

void DeckBuilder::_on_sell_mode_toggled() {
    sell_mode = !sell_mode;
    // Cleared in both directions: cancelling forgets the choice, and a new round starts with none.
    // This must precede the sell message, which is worked out from the choice.
    _selling.clear();
    _close_card_detail_popup();
    _set_sell_buttons(sell_mode);
    if (sell_mode)
        _update_sell_message();
    else
        _show_summary("");
    // Comes last, because the deck area and the stacks are drawn according to sell_mode.
    refresh_ui();
}

int64_t DeckBuilder::_get_total_stack_count(const std::string& card_name) const {
    return _store->count_in_collection(card_name);
}

void DeckBuilder::_add_sell_stack(HBoxContainer* row, const CardStack& stack) {
    const std::string name = "Stack_" + stack.name();
    // A card that can't be sold leaves a blank of the same size, so the row keeps its spacing, and
    // it gets no press handler.
    if (!CardSelling::is_sellable(stack.card)) {
        auto* blank = row->make_child<Panel>(name);
        blank->set_custom_minimum_size(STACK_TILE);
        blank->add_theme_stylebox_override("panel", GameTheme::flat_style(BLANK_STACK, 14));
        blank->set_mouse_filter(MOUSE_FILTER_IGNORE);
        return;
    }
    DeckCardTile* tile = row->add_child(make_card_widget(stack.card, STACK_TILE, name));
    tile->set_sell_price(CardSelling::_get_card_sell_price(stack.card));
    tile->set_sell_chosen(_selling.chosen(stack.name()));
    // The handler outlives the stack reference, so it captures its own Dictionary.
    Dictionary card = stack.card;
    _attach_tile_presses(tile, [this, card] {
        _play_card_click_sfx();
        _on_sell_card_clicked(card);
    });
}

void DeckBuilder::_on_sell_card_clicked(const Dictionary& card) {
    if (!sell_mode) return;
    std::string name = card.get_string("name");
    int64_t count = _get_total_stack_count(name);
    // With one copy a press switches the choice on or off; with 3 copies it opens a dialog running
    // from 0 to 3.
    if (count <= 1)
        _selling.toggle_one(name);
    else
        _show_sell_quantity_dialog(name, count);
    _update_sell_message();
    _refresh_collection_ui();
}

void DeckBuilder::_show_sell_quantity_dialog(const std::string& card_name, int64_t count) {
    SliderDialogSetup setup;
    setup.title = CardSelling::quantity_title(card_name);
    setup.info = CardSelling::quantity_info(_store->player_collection, card_name, count);
    // Zero is allowed so that the player can take back an earlier choice, which the slider starts
    // from.
    setup.min = 0;
    setup.max = static_cast<int>(count);
    setup.start = static_cast<int>(_selling.chosen(card_name));
    setup.value_text = [](int n) { return CardSelling::quantity_text(n); };
    // Runs when the dialog is confirmed, after this method has returned, so the name is captured
    // by value. It does its own redraw because the one in _on_sell_card_clicked comes before a
    // number is chosen.
    setup.on_confirm = [this, card_name](int n) {
        _selling.set_chosen(card_name, n);
        _update_sell_message();
        refresh_ui();
    };
    setup.style.button_look = &DeckBuilder::_apply_deck_btn_style;
    SliderDialog::open(_modal_layer, setup);
}

void DeckBuilder::_update_sell_message() { _show_summary(_selling._update_sell_message(_store->player_collection)); }

void DeckBuilder::_on_sell_confirm_pressed() {
    // With nothing chosen, the player gets a hint and stays in sell mode.
    if (_selling.empty()) {
        show_message("请选择要卖出的卡牌");
        return;
    }
    int64_t gained = _selling.sell(*_store);
    // The mode must be off before refresh_ui, or the deck area would stay empty and the stacks
    // would keep their prices.
    sell_mode = false;
    _set_sell_buttons(false);
    if (DailyQuests* daily = DailyQuestsService::get(get_tree())) daily->report_sell_card();
    // Writes the save at once, after the sale has changed the store.
    _store->save_game_data();
    refresh_ui();
    show_message(CardSelling::sold_message(gained));
}

}  // namespace cp
