// PetTraining: the spring-water card selector. A modal grid of the selected
// pet's upgradable cards; taps choose and unchoose cards, a drag scrolls the
// grid, and the use button upgrades everything chosen at once.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/deck/PetTraining.h"
#include "game/deck/core/PetProgress.h"
#include "game/deck/core/SpringUpgrade.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PressDetector.h"

namespace cp {

namespace {

constexpr Vector2 TILE_SIZE{300, 112};
// Three tiles of 300 and two gaps of 20 take 940 of the 960, so a full row fits with sideways
// scrolling switched off.
constexpr Vector2 GRID_VIEW{960, 540};
// A press that moves farther than this is no tap, so dragging the grid does not choose the card
// under the finger.
constexpr float TAP_MAX_MOVE = 10;

// Runs again for each tile at every refresh, putting a new box over the old one. The one box
// serves all four states, so hovering or pressing does not change it; only being chosen does, by
// the fill and a border of 4 instead of 2.
void style_tile(Button* tile, bool selected) {
    Color fill = selected ? GameTheme::GOLD : GameTheme::CREAM;
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_corner_radius_all(GameTheme::CORNER_RADIUS);
    box->set_content_margin_all(10);
    box->set_border_color(GameTheme::NAVY);
    box->set_border_width_all(selected ? 4 : 2);
    for (const char* state : {"normal", "hover", "pressed", "disabled"}) tile->add_theme_stylebox_override(state, box);
    Color text = GameTheme::text_on(fill);
    for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"})
        tile->add_theme_color_override(c, text);
}

}  // namespace

void PetTraining::_use_spring_water() {
    if (_spring->_use_spring_water()) _show_spring_card_selector();
    // Shown whether or not the selector opened, so a message queued by a refusal still appears.
    _show_queued_messages();
}

void PetTraining::_show_spring_card_selector() {
    ModalStyle style;
    // A stray tap beside the panel must not throw away the cards chosen so far.
    style.close_on = BackdropClose::NEVER;
    style.min_width = GRID_VIEW.x + 2 * GameTheme::PANEL_PADDING;
    ModalPanel* panel = ModalPanel::open(this, _spring->title(), style);
    panel->set_name("SpringSelector");
    _spring_panel = panel;

    auto* scroll = panel->get_content()->make_child<ScrollContainer>("SpringScroll");
    scroll->set_custom_minimum_size(GRID_VIEW);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    _add_touch_scroll(scroll);
    auto* grid = scroll->make_child<GridContainer>("SpringGrid");
    grid->set_columns(3);
    grid->add_theme_constant_override("h_separation", 20);
    grid->add_theme_constant_override("v_separation", 20);
    grid->set_h_size_flags(SIZE_EXPAND_FILL);
    grid->set_mouse_filter(MOUSE_FILTER_IGNORE);

    ConnectOptions owned;
    owned.owner = panel;
    PressThresholds taps;
    taps.tap_max_move = TAP_MAX_MOVE;
    // Handles left from an earlier opening would shift the tiles against the candidates.
    _spring_tiles.clear();
    const auto& candidates = _spring->candidates();
    // The index i ties together the tile, its candidate, toggle(i) and is_selected(i), so the
    // candidates must keep their order while the panel is open.
    for (size_t i = 0; i < candidates.size(); ++i) {
        auto* tile = grid->make_child<Button>("SpringCard" + std::to_string(i));
        tile->set_text(SpringUpgrade::button_text(candidates[i]));
        tile->set_custom_minimum_size(TILE_SIZE);
        tile->add_theme_font_size_override("font_size", 26);
        style_tile(tile, false);
        PressDetector::attach(tile, taps)->tapped.connect(owned, [this, i](Vector2) {
            _spring->toggle(i);
            _refresh_spring_selector();
        });
        _spring_tiles.emplace_back(tile);
    }

    panel->add_button("取消", {}, true, "SpringCancelBtn");
    panel->add_button(
        "使用",
        [this] {
            // A refused confirm leaves the panel open and only shows the messages; the info panel
            // and bag list are redrawn after a successful one.
            if (!_spring->confirm()) return _show_queued_messages();
            if (ModalPanel* open = _spring_panel.get()) open->close();
            _update_item_info_panel();
            _build_bag_list();
            _show_queued_messages();
        },
        false, "SpringUseBtn");
    // Tied to the panel's closing rather than to a button, so using and cancelling share one
    // cleanup. After a use it comes later than confirm().
    panel->closed.connect(owned, [this] { _spring->close(); });
    _refresh_spring_selector();
}

void PetTraining::_refresh_spring_selector() {
    ModalPanel* panel = _spring_panel.get();
    if (!panel) return;
    for (size_t i = 0; i < _spring_tiles.size(); ++i)
        if (Button* tile = _spring_tiles[i].get()) style_tile(tile, _spring->is_selected(i));
    // Looked up by the name given to add_button; if the two strings differ, the text and the
    // enabled state are no longer updated.
    if (auto* button = dynamic_cast<Button*>(panel->find_child("SpringUseBtn"))) {
        button->set_text(_spring->use_button_text());
        button->set_disabled(!_spring->use_button_enabled());
    }
}

}  // namespace cp
