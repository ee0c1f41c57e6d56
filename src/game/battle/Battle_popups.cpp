// Battle: the small popups over the board: a dark panel over an almost
// transparent catcher that takes every press and closes it, placed against
// what it describes one frame after it was made (when its size is known).
// The status popups use them (Battle_status.cpp), and so do the field-effect
// tooltip and the equipment popup here. The press that closes a popup is
// the catcher's: neither a card nor the board sees it.
#include <memory>

#include "engine/scene/SceneTree.h"
#include "engine/time/Awaiters.h"
#include "engine/time/Tween.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/Battle.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

namespace {

// Shows and hides the small popups and the layered modals of the battle screen. A press handler
// first checks the event and the core. It then starts a task that closes any popup of the same
// kind, opens a catcher and a panel, fills the panel's rows and waits for placement. A popup is
// known by its pair of node names, so the opener, the placer and the closer must be given the same
// two names. The panel starts fully transparent and appears when _place_popup fades it in, so an
// opener has to end with that call.
constexpr float EDGE = 8;
// The panel is drawn one step higher, at 901, so the catcher covers the board but not the popup it
// belongs to.
constexpr int CATCHER_Z = 900;

}  // namespace

// margin.x goes to both the left and the right side, and margin.y to both top and bottom. The
// popups pass {16, 12}, which makes the box 32 wider and 24 taller than its rows.
StyleBoxPtr Battle::_dark_panel(Color fill, float radius, Color border, Vector2 margin) {
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_corner_radius_all(radius);
    box->set_border_width_all(2);
    box->set_border_color(border);
    box->set_content_margin(SIDE_LEFT, margin.x);
    box->set_content_margin(SIDE_RIGHT, margin.x);
    box->set_content_margin(SIDE_TOP, margin.y);
    box->set_content_margin(SIDE_BOTTOM, margin.y);
    return box;
}

// Works as a toggle over the slot. With a modal already open it closes that one, empties the slot
// and returns null, so a caller must stop on null instead of filling a panel. Otherwise it opens a
// new modal on a canvas layer of its own and keeps it in the slot.
ModalPanel* Battle::_open_layered_modal(NodeRef<Control>& slot, const char* layer_name, const char* panel_name,
                                        const std::string& title, ModalStyle style) {
    if (Control* open = slot.get()) {
        if (auto* modal = dynamic_cast<ModalPanel*>(open)) modal->close();
        slot.reset();
        return nullptr;
    }
    auto* layer = make_child<CanvasLayer>(layer_name);
    layer->set_layer(999);
    // These five fields overwrite whatever the caller put there, so the layered modals share one
    // look. The backdrop, minimum width and panel box remain the caller's choice.
    style.close_on = BackdropClose::ANY_PRESS;
    style.title_color = POPUP_HEADER_COLOUR;
    style.title_font_size = 26;
    style.row_spacing = 14;
    style.content_spacing = 14;
    ModalPanel* panel = ModalPanel::open(layer, title, style);
    panel->set_name(panel_name);
    NodeRef<CanvasLayer> layer_ref(layer);
    // The layer was made just for this modal and has to go with it. The deletion is queued because
    // the signal comes from a panel that lives under this very layer. The weak reference covers a
    // layer that went first.
    panel->closed.connect(this, [layer_ref] {
        if (CanvasLayer* l = layer_ref.get()) l->queue_free();
    });
    slot = panel;
    return panel;
}

Label* Battle::_popup_line(Node* parent, const char* name, const std::string& text, int size, Color colour,
                           float wrap_width) {
    auto* l = parent->make_child<Label>(name);
    l->set_text(text);
    GameTheme::style_label(l, size, colour);
    l->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // A width of zero or less leaves the text on one line. A positive width is also set as the
    // minimum width, because _place_popup sizes the popup from its minimum size and the text needs
    // a width to wrap in.
    if (wrap_width > 0) {
        l->set_autowrap_mode(AUTOWRAP_WORD_SMART);
        l->set_custom_minimum_size({wrap_width, 0});
    }
    return l;
}

void Battle::_popup_rule(Node* parent) {
    auto* rule = parent->make_child<ColorRect>("Separator");
    rule->set_color(Color(1, 1, 1, 0.15f));
    rule->set_custom_minimum_size({0, 1});
    rule->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

// Builds the catcher and the panel as two children of the battle screen and returns them with the
// empty row column. It does not look for an earlier popup with these names, so the callers close
// theirs first.
Battle::Popup Battle::_open_popup(const char* catcher_name, const char* panel_name) {
    Popup p;
    auto* catcher = make_child<ColorRect>(catcher_name);
    catcher->set_color(Color(0, 0, 0, 0.01f));
    catcher->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    catcher->set_mouse_filter(MOUSE_FILTER_STOP);
    catcher->set_z_index(CATCHER_Z);
    // The handler runs long after this call, so it holds its own copies of the names and not the
    // bare pointers.
    std::string c = catcher_name, n = panel_name;
    catcher->gui_input.connect(catcher, [this, c, n](const InputEvent& e) {
        // Only the going down of a mouse button or a finger counts. The release that follows the
        // press which opened the popup therefore does not close it again.
        bool press = (e.type == InputType::MOUSE_BUTTON || e.type == InputType::TOUCH) && e.pressed;
        if (press) _close_popup(c.c_str(), n.c_str());
    });
    p.catcher = catcher;
    p.panel = make_child<PanelContainer>(panel_name);
    p.panel->add_theme_stylebox_override(
        "panel", _dark_panel(Color(0.1f, 0.1f, 0.2f, 0.95f), 10, Color(0.55f, 0.55f, 0.7f, 0.8f), {16, 12}));
    p.panel->set_mouse_filter(MOUSE_FILTER_STOP);
    p.panel->set_z_index(CATCHER_Z + 1);
    // Hidden by alpha and not by visibility: the panel's size can be worked out during the waiting
    // frame, and the player does not see it jump from the corner to its place.
    p.panel->set_modulate(Color(1, 1, 1, 0));
    p.rows = p.panel->make_child<VBoxContainer>("Rows");
    p.rows->add_theme_constant_override("separation", 6);
    p.rows->set_mouse_filter(MOUSE_FILTER_IGNORE);
    return p;
}

// Does nothing for a name that is not found, so it may be called when no popup is open. The nodes
// are freed at once, not queued, so that a popup opened right afterwards can take the same names.
// The panel goes first and the catcher last, since the catcher's handler holds the name strings
// when a press closes the popup.
void Battle::_close_popup(const char* catcher_name, const char* panel_name) {
    for (const char* name : {panel_name, catcher_name})
        if (Node* n = find_child(name, false)) n->free();
}

// BESIDE: right of the anchor, or left of it near the right edge, pushed up
// from the bottom and down from the top. BELOW: under the anchor with their
// right edges lined up, or above it near the bottom. A popup whose anchor
// went away during the frame (a bar drawn again) closes.
Task<> Battle::_place_popup(NodeRef<PanelContainer> panel, NodeRef<Control> anchor, PopupPlace place,
                            const char* catcher_name, const char* panel_name) {
    // The nodes may be freed during this wait, which is why they come in as weak references and
    // are looked up afterwards. The two names are plain pointers that must stay valid across the
    // wait; the callers pass string literals.
    co_await next_frame();
    PanelContainer* p = panel.get();
    // The popup was closed or replaced meanwhile. Closing by name here could take down a newer
    // popup that uses the same names, so the task just ends.
    if (!p) co_return;
    Control* a = anchor.get();
    if (!a || !a->is_inside_tree()) {
        _close_popup(catcher_name, panel_name);
        co_return;
    }
    Vector2 screen = SceneTree::CANVAS_SIZE;
    Vector2 size = p->get_combined_minimum_size();
    Rect2 cell = a->get_global_rect();
    Vector2 at;
    if (place == PopupPlace::BESIDE) {
        at = {cell.end().x + EDGE, cell.position.y};
        // Suppose a canvas 1000 wide, a cell from x 800 to 844 and a popup 300 wide. The right
        // side would start at 852 and end at 1152, past 992, so the popup goes left to 800 - 300 -
        // 8 = 492.
        if (at.x + size.x > screen.x - EDGE) at.x = cell.position.x - size.x - EDGE;
        if (at.y + size.y > screen.y - EDGE) at.y = screen.y - size.y - EDGE;
        // The top edge is checked after the bottom one so that it wins: a popup too tall for the
        // canvas keeps its first lines in view.
        if (at.y < EDGE) at.y = EDGE;
    } else {
        // An anchor whose right edge is at 700 and a popup 340 wide give a left edge at 360. The
        // two checks on x then keep it 8 away from the sides.
        at = {cell.end().x - size.x, cell.end().y + EDGE};
        if (at.x < EDGE) at.x = EDGE;
        if (at.x + size.x > screen.x - EDGE) at.x = screen.x - EDGE - size.x;
        if (at.y + size.y > screen.y - EDGE) at.y = cell.position.y - EDGE - size.y;
    }
    p->set_rect(Rect2(at, size));
    TweenRef fade = create_tween(p);
    // Only the alpha is animated, from the zero set in _open_popup, and the tween is bound to the
    // panel.
    fade->tween_property(p, "modulate:a", 1.0, 0.15);
}

// ===== The field-effect tooltip =====

void Battle::_on_field_buff_label_clicked(const InputEvent& event) {
    // With no active field effect there would be nothing to list, so no empty popup opens.
    if (!event.is_left_press() || !_core || _core->active_field_buffs.empty()) return;
    TaskOwnerScope scope(*this);
    _show_field_buff_tooltip();
}

void Battle::_close_field_buff_tooltip() { _close_popup("FieldBuffClickCatcher", "FieldBuffTooltip"); }

Task<> Battle::_show_field_buff_tooltip() {
    _close_field_buff_tooltip();
    Popup popup = _open_popup("FieldBuffClickCatcher", "FieldBuffTooltip");
    popup.rows->add_theme_constant_override("separation", 4);
    for (const BattleDisplay::FieldBuffLine& l : BattleDisplay::field_buff_lines(*_core)) {
        _popup_line(popup.rows, "Name", l.title, 20, POPUP_HEADER_COLOUR);
        _popup_line(popup.rows, "Description", l.description, 17, POPUP_TEXT_COLOUR, 320);
    }
    co_await _place_popup(popup.panel, _field_buff_label, PopupPlace::BELOW, "FieldBuffClickCatcher",
                          "FieldBuffTooltip");
}

// ===== The equipment slots and their popup =====

void Battle::_connect_equip_slots() {
    struct Slot {
        GamePicture* node;
        const char* type;
        bool is_player;
    };
    // Index 1 of the slot arrays is the player's side and index 0 the enemy's. A slot without a
    // node is skipped and the others are still connected.
    for (const Slot& s : {Slot{_weapon_slot[1], "weapon", true}, Slot{_armor_slot[1], "equipment", true},
                          Slot{_weapon_slot[0], "weapon", false}, Slot{_armor_slot[0], "equipment", false}}) {
        if (!s.node) continue;
        s.node->set_mouse_filter(MOUSE_FILTER_STOP);
        std::string type = s.type;
        bool is_player = s.is_player;
        s.node->gui_input.connect(
            this, [this, type, is_player](const InputEvent& e) { _on_equip_slot_clicked(e, type, is_player); });
    }
}

void Battle::_on_equip_slot_clicked(const InputEvent& event, const std::string& slot_type, bool is_player) {
    // The core can mute the slots until a given tick. Until then a press here is dropped without a
    // trace.
    if (!_core || ticks_msec() < _core->_equip_slot_ignore_until) return;
    if (!event.is_left_press()) return;
    const Side& s = _core->side(is_player);
    // Any type other than "weapon" is read as equipment. Empty data means nothing is worn in that
    // slot, so no popup opens.
    Dictionary data = slot_type == "weapon" ? s.weapon_data : s.equip_data;
    if (data.empty()) return;
    TaskOwnerScope scope(*this);
    _show_equip_detail_popup(data, is_player, slot_type, _slot(slot_type, is_player));
}

void Battle::_close_equip_detail_popup() { _close_popup("EquipDetailCatcher", "EquipDetailPopup"); }

Task<> Battle::_show_equip_detail_popup(Dictionary data, bool is_player, std::string slot_type,
                                        NodeRef<Control> anchor) {
    // The old popup closes before the anchor is checked, so it goes away even when no new one can
    // be shown.
    _close_equip_detail_popup();
    if (!anchor) co_return;
    Popup popup = _open_popup("EquipDetailCatcher", "EquipDetailPopup");
    BattleDisplay::EquipPopup text = BattleDisplay::equip_popup(data, is_player, slot_type);
    _popup_line(popup.rows, "Header", text.header, 16, POPUP_HEADER_COLOUR);
    _popup_line(popup.rows, "Title", text.title, 24, GameTheme::WHITE);
    for (const std::string& b : text.bonuses) _popup_line(popup.rows, "Bonus", b, 18, Color(0.6f, 0.95f, 0.6f, 1));
    // The rule and the skill text depend on the skill title: without a title neither is added,
    // even if there is a text.
    if (!text.skill_title.empty()) {
        _popup_rule(popup.rows);
        _popup_line(popup.rows, "SkillTitle", text.skill_title, 19, POPUP_HEADER_COLOUR);
        if (!text.skill_text.empty()) _popup_line(popup.rows, "SkillText", text.skill_text, 17, POPUP_TEXT_COLOUR, 280);
    }
    co_await _place_popup(popup.panel, anchor, PopupPlace::BESIDE, "EquipDetailCatcher", "EquipDetailPopup");
}

}  // namespace cp
