// The main menu's daily panel: the day's activity and chests, the twelve
// tasks and the sign-in, redrawn every second while it is open.
#include "engine/time/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/VBoxContainer.h"
#include "game/menu/MainMenu.h"
#include "game/menu/core/DailyBoard.h"
#include "game/services/ButtonStyler.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

namespace {

// The panel's five shades, dark to light.
constexpr Color SHADE_0{0.145f, 0.173f, 0.353f, 1.0f};    // #252c5a
constexpr Color SHADE_1{0.235f, 0.278f, 0.475f, 1.0f};    // #3c4779
// Fill of an ordinary button at rest and of the activity bar. The button tables step along these
// shades, so a change to one of them moves several states at once.
constexpr Color SHADE_2{0.424f, 0.463f, 0.635f, 1.0f};    // #6c76a2
constexpr Color SHADE_3{0.671f, 0.714f, 0.796f, 1.0f};    // #abb6cb
constexpr Color SHADE_4{0.859f, 0.882f, 0.910f, 1.0f};    // #dbe1e8
constexpr Color DONE_GOLD{0.941f, 0.753f, 0.251f, 1.0f};  // #f0c040
constexpr int TEXT_SIZE = 20;

// Makes a label as a child of the given parent and hands back a pointer for the caller to fill.
// The mouse filter lets presses pass through the text, so a label never takes a click meant for
// something around it.
Label* daily_label(Node* parent, const std::string& name, Color color = SHADE_1, int size = TEXT_SIZE) {
    auto* l = parent->make_child<Label>(name);
    GameTheme::style_label(l, size, color);
    l->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    l->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return l;
}

// Sets only text, minimum size and font size. Colours and the press handler are left to the
// caller, because the close button is styled differently from the others.
Button* daily_button(Node* parent, const std::string& name, const std::string& text, Vector2 size, int font) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    b->set_custom_minimum_size(size);
    b->add_theme_font_size_override("font_size", font);
    return b;
}

// A separation of 0 is fine for a row with one child, as in the close row; centring matters there,
// since it keeps the lone button in the middle.
HBoxContainer* row_of(Node* parent, const std::string& name, int separation, bool centred) {
    auto* row = parent->make_child<HBoxContainer>(name);
    row->add_theme_constant_override("separation", separation);
    if (centred) row->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    row->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return row;
}

// Pairs a stylebox name with its fill and applies the first `count` pairs. The array reference
// fixes the table at four entries, so count must stay between 0 and 4.
void set_state_looks(Button* b, const std::pair<const char*, Color> (&looks)[4], int count) {
    for (int i = 0; i < count; ++i)
        b->add_theme_stylebox_override(looks[i].first, GameTheme::flat_style(looks[i].second, 10, 6));
}

}  // namespace

void MainMenu::_create_daily_btn() {
    _daily_btn = make_child<Button>("DailyBtn");
    _daily_btn->set_text("每日任务");
    _daily_btn->set_rect(Rect2(40, 36, 200, 64));
    ConnectOptions owned;
    owned.owner = this;
    // The handler tests daily_panel when pressed, so this button may be made before the panel
    // exists.
    _daily_btn->pressed.connect(owned, [this] { _on_daily_pressed(); });
    ButtonStyler::style_button(_daily_btn);
    // Set after the shared styling, so 22 is the size that stays whatever the styler chose.
    _daily_btn->add_theme_font_size_override("font_size", 22);
}

// Opens the panel built earlier. The refresh here is needed because the timer skips a hidden
// panel: without it the player could look at old rows for up to a second.
void MainMenu::_on_daily_pressed() {
    if (!daily_panel) return;
    _hide_pet_bubble();
    daily_panel->show();
    _pop_in(daily_panel->get_panel());
    _refresh_daily_panel();
}

// Builds the panel once and leaves it hidden; opening and closing are then just show and hide, so
// the widget pointers kept by the menu stay usable between openings. The rows must be built before
// the first refresh, which checks daily_panel but not the single labels and buttons.
void MainMenu::_create_daily_panel() {
    ModalStyle style;
    // A press beside the panel does not close it; the close button in its last row does.
    style.close_on = BackdropClose::NEVER;
    style.min_width = 500;
    style.title_color = SHADE_0;
    style.title_font_size = 32;
    daily_panel = ModalPanel::open(_panel_layer, "每日任务", style);
    daily_panel->set_name("DailyPanel");
    PanelContainer* panel = daily_panel->get_panel();
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(GameTheme::WHITE);
    box->set_corner_radius_all(18);
    box->set_border_width_all(2);
    box->set_border_color(SHADE_3);
    box->set_content_margin(SIDE_LEFT, 46);
    box->set_content_margin(SIDE_RIGHT, 46);
    box->set_content_margin(SIDE_TOP, 30);
    box->set_content_margin(SIDE_BOTTOM, 30);
    panel->add_theme_stylebox_override("panel", box);
    panel->set_custom_minimum_size({500, 750});
    panel->get_node_as<Control>("Rows")->add_theme_constant_override("separation", 14);
    _build_daily_rows(daily_panel->get_content());

    // The timer is a child of the panel and keeps ticking while the panel is hidden. The
    // visibility test in the handler is what keeps a closed panel from asking the board for new
    // rows every second.
    auto* tick = daily_panel->make_child<Timer>("DailyTick");
    tick->start(1.0);
    ConnectOptions owned;
    owned.owner = this;
    tick->timeout.connect(owned, [this] {
        if (daily_panel && daily_panel->is_visible()) _refresh_daily_panel();
    });
    daily_panel->hide();
}

// Creates the fixed widgets and stores the ones _refresh_daily_panel fills later. Run it once per
// menu: _chest_buttons is appended to and not cleared, so a second run would leave the old buttons
// at the front of the list.
void MainMenu::_build_daily_rows(VBoxContainer* rows) {
    rows->add_theme_constant_override("separation", 14);
    ConnectOptions owned;
    owned.owner = this;

    HBoxContainer* progress = row_of(rows, "ProgressRow", 12, false);
    _progress_label = daily_label(progress, "ProgressLabel");
    _progress_bar = progress->make_child<ProgressBar>("ProgressBar");
    // The refresh hands over the raw activity, not a percentage, so this maximum has to be in the
    // same unit as DailyBoard's activity.
    _progress_bar->set_max(150);
    _progress_bar->set_show_percentage(false);
    _progress_bar->set_custom_minimum_size({0, 22});
    _progress_bar->set_h_size_flags(SIZE_EXPAND_FILL);
    _progress_bar->set_v_size_flags(SIZE_SHRINK_CENTER);
    _progress_bar->add_theme_stylebox_override("background", GameTheme::flat_style(SHADE_4, 11));
    _progress_bar->add_theme_stylebox_override("fill", GameTheme::flat_style(SHADE_2, 11));

    HBoxContainer* chests = row_of(rows, "ChestBox", 16, true);
    // One button per threshold, in the board's order. The refresh matches buttons to rows by
    // index, so this order must agree with that of rows.chests. A threshold of 50, for example,
    // would give the node "Chest50" with the text "50宝箱".
    for (int threshold : DailyBoard::CHEST_THRESHOLDS) {
        std::string text = std::to_string(threshold) + "宝箱";
        Button* b = daily_button(chests, "Chest" + std::to_string(threshold), text, {100, 46}, 22);
        _style_daily_btn(b);
        // Locked until the first refresh says which chests can be claimed.
        b->set_disabled(true);
        // The threshold is captured by value, so each button keeps its own after the loop has
        // moved on.
        b->pressed.connect(owned, [this, threshold] { _on_claim_chest(threshold); });
        _chest_buttons.push_back(b);
    }

    // Left empty here: each refresh throws its children away and makes the task rows anew.
    _task_box = rows->make_child<VBoxContainer>("TaskVBox");
    _task_box->add_theme_constant_override("separation", 4);
    _task_box->set_mouse_filter(MOUSE_FILTER_IGNORE);

    HBoxContainer* sign = row_of(rows, "SignRow", 12, false);
    _sign_label = daily_label(sign, "SignLabel");
    // The label takes the spare width, which pushes the sign-in button to the right edge of the
    // row.
    _sign_label->set_h_size_flags(SIZE_EXPAND_FILL);
    _sign_btn = daily_button(sign, "SignBtn", "签到领奖", {140, 46}, 18);
    _style_daily_btn(_sign_btn);
    _sign_btn->pressed.connect(owned, [this] { _on_sign_in(); });

    HBoxContainer* bottom = row_of(rows, "CloseRow", 0, true);
    Button* close = daily_button(bottom, "DailyCloseBtn", "关闭", {120, 46}, 20);
    _style_daily_close_btn(close);
    close->pressed.connect(owned, [this] { daily_panel->hide(); });
}

// Asks the board for a full set of rows and copies them into the widgets. It holds no rules
// itself: texts and enabled flags come ready from DailyBoard.
void MainMenu::_refresh_daily_panel() {
    if (!_daily || !daily_panel) return;
    DailyBoardRows rows = _daily->refresh();
    _progress_label->set_text(rows.progress_text);
    _progress_bar->set_value(double(rows.activity));
    // Stops at the shorter of the two lists. With four buttons and three rows, say, the fourth
    // button would keep its earlier text and state.
    for (size_t i = 0; i < _chest_buttons.size() && i < rows.chests.size(); ++i) {
        _chest_buttons[i]->set_text(rows.chests[i].text);
        _chest_buttons[i]->set_disabled(!rows.chests[i].enabled);
    }
    // Walks a copy of the child list, since freeing a child changes the list it belongs to. The
    // old rows go before new ones are added, so two rows with the same "Task_" name do not stand
    // side by side.
    for (Node* old : std::vector<Node*>(_task_box->get_children())) old->free();
    for (const DailyTaskRow& task : rows.tasks) {
        HBoxContainer* row = row_of(_task_box, "Task_" + task.id, 8, false);
        Label* text = daily_label(row, "Text");
        text->set_text(task.text);
        text->set_autowrap_mode(AUTOWRAP_WORD_SMART);
        // A minimum width gives the wrapping text a width to break at; the height of 0 lets the
        // row grow with the number of lines.
        text->set_custom_minimum_size({350, 0});
        text->set_h_size_flags(SIZE_EXPAND_FILL);
        Label* done = daily_label(row, "Done", DONE_GOLD);
        // The label is made for unfinished tasks too, with empty text. Its minimum width of 44
        // keeps the task texts equally wide whether or not the mark is shown.
        done->set_text(task.done ? "完成" : "");
        done->set_custom_minimum_size({44, 0});
    }
    _sign_label->set_text(rows.sign_label);
    _sign_btn->set_text(rows.sign_button);
    _sign_btn->set_disabled(!rows.sign_enabled);
}

// The board decides whether the chest may be claimed. Its message is shown either way, but a
// result with changed == false ends there, and neither the home screen nor the panel is redrawn.
void MainMenu::_on_claim_chest(int threshold) {
    if (!_daily) return;
    DailyAction action = _daily->_on_claim_chest(threshold);
    show_message(action.message);
    if (!action.changed) return;
    // The home screen lies behind the panel and shows the points, so it is reloaded along with the
    // panel; the panel is redrawn at once instead of at the next tick.
    load_display();
    _refresh_daily_panel();
}

// Follows the same path as a chest claim: message first, then a redraw only if something changed.
// The redraw also sets the button's new text and enabled state.
void MainMenu::_on_sign_in() {
    if (!_daily) return;
    DailyAction action = _daily->_on_sign_in();
    show_message(action.message);
    if (!action.changed) return;
    load_display();
    _refresh_daily_panel();
}

// The fill darkens from rest to hover to press, while a disabled button turns lighter. A null
// button is ignored.
void MainMenu::_style_daily_btn(Button* button) {
    if (!button) return;
    const std::pair<const char*, Color> looks[4] = {
        {"normal", SHADE_2}, {"hover", SHADE_1}, {"pressed", SHADE_0}, {"disabled", SHADE_3}};
    set_state_looks(button, looks, 4);
    // White is set for each of these states by name, so the text keeps its colour while the fill
    // changes; the disabled state gets a duller one below.
    for (const char* c :
         {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color", "font_focus_color"})
        button->add_theme_color_override(c, GameTheme::WHITE);
    button->add_theme_color_override("font_disabled_color", SHADE_4);
}

// The light counterpart of _style_daily_btn, with dark text on a pale fill.
void MainMenu::_style_daily_close_btn(Button* button) {
    if (!button) return;
    const std::pair<const char*, Color> looks[4] = {
        {"normal", SHADE_4}, {"hover", SHADE_3}, {"pressed", SHADE_2}, {"disabled", SHADE_4}};
    set_state_looks(button, looks, 3);
    for (const char* c : {"font_color", "font_hover_color", "font_focus_color"})
        button->add_theme_color_override(c, SHADE_0);
    // The pressed fill is SHADE_2, much darker than the resting one, so the text switches to white
    // to stay readable.
    for (const char* c : {"font_pressed_color", "font_hover_pressed_color"})
        button->add_theme_color_override(c, GameTheme::WHITE);
}

}  // namespace cp
