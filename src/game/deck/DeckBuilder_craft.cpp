// DeckBuilder: the crafting panel "卡牌合成". It is built once, hidden, and
// lists every craft the collection allows each time it opens and after each
// craft; a press on its backdrop does nothing, only "关闭" hides it.
#include "engine/ui/Button.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/VBoxContainer.h"
#include "game/deck/DeckBuilder.h"
#include "game/deck/core/CardCrafting.h"
#include "game/services/DailyQuestsService.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

namespace {

constexpr Vector2 LIST_SIZE{760, 520};
constexpr Vector2 ROW_BUTTON{200, 60};

}  // namespace

// Needs _modal_layer to exist, and must run before _refresh_craft_list, which fills the
// _craft_rows container set here.
void DeckBuilder::_create_craft_ui() {
    ModalStyle style;
    style.close_on = BackdropClose::NEVER;
    _craft_panel = ModalPanel::open(_modal_layer, "卡牌合成", style);
    _craft_panel->set_name("CraftPanel");

    _craft_rows = _make_drag_list(_craft_panel->get_content(), "CraftList", "CraftRows", LIST_SIZE, 12);

    auto* buttons = _craft_panel->get_content()->make_child<HBoxContainer>("CraftButtons");
    buttons->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    buttons->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* close = buttons->make_child<Button>("CraftCloseBtn");
    close->set_text("关闭");
    close->set_custom_minimum_size(ROW_BUTTON);
    _apply_deck_btn_style(close);
    close->pressed.connect(this, [this] { _on_craft_close(); });
    _craft_panel->hide();
}

// The rows are rebuilt before the panel appears, so it opens on what the store holds now and not
// on the state of the last visit.
void DeckBuilder::_on_craft_btn_pressed() {
    _refresh_craft_list();
    _craft_panel->show();
}

void DeckBuilder::_on_craft_close() { _craft_panel->hide(); }

void DeckBuilder::_refresh_craft_list() {
    _clear_children(_craft_rows);
    int index = 0;
    for (const CraftRow& r : CardCrafting::_refresh_craft_list(*_store)) {
        // The running index keeps the row names apart: CraftRow0, CraftRow1 and so on.
        auto* row = _craft_rows->make_child<HBoxContainer>("CraftRow" + std::to_string(index));
        row->add_theme_constant_override("separation", 16);
        row->set_mouse_filter(MOUSE_FILTER_IGNORE);
        auto* text = row->make_child<Label>("CraftText");
        text->set_text(r.text);
        GameTheme::style_label(text, 28);
        // The text takes the spare width, which pushes the button to the right end of the row.
        text->set_h_size_flags(SIZE_EXPAND_FILL);
        text->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
        text->set_mouse_filter(MOUSE_FILTER_IGNORE);
        auto* b = row->make_child<Button>("CraftItemBtn");
        b->set_text(r.button_text);
        b->set_custom_minimum_size(ROW_BUTTON);
        _apply_deck_btn_style(b);
        // A craft the player can't afford stays listed, with its button greyed out.
        b->set_disabled(!r.affordable);
        // The press comes long after this loop, so the handler captures its own copies; r is a
        // reference that serves for one pass.
        std::string base = r.base_name;
        int64_t level = r.level;
        b->pressed.connect(this, [this, base, level] { _on_craft_item_pressed(base, level); });
        ++index;
    }
}

void DeckBuilder::_on_craft_item_pressed(const std::string& base_name, int64_t level) {
    CraftResult result = CardCrafting::_on_craft_item_pressed(*_store, base_name, level);
    // A refused craft shows its reason and leaves before the save mark, the daily task and the
    // redraws.
    if (!result.crafted) {
        show_message(result.message);
        return;
    }
    _mark_save();
    if (DailyQuests* daily = DailyQuestsService::get(get_tree())) daily->complete_task("craft_card");
    _refresh_header();
    _refresh_deck_ui();
    _refresh_collection_ui();
    // This clears the row whose button is being handled, and base_name refers to the copy inside
    // that button's handler. Don't use base_name after this call; result is a local and stays
    // valid for the message.
    _refresh_craft_list();
    show_message(result.message);
}

}  // namespace cp
