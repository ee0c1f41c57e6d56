// DeckBuilder: the deck area, 18 slots in deck order; a press moves a copy
// out to the collection, a long press shows its details.
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/deck/DeckBuilder.h"
#include "game/deck/DeckBuilderLayout.h"
#include "game/deck/DeckCardTile.h"
#include "game/ui/GameTheme.h"

namespace cp {

using namespace deck_layout;

namespace {

constexpr Color EMPTY_SLOT_FILL{0.129f, 0.173f, 0.353f, 0.12f};

}  // namespace

// Lays out the frame, the title and an empty grid. _refresh_deck_ui fills _deck_slots later, so
// this must have run first.
void DeckBuilder::_build_deck_area() {
    auto* panel = make_child<PanelContainer>("DeckPanel");
    panel->add_theme_stylebox_override("panel", GameTheme::panel_style(GameTheme::PANEL_RADIUS, 17));
    panel->set_rect(DECK_PANEL);
    // The panel, column, title and grid ignore the pointer, which leaves presses to the card tiles
    // placed in the grid.
    panel->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* column = panel->make_child<VBoxContainer>("DeckColumn");
    column->add_theme_constant_override("separation", int(GameTheme::SPACING));
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* title = column->make_child<Label>("DeckTitle");
    title->set_text("卡组");
    GameTheme::style_label(title, SECTION_FONT);
    title->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _deck_slots = column->make_child<GridContainer>("DeckSlotContainer");
    _deck_slots->set_columns(SLOT_COLUMNS);
    _deck_slots->add_theme_constant_override("h_separation", 8);
    _deck_slots->add_theme_constant_override("v_separation", 16);
    _deck_slots->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

// Rebuilt from scratch; in sell mode the area stays empty.
void DeckBuilder::_refresh_deck_ui() {
    // Clearing comes before the sell mode test, so a refresh on entering sell mode also removes
    // the tiles already there.
    _clear_children(_deck_slots);
    if (sell_mode) return;
    const Array& deck = _store->player_deck;
    // Counts slots, not cards: with 5 cards in the deck, slots 0 to 4 get tiles and the rest get a
    // "+" blank.
    for (int64_t i = 0; i < DECK_SIZE; ++i) {
        const std::string name = "DeckSlot" + std::to_string(i);
        if (i < deck.size()) {
            DeckCardTile* tile = _deck_slots->add_child(make_card_widget(deck[i].as_dict(), SLOT_TILE, name));
            // The press carries a position, not a card, so the tiles must be rebuilt whenever the
            // deck changes; _on_slot_clicked does that after a move.
            _attach_tile_presses(tile, [this, i] {
                _play_card_click_sfx();
                _on_slot_clicked(i);
            });
            continue;
        }
        auto* empty = _deck_slots->make_child<Panel>(name);
        empty->set_custom_minimum_size(SLOT_TILE);
        empty->add_theme_stylebox_override("panel", GameTheme::flat_style(EMPTY_SLOT_FILL, 14));
        empty->set_mouse_filter(MOUSE_FILTER_IGNORE);
        auto* plus = empty->make_child<Label>("Plus");
        plus->set_text("+");
        GameTheme::style_label(plus, 56, Color(0.129f, 0.173f, 0.353f, 0.45f));
        plus->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        plus->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        plus->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
        plus->set_mouse_filter(MOUSE_FILTER_IGNORE);
    }
}

void DeckBuilder::_on_slot_clicked(int64_t index) {
    if (sell_mode || index < 0 || index >= _store->player_deck.size()) return;
    // Read before the move, because afterwards this index may hold another card or lie past the
    // end.
    std::string name = _store->player_deck[index].as_dict().get_string("name");
    // If the store refuses the move, nothing is marked for saving or redrawn.
    if (!_store->move_out_of_deck(index)) return;
    _mark_save();
    _refresh_deck_ui();
    // The name picks out the one collection stack to update, so the whole collection need not be
    // rebuilt.
    _update_collection_stack(name);
}

}  // namespace cp
