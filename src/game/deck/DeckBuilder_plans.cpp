// DeckBuilder: the plan panel "卡组方案管理". The name field and "保存当前卡组"
// save the deck as a plan; each row shows a plan and loads it on the press;
// "×" deletes it. The panel also holds the two share-code buttons. Presses
// on its backdrop do nothing, only "关闭" hides it.
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/deck/DeckBuilder.h"
#include "game/deck/DeckBuilderLayout.h"
#include "game/deck/core/DeckPlans.h"
#include "game/services/ButtonStyler.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

using namespace deck_layout;

namespace {

// Short enough that the centred panel starts below the message line.
constexpr Vector2 PLAN_LIST{960, 420};
// The height is used again in _add_plan_row, for the marker bar and for both sides of the delete
// button, so changing it resizes those too.
constexpr Vector2 THUMBNAIL{48, 67};
constexpr Vector2 PANEL_BUTTON{220, 68};
constexpr Color ROW_FILL{0.16f, 0.21f, 0.40f, 1};
constexpr Color DIM_GREY{0.41f, 0.41f, 0.41f, 1};
constexpr Color SEPARATOR{0.129f, 0.173f, 0.353f, 0.2f};

// Adds a themed label centred vertically, so that it lines up with taller neighbours in a row such
// as thumbnails and buttons.
Label* text_label(Control* parent, const char* name, const std::string& text, int size, Color color) {
    Label* l = GameTheme::add_label(parent, name, text, size, color);
    l->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    return l;
}

// Returns the button so that the caller can connect its press in the same statement. deck_look
// chooses the deck screen's own style over the general one.
Button* panel_button(Control* parent, const char* name, const char* text, bool deck_look) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    b->set_custom_minimum_size(PANEL_BUTTON);
    if (deck_look)
        DeckBuilder::_apply_deck_btn_style(b);
    else
        ButtonStyler::style_button(b);
    return b;
}

}  // namespace

// Needs _toolbar, _craft_btn and _modal_layer to exist already. It also sets _plan_name_edit and
// _plan_rows, which the save handler and refresh_plan_list use.
void DeckBuilder::_create_plan_ui() {
    _plan_btn = _toolbar->make_child<Button>("PlanBtn");
    _plan_btn->set_text("方案");
    _plan_btn->set_custom_minimum_size(TOOL_BUTTON);
    _apply_deck_btn_style(_plan_btn);
    _plan_btn->add_theme_font_size_override("font_size", HEADER_FONT - 4);
    // Takes over the craft button's place, so the plan button stands just before it. With the
    // craft button at index 3, the plan button goes to 3 and the craft button moves to 4.
    _toolbar->move_child(_plan_btn, _craft_btn->get_index());
    _plan_btn->pressed.connect(this, [this] { _on_plan_btn_pressed(); });

    ModalStyle style;
    style.close_on = BackdropClose::NEVER;
    _plan_panel = ModalPanel::open(_modal_layer, "卡组方案管理", style);
    _plan_panel->set_name("PlanPanel");
    VBoxContainer* content = _plan_panel->get_content();

    auto* name_row = content->make_child<HBoxContainer>("PlanNameRow");
    name_row->add_theme_constant_override("separation", 16);
    name_row->set_mouse_filter(MOUSE_FILTER_IGNORE);
    text_label(name_row, "PlanNameTitle", "方案名称：", 28, GameTheme::NAVY);
    _plan_name_edit = name_row->make_child<LineEdit>("PlanNameEdit");
    _plan_name_edit->set_placeholder("输入方案名称");
    // The field takes the width left between its title and the save button.
    _plan_name_edit->set_h_size_flags(SIZE_EXPAND_FILL);
    GameTheme::style_text_field(_plan_name_edit, 28);
    panel_button(name_row, "PlanSaveBtn", "保存当前卡组", false)->pressed.connect(this, [this] {
        _on_plan_save_pressed();
    });

    _plan_rows = _make_drag_list(content, "PlanList", "PlanRows", PLAN_LIST, 8);

    auto* buttons = content->make_child<HBoxContainer>("PlanButtons");
    buttons->add_theme_constant_override("separation", 24);
    buttons->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    buttons->set_mouse_filter(MOUSE_FILTER_IGNORE);
    panel_button(buttons, "ExportCodeBtn", "导出牌组码", true)->pressed.connect(this, [this] {
        _on_export_deck_code();
    });
    panel_button(buttons, "ImportCodeBtn", "导入牌组码", true)->pressed.connect(this, [this] {
        _on_import_deck_code();
    });
    panel_button(buttons, "PlanCloseBtn", "关闭", false)->pressed.connect(this, [this] { _on_plan_close_pressed(); });
    // Stays hidden until _on_plan_btn_pressed has filled the rows.
    _plan_panel->hide();
}

// The list is filled before it is shown, so a deck changed since the last opening is compared
// afresh for the current mark.
void DeckBuilder::_on_plan_btn_pressed() {
    refresh_plan_list();
    _plan_panel->show();
}

void DeckBuilder::_on_plan_close_pressed() { _plan_panel->hide(); }

// Rebuilds the rows from the store. A row knows its plan by its position in this vector, and
// loading and deleting pass that position back to DeckPlans, so the list has to be rebuilt after
// the plans change or the positions go stale.
void DeckBuilder::refresh_plan_list() {
    _clear_children(_plan_rows);
    std::vector<PlanRow> rows = DeckPlans::rows(*_store);
    for (size_t i = 0; i < rows.size(); ++i) _add_plan_row(static_cast<int64_t>(i), rows[i]);
}

// Adds a thin separator and then the row: marker, name, preview cards, an optional "more" text, a
// stretching gap, the count and the delete button.
void DeckBuilder::_add_plan_row(int64_t index, const PlanRow& plan) {
    auto* line = _plan_rows->make_child<ColorRect>("PlanSeparator" + std::to_string(index));
    line->set_color(SEPARATOR);
    line->set_custom_minimum_size({0, 1});
    line->set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto* row = _plan_rows->make_child<PanelContainer>("PlanRow" + std::to_string(index));
    row->add_theme_stylebox_override("panel", GameTheme::flat_style(ROW_FILL, 12, 10));
    // The row handles gui_input itself, so it can't ignore the pointer; PASS also lets the event
    // travel on to its parents, which STOP would prevent.
    row->set_mouse_filter(MOUSE_FILTER_PASS);
    // The press itself loads the plan, not its release.
    row->gui_input.connect(this, [this, index](const InputEvent& e) {
        if (e.is_left_press()) _on_plan_load_pressed(index);
    });
    auto* items = row->make_child<HBoxContainer>("Items");
    items->add_theme_constant_override("separation", 14);
    // This box, the marker, the previews and the gap ignore the pointer, so a press on them
    // reaches the row behind and loads the plan.
    items->set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto* marker = items->make_child<ColorRect>("Marker");
    // The plan marked current is gold in both its marker and its name; the others get a grey
    // marker and a white name.
    marker->set_color(plan.current ? GameTheme::GOLD : DIM_GREY);
    marker->set_custom_minimum_size({8, THUMBNAIL.y});
    marker->set_mouse_filter(MOUSE_FILTER_IGNORE);
    Label* name = text_label(items, "PlanName", plan.name, 28, plan.current ? GameTheme::GOLD : GameTheme::WHITE);
    name->set_custom_minimum_size({260, 0});
    // Clipping keeps a long name from widening its label, so the previews start at the same place
    // from row to row.
    name->set_clip_text(true);
    for (size_t i = 0; i < plan.previews.size(); ++i) {
        const Dictionary& card = plan.previews[i];
        auto* face = items->make_child<GamePicture>("Preview" + std::to_string(i), GamePicture::Kind::CARD_FACE);
        face->set_custom_minimum_size(THUMBNAIL);
        face->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // A card may lack a colour or hold another type under that key; grey is then passed to the
        // picture.
        Variant color = card.get("color");
        face->set_picture(card.get_string("front_texture"), "", color.is_color() ? color.as_color() : GameTheme::GREY);
    }
    // Without this text no label is made, so the row has no empty item with its own separation.
    if (!plan.more_text.empty()) text_label(items, "PlanMore", plan.more_text, 24, GameTheme::WHITE);
    auto* gap = items->make_child<Control>("Gap");
    // The stretching gap pushes the count and the delete button to the right end, however many
    // previews the row has.
    gap->set_h_size_flags(SIZE_EXPAND_FILL);
    gap->set_mouse_filter(MOUSE_FILTER_IGNORE);
    text_label(items, "PlanCount", plan.count_text, 26, GameTheme::WHITE);
    auto* remove = items->make_child<Button>("PlanDeleteBtn");
    // "✕" is in neither of the game's fonts; "×" is its nearest look-alike.
    remove->set_text("×");
    remove->set_custom_minimum_size({THUMBNAIL.y, THUMBNAIL.y});
    ButtonStyler::style_button(remove);
    remove->pressed.connect(this, [this, index] { _on_plan_delete_pressed(index); });
}

// DeckPlans returns a text for whatever came of the save, so the list is redrawn and the message
// shown in each case.
void DeckBuilder::_on_plan_save_pressed() {
    std::string message = DeckPlans::_on_plan_save_pressed(*_store, _plan_name_edit->get_text());
    refresh_plan_list();
    show_message(message);
}

void DeckBuilder::_on_plan_delete_pressed(int64_t index) {
    std::optional<std::string> message = DeckPlans::_on_plan_delete_pressed(*_store, index);
    // No text means there is nothing to report, so the list stays as it is.
    if (!message) return;
    refresh_plan_list();
    show_message(*message);
}

// Loads the plan at this position and redraws. The index is passed by value, so it outlives the
// row, which is cleared while its own press is still being handled.
void DeckBuilder::_on_plan_load_pressed(int64_t index) {
    std::optional<std::string> message = DeckPlans::_on_plan_load_pressed(*_store, index);
    if (!message) return;
    // Loading can change the deck, so the whole screen is refreshed first; the plan list follows
    // so that the gold mark moves to the right row.
    refresh_ui();
    refresh_plan_list();
    show_message(*message);
}

}  // namespace cp
