// The statistics page: four sections built once from the values the data
// load computed.
#include "engine/ui/GridContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/player/PlayerHomeLook.h"
#include "game/player/player_home.h"
#include "game/ui/GameTheme.h"

namespace cp {

using namespace player_look;

namespace {

// Used both as the card's inner padding and in INNER_W below, so the two cannot drift apart.
constexpr float SECTION_PADDING = 18;
// Padding is taken off both sides: a CONTENT_W of 636 would leave 636 - 36 = 600 for the rows.
constexpr float INNER_W = CONTENT_W - 2 * SECTION_PADDING;

// Returns the inner column, not the card itself, so whatever the caller adds lands below the
// section title. The card is already owned by the page at that point.
VBoxContainer* _create_card(Node* page, const std::string& name, const std::string& title) {
    auto* card = page->make_child<PanelContainer>(name);
    card->add_theme_stylebox_override("panel", box(COLOR_CARD, COLOR_RIM, 16, SECTION_PADDING));
    // A minimum height of 0 lets the card grow with the rows that are added after this returns.
    card->set_custom_minimum_size({CONTENT_W, 0});
    card->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    card->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* rows = card->make_child<VBoxContainer>("Rows");
    rows->add_theme_constant_override("separation", 10);
    rows->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    GameTheme::add_label(rows, "SectionTitle", title, FONT_CARD_TITLE, COLOR_TEXT);
    return rows;
}

void _add_core_cell(GridContainer* grid, const std::string& value, const std::string& caption, const std::string& key) {
    auto* cell = grid->make_child<VBoxContainer>("Core_" + key);
    // Subtracting 8 per cell pays for the grid's two gaps of 12, as 3 x 8 = 24. With an INNER_W of
    // 600 each cell is 192, and 576 + 24 fills the 600 exactly. Changing the column count or
    // h_separation means changing this too.
    cell->set_custom_minimum_size({INNER_W / 3 - 8, CORE_CELL_HEIGHT});
    cell->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    cell->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    Label* v = GameTheme::add_label(cell, "Value", value, 34, COLOR_GOLD);
    Label* c = GameTheme::add_label(cell, "Caption", caption, FONT_SMALL, COLOR_TEXT2);
    for (Label* l : {v, c}) l->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
}

// Only the node name is altered; the label still shows the caption as given. "拥有卡牌数 / 种类" becomes
// "Row_拥有卡牌数与种类", and the loop ends because the replacement contains no " / " of its own.
void _add_data_row(VBoxContainer* section, const std::string& caption, const std::string& value) {
    std::string name = caption;  // "拥有卡牌数 / 种类" must not read as a node path
    for (size_t at; (at = name.find(" / ")) != std::string::npos;) name.replace(at, 3, "与");
    auto* row = section->make_child<HBoxContainer>("Row_" + name);
    row->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    Label* c = GameTheme::add_label(row, "Caption", caption, FONT_BODY, COLOR_TEXT2);
    // The caption takes all the spare width, which pushes the value to the right edge of the row.
    c->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    Label* v = GameTheme::add_label(row, "Value", value, FONT_BODY, COLOR_GOLD);
    v->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
}

// Matches the label text exactly, so renaming a chip where the statistics are made drops it to the
// muted default colour unless this list is changed with it.
Color chip_color(std::string_view chip) {
    if (chip == "角色" || chip == "武器" || chip == "装备") return COLOR_GOLD;
    if (chip == "紫卡") return COLOR_PURPLE;
    if (chip == "粉卡") return COLOR_PINK;
    if (chip == "蓝卡") return COLOR_BLUE;
    if (chip == "绿卡") return COLOR_GREEN2;
    return COLOR_TEXT2;
}

void _create_gacha_chip(HBoxContainer* row, const player::GachaChip& chip) {
    auto* panel = row->make_child<PanelContainer>("Chip_" + chip.label);
    // One colour serves both the rim and the text, so a chip reads as a single unit.
    Color c = chip_color(chip.label);
    panel->add_theme_stylebox_override("panel", box(COLOR_PANEL, c, 14, 8, 2));
    panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    GameTheme::add_label(panel, "Text", chip.label + " " + std::to_string(chip.count), FONT_SMALL, c);
}

}  // namespace

void player_home::_build_data_page() {
    // Emptying the page first makes a second call replace the sections, not append them again.
    for (Node* child : std::vector<Node*>(_data_page->get_children())) child->free();
    // A reference, not a copy: the labels take their text from the statistics as they stand now,
    // and later changes show only after another build.
    const player::PlayerStatistics& s = _page->stats;

    VBoxContainer* core = _create_card(_data_page, "CoreSection", "⚔\uFE0F 核心数据");
    auto* grid = core->make_child<GridContainer>("CoreGrid");
    grid->set_columns(3);
    grid->add_theme_constant_override("h_separation", 12);
    grid->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // All three arguments are strings, so a swapped order would still compile: the value is the
    // large gold text, the label its caption, and the key only names the node.
    for (const player::StatItem& cell : s.core_data) _add_core_cell(grid, cell.value, cell.label, cell.key);

    _add_separator(_data_page);
    VBoxContainer* detail = _create_card(_data_page, "DetailSection", "📜 详细记录");
    for (const player::StatItem& row : s.detail_records) _add_data_row(detail, row.label, row.value);

    _add_separator(_data_page);
    VBoxContainer* collection = _create_card(_data_page, "CollectionSection", "📦 收集 & 长期");
    for (const player::StatItem& row : s.collection_records) _add_data_row(collection, row.label, row.value);

    _add_separator(_data_page);
    VBoxContainer* gacha = _create_card(_data_page, "GachaSection", "🎰 抽卡数据");
    for (int r = 0; r < 2; ++r) {
        auto* row = gacha->make_child<HBoxContainer>(r == 0 ? "ChipRow1" : "ChipRow2");
        row->add_theme_constant_override("separation", 10);
        row->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // Chips 0 to 3 go in the first row and the rest in the second: nine chips split into 4 and
        // 5, while exactly four leave the second row empty.
        size_t from = r == 0 ? 0 : 4, to = r == 0 ? 4 : s.gacha_data.size();
        for (size_t i = from; i < to; ++i) _create_gacha_chip(row, s.gacha_data[i]);
    }
}

}  // namespace cp
