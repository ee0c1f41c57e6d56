/*
 * Holds the default look as constant tables and style box calls, and loads it into a Theme. The
 * first call to get_default builds the one shared Theme through fill_defaults, and later calls
 * return that same object. Colours, constants and font sizes come from the arrays, while style
 * boxes are made by the two helpers because they are heap objects.
 */
#include "engine/ui/Theme.h"

namespace cp {

namespace {

// Makes a new box on each call, so changing one theme entry's box leaves the others alone.
// margin_x fills the first and third content margins, margin_y the second and fourth.
std::shared_ptr<StyleBoxFlat> flat(Color bg, float radius, float margin_x, float margin_y) {
    auto s = std::make_shared<StyleBoxFlat>();
    s->bg_color = bg;
    s->set_corner_radius_all(radius);
    s->content_margin = {margin_x, margin_y, margin_x, margin_y};
    return s;
}

// The centre is left undrawn so that whatever lies under the frame stays visible. The expand
// margin of 2 lets the frame reach past the rectangle it is drawn for.
std::shared_ptr<StyleBoxFlat> outline(Color border, float width, float radius) {
    auto s = std::make_shared<StyleBoxFlat>();
    s->draw_center = false;
    s->set_border_width_all(width);
    s->border_color = border;
    s->set_corner_radius_all(radius);
    s->set_expand_margin_all(2);
    return s;
}

constexpr Color TEXT{0.875f, 0.875f, 0.875f, 1};
constexpr Color TEXT_BRIGHT{0.95f, 0.95f, 0.95f, 1};
// The same grey as TEXT at half alpha, so a change to TEXT should be repeated here.
constexpr Color TEXT_DISABLED{0.875f, 0.875f, 0.875f, 0.5f};
constexpr Color PANEL{0.1f, 0.1f, 0.1f, 0.6f};
constexpr Color BLACK{0, 0, 0, 1};

// Plain pointers to string literals let the tables be constexpr; ThemeTable::set makes its own
// string keys from them.
struct ColorEntry {
    const char* type;
    const char* name;
    Color value;
};

// Used for both CONSTANTS and FONT_SIZES, which are loaded into separate tables, so equal names in
// the two would not collide.
struct IntEntry {
    const char* type;
    const char* name;
    int value;
};

// A row is found by its exact type and name, so a misspelt name adds an unused entry instead of
// failing. If a pair appears twice, the later row wins, because set overwrites.
constexpr ColorEntry COLORS[] = {
    {"Label", "font_color", {1, 1, 1, 1}},
    {"Label", "font_outline_color", BLACK},
    {"Button", "font_color", TEXT},
    {"Button", "font_hover_color", TEXT_BRIGHT},
    {"Button", "font_pressed_color", {1, 1, 1, 1}},
    {"Button", "font_hover_pressed_color", {1, 1, 1, 1}},
    {"Button", "font_focus_color", TEXT_BRIGHT},
    {"Button", "font_disabled_color", TEXT_DISABLED},
    {"Button", "font_outline_color", BLACK},
    {"Button", "icon_normal_color", {1, 1, 1, 1}},
    {"Button", "icon_disabled_color", {1, 1, 1, 0.4f}},
    {"LineEdit", "font_color", TEXT},
    {"LineEdit", "font_placeholder_color", {0.875f, 0.875f, 0.875f, 0.6f}},
    {"LineEdit", "font_outline_color", BLACK},
    {"LineEdit", "caret_color", TEXT_BRIGHT},
    {"LineEdit", "selection_color", {0.5f, 0.5f, 0.5f, 0.6f}},
    {"LineEdit", "font_uneditable_color", TEXT_DISABLED},
    {"TextEdit", "font_color", TEXT},
    {"TextEdit", "font_placeholder_color", {0.875f, 0.875f, 0.875f, 0.6f}},
    {"TextEdit", "font_outline_color", BLACK},
    {"TextEdit", "caret_color", TEXT_BRIGHT},
    {"TextEdit", "selection_color", {0.5f, 0.5f, 0.5f, 0.6f}},
    {"TextEdit", "font_uneditable_color", TEXT_DISABLED},
    {"ProgressBar", "font_color", TEXT_BRIGHT},
    {"ProgressBar", "font_outline_color", BLACK},
    {"RichTextLabel", "default_color", {1, 1, 1, 1}},
    {"RichTextLabel", "font_outline_color", BLACK},
    {"TooltipLabel", "font_color", TEXT_BRIGHT},
};

// Box containers have rows under three type names with the same separation of 4. They are
// independent entries, so a new default spacing has to be written in each row.
constexpr IntEntry CONSTANTS[] = {
    {"Label", "outline_size", 0},
    {"Label", "line_spacing", 3},
    {"Button", "outline_size", 0},
    {"Button", "h_separation", 4},
    {"LineEdit", "outline_size", 0},
    {"LineEdit", "caret_width", 2},
    {"TextEdit", "outline_size", 0},
    {"TextEdit", "caret_width", 2},
    {"TextEdit", "line_spacing", 4},
    {"BoxContainer", "separation", 4},
    {"VBoxContainer", "separation", 4},
    {"HBoxContainer", "separation", 4},
    {"GridContainer", "h_separation", 4},
    {"GridContainer", "v_separation", 4},
    {"MarginContainer", "margin_left", 0},
    {"MarginContainer", "margin_top", 0},
    {"MarginContainer", "margin_right", 0},
    {"MarginContainer", "margin_bottom", 0},
    {"ScrollContainer", "scroll_bar_width", 8},
    {"ProgressBar", "outline_size", 0},
    {"RichTextLabel", "outline_size", 0},
    {"RichTextLabel", "line_separation", 3},
    {"HSlider", "grabber_radius", 10},
    {"HSlider", "track_height", 8},
};

// RichTextLabel has its own item names for normal and bold text; a lookup of plain "font_size"
// under that type finds nothing here.
constexpr IntEntry FONT_SIZES[] = {
    {"Label", "font_size", 16},
    {"Button", "font_size", 16},
    {"LineEdit", "font_size", 16},
    {"TextEdit", "font_size", 16},
    {"ProgressBar", "font_size", 16},
    {"RichTextLabel", "normal_font_size", 16},
    {"RichTextLabel", "bold_font_size", 16},
    {"TooltipLabel", "font_size", 16},
};

}  // namespace

Theme& Theme::get_default() {
    // The language runs this initialiser once, even if several threads make the first call. That
    // covers construction only: later edits through the returned reference are not locked. They do
    // persist, since the defaults are not filled in again.
    static Theme theme = [] {
        Theme t;
        t.fill_defaults();
        return t;
    }();
    return theme;
}

void Theme::fill_defaults() {
    // Filling overwrites entries with the same type and name and keeps the rest. Calling this on a
    // customised theme therefore resets the items listed here but leaves added ones, and icons are
    // not touched.
    for (const ColorEntry& e : COLORS) colors.set(e.type, e.name, e.value);
    for (const IntEntry& e : CONSTANTS) constants.set(e.type, e.name, e.value);
    for (const IntEntry& e : FONT_SIZES) font_sizes.set(e.type, e.name, e.value);

    // The four state boxes share radius 3 and margins 8 and 4 and differ only in background, so a
    // switch of state keeps the same content margins.
    styleboxes.set("Button", "normal", flat(PANEL, 3, 8, 4));
    styleboxes.set("Button", "hover", flat({0.225f, 0.225f, 0.225f, 0.6f}, 3, 8, 4));
    styleboxes.set("Button", "pressed", flat({0, 0, 0, 0.6f}, 3, 8, 4));
    styleboxes.set("Button", "disabled", flat({0.1f, 0.1f, 0.1f, 0.3f}, 3, 8, 4));
    // Corner radius 3 matches the button's filled boxes, so the frame follows their shape.
    styleboxes.set("Button", "focus", outline({1, 1, 1, 0.75f}, 2, 3));
    styleboxes.set("Panel", "panel", flat(PANEL, 0, 0, 0));
    styleboxes.set("PanelContainer", "panel", flat(PANEL, 0, 0, 0));
    styleboxes.set("LineEdit", "normal", flat(PANEL, 3, 8, 6));
    styleboxes.set("LineEdit", "focus", outline({1, 1, 1, 0.75f}, 2, 3));
    styleboxes.set("LineEdit", "read_only", flat({0.1f, 0.1f, 0.1f, 0.3f}, 3, 8, 6));
    styleboxes.set("TextEdit", "normal", flat(PANEL, 3, 8, 6));
    styleboxes.set("TextEdit", "focus", outline({1, 1, 1, 0.75f}, 2, 3));
    styleboxes.set("TextEdit", "read_only", flat({0.1f, 0.1f, 0.1f, 0.3f}, 3, 8, 6));
    styleboxes.set("ProgressBar", "background", flat({0.1f, 0.1f, 0.1f, 0.6f}, 3, 0, 0));
    styleboxes.set("ProgressBar", "fill", flat({0.3f, 0.6f, 0.9f, 1}, 3, 0, 0));
    // Radius 4 is half the HSlider track_height of 8, which gives a bar of that height round ends.
    // Change the two together.
    styleboxes.set("HSlider", "slider", flat({0.1f, 0.1f, 0.1f, 0.6f}, 4, 0, 0));
    styleboxes.set("HSlider", "grabber_area", flat({0.5f, 0.5f, 0.5f, 0.8f}, 4, 0, 0));
    styleboxes.set("HSlider", "grabber_area_highlight", flat({0.6f, 0.6f, 0.6f, 0.8f}, 4, 0, 0));
    styleboxes.set("ScrollContainer", "scroll_bar", flat({0.1f, 0.1f, 0.1f, 0.3f}, 4, 0, 0));
    styleboxes.set("ScrollContainer", "scroll_grabber", flat({1, 1, 1, 0.35f}, 4, 0, 0));
    styleboxes.set("TooltipPanel", "panel", flat({0.08f, 0.08f, 0.1f, 0.92f}, 6, 10, 6));
}

}  // namespace cp
