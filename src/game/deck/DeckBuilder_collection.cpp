// DeckBuilder: the collection view. The search box is made once and stays
// first in the list, so typing is never interrupted; the filter bars and
// the rows of stacks are rebuilt from the store and the filters.
#include <algorithm>

#include "engine/scene/SceneTree.h"
#include "engine/time/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/deck/DeckBuilder.h"
#include "game/deck/DeckBuilderLayout.h"
#include "game/deck/DeckCardTile.h"
#include "game/ui/DragScroll.h"
#include "game/ui/GameTheme.h"
#include "game/ui/PressDetector.h"

namespace cp {

using namespace deck_layout;

namespace {

// Shows the store's collection as rows of card tiles and turns presses on them into moves to the
// deck. Search text and filter presses are written to _filters, and _refresh_collection_ui then
// frees everything in the list but the search box and builds it again. A tap goes through the
// store's move_into_deck, and on success marks the save, redraws the deck and updates the tapped
// stack. _build_collection_area has to run before the rest, which uses _collection_list and
// _search_box unchecked.
constexpr Color ACTIVE_FILTER{0.85f, 0.62f, 0.13f, 1};
constexpr const char* STACK_PREFIX = "Stack_";

// Lays the active colour over the look from _apply_deck_btn_style, so it has to run after it. The
// three states share one fill, so an active filter does not change when hovered or pressed; the
// disabled look is left as it was.
void highlight(Button* b) {
    for (const char* state : {"normal", "hover", "pressed"}) {
        auto box = GameTheme::flat_style(ACTIVE_FILTER, 12, 0);
        box->set_content_margin_all(8);
        b->add_theme_stylebox_override(state, box);
    }
    for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"})
        b->add_theme_color_override(c, GameTheme::NAVY);
}

}  // namespace

void DeckBuilder::_build_collection_area() {
    auto* panel = make_child<PanelContainer>("CollectionPanel");
    panel->add_theme_stylebox_override("panel", GameTheme::panel_style(GameTheme::PANEL_RADIUS, 16));
    panel->set_rect(COLLECTION_PANEL);
    panel->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _collection_list = _make_drag_list(panel, "CollectionScroll", "CollectionListContainer", {}, 12, &_collection_drag);
    // _make_drag_list returns the inner rows container, so the scroll container is its parent.
    _collection_scroll = dynamic_cast<ScrollContainer*>(_collection_list->get_parent());

    _search_box = _collection_list->make_child<LineEdit>("SearchBox");
    _search_box->set_placeholder("搜索卡牌名...");
    // Only the height is fixed; a minimum width of 0 leaves the width to the list.
    _search_box->set_custom_minimum_size({0, 60});
    GameTheme::style_text_field(_search_box);
    _search_box->text_changed.connect(this, [this](const std::string& t) { _on_search_changed(t); });
    _search_box->focus_entered.connect(this, [this] { _select_all_next_frame(_search_box); });
}

// The press that focuses a field also places its caret, so the whole text
// is selected one frame later, ready to be typed or pasted over.
void DeckBuilder::_select_all_next_frame(TextField* field) {
    if (!get_tree() || !field) return;
    // The field may be freed before the timer fires, as when its popup is closed, so the lambda
    // holds a NodeRef and not the bare pointer. It also checks the focus, which may have moved on
    // by then.
    NodeRef<TextField> ref(field);
    get_tree()->time().create_timer(this, 0, false, false, [ref] {
        if (TextField* f = ref.get(); f && f->has_focus()) f->select_all();
    });
}

// The list follows the pointer at any movement; a finger's jitter below
// 10 px is no drag, so a tap with a finger still counts.
VBoxContainer* DeckBuilder::_make_drag_list(Control* parent, const std::string& name, const std::string& rows_name,
                                            Vector2 min_size, int separation, DragScroll** drag) {
    auto* list = parent->make_child<ScrollContainer>(name);
    list->set_custom_minimum_size(min_size);
    // With no sideways scrolling, the expanding rows container below takes the list's width.
    list->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    list->set_mouse_filter(MOUSE_FILTER_PASS);
    DragScrollOptions options;
    options.threshold = 0;
    options.touch_threshold = 10;
    DragScroll* helper = DragScroll::attach(list, options);
    // The helper is handed out only on request; the collection keeps it to tell a tap from the end
    // of a drag.
    if (drag) *drag = helper;
    auto* rows = list->make_child<VBoxContainer>(rows_name);
    rows->add_theme_constant_override("separation", separation);
    rows->set_h_size_flags(SIZE_EXPAND_FILL);
    // The container lets the mouse through, so a press in a gap between rows still reaches the
    // list and can drag it.
    rows->set_mouse_filter(MOUSE_FILTER_IGNORE);
    return rows;
}

void DeckBuilder::_clear_children(Node* parent, Node* keep) {
    // The loop runs over a copy, because freeing a child takes it out of the parent's own list.
    // With `keep` null, every child goes.
    for (Node* child : std::vector<Node*>(parent->get_children()))
        if (child != keep) child->free();
}

// The text is stored at once but the rebuild waits until typing pauses: keys at 0, 0.1 and 0.2 s
// restart the one timer and give a single rebuild at about 0.5 s. A filter pressed in the meantime
// already uses the new text.
void DeckBuilder::_on_search_changed(const std::string& new_text) {
    _filters.search_text = new_text;
    if (!_search_timer) {
        _search_timer = make_child<Timer>("SearchTimer");
        _search_timer->one_shot = true;
        _search_timer->timeout.connect(this, [this] { _refresh_collection_ui(); });
    }
    _search_timer->start(SEARCH_DELAY);
}

// Only the type filter changes; the star filter and the search text stay in force, and the rebuild
// applies all three.
void DeckBuilder::_on_filter_btn_pressed(const std::string& filter_name) {
    _filters.collection_filter = filter_name;
    _refresh_collection_ui();
}

void DeckBuilder::_on_star_filter_pressed(const std::string& filter_name) {
    _filters.star_filter = filter_name;
    _refresh_collection_ui();
}

void DeckBuilder::_refresh_collection_ui() {
    // The search box stays as first child, and the rest is appended in the order it appears on
    // screen: type bar, star bar, stack rows, spacer.
    _clear_children(_collection_list, _search_box);
    // While the player types, both texts are equal and the field is left alone; it is written only
    // when the filter's text was changed elsewhere.
    if (_search_box->get_text() != _filters.search_text) _search_box->set_text(_filters.search_text);
    _build_filter_bar("TypeFilterBar", _filters.collection_filter, false);
    _build_filter_bar("StarFilterBar", _filters.star_filter, true);
    _build_stack_rows(_filters.build_stacks(_store->player_collection));
    // Room below the last row, so it can be scrolled clear of the panel's edge.
    auto* spacer = _collection_list->make_child<Control>("EndSpacer");
    spacer->set_custom_minimum_size({0, 24});
    spacer->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void DeckBuilder::_build_filter_bar(const char* name, const std::string& active, bool star) {
    auto* bar = _collection_list->make_child<HBoxContainer>(name);
    bar->add_theme_constant_override("separation", 8);
    bar->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto add = [&](const char* filter) {
        auto* b = bar->make_child<Button>(std::string(filter));
        b->set_text(filter);
        b->set_custom_minimum_size(star ? STAR_BUTTON : FILTER_BUTTON);
        _apply_deck_btn_style(b);
        if (active == filter) highlight(b);
        // The press handler outlives this call, so it captures its own copies of the filter name
        // and `star`, while `add` itself may capture by reference.
        std::string f = filter;
        b->pressed.connect(this, [this, f, star] { star ? _on_star_filter_pressed(f) : _on_filter_btn_pressed(f); });
    };
    if (star)
        for (const char* f : CollectionFilter::STAR_FILTERS) add(f);
    else
        for (const char* f : CollectionFilter::TYPE_FILTERS) add(f);
}

void DeckBuilder::_build_stack_rows(const std::vector<CardStack>& stacks) {
    HBoxContainer* row = nullptr;
    for (size_t i = 0; i < stacks.size(); ++i) {
        // Index 0 opens the first row, so `row` is set before it is used. Thirteen stacks give
        // StackRow0 and StackRow1 with six tiles each and StackRow2 with one.
        if (i % STACKS_PER_ROW == 0) {
            row = _collection_list->make_child<HBoxContainer>("StackRow" + std::to_string(i / STACKS_PER_ROW));
            row->add_theme_constant_override("separation", 8);
            row->set_mouse_filter(MOUSE_FILTER_IGNORE);
        }
        const CardStack& stack = stacks[i];
        // In sell mode the tile comes from _add_sell_stack, and the tap and long-press handlers
        // below are not attached.
        if (sell_mode) {
            _add_sell_stack(row, stack);
            continue;
        }
        DeckCardTile* tile = row->add_child(make_card_widget(stack.card, STACK_TILE, STACK_PREFIX + stack.name()));
        tile->set_count(stack.count);
        // `stack` refers into a list that is gone once the rebuild ends, so the handler keeps a
        // Dictionary of its own.
        Dictionary card = stack.card;
        _attach_tile_presses(tile, [this, card] {
            _play_card_click_sfx();
            _on_collection_stack_clicked(card);
        });
    }
}

std::unique_ptr<DeckCardTile> DeckBuilder::make_card_widget(const Dictionary& card, Vector2 size,
                                                            const std::string& name) {
    // The caller owns the tile until add_child takes it over. The store has to be open, as
    // pet_1_souls is read from it.
    return std::make_unique<DeckCardTile>(name, card, size, _store->pet_1_souls);
}

// A short press is a click; held for 0.6 s it opens the detail popup
// instead, and the release that follows clicks nothing.
void DeckBuilder::_attach_tile_presses(DeckCardTile* tile, std::function<void()> on_tap) {
    PressThresholds t;
    t.long_press_seconds = LONG_PRESS_SECONDS;
    PressDetector* presses = PressDetector::attach(tile, t);
    presses->tapped.connect(this, [on_tap = std::move(on_tap)](Vector2) { on_tap(); });
    // The card is read from the tile when the long press happens; if a rebuild has freed the tile
    // by then, the reference gives null and no popup opens.
    NodeRef<DeckCardTile> ref(tile);
    presses->long_pressed.connect(this, [this, ref](Vector2) {
        if (DeckCardTile* t = ref.get()) _show_card_detail_popup(t->get_card(), t);
    });
}

// Walks the filter bars as well as the stack rows; their buttons fail the cast and are passed
// over. Null means that no tile with this card name is on view, for instance because a filter
// hides it.
DeckCardTile* DeckBuilder::_find_stack_tile(const std::string& name) const {
    for (Node* row : _collection_list->get_children())
        for (Node* n : row->get_children())
            if (auto* tile = dynamic_cast<DeckCardTile*>(n); tile && tile->get_card_name() == name) return tile;
    return nullptr;
}

void DeckBuilder::_on_collection_stack_clicked(const Dictionary& card) {
    if (sell_mode) return;
    // The release that ends a drag is no tap: a press within 0.2 s of dragging the list moves no
    // card.
    if (_collection_drag && _collection_drag->dragged_within(TAP_AFTER_DRAG)) return;
    std::string name = card.get_string("name");
    // Only the name is passed on, and the store finds the copy to move. A full deck gives a
    // message and a missing card gives none; both leave before anything is marked for saving or
    // redrawn.
    switch (_store->move_into_deck(name)) {
        case CardCollection::MoveResult::DECK_FULL:
            show_message("牌组已满，请先移除一张卡牌");
            return;
        case CardCollection::MoveResult::NOT_FOUND:
            return;
        case CardCollection::MoveResult::MOVED:
            break;
    }
    _mark_save();
    _refresh_deck_ui();
    _update_collection_stack(name);
}

// Only the one stack's badge changes, unless the stack comes into being,
// vanishes or is not shown: then the whole view is rebuilt.
void DeckBuilder::_update_collection_stack(const std::string& name) {
    int64_t count = _store->count_in_collection(name);
    // Tapping a stack of 3 leaves 2, and only the badge changes. Tapping the last copy leaves 0,
    // so the lookup is skipped and the rebuild takes the tile away.
    DeckCardTile* tile = count > 0 ? _find_stack_tile(name) : nullptr;
    if (!tile) {
        _refresh_collection_ui();
        return;
    }
    tile->set_count(count);
}

}  // namespace cp
