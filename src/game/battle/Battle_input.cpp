// Battle: presses on the screen. The handler here sees every press before
// the cards and the controls do: while a modal choice is open it lets only
// the choice's own presses through; otherwise it closes open card
// descriptions and tells the core where a press landed (a hero, a slot or
// elsewhere), which plays, equips or refuses the selected card. Taps on the
// cards themselves come from the card widgets.
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelContainer.h"
#include "game/battle/Battle.h"
#include "game/battle/Card.h"
#include "game/ui/GamePicture.h"

namespace cp {

namespace {

// Layers of the screen that lie over the board: a press on them is theirs.
constexpr const char* SCREEN_LAYERS[] = {
    "GameOverPanel",      "BuffDetailCatcher", "BuffDetailPopup", "FieldBuffClickCatcher", "FieldBuffTooltip",
    "EquipDetailCatcher", "EquipDetailPopup",  "SettingsPanel",   "BattleLogPanel",
};

}  // namespace

bool Battle::_press_inside(const Control* node, Vector2 at) const {
    return node && node->is_visible_in_tree() && node->get_global_rect().has_point(at);
}

bool Battle::_press_on_hand_card(Vector2 at) const {
    for (Card* w : hand_widgets(true))
        if (w->has_global_point(at)) return true;
    return false;
}

bool Battle::_press_on_shown_zhenhun_button(Vector2 at) const {
    HBoxContainer* row = _zhenhun_row.get();
    if (!row || !row->is_visible_in_tree()) return false;
    for (Node* child : row->get_children())
        if (_press_inside(dynamic_cast<Control*>(child), at)) return true;
    return false;
}

bool Battle::_press_on_screen_layer(Vector2 at) const {
    SceneTree* tree = get_tree();
    CanvasItem* top = tree ? tree->pick_item(at) : nullptr;
    for (Node* n = top; n && n != this; n = n->get_parent())
        for (const char* name : SCREEN_LAYERS)
            if (n->get_name() == name) return true;
    return false;
}

BattleCore::PressTarget Battle::_target_at(Vector2 at) const {
    using Target = BattleCore::PressTarget;
    if (_press_inside(_enemy_hero, at)) return Target::ENEMY_HERO;
    if (_press_inside(_player_hero, at)) return Target::PLAYER_HERO;
    if (_press_inside(_weapon_slot[1], at)) return Target::PLAYER_WEAPON_SLOT;
    if (_press_inside(_armor_slot[1], at)) return Target::PLAYER_ARMOR_SLOT;
    return Target::ELSEWHERE;
}

void Battle::_on_screen_input(InputEvent& event) {
    if (!_core || !event.is_left_press()) return;
    Vector2 at = event.global_position;
    SceneTree* tree = get_tree();
    auto consume_unless = [&](bool allowed) {
        if (!allowed) tree->set_input_as_handled();
    };
    if (_core->_fb_recycle_active) {
        consume_unless(_press_on_hand_card(at) || _press_inside(_overflow_box.get(), at));
        return;
    }
    if (_core->_zhenhun_choice_active) {
        consume_unless(_press_on_shown_zhenhun_button(at));
        return;
    }
    if (_core->is_overflowing) {
        consume_unless(_press_inside(_discard_zone[1], at) || _press_on_hand_card(at) ||
                       _press_inside(finish_overflow_btn, at) || _press_on_shown_zhenhun_button(at));
        return;
    }
    if (_press_on_screen_layer(at)) return;
    for (Card* w : hand_widgets(true)) {
        if (!w->is_detail_visible()) continue;
        if (w->detail_has_point(at)) return;
        w->hide_detail();
    }
    BattleCore::PressTarget target = _target_at(at);
    _core_call([&] { _core->press_target(target); });
}

}  // namespace cp
