// The card dex: the shared search field, the filter row, the grid rendered
// ten cells a frame and the card detail window.
#include "engine/core/utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/player/PlayerHomeLook.h"
#include "game/player/player_home.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PressDetector.h"

namespace cp {

using namespace player_look;

namespace {

// Builds the card dex page: a search field, a row of filter buttons, the grid of card cells and
// the window behind a tapped card. The field writes dex_search_text and the buttons write
// dex_card_filter, and _render_card_grid reads both when it starts. A change therefore has to be
// stored before the grid is drawn again. Cells come from _create_card_mini, which leads an
// unlocked card's tap on to _show_card_modal. The search field should be set up before the filter
// row, which places itself under the field.
constexpr int CELLS_PER_FRAME = 10;
// Card width once the gaps are taken off: with 5 columns, 4 gaps of 12 leave CONTENT_W - 48 to be
// shared by 5.
constexpr float CELL_W = (CONTENT_W - (CARD_GRID_COLUMNS - 1) * 12) / CARD_GRID_COLUMNS;
// Used as a modulate colour, so red and green above 1 brighten the button while the lower blue
// tints it yellow.
constexpr Color FILTER_HIGHLIGHT{1.2f, 1.2f, 0.8f, 1.0f};

}  // namespace

// Calling this again does nothing once "DexSearchBox" exists, so its handlers are connected a
// single time. The last search text is put back before text_changed is connected, so restoring it
// starts no render from here.
void player_home::_setup_dex_search() {
    if (_dex_page->get_node("DexSearchBox")) return;
    auto* field = _dex_page->make_child<LineEdit>("DexSearchBox");
    _dex_page->move_child(field, _dex_sub_nav->get_index() + 1);
    field->set_placeholder("搜索卡牌 / 角色 / 情报 / 事件...");
    field->set_text(dex_search_text);
    field->set_custom_minimum_size({CONTENT_W, 56});
    field->set_h_size_flags(SIZE_SHRINK_CENTER);
    field->add_theme_font_size_override("font_size", FONT_BODY);
    _dex_search = field;
    ConnectOptions owned;
    owned.owner = this;
    // Selection runs a frame after the focus arrives, and the field may be gone by then; the
    // reference then gives null and nothing is touched.
    NodeRef<LineEdit> edit(field);
    auto select_later = [edit]() -> Task<> {
        co_await next_frame();
        if (LineEdit* f = edit.get()) f->select_all();
    };
    field->focus_entered.connect(owned, [select_later] { select_later(); });
    // One field serves two views: with the speed log list visible the text searches that list,
    // otherwise the dex sub page that is open.
    field->text_changed.connect(owned, [this](const std::string& text) {
        dex_search_text = text;
        if (VBoxContainer* list = speed_log_list.get(); list && list->is_visible_in_tree())
            _render_speed_log_list();
        else
            _refresh_current_dex_sub();
    });
}

void player_home::_setup_dex_filter() {
    // A bar that already exists is taken over as it is, with its buttons and their handlers.
    if (auto* existing = dynamic_cast<HBoxContainer*>(_dex_page->get_node("DexFilterBar"))) {
        _dex_filter_bar = existing;
        return;
    }
    auto* bar = _dex_page->make_child<HBoxContainer>("DexFilterBar");
    bar->add_theme_constant_override("separation", 6);
    bar->set_h_size_flags(SIZE_SHRINK_CENTER);
    _dex_filter_bar = bar;
    for (std::string_view text : player::CardDex::FILTERS) {
        std::string filter(text);
        auto* b = bar->make_child<Button>("Filter_" + filter);
        b->set_text(filter);
        // Sized for eight buttons with the separation of 6 set above: seven gaps take 42 and the
        // rest is divided by 8. A different number of filters needs both figures changed.
        b->set_custom_minimum_size({(CONTENT_W - 7 * 6) / 8, 48});
        _apply_deck_btn_style(b);
        b->add_theme_font_size_override("font_size", FONT_SMALL);
        _dex_filter_buttons[filter] = b;
        ConnectOptions owned;
        owned.owner = this;
        b->pressed.connect(owned, [this, filter] { _on_dex_filter_pressed(filter); });
    }
    // Runs after the loop because it goes through _dex_filter_buttons, which the loop fills.
    _update_dex_filter_highlight();
    // Without a search field the bar stays where make_child put it.
    if (LineEdit* search = _dex_search.get()) _dex_page->move_child(bar, search->get_index() + 1);
}

// Sets every button that still exists, so the one chosen before goes back to plain white in the
// same pass.
void player_home::_update_dex_filter_highlight() {
    for (auto& [text, ref] : _dex_filter_buttons)
        if (Button* b = ref.get()) b->set_modulate(text == dex_card_filter ? FILTER_HIGHLIGHT : Color(1, 1, 1, 1));
}

void player_home::_on_dex_filter_pressed(const std::string& filter) {
    dex_card_filter = filter;
    _update_dex_filter_highlight();
    _render_card_grid();
}

// Returns a cell without a parent; the caller has to take ownership, as _render_card_grid does. A
// locked card keeps its quality rim but hides its name and takes no taps.
Control* player_home::_create_card_mini(const player::DexEntry& entry) {
    bool unlocked = player::CardDex::is_card_unlocked(entry, _page->_owned_card_keys);
    auto* cell = new PanelContainer("Card_" + entry.name);
    cell->add_theme_stylebox_override("panel",
                                      box(COLOR_CARD, player::CardDex::quality_color(entry.quality, true), 12, 8, 3));
    cell->set_custom_minimum_size({CELL_W, 150});
    cell->set_mouse_filter(MOUSE_FILTER_PASS);
    auto* column = cell->make_child<VBoxContainer>("Column");
    column->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    // The column covers the cell, so it lets the pointer through to the cell the press detector is
    // attached to.
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    Label* icon = GameTheme::add_label(column, "Icon", unlocked ? "🎴" : "❓", 44, COLOR_TEXT);
    std::string name = entry.name;
    // Counts characters, not bytes, so a Chinese character is never split. Five characters stay
    // whole; six become the first four and an ellipsis, which is five again.
    if (utf8::length(name) > 5) name = utf8::substr(name, 0, 4) + "…";
    Label* caption = GameTheme::add_label(column, "Name", unlocked ? name : "？？？", FONT_BODY,
                                          unlocked ? COLOR_TEXT : COLOR_TEXT2);
    for (Label* l : {icon, caption}) l->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    if (!unlocked) return cell;
    auto* tap = PressDetector::attach(cell, PressThresholds{});
    ConnectOptions owned;
    owned.owner = this;
    // The handler keeps the entry's address, not a copy, so the entry has to outlive the cell.
    const player::DexEntry* e = &entry;
    tap->tapped.connect(owned, [this, e](Vector2) { _show_card_modal(*e); });
    return cell;
}

// A newer render takes over: each render carries its number, and one that
// finds a newer number after a frame stops, so the grid holds the newest
// render's cells once.
Task<> player_home::_render_card_grid() {
    uint64_t generation = ++_grid_generation;
    // Goes through a copy of the child list, since freeing a child changes the list itself.
    for (Node* child : std::vector<Node*>(_card_grid->get_children())) child->free();
    std::vector<const player::DexEntry*> entries = player::CardDex::filter(dex_card_filter, dex_search_text);
    int built = 0;
    for (const player::DexEntry* entry : entries) {
        _card_grid->add_child(std::unique_ptr<Node>(_create_card_mini(*entry)));
        // With 25 entries the render pauses after cells 10 and 20 and adds the last 5 without a
        // further wait.
        if (++built % CELLS_PER_FRAME == 0) {
            co_await next_frame();
            if (generation != _grid_generation) co_return;
        }
    }
}

void player_home::_show_card_modal(const player::DexEntry& entry) {
    Color colour = player::CardDex::quality_color(entry.quality, false);
    ModalPanel* modal = _open_window(entry.name.empty() ? "未知" : entry.name, colour, colour, 40);
    modal->set_name("CardModal");
    player::CardDex::DetailText text = player::CardDex::detail_text(entry);
    VBoxContainer* rows = modal->get_content();
    if (!text.cost_line.empty())
        GameTheme::add_label(rows, "Cost", text.cost_line, FONT_CARD_TITLE, COLOR_GOLD)
            ->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _add_separator(rows, 440);
    Label* body = GameTheme::add_label(rows, "Detail", text.body, FONT_BODY, COLOR_TEXT);
    body->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    // A fixed width gives the wrapping something to break against; the height of 0 leaves it to
    // the text.
    body->set_custom_minimum_size({460, 0});
    // The second separator belongs to the flavor text, so a card without one doesn't end in a
    // stray line.
    if (!text.flavor.empty()) {
        _add_separator(rows, 440);
        Label* flavor = GameTheme::add_label(rows, "Flavor", text.flavor, FONT_SMALL, COLOR_TEXT2);
        flavor->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        flavor->set_autowrap_mode(AUTOWRAP_WORD_SMART);
        flavor->set_custom_minimum_size({460, 0});
    }
    modal->add_button("关闭", {}, true, "CloseButton");
}

}  // namespace cp
