// The records popup: the pull records newest first under five filters, each
// entry a badge, its pity text and its results as coloured chips.
#include "engine/core/utf8.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/shop/core/GachaRecords.h"
#include "game/shop/store.h"
#include "game/ui/DragScroll.h"
#include "game/ui/ModalPanel.h"

namespace cp {

namespace {

// The popup's minimum width and the empty message's width are both derived from this size.
constexpr Vector2 LIST_SIZE{1180, 560};
constexpr Color RECORD_TEXT{0.95f, 0.96f, 0.98f, 1};

}  // namespace

// Gives a fill and a text colour for each class. There is no default case, so a compiler that
// checks enum switches can point out a class added without a look.
store::ChipLook store::_chip_look(ChipClass cls) {
    constexpr Color LIGHT_GREY{0.9f, 0.9f, 0.92f, 1};
    switch (cls) {
        case ChipClass::RATE_UP:
            return {{0.55f, 0.4f, 0.12f, 1}, {1.0f, 0.92f, 0.6f, 1}};
        case ChipClass::OFF_RATE:
            return {{0.55f, 0.22f, 0.18f, 1}, {1.0f, 0.82f, 0.7f, 1}};
        case ChipClass::SKILL_EQUIP:
            return {{0.45f, 0.36f, 0.08f, 1}, {1.0f, 0.92f, 0.6f, 1}};
        case ChipClass::STAR5:
            return {{0.42f, 0.24f, 0.6f, 1}, LIGHT_GREY};
        case ChipClass::STAR4:
            return {{0.66f, 0.24f, 0.36f, 1}, LIGHT_GREY};
        case ChipClass::STAR3:
            return {{0.2f, 0.36f, 0.64f, 1}, LIGHT_GREY};
        case ChipClass::STAR2:
            return {{0.22f, 0.5f, 0.28f, 1}, LIGHT_GREY};
        case ChipClass::STAR1:
            // One star leaves the switch and takes the grey pair below, which also serves a value
            // outside the enum.
            break;
    }
    return {{0.4f, 0.42f, 0.45f, 1}, LIGHT_GREY};
}

namespace {

Color badge_color(BadgeClass badge) {
    switch (badge) {
        case BadgeClass::SINGLE:
            return {0.55f, 0.8f, 1.0f, 1};
        case BadgeClass::TEN:
            return {1.0f, 0.65f, 0.25f, 1};
        case BadgeClass::TICKET:
            return {0.78f, 0.6f, 1.0f, 1};
        case BadgeClass::OTHER:
            // The remaining kind of pull shares the muted colour below with values the switch
            // doesn't know.
            break;
    }
    return {0.6f, 0.66f, 0.75f, 1};
}

// The text cut with "…" until it fits the width.
std::string fit_text(const std::string& text, int font_size, float width) {
    // A text that fits is returned whole, without the ellipsis.
    if (text_width(text, font_size) <= width) return text;
    // Counts characters and not bytes, so that a cut never falls inside a Chinese character of
    // several bytes.
    int64_t n = utf8::length(text);
    while (n > 1 && text_width(utf8::substr(text, 0, n) + "…", font_size) > width) --n;
    // The loop stops at one character, so a very narrow width still yields that character and the
    // ellipsis, even if they stick out.
    return utf8::substr(text, 0, n) + "…";
}

void _style_record_btn(Button* b) {
    auto box = [](Color c) { return GameTheme::flat_style(c, 10, 10); };
    b->add_theme_stylebox_override("normal", box({0.36f, 0.45f, 0.56f, 1}));
    b->add_theme_stylebox_override("hover", box({0.46f, 0.56f, 0.67f, 1}));
    b->add_theme_stylebox_override("pressed", box({0.26f, 0.33f, 0.42f, 1}));
    // The light text is set for the hover and pressed states too, since all three boxes are dark
    // enough to need it.
    for (const char* state : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"})
        b->add_theme_color_override(state, RECORD_TEXT);
    b->add_theme_font_size_override("font_size", 24);
}

// One result as a chip: its prefix and name in its rarity's colours.
Control* _make_result_chip(Node* parent, const RecordChip& chip, float min_width) {
    store::ChipLook look = store::_chip_look(chip.cls);
    auto* box = parent->make_child<PanelContainer>("Chip");
    box->add_theme_stylebox_override("panel", GameTheme::flat_style(look.fill, 10, 6));
    box->set_custom_minimum_size({min_width, 44});
    // The 12 taken off is the box's padding of 6 on both sides: a chip 102 wide leaves 90 for its
    // text.
    Label* text = GameTheme::add_label(box, "", fit_text(chip.text, 16, min_width - 12), 16, look.text);
    text->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    text->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    return box;
}

// Builds one pull as a header line over its chips. The row arrives ready made, so no record is
// interpreted here.
void add_entry(VBoxContainer* list, const RecordRow& row) {
    auto* entry = list->make_child<VBoxContainer>("Entry");
    entry->add_theme_constant_override("separation", 8);
    auto* header = entry->make_child<HBoxContainer>("Header");
    header->add_theme_constant_override("separation", 16);
    auto* badge = header->make_child<PanelContainer>("Badge");
    badge->add_theme_stylebox_override("panel", GameTheme::flat_style({0.16f, 0.2f, 0.32f, 1}, 8, 6));
    GameTheme::add_label(badge, "", row.pull_type, 20, badge_color(row.badge));
    GameTheme::add_label(header, "", row.pity_text, 20, GameTheme::NAVY);
    bool one = row.chips.size() == 1;
    auto* chips = entry->make_child<GridContainer>("Chips");
    // A single pull gets one chip of 150. A ten pull fills two rows of five, each 5 * 102 + 4 * 8
    // = 542 wide, well inside the list.
    chips->set_columns(one ? 1 : 5);
    chips->add_theme_constant_override("h_separation", 8);
    chips->add_theme_constant_override("v_separation", 8);
    for (const RecordChip& chip : row.chips) _make_result_chip(chips, chip, one ? 150 : 102);
}

}  // namespace

void store::_show_full_records_popup() {
    // An open popup is removed before the new one takes its name, so the store has one at a time
    // and the lookup stays unambiguous.
    if (Node* old = find_child("FullRecordsPopup", false)) old->free();
    ModalStyle style;
    style.close_on = BackdropClose::ANY_PRESS;
    style.backdrop = Color(0, 0, 0, 0.6f);
    style.min_width = LIST_SIZE.x + 80;
    ModalPanel* popup = ModalPanel::open(this, "抽卡记录", style);
    popup->set_name("FullRecordsPopup");

    auto* filters = popup->get_content()->make_child<HBoxContainer>("Filters");
    filters->add_theme_constant_override("separation", 16);
    filters->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    ConnectOptions owned;
    // The popup owns these connections because the filter buttons live and end with it, while the
    // store goes on.
    owned.owner = popup;
    for (std::string_view f : gacha_records::FILTERS) {
        // The handler needs its own string, as it runs after the loop's view has gone out of
        // scope.
        std::string filter(f);
        auto* b = filters->make_child<Button>(filter);
        b->set_text(filter);
        b->set_custom_minimum_size({150, 56});
        _style_record_btn(b);
        b->pressed.connect(owned, [this, filter] { _record_filter(filter); });
    }
    auto* scroll = popup->get_content()->make_child<ScrollContainer>("RecordScroll");
    scroll->set_custom_minimum_size(LIST_SIZE);
    // Only vertical scrolling is left; the list is told below to take the full width.
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    DragScrollOptions drag;
    drag.threshold = 0;
    DragScroll::attach(scroll, drag);
    auto* list = scroll->make_child<VBoxContainer>("RecordList");
    list->add_theme_constant_override("separation", 20);
    list->set_h_size_flags(SIZE_EXPAND_FILL);
    // _record_filter works on this member, so it has to be set before the first filter is applied.
    _records_list = list;
    NodeRef<VBoxContainer> ref(list);
    popup->closed.connect(this, [this, ref] {
        // Once the popup has closed, a null pointer makes _record_filter return early instead of
        // reaching into a freed list.
        if (_records_list == ref.get() || !ref) _records_list = nullptr;
    });
    _style_record_btn(popup->add_button("关闭", {}, true, "CloseButton"));
    // Comes last, when the list is in place, and fills it with all records as the opening view.
    _record_filter("全部");
}

void store::_record_filter(const std::string& filter) {
    // Without an open list the cast gives null, and the call leaves both the stored filter and the
    // screen as they were.
    auto* list = dynamic_cast<VBoxContainer*>(_records_list);
    if (!list) return;
    _records_filter = filter;
    while (list->get_child_count() > 0) list->get_child(0)->free();
    // The rows are built anew from the core's records at each press, so the list shows the state
    // of that moment and not of later pulls.
    std::vector<RecordRow> rows = gacha_records::rows(_core->state.gacha_records, filter);
    if (rows.empty()) {
        Label* none = GameTheme::add_label(list, "", "暂无记录", 28, GameTheme::GREY);
        none->set_name("NoRecords");
        none->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        none->set_custom_minimum_size({LIST_SIZE.x - 20, 120});
        none->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
        // Having no rows is a normal case, for a new player or a filter that matches nothing; the
        // message then stands alone in the list.
        return;
    }
    for (const RecordRow& row : rows) add_entry(list, row);
}

}  // namespace cp
