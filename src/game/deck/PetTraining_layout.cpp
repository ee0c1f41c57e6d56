// PetTraining: building the screen's widgets. The canvas is split in three
// columns: the pet list on the left, the selected pet's info panel in the
// middle with the panel buttons under it, the bag and the item info on the
// right. Every element carries the node name the game's rules refer to.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/deck/PetTraining.h"
#include "game/services/ButtonStyler.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

// The columns span x 40 to 380, 410 to 1110 and 1140 to 1880, which leaves 30 px between them. The
// first two end at y 940.
constexpr Rect2 PET_LIST_RECT{40, 140, 340, 800};
constexpr Rect2 INFO_RECT{410, 140, 700, 800};
constexpr Rect2 BAG_RECT{1140, 140, 740, 460};
// Starts 20 px under the bag, which ends at y 600, and ends at 940 like the other columns. Change
// the two heights together to keep that line.
constexpr Rect2 ITEM_INFO_RECT{1140, 620, 740, 320};
// 24 px below the common lower edge of the columns.
constexpr float BOTTOM_ROW_Y = 964;

// The rect is in the parent's coordinates, and what is put into the panel is placed relative to
// the panel's own corner.
Panel* add_panel(Control* parent, const std::string& name, Rect2 rect) {
    auto* panel = parent->make_child<Panel>(name);
    panel->add_theme_stylebox_override("panel", GameTheme::panel_style());
    panel->set_rect(rect);
    return panel;
}

StyleBoxPtr bar_style(Color fill) { return GameTheme::flat_style(fill, 10); }

}  // namespace

// The label starts empty: captions get their text right after the call, the others when the info
// is first filled in.
Label* PetTraining::_add_label(Control* parent, const std::string& name, int font_size, Rect2 rect) {
    Label* label = GameTheme::add_label(parent, name, "", font_size);
    label->set_rect(rect);
    return label;
}

// The button is left unstyled on purpose of order: _connect_signals styles it after connecting the
// handlers that must run before the press feedback.
Button* PetTraining::_add_button(Control* parent, const std::string& name, const std::string& text, Rect2 rect) {
    auto* button = parent->make_child<Button>(name);
    button->set_text(text);
    button->set_rect(rect);
    return button;
}

// Runs from the constructor, so it may use neither the tree nor the rule objects. It creates empty
// containers and labels; _ready fills them.
void PetTraining::_build_layout() {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // Made first, so that the widgets added after it are drawn on top.
    auto* bg = make_child<ColorRect>("Background");
    bg->set_color(GameTheme::SKY);
    bg->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    bg->set_mouse_filter(MOUSE_FILTER_IGNORE);

    Label* title = _add_label(this, "Title", 48, Rect2(560, 40, 800, 70));
    title->set_text("卡宠培养");
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // _show_toast looks up "Title" and "BackBtn" by name among the screen's direct children to
    // find the lower edge of the title bar. Keep both names and this parent.
    _back_btn = _add_button(this, "BackBtn", "返回", Rect2(40, 36, 200, 80));

    Panel* list_panel = add_panel(this, "PetListPanel", PET_LIST_RECT);
    Label* list_title = _add_label(list_panel, "PetListTitle", 32, Rect2(0, 20, PET_LIST_RECT.size.x, 44));
    list_title->set_text("卡宠");
    list_title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* scroll = list_panel->make_child<ScrollContainer>("PetListScroll");
    // The view is 300 px wide. The margin takes 8 on both sides and leaves 284, exactly two pet
    // buttons of 132 and the gap of 20. A wider button or gap needs a wider list.
    scroll->set_rect(Rect2(20, 80, PET_LIST_RECT.size.x - 40, PET_LIST_RECT.size.y - 100));
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    _add_touch_scroll(scroll);
    // The margin keeps the buttons' rims inside the clipped list.
    auto* margin = scroll->make_child<MarginContainer>("PetListMargin");
    margin->set_margin_all(8);
    margin->set_h_size_flags(SIZE_EXPAND_FILL);
    margin->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* grid = margin->make_child<GridContainer>("PetListContainer");
    grid->set_columns(2);
    grid->add_theme_constant_override("h_separation", 20);
    grid->add_theme_constant_override("v_separation", 20);
    grid->set_h_size_flags(SIZE_SHRINK_CENTER);
    grid->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _pet_list = grid;

    _build_info_panel(this);
    _build_bag_panel(this);
    _build_item_info_panel(this);
    _build_bottom_row(this);
}

void PetTraining::_build_info_panel(Control* parent) {
    Panel* info = add_panel(parent, "InfoPanel", INFO_RECT);
    // The portrait takes x 30 to 330, and the text column starts at 360. Captions there are 140
    // wide, so their values begin at 500.
    _portrait = info->make_child<GamePicture>("PetPortrait", GamePicture::Kind::PET_PORTRAIT);
    _portrait->set_rect(Rect2(30, 30, 300, 300));
    _portrait->set_mouse_filter(MOUSE_FILTER_IGNORE);

    _name_label = _add_label(info, "PetNameLabel", 44, Rect2(360, 36, 320, 60));
    _level_label = _add_label(info, "PetLevelLabel", 34, Rect2(360, 110, 320, 48));
    _add_label(info, "HpCaption", 28, Rect2(360, 180, 140, 40))->set_text("生命");
    _hp_label = _add_label(info, "PetHpLabel", 28, Rect2(500, 180, 180, 40));
    _add_label(info, "AffectionCaption", 28, Rect2(360, 240, 140, 40))->set_text("好感度");
    _affection_label = _add_label(info, "AffectionLabel", 28, Rect2(500, 240, 180, 40));

    _trait_label = _add_label(info, "PetTraitLabel", 26, Rect2(30, 360, 640, 110));
    // Wrapped, because the trait is free text and the label is 640 wide and 110 high.
    _trait_label->set_autowrap_mode(AUTOWRAP_WORD_SMART);

    _add_label(info, "ExpCaption", 28, Rect2(30, 500, 640, 40))->set_text("经验");
    _exp_bar = info->make_child<ProgressBar>("ExpBar");
    _exp_bar->set_rect(Rect2(30, 548, 640, 44));
    // The bar's own percentage is off because _exp_label shows the experience text in its place.
    _exp_bar->set_show_percentage(false);
    _exp_bar->add_theme_stylebox_override("background", bar_style(Color(0.78f, 0.82f, 0.9f, 1)));
    _exp_bar->add_theme_stylebox_override("fill", bar_style(Color(0.36f, 0.62f, 0.95f, 1)));
    _exp_bar->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // A child of the bar with the bar's full size of 640 by 44, so the centred text lies over the
    // fill and moves with the bar.
    _exp_label = _add_label(_exp_bar, "PetExpLabel", 26, Rect2(0, 0, 640, 44));
    _exp_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _exp_label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);

    // Centred in the panel: 220 + 260 / 2 = 350, half of its width of 700.
    _level_up_btn = _add_button(info, "LevelUpBtn", "升级", Rect2(220, 640, 260, 84));
}

void PetTraining::_build_bag_panel(Control* parent) {
    Panel* bag = add_panel(parent, "BagPanel", BAG_RECT);
    Label* title = _add_label(bag, "BagTitle", 32, Rect2(0, 16, BAG_RECT.size.x, 44));
    title->set_text("背包");
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _bag_list = bag->make_child<VBoxContainer>("BagItemContainer");
    // The list is 372 px high and does not scroll. Five buttons of 56 with gaps of 10 take 320; a
    // sixth would bring it to 386.
    _bag_list->set_rect(Rect2(30, 72, BAG_RECT.size.x - 60, BAG_RECT.size.y - 88));
    _bag_list->add_theme_constant_override("separation", 10);
    _bag_list->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void PetTraining::_build_item_info_panel(Control* parent) {
    Panel* info = add_panel(parent, "ItemInfoPanel", ITEM_INFO_RECT);
    float width = ITEM_INFO_RECT.size.x - 60;
    // Lies over the area of the item labels and buttons below; _update_item_info_panel keeps the
    // two groups from showing together.
    _item_default_label = _add_label(info, "ItemDefaultLabel", 26, Rect2(30, 30, width, 260));
    _item_default_label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    _item_name_label = _add_label(info, "ItemNameLabel", 36, Rect2(30, 24, width, 50));
    _item_desc_label = _add_label(info, "ItemDescLabel", 26, Rect2(30, 88, width, 40));
    _item_desc_label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    _item_effect_label = _add_label(info, "ItemEffectLabel", 26, Rect2(30, 140, width, 40));
    _item_effect_label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    _item_effect_label->add_theme_color_override("font_color", Color(0.2f, 0.45f, 0.25f, 1));
    // The two buttons and the space around them fill the width evenly: 60 + 280 + 60 + 280 + 60 =
    // 740.
    _item_use_btn = _add_button(info, "ItemUseBtn", "使用", Rect2(60, 216, 280, 80));
    _item_use_all_btn = _add_button(info, "ItemUseAllBtn", "全部使用", Rect2(400, 216, 280, 80));
}

void PetTraining::_build_bottom_row(Control* parent) {
    constexpr float W = 220, H = 84, GAP = 40;
    // Centres the row under the info panel. Four buttons and three gaps take 1000 px against the
    // panel's 700, so x is 410 - 150 = 260 and the row sticks out 150 px on both sides. The
    // buttons start at 260, 520, 780 and 1040.
    float x = INFO_RECT.position.x + (INFO_RECT.size.x - (4 * W + 3 * GAP)) / 2;
    _story_btn = _add_button(parent, "StoryBtn", "档案", Rect2(x, BOTTOM_ROW_Y, W, H));
    _skin_btn = _add_button(parent, "SkinBtn", "皮肤", Rect2(x + (W + GAP), BOTTOM_ROW_Y, W, H));
    _music_btn = _add_button(parent, "MusicBtn", "音乐", Rect2(x + 2 * (W + GAP), BOTTOM_ROW_Y, W, H));
    _deck_btn = _add_button(parent, "DeckBtn", "卡组", Rect2(x + 3 * (W + GAP), BOTTOM_ROW_Y, W, H));
}

}  // namespace cp
