// Battle: the status bars. Each hero has a column of cells under its HP, one
// per status the side has (BattleDisplay says which, with their numbers and
// texts); more than five show as four and a "+N" cell that lists the rest.
// A bar is drawn again only when its signature changed. A press on a cell
// opens a popup with the status's name and description.
#include <memory>

#include "engine/render/Resources.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/TextureRect.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/Battle.h"
#include "game/battle/core/LogText.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

// Draws a hero's status column and opens the popups for its cells. A refresh compares signatures,
// empties the column, queues the entries and then flushes the queue into single cells, or into
// some cells and one that stands for the rest. Both sides use the same queue, so one refresh has
// to fill and flush it before the other begins. Each cell keeps copies of what its popup will
// need, because the queue is gone by the time it is pressed.
constexpr float CELL = 44;
constexpr Color CELL_FILL{0.06f, 0.07f, 0.13f, 0.85f};
constexpr Color CELL_TEXT{1, 1, 1, 1};

// What a cell without its picture says: the entry's own text, or for a
// field effect's entry its name and number (its whole text is the popup's).
std::string cell_text(const StatusEntry& e) {
    // Searching backwards from position 0 can match only at the very start, so this is a plain
    // "starts with" test.
    if (e.tooltip.rfind("【", 0) != 0) return e.tooltip.empty() ? e.key : e.tooltip;
    std::string name = BattleDisplay::describe(e).name;
    if (!e.value.empty()) {
        name += ' ';
        name += e.value;
    }
    return name;
}

}  // namespace

void Battle::_refresh_buff_display(bool is_player) {
    VBoxContainer* column = is_player ? player_buff_container : enemy_buff_container;
    if (!column || !_core) return;
    std::string sig = BattleDisplay::status_signature(*_core, is_player);
    std::string& last = is_player ? _player_buff_sig : _enemy_buff_sig;
    // Leaving here keeps the existing cells, and with them the anchor of a popup that may be open.
    // A redraw frees the cells, and a popup still waiting to be placed then closes itself.
    if (sig == last) return;
    last = sig;
    // Freeing a cell takes it out of the column, so the loop runs over a copy of the child list.
    for (Node* cell : std::vector<Node*>(column->get_children())) cell->free();
    _buff_icon_queue.clear();
    for (const StatusEntry& e : BattleDisplay::status_entries(*_core, is_player))
        _add_buff_icon(column, e.key, e.value, e.tooltip);
    _flush_buff_icons(column);
    // Stands after the signature check, so the achievement is looked at only when the player's bar
    // has really been redrawn.
    if (is_player && BattleDisplay::armour_achievement_due(*_core))
        _services->unlock_achievement("打我不痛啊", _core->player.pet_id, _core->enemy.pet_id);
}

// Only queues the entry and ignores the column. The column given to _flush_buff_icons decides
// where the cell lands.
void Battle::_add_buff_icon(VBoxContainer*, const std::string& key, const std::string& value,
                            const std::string& tooltip) {
    _buff_icon_queue.push_back({key, value, tooltip});
}

void Battle::_flush_buff_icons(VBoxContainer* container) {
    // The queue is taken into a local first. A vector that was moved from has no promised content,
    // hence the clear on the next line.
    std::vector<StatusEntry> queue = std::move(_buff_icon_queue);
    _buff_icon_queue.clear();
    int max = BattleDisplay::MAX_BUFF_DISPLAY;
    // With a limit of 5 and 7 entries, the first 4 get cells and the other 3 go behind a "+3"
    // cell, so the column still holds 5. Exactly 5 entries are shown in full.
    if (static_cast<int>(queue.size()) > max) {
        for (int i = 0; i < max - 1; ++i) _draw_one_buff_icon(container, queue[size_t(i)]);
        std::vector<StatusEntry> hidden(queue.begin() + (max - 1), queue.end());
        _draw_more_buff_icon(container, static_cast<int>(hidden.size()), hidden);
        return;
    }
    for (const StatusEntry& e : queue) _draw_one_buff_icon(container, e);
}

// The icon with its number on the bottom-right corner; without its
// picture, a text cell that opens the same popup (the game ships without
// pictures, and the details must still be reachable).
void Battle::_draw_one_buff_icon(VBoxContainer* container, const StatusEntry& entry) {
    std::string path = BattleDisplay::icon_path(entry.key);
    // Both an empty path and a picture that fails to load end in the text cell below.
    TexturePtr picture = path.empty() ? nullptr : Resources::load_texture(path);
    Control* cell = nullptr;
    if (!picture) {
        cell = _add_buff_label(container, cell_text(entry), CELL_TEXT);
    } else {
        cell = container->make_child<Control>("BuffIcon");
        cell->set_custom_minimum_size({CELL, CELL});
        cell->set_h_size_flags(SIZE_SHRINK_BEGIN);
        auto* icon = cell->make_child<TextureRect>("Icon");
        icon->set_texture(picture);
        icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
        icon->set_stretch_mode(TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
        icon->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        icon->set_mouse_filter(MOUSE_FILTER_IGNORE);
        if (!entry.value.empty()) {
            // Made after the icon so that it is drawn over it. The dark outline keeps the light
            // digits readable on a bright picture.
            auto* value = cell->make_child<Label>("Value");
            value->set_text(entry.value);
            GameTheme::style_label(value, 15, CELL_TEXT);
            value->add_theme_constant_override("outline_size", 4);
            value->add_theme_color_override("font_outline_color", Color(0, 0, 0, 1));
            value->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
            value->set_vertical_alignment(VERTICAL_ALIGNMENT_BOTTOM);
            value->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
            value->set_mouse_filter(MOUSE_FILTER_IGNORE);
        }
    }
    // Set here for both kinds of cell, because _add_buff_label makes one that ignores the mouse
    // and would get no press.
    cell->set_mouse_filter(MOUSE_FILTER_STOP);
    if (!entry.tooltip.empty()) cell->set_tooltip_text(entry.tooltip);
    NodeRef<Control> anchor(cell);
    // The connection is owned by the cell and ends with it. The entry is captured by value, since
    // the reference passed in points into a queue that is local to the flush.
    cell->gui_input.connect(cell, [this, entry, anchor](const InputEvent& e) {
        _on_buff_icon_clicked(e, entry.key, entry.tooltip, anchor.get());
    });
}

// The hidden entries are copied into the handler, so the list shows what was hidden when the bar
// was drawn. A later change redraws the bar and makes a new cell with a new list.
void Battle::_draw_more_buff_icon(VBoxContainer* container, int count, const std::vector<StatusEntry>& hidden) {
    Control* cell = _add_buff_label(container, signed_num('+', count), CELL_TEXT);
    cell->set_name("BuffMore");
    cell->set_mouse_filter(MOUSE_FILTER_STOP);
    NodeRef<Control> anchor(cell);
    cell->gui_input.connect(cell, [this, hidden, anchor](const InputEvent& e) {
        if (!e.is_left_press()) return;
        TaskOwnerScope scope(*this);
        _show_all_buffs_popup(hidden, anchor);
    });
}

Control* Battle::_add_buff_label(VBoxContainer* container, const std::string& text, Color colour) {
    auto* cell = container->make_child<PanelContainer>("BuffLabel");
    auto box = GameTheme::flat_style(CELL_FILL, 6);
    box->set_content_margin(SIDE_LEFT, 10);
    box->set_content_margin(SIDE_RIGHT, 10);
    box->set_content_margin(SIDE_TOP, 3);
    box->set_content_margin(SIDE_BOTTOM, 3);
    cell->add_theme_stylebox_override("panel", box);
    cell->set_h_size_flags(SIZE_SHRINK_BEGIN);
    cell->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* label = cell->make_child<Label>("Text");
    label->set_text(text);
    GameTheme::style_label(label, 18, colour);
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    return cell;
}

void Battle::_on_buff_icon_clicked(const InputEvent& event, const std::string& key, const std::string& tooltip,
                                   Control* anchor) {
    // A null anchor means the cell is already gone and the popup would have nothing to stand
    // beside.
    if (!event.is_left_press() || !anchor) return;
    TaskOwnerScope scope(*this);
    _show_buff_detail_popup(key, tooltip, anchor);
}

void Battle::_close_buff_detail_popup() { _close_popup("BuffDetailCatcher", "BuffDetailPopup"); }

// The parameters are taken by value because the task goes on after the press handler, and its
// arguments, are gone.
Task<> Battle::_show_buff_detail_popup(std::string key, std::string tooltip, NodeRef<Control> anchor) {
    _close_buff_detail_popup();
    if (!anchor) co_return;
    Popup popup = _open_popup("BuffDetailCatcher", "BuffDetailPopup");
    // Described with an empty value, so this popup works from the key and the tooltip alone.
    BattleDisplay::NameAndDescription d = BattleDisplay::describe({key, "", tooltip});
    _popup_line(popup.rows, "Header", "状态效果", 16, POPUP_HEADER_COLOUR);
    _popup_line(popup.rows, "Name", d.name, 22, GameTheme::WHITE);
    _popup_rule(popup.rows);
    _popup_line(popup.rows, "Description", d.description, 17, POPUP_TEXT_COLOUR, 280);
    co_await _place_popup(popup.panel, anchor, PopupPlace::BESIDE, "BuffDetailCatcher", "BuffDetailPopup");
}

// Uses the same node names as the single status popup, so opening either one closes the other.
Task<> Battle::_show_all_buffs_popup(std::vector<StatusEntry> hidden, NodeRef<Control> anchor) {
    _close_buff_detail_popup();
    if (!anchor) co_return;
    Popup popup = _open_popup("BuffDetailCatcher", "BuffDetailPopup");
    // With 3 hidden entries the header reads "状态效果（额外 3 个）".
    std::string header = "状态效果（额外 ";
    header += std::to_string(hidden.size());
    header += " 个）";
    _popup_line(popup.rows, "Header", header, 16, POPUP_HEADER_COLOUR);
    _popup_rule(popup.rows);
    for (const StatusEntry& e : hidden) {
        BattleDisplay::NameAndDescription d = BattleDisplay::describe(e);
        std::string name = d.name;
        // The value is put behind the name only when there is one, so a status without a number
        // has no dangling "×".
        if (!e.value.empty()) {
            name += " ×";
            name += e.value;
        }
        _popup_line(popup.rows, "Name", name, 19, GameTheme::WHITE);
        _popup_line(popup.rows, "Description", d.description, 16, POPUP_TEXT_COLOUR, 300);
    }
    co_await _place_popup(popup.panel, anchor, PopupPlace::BESIDE, "BuffDetailCatcher", "BuffDetailPopup");
}

}  // namespace cp
