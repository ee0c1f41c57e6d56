// DeckBuilder: the card detail popup of a long press. It lies above
// everything, beside its tile and inside the screen, takes no pointer input
// itself, and closes at the next left press anywhere, which still acts on
// whatever lies under it.
#include <algorithm>

#include "engine/scene/SceneTree.h"
#include "engine/time/Tween.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/data/CardKeys.h"
#include "game/data/CardNumbers.h"
#include "game/deck/DeckBuilder.h"
#include "game/deck/core/CardTileText.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

constexpr float EDGE_GAP = 8;
constexpr float TEXT_WIDTH = 420;

// Right of the tile, top level with its top; to its left when it would pass
// the right edge; pushed up to end above the bottom edge, never above the top.
Vector2 popup_position(const Rect2* tile, Vector2 size, Vector2 screen) {
    if (!tile) return (screen - size) * 0.5f;
    float x = tile->position.x + tile->size.x + EDGE_GAP;
    if (x + size.x > screen.x - EDGE_GAP) x = tile->position.x - EDGE_GAP - size.x;
    x = std::max(x, EDGE_GAP);
    float y = std::min(tile->position.y, screen.y - EDGE_GAP - size.y);
    y = std::max(y, EDGE_GAP);
    return {x, y};
}

}  // namespace

Control* DeckBuilder::get_detail_popup() const { return _detail_popup.get(); }

void DeckBuilder::_show_card_detail_popup(const Dictionary& card, Control* tile) {
    _close_card_detail_popup();
    auto* popup = _popup_layer->make_child<PanelContainer>("CardDetailPopup");
    popup->add_theme_stylebox_override("panel", GameTheme::panel_style(18, 22));
    popup->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* column = popup->make_child<VBoxContainer>("Column");
    column->add_theme_constant_override("separation", 10);
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    GameTheme::add_label(column, "DetailName", card.get_string("name"), 32);
    GameTheme::add_label(column, "DetailCost", std::to_string(CardNumbers::get_int(card, CardKey::cost, 0)) + " 费",
                         26);
    auto* line = column->make_child<ColorRect>("Separator");
    line->set_color(Color(0.129f, 0.173f, 0.353f, 0.35f));
    line->set_custom_minimum_size({TEXT_WIDTH, 2});
    line->set_mouse_filter(MOUSE_FILTER_IGNORE);
    Label* text = GameTheme::add_label(column, "DetailText", CardTileText::detail(card), 24);
    text->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    text->set_custom_minimum_size({TEXT_WIDTH, 0});
    _detail_popup = popup;

    Vector2 size = popup->get_combined_minimum_size();
    Rect2 rect;
    bool placed_by_tile = tile && tile->is_inside_tree();
    if (placed_by_tile) rect = tile->get_global_rect();
    popup->set_rect(Rect2(popup_position(placed_by_tile ? &rect : nullptr, size, SceneTree::CANVAS_SIZE), size));

    Color clear = popup->get_modulate();
    clear.a = 0;
    popup->set_modulate(clear);
    TweenRef fade = create_tween(popup);
    fade->tween_property(popup, "modulate:a", 1.0, POPUP_FADE);
    get_tree()->input_observed.connect(popup, [this](const InputEvent& e) { _on_detail_popup_press(e); });
}

void DeckBuilder::_on_detail_popup_press(const InputEvent& e) {
    if (e.is_left_press()) _close_card_detail_popup();
}

void DeckBuilder::_close_card_detail_popup() {
    if (Control* popup = _detail_popup.get()) popup->free();
    _detail_popup.reset();
}

}  // namespace cp
