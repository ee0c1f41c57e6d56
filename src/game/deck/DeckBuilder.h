// DeckBuilder: the screen where the player builds the current pet's deck of
// 18 cards out of its collection. It shows the pet's name, the points and
// the collection progress, the 18 deck slots and the collection as stacks of
// equal cards with a search box and two filter bars, and opens the crafting
// panel. The cards themselves are the store (CardCollection), loaded when the
// screen opens and saved after every change; the rules that decide what a
// press does live in deck/core. The back button returns to PetTraining.
// It also sells cards (sell mode), keeps named deck plans and turns the deck
// into a share code and back.
//
// Node names: PetNameLabel, PointsLabel, ProgressLabel, MessageLabel,
// DeckSlotContainer (DeckSlot0..17), CollectionScroll holding
// CollectionListContainer (SearchBox, TypeFilterBar, StarFilterBar, rows of
// stacks named "Stack_<card name>"), CraftBtn, BackBtn, CraftPanel,
// CardDetailPopup, SellBtn, SellConfirmBtn, SellCancelBtn, SliderDialog,
// PlanBtn, PlanPanel (PlanNameEdit, PlanSaveBtn, PlanRows with PlanRow<i>,
// ExportCodeBtn, ImportCodeBtn, PlanCloseBtn), ExportPopup (CodeText,
// CopyCodeBtn), ImportPopup (ImportText, PasteCodeBtn, ConfirmImportBtn,
// CancelImportBtn).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/TimerHandle.h"
#include "engine/ui/Control.h"
#include "game/deck/core/CardCollection.h"
#include "game/deck/core/CardSelling.h"
#include "game/deck/core/CollectionFilter.h"

namespace cp {

class Button;
class CanvasLayer;
class DeckCardTile;
class DragScroll;
class GameContext;
class GridContainer;
class HBoxContainer;
class Label;
class LineEdit;
class ModalPanel;
class PanelContainer;
struct PlanRow;
class ScrollContainer;
class TextField;
class Timer;
class VBoxContainer;

class DeckBuilder : public Control {
public:
    static constexpr const char* SCENE_NAME = "DeckBuilder";
    static constexpr int64_t DECK_SIZE = CardCollection::DECK_SIZE;
    static constexpr int STACKS_PER_ROW = 6;
    static constexpr double LONG_PRESS_SECONDS = 0.6;
    static constexpr double SEARCH_DELAY = 0.3;
    static constexpr double TAP_AFTER_DRAG = 0.2;
    static constexpr double MESSAGE_SECONDS = 2.0;
    static constexpr double POPUP_FADE = 0.15;
    static constexpr const char* CARD_SELECT_SOUND = "assets/audio/card_select.wav";
    static constexpr double CARD_SELECT_DB = 5.0;

    DeckBuilder();
    ~DeckBuilder() override;

    void _ready() override;
    // A delayed save still waiting is written when the screen goes away
    // (leaving it, or the game quitting), so the last change is never lost.
    void _exit_tree() override;

    CardCollection& store() { return *_store; }
    CollectionFilter& filters() { return _filters; }
    CardSelling& selling() { return _selling; }
    bool sell_mode = false;

    // --- drawing ---
    void refresh_ui();
    void _refresh_deck_ui();
    void _refresh_collection_ui();
    std::unique_ptr<DeckCardTile> make_card_widget(const Dictionary& card, Vector2 size, const std::string& name);
    void _update_collection_stack(const std::string& name);

    // --- input ---
    void _on_slot_clicked(int64_t index);
    void _on_collection_stack_clicked(const Dictionary& card);
    void _on_filter_btn_pressed(const std::string& filter_name);
    void _on_star_filter_pressed(const std::string& filter_name);
    void _on_search_changed(const std::string& new_text);
    void _on_back_pressed();

    // --- detail popup ---
    void _show_card_detail_popup(const Dictionary& card, Control* tile);
    void _close_card_detail_popup();
    Control* get_detail_popup() const;

    // --- messages, sound, looks ---
    void show_message(const std::string& msg);
    std::string get_message() const;
    void _play_card_click_sfx();
    static void _apply_deck_btn_style(Button* button);
    void _mark_save();

    // --- crafting ---
    void _create_craft_ui();
    void _on_craft_btn_pressed();
    void _on_craft_close();
    void _refresh_craft_list();
    void _on_craft_item_pressed(const std::string& base_name, int64_t level);

    // --- selling ---
    void _create_sell_mode_ui();
    void _on_sell_mode_toggled();
    void _on_sell_card_clicked(const Dictionary& card);
    void _show_sell_quantity_dialog(const std::string& card_name, int64_t count);
    void _update_sell_message();
    void _on_sell_confirm_pressed();
    int64_t _get_total_stack_count(const std::string& card_name) const;

    // --- deck plans ---
    void _create_plan_ui();
    void _on_plan_btn_pressed();
    void _on_plan_close_pressed();
    void _on_plan_save_pressed();
    void _on_plan_delete_pressed(int64_t index);
    void _on_plan_load_pressed(int64_t index);
    void refresh_plan_list();

    // --- share codes ---
    void _on_export_deck_code();
    void _on_import_deck_code();
    void _on_import_confirm();
    void _on_import_paste();

private:
    void _build_static();
    void _build_header();
    void _build_deck_area();
    void _build_collection_area();
    void _open_store();
    void _refresh_header();
    void _build_filter_bar(const char* name, const std::string& active, bool star);
    void _build_stack_rows(const std::vector<CardStack>& stacks);
    void _add_sell_stack(HBoxContainer* row, const CardStack& stack);
    void _set_sell_buttons(bool on);
    void _show_summary(const std::string& text);
    void _add_plan_row(int64_t index, const PlanRow& row);
    void _select_all_next_frame(TextField* field);
    void _attach_tile_presses(DeckCardTile* tile, std::function<void()> on_tap);
    DeckCardTile* _find_stack_tile(const std::string& name) const;
    void _on_detail_popup_press(const InputEvent& e);
    // A list that scrolls by dragging (the collection, plan and craft lists):
    // a ScrollContainer `name` under `parent` holding a VBoxContainer `rows_name`.
    static VBoxContainer* _make_drag_list(Control* parent, const std::string& name, const std::string& rows_name,
                                          Vector2 min_size, int separation, DragScroll** drag = nullptr);
    // Frees every child of `parent` but `keep`.
    static void _clear_children(Node* parent, Node* keep = nullptr);

    GameContext* _context = nullptr;
    std::unique_ptr<SaveStore> _fallback_save;  // only without the game's context
    std::unique_ptr<CardCollection> _store;
    CollectionFilter _filters;
    std::string _pet_name;

    Label* _pet_name_label = nullptr;
    Label* _points_label = nullptr;
    Label* _progress_label = nullptr;
    Label* _message_label = nullptr;
    PanelContainer* _message_bar = nullptr;
    HBoxContainer* _toolbar = nullptr;
    Button* _craft_btn = nullptr;
    Button* _back_btn = nullptr;
    GridContainer* _deck_slots = nullptr;
    ScrollContainer* _collection_scroll = nullptr;
    VBoxContainer* _collection_list = nullptr;
    DragScroll* _collection_drag = nullptr;
    LineEdit* _search_box = nullptr;
    Timer* _search_timer = nullptr;
    TimerHandle _message_timer;

    CanvasLayer* _modal_layer = nullptr;
    CanvasLayer* _popup_layer = nullptr;
    NodeRef<Control> _detail_popup;

    ModalPanel* _craft_panel = nullptr;
    VBoxContainer* _craft_rows = nullptr;

    CardSelling _selling;
    Button* _sell_btn = nullptr;
    Button* _sell_confirm_btn = nullptr;
    Button* _sell_cancel_btn = nullptr;

    Button* _plan_btn = nullptr;
    ModalPanel* _plan_panel = nullptr;
    LineEdit* _plan_name_edit = nullptr;
    VBoxContainer* _plan_rows = nullptr;
    NodeRef<ModalPanel> _import_popup;
};

}  // namespace cp
