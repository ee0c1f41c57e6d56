// StarTower: the challenge popup of a layer: the boss, the difficulty grid
// with its preview, the locked line and the start button.
#include <algorithm>

#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/StarTower.h"
#include "game/battle/StarTowerLook.h"
#include "game/data/StarTowerDatabase.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

namespace {

using namespace tower_look;
using Look = StarTowerScreenRules::CellLook;

constexpr float PANEL_WIDTH = 560;
constexpr float BOSS_AVATAR = 150;
// The 21 difficulties fill three full rows of seven.
constexpr int GRID_COLUMNS = 7;
constexpr int GRID_GAP = 8;
constexpr float CELL = 72;
constexpr const char* LOCK_MARK = "🔒";
constexpr int LOCK_FONT = 14;
constexpr float LOCK_INSET = 4;  // px from the cell's bottom and right edges, inside its rim
// Seven cells and the six gaps between them: 7 * 72 + 6 * 8 = 552. The separators and the boss row
// are sized from it, so they line up with the grid.
constexpr float CONTENT_WIDTH = GRID_COLUMNS * CELL + (GRID_COLUMNS - 1) * GRID_GAP;
constexpr Vector2 BUTTON_SIZE{220, 72};
constexpr float WIDE_BUTTON = 280;

struct CellStyle {
    Color fill;
    Color border;
    int border_width;
    Color text;
    float scale;
};

// Only the selected cell is enlarged. At 1.1 a 72 px cell grows to 79.2, which is 3.6 px on each
// side and stays within the 8 px gap.
CellStyle cell_style(Look look) {
    switch (look) {
        case Look::LOCKED:
            return {Color(0.05f, 0.05f, 0.08f, 1), Color(1, 1, 1, 0.12f), 2, Color(0.4f, 0.4f, 0.46f, 1), 1.0f};
        case Look::SELECTED:
            return {Color(0.55f, 0.55f, 0.92f, 1), GOLD, 3, TEXT_MAIN, 1.1f};
        case Look::FREE:
            return {Color(0.22f, 0.17f, 0.38f, 1), Color(0.44f, 0.38f, 0.66f, 1), 2, Color(0.78f, 0.78f, 0.86f, 1),
                    1.0f};
    }
    // Reached only by a value outside the enumerators; the empty style has scale 0.
    return {};
}

template <class T>
T* passive(T* c) {
    c->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return c;
}

void add_separator(VBoxContainer* rows) {
    auto* line = passive(rows->make_child<ColorRect>("Separator"));
    line->set_color(Color(1, 1, 1, 0.15f));
    line->set_custom_minimum_size({CONTENT_WIDTH, 2});
}

}  // namespace

// The order matters: the old popup is closed first, then _challenge and _selected_n are set,
// because every builder below reads them. The preview is filled last, once its labels exist.
void StarTower::_show_challenge_popup(int64_t layer) {
    if (!_rules) return;
    _close_popup();
    _challenge = _rules->challenge(layer);
    _selected_n = _challenge.first_selection;

    ModalStyle style;
    style.backdrop = Color(0, 0, 0, 0.7f);
    style.close_on = BackdropClose::LEFT_PRESS;
    // The panel asks for 560 px, or 88 % of a narrow screen: 1920 gives 560, while 600 gives 528.
    style.min_width = std::min(PANEL_WIDTH, 0.88f * get_size().x);
    style.panel = GameTheme::rimmed_style(POPUP_FILL, Color(GOLD.r, GOLD.g, GOLD.b, 0.55f), 3, 28, 28);
    style.title_color = GOLD;
    ModalPanel* popup = ModalPanel::open(this, "挑 战", style);
    popup->set_name("ChallengePopup");
    _popup = NodeRef<ModalPanel>(popup);
    ConnectOptions owned;
    owned.owner = this;
    // The handler holds a checked reference, not a bare pointer, since the popup may be gone when
    // it runs.
    NodeRef<ModalPanel> self(popup);
    popup->closed.connect(owned, [this, self] {
        // An older popup may report its closing after a new one has opened. Comparing the two
        // keeps it from closing its successor.
        if (_popup.get() == self.get()) _close_popup();
    });

    VBoxContainer* rows = popup->get_content();
    rows->add_theme_constant_override("separation", 12);
    _build_popup_boss(popup);
    add_separator(rows);
    _make_center_label(rows, "DiffHeading", "选 择 难 度", 28, GOLD);
    _build_popup_grid(popup);

    auto* preview = passive(rows->make_child<PanelContainer>("PreviewBox"));
    preview->add_theme_stylebox_override(
        "panel", GameTheme::rimmed_style(Color(1, 1, 1, 0.06f), Color(1, 1, 1, 0.1f), 1, 14, 12));
    auto* lines = passive(preview->make_child<VBoxContainer>("PreviewLines"));
    lines->add_theme_constant_override("separation", 6);
    // Both lines start empty and are kept by reference, so that a new choice changes only their
    // text.
    _preview_first = NodeRef<Label>(_make_center_label(lines, "PreviewLine1", "", 24, TEXT_MAIN));
    _preview_second = NodeRef<Label>(_make_center_label(lines, "PreviewLine2", "", 24, TEXT_MAIN));
    if (_challenge.locked) _make_center_label(rows, "LockedLine", _challenge.locked_line, 22, GOLD);
    _build_popup_buttons(popup);
    _refresh_preview();
}

void StarTower::_build_popup_boss(ModalPanel* popup) {
    VBoxContainer* rows = popup->get_content();
    auto* boss = passive(rows->make_child<HBoxContainer>("BossRow"));
    boss->add_theme_constant_override("separation", 24);
    std::unique_ptr<Control> avatar = _make_circle_avatar(_challenge.boss_id, BOSS_AVATAR, GOLD);
    // The shared maker calls it Avatar; the popup's own name keeps it apart from the avatars on
    // the cards.
    avatar->set_name("BossAvatar");
    avatar->set_v_size_flags(SIZE_SHRINK_CENTER);
    boss->add_child(std::move(avatar));

    auto* texts = passive(boss->make_child<VBoxContainer>("BossTexts"));
    texts->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    texts->add_theme_constant_override("separation", 4);
    // What is left beside the avatar and the row's gap: 552 - 150 - 24 = 378.
    float text_width = CONTENT_WIDTH - BOSS_AVATAR - 24;
    texts->set_custom_minimum_size({text_width, 0});
    _make_outlined_label(texts, "BossName", _challenge.boss_name, 36, GOLD);
    _make_outlined_label(texts, "LayerTitle", _challenge.title, 26, TEXT_SOFT);
    _make_outlined_label(texts, "TraitHeading", "【特性】", 24, GOLD);
    Label* trait = _make_outlined_label(texts, "TraitLabel", _challenge.trait, 22, TEXT_MAIN);
    trait->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    // A wrapping label needs a set width to break its lines at; without one it could shrink to a
    // narrow column.
    trait->set_custom_minimum_size({text_width, 0});
}

// Cell n must land at index n of _diff_cells, because _select_difficulty takes the index for the
// difficulty. That is why the list is cleared first and filled in counting order.
void StarTower::_build_popup_grid(ModalPanel* popup) {
    auto* grid = passive(popup->get_content()->make_child<GridContainer>("DiffGrid"));
    grid->set_columns(GRID_COLUMNS);
    grid->add_theme_constant_override("h_separation", GRID_GAP);
    grid->add_theme_constant_override("v_separation", GRID_GAP);
    grid->set_h_size_flags(SIZE_SHRINK_CENTER);
    _diff_cells.clear();
    for (int64_t n = 0; n <= StarTowerDatabase::MAX_DIFFICULTY; ++n) {
        // The grid takes ownership of the cell and gives back the plain pointer, of which only a
        // reference is kept.
        Panel* cell = grid->add_child(_create_diff_button(n, _challenge.max_free));
        _diff_cells.emplace_back(cell);
        _update_diff_button_style(cell, n, _selected_n, _challenge.max_free);
    }
}

// Builds the cell's parts and its press handler, but not its colours; _update_diff_button_style
// has to follow. The caller owns the cell until it is added to a parent.
std::unique_ptr<Panel> StarTower::_create_diff_button(int64_t n, int64_t max_free) {
    auto cell = std::make_unique<Panel>("DiffCell" + std::to_string(n));
    cell->set_custom_minimum_size({CELL, CELL});
    // Scaling works from the pivot, so the middle, (36, 36), lets a selected cell grow evenly to
    // all sides.
    cell->set_pivot_offset({CELL / 2, CELL / 2});
    // A Panel is no button, so the cell must take the pointer itself for gui_input to get the
    // press. Its labels are passive and don't stand in the way.
    cell->set_mouse_filter(MOUSE_FILTER_STOP);
    // The number stands in the cell above the lock's corner, in every cell
    // alike so a row reads level, and the lock's corner keeps clear of even
    // the widest number.
    Vector2 lock_size = measure_text(LOCK_MARK, LOCK_FONT);
    Label* label = _make_center_label(cell.get(), "Label", StarTowerScreenRules::difficulty_name(n), 26, TEXT_MAIN);
    label->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    label->set_offset(SIDE_BOTTOM, -(lock_size.y + LOCK_INSET));
    if (n > max_free) {
        Label* lock = _make_center_label(cell.get(), "Lock", LOCK_MARK, LOCK_FONT, TEXT_MAIN);
        // All offsets count from the cell's bottom right corner, hence the minus signs. A mark
        // measuring 18 by 16 would span -22 to -4 across and -20 to -4 down.
        lock->set_anchors_and_offsets_preset(PRESET_BOTTOM_RIGHT);
        lock->set_offset(SIDE_LEFT, -(lock_size.x + LOCK_INSET));
        lock->set_offset(SIDE_TOP, -(lock_size.y + LOCK_INSET));
        lock->set_offset(SIDE_RIGHT, -LOCK_INSET);
        lock->set_offset(SIDE_BOTTOM, -LOCK_INSET);
    }
    ConnectOptions owned;
    owned.owner = this;
    cell->gui_input.connect(owned, [this, n](const InputEvent& e) {
        // Locked cells have this handler too; can_select turns their presses away, judging by the
        // _challenge held at the time of the press.
        if (e.is_left_press() && StarTowerScreenRules::can_select(_challenge, n)) _select_difficulty(n);
    });
    return cell;
}

// Sets everything that depends on the choice, so it can be run on a cell again and again. The lock
// mark keeps its own colour.
void StarTower::_update_diff_button_style(Panel* cell, int64_t n, int64_t selected, int64_t max_free) {
    CellStyle style = cell_style(StarTowerScreenRules::cell_look(n, selected, max_free));
    cell->add_theme_stylebox_override("panel",
                                      GameTheme::rimmed_style(style.fill, style.border, style.border_width, 14));
    cell->set_scale({style.scale, style.scale});
    if (auto* label = cell->get_node_as<Label>("Label")) label->add_theme_color_override("font_color", style.text);
}

// Doesn't check n, so the caller must have asked can_select. All cells are restyled, since the old
// choice has to shrink back as the new one grows; cells that are gone are skipped.
void StarTower::_select_difficulty(int64_t n) {
    _selected_n = n;
    for (size_t i = 0; i < _diff_cells.size(); ++i)
        if (Panel* cell = _diff_cells[i].get())
            _update_diff_button_style(cell, static_cast<int64_t>(i), _selected_n, _challenge.max_free);
    _refresh_preview();
}

void StarTower::_refresh_preview() {
    if (Label* first = _preview_first.get()) first->set_text(StarTowerScreenRules::preview_first_line(_selected_n));
    if (Label* second = _preview_second.get()) second->set_text(StarTowerScreenRules::preview_second_line(_selected_n));
}

void StarTower::_build_popup_buttons(ModalPanel* popup) {
    auto* row = passive(popup->get_content()->make_child<HBoxContainer>("ButtonRow"));
    row->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    row->add_theme_constant_override("separation", 32);
    auto* cancel = row->make_child<Button>("CancelButton");
    cancel->set_text("取 消");
    cancel->set_custom_minimum_size(BUTTON_SIZE);
    _style_btn_secondary(cancel);
    auto* start = row->make_child<Button>("StartButton");
    start->set_text(_challenge.start_label);
    // The rules say when the start label needs the wider button, 280 px instead of 220; the height
    // stays 72.
    start->set_custom_minimum_size({_challenge.start_wide ? WIDE_BUTTON : BUTTON_SIZE.x, BUTTON_SIZE.y});
    _style_btn_primary(start);
    start->set_disabled(!_challenge.start_enabled);
    _cancel_btn = NodeRef<Button>(cancel);
    _start_btn = NodeRef<Button>(start);

    ConnectOptions owned;
    owned.owner = this;
    cancel->pressed.connect(owned, [this] { _close_popup(); });
    start->pressed.connect(owned, [this] { _on_start_pressed(); });
}

// Both buttons go grey at once, so a second press during the wipe finds
// nothing to press.
void StarTower::_on_start_pressed() {
    Button* start = _start_btn.get();
    // A target layer of -1 means there is nothing to fight. The battle goes to the target the
    // rules chose, which need not be the layer whose card was pressed.
    if (!start || start->is_disabled() || _challenge.target_layer == -1) return;
    start->set_disabled(true);
    if (Button* cancel = _cancel_btn.get()) cancel->set_disabled(true);
    _start_challenge(_challenge.target_layer, _selected_n);
}

}  // namespace cp
