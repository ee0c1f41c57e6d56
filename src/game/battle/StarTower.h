// StarTower: the Star Tower screen. It lists the tower's layers from the top
// down to floor 0, each card showing its boss and whether it is the next
// challenge, cleared (and how hard), lost or not open; a press on an open
// layer opens its challenge popup with the boss, the 21 difficulties and the
// start button, which hands the battle to the duel. The rules live in
// battle/core/StarTowerScreenRules; this class builds the widgets from what
// they return and forwards the presses.
//
// Node names: BackButton, Title, ProgressLabel, LayerList (the scroll list),
// LayerCard<layer> (each with Avatar, FloorLabel, NameLabel, StatusLabel and,
// at N20, Crown), ChallengePopup (BossAvatar, BossName, LayerTitle,
// TraitHeading, TraitLabel, DiffHeading, DiffGrid with DiffCell<n> and their
// Lock marks, PreviewLine1, PreviewLine2, LockedLine, CancelButton,
// StartButton).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/time/Task.h"
#include "engine/ui/Control.h"
#include "game/battle/core/StarTowerScreenRules.h"

namespace cp {

class Button;
class Label;
class ModalPanel;
class Panel;
class ScrollContainer;
class VBoxContainer;

class StarTower : public Control {
public:
    static constexpr const char* SCENE_NAME = "StarTower";

    StarTower();
    ~StarTower() override;

    void _ready() override;

    // --- the screen's operations, named as the game names them ---
    void _update_progress();
    void _rebuild_nodes();
    Button* _create_layer_card(const StarTowerScreenRules::LayerCard& layer);
    void _apply_card_style(Button* card, StarTowerScreenRules::LayerState state, int64_t best_n);
    std::unique_ptr<Control> _make_circle_avatar(int64_t pet_id, float size, Color border);
    void _show_challenge_popup(int64_t layer);
    std::unique_ptr<Panel> _create_diff_button(int64_t n, int64_t max_free);
    void _update_diff_button_style(Panel* cell, int64_t n, int64_t selected, int64_t max_free);
    void _start_challenge(int64_t layer, int64_t difficulty);
    void _close_popup();
    void _on_back_pressed();

    // Styling helpers.
    static void _style_btn_primary(Button* button);
    static void _style_btn_secondary(Button* button);
    static Label* _make_outlined_label(Node* parent, const std::string& name, const std::string& text, int size,
                                       Color color);
    static Label* _make_center_label(Node* parent, const std::string& name, const std::string& text, int size,
                                     Color color);

    // The rules behind the screen (null before the screen is in a tree).
    StarTowerScreenRules* rules() const { return _rules.get(); }
    ModalPanel* popup() const;
    int64_t selected_difficulty() const { return _selected_n; }

private:
    void _build_layout();
    void _build_popup_boss(ModalPanel* popup);
    void _build_popup_grid(ModalPanel* popup);
    void _build_popup_buttons(ModalPanel* popup);
    void _select_difficulty(int64_t n);
    void _refresh_preview();
    void _on_start_pressed();
    Task<> _scroll_to_end_later();

    std::unique_ptr<StarTowerScreenRules> _rules;
    Button* _back_btn = nullptr;
    Label* _progress_label = nullptr;
    ScrollContainer* _list = nullptr;
    VBoxContainer* _column = nullptr;

    // The open popup and what it shows; all of it goes with the popup.
    NodeRef<ModalPanel> _popup;
    StarTowerScreenRules::Challenge _challenge;
    int64_t _selected_n = 0;
    std::vector<NodeRef<Panel>> _diff_cells;
    NodeRef<Label> _preview_first;
    NodeRef<Label> _preview_second;
    NodeRef<Button> _cancel_btn;
    NodeRef<Button> _start_btn;
};

}  // namespace cp
