// The player page's frame: layout, start-up, pages and sub-tabs, the shared
// modal layer, the page-wide swipe, toasts and the way back.
#include "game/player/player_home.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/GameScenes.h"
#include "game/player/PlayerHomeLook.h"
#include "game/services/ButtonStyler.h"
#include "game/services/GameContext.h"
#include "game/services/MusicService.h"
#include "game/ui/DragScroll.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/Toast.h"

namespace cp {

using namespace player_look;

namespace {

// The three rectangles share the centre line x = 960: 360 + 600, 630 + 330 and 600 + 360. Moving
// or resizing one means checking the others. The page ends at y = 956 and the navigation bar
// begins at 968, which leaves room for the frame's margin of 10.
constexpr Rect2 HEADER_RECT{360, 16, 1200, 168};
constexpr Rect2 PAGE_RECT{630, 200, 660, 756};
constexpr Rect2 NAV_RECT{600, 968, 720, 96};
constexpr float NAV_BUTTON_W = 120;
constexpr int SWIPE_LAYER = 1200;  // above every drawing layer, so it sees input first

// Feeds every pointer event of the screen to the page's swipe rule before
// any control sees it: a node of the topmost layer gets _input first.
class SwipeCatcher : public Node {
public:
    explicit SwipeCatcher(player_home* page) : Node("SwipeCatcher"), _page(page) {}
    void _input(InputEvent& event) override {
        // The page is looked up for each event, so one that arrives after the page is gone is
        // dropped.
        if (player_home* p = _page.get()) p->_on_page_swipe(event);
    }

private:
    NodeRef<player_home> _page;
};

// The page's persistence and randomness come from the game's context; a
// page opened outside the game (a tool, a stray test) gets private ones.
struct Fallbacks {
    std::unique_ptr<SaveStore> save = SaveStore::in_memory();
    Rng rng;
};
// Built on first use and kept until the program ends, so pages opened without a context share one
// save in memory and one random generator.
Fallbacks& fallbacks() {
    static Fallbacks f;
    return f;
}

Button* nav_button(Node* parent, const char* name, const char* text) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    return b;
}

Button* sub_button(Node* bar, const char* name, const char* text) {
    auto* b = bar->make_child<Button>(name);
    b->set_text(text);
    b->set_custom_minimum_size({130, 52});
    _apply_deck_btn_style(b);
    return b;
}

// Changes ASCII letters only and leaves other bytes alone, so UTF-8 text passes through intact.
// The sub-tab buttons are looked up by names in this form.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

player_home::player_home() : Control(SCENE_NAME) {}
player_home::~player_home() = default;

// The order of the steps matters. The layout comes first because later steps fill its labels and
// lists, and the save is loaded before the header is refreshed from it. Buttons are connected and
// pages filled only after both.
void player_home::_ready() {
    GameContext* context = GameContext::of(this);
    // The page keeps working on this store for its whole life, so the choice between the context's
    // and the private one is made once.
    SaveStore& save = context ? context->save() : *fallbacks().save;
    Rng& rng = context ? context->rng() : fallbacks().rng;
    _page = std::make_unique<player::PlayerPage>(save, rng, [](std::string_view p) { return Resources::exists(p); });
    _build_layout();

    _page->_load_saved_data();
    _page->_load_owned_card_keys();
    _refresh_header_labels();
    _refresh_avatar_display();
    _connect_buttons();
    _fix_bottom_nav_width();
    _build_data_page();
    _update_equipped_title_display();
    _setup_name_edit();
    _setup_avatar_click();
    _switch_page("data");
    _setup_batch_claim_btn();
    _update_bottom_nav_red_dot();
    DragScroll::attach(_page_scroll);
    // Music is optional: without the service the page opens in silence.
    if (GlobalAudio* music = MusicService::get(get_tree())) music->play_scene_bgm("generic");
}

// ---------------------------------------------------------------- layout

void player_home::_build_layout() {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* bg = make_child<ColorRect>("Background");
    bg->set_color(COLOR_BG);
    bg->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    bg->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _build_header();
    _build_pages();
    _build_bottom_nav();
    // Added after the header, pages and navigation so that windows lie above them. It stays hidden
    // until _open_window shows it.
    _modal_layer = make_child<Control>("Modal");
    _modal_layer->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    _modal_layer->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _modal_layer->hide();
    auto* layer = make_child<CanvasLayer>("SwipeLayer");
    layer->set_layer(SWIPE_LAYER);
    // The tree takes ownership of the catcher, which itself only refers back to the page.
    layer->add_child(std::make_unique<SwipeCatcher>(this));
}

void player_home::_build_header() {
    auto* header = make_child<Panel>("Header");
    header->add_theme_stylebox_override("panel", box(COLOR_PANEL, COLOR_RIM, 20));
    header->set_rect(HEADER_RECT);
    header->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _header = header;
    _avatar = header->make_child<Panel>("Avatar");
    _avatar->add_theme_stylebox_override("panel", box(COLOR_CARD, COLOR_GOLD2, 64, 0, 3));
    _avatar->set_rect(Rect2(28, 20, 128, 128));
    _avatar->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // The texts given here and below are what the player sees when the save did not load, since
    // _refresh_header_labels then leaves the labels alone.
    _name_label = GameTheme::add_label(header, "NameLabel", "玩家名称", 36, COLOR_TEXT);
    _name_label->set_position({184, 18});
    _contract_label = GameTheme::add_label(header, "ContractLabel", "契约卡宠：暂无", FONT_CARD_TITLE, COLOR_TEXT2);
    _contract_label->set_position({184, 72});
    _title_label = GameTheme::add_label(header, "EquippedTitleLabel", "", FONT_BODY + 2, COLOR_GOLD);
    _title_label->set_position({184, 116});
    _money_label = GameTheme::add_label(header, "MoneyLabel", "💰 0", 30, COLOR_GOLD);
    _money_label->set_position({860, 34});
    _collection_label = GameTheme::add_label(header, "CollectionLabel", "🎴 0", 30, COLOR_TEXT);
    _collection_label->set_position({860, 94});
}

void player_home::_build_pages() {
    auto* frame = make_child<Panel>("PageFrame");
    frame->add_theme_stylebox_override("panel", box(COLOR_PANEL, COLOR_RIM, 20));
    // The frame reaches 10 beyond the page on each side: it starts at (620, 190) and measures 680
    // by 776.
    frame->set_rect(Rect2(PAGE_RECT.position - Vector2(10, 10), PAGE_RECT.size + Vector2(20, 20)));
    frame->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _page_scroll = make_child<ScrollContainer>("PageScroll");
    _page_scroll->set_rect(PAGE_RECT);
    _page_scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    _page_scroll->set_mouse_filter(MOUSE_FILTER_PASS);
    auto* pages = _page_scroll->make_child<VBoxContainer>("Pages");
    pages->set_h_size_flags(SIZE_EXPAND_FILL);
    pages->set_mouse_filter(MOUSE_FILTER_PASS);
    // The pages sit in one column inside one scroll container and start hidden. _switch_page shows
    // one at a time, so they share the scroll position.
    auto page = [&](const char* name) {
        auto* p = pages->make_child<VBoxContainer>(name);
        p->add_theme_constant_override("separation", 14);
        p->set_mouse_filter(MOUSE_FILTER_PASS);
        p->hide();
        return p;
    };
    _data_page = page("DataPage");
    _ach_page = page("AchPage");
    _dex_page = page("DexPage");

    _ach_sub_nav = _ach_page->make_child<HBoxContainer>("AchSubNav");
    _ach_sub_nav->add_theme_constant_override("separation", 12);
    _ach_sub_nav->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    // _connect_buttons and _tint_bar find these buttons by their names in lower case, so a renamed
    // button needs its lower-case form changed in those places too.
    sub_button(_ach_sub_nav, "AchSubBtn", "成就");
    sub_button(_ach_sub_nav, "TitleSubBtn", "称号");
    sub_button(_ach_sub_nav, "TitleSubBtn2", "一键领取");
    auto list = [](Node* parent, const char* name) {
        auto* l = parent->make_child<VBoxContainer>(name);
        l->add_theme_constant_override("separation", 10);
        l->set_mouse_filter(MOUSE_FILTER_PASS);
        return l;
    };
    // Both lists live on the same page below the sub-tab bar, and _switch_ach_sub decides which
    // one shows.
    _ach_list = list(_ach_page, "AchList");
    _title_list = list(_ach_page, "TitleList");

    _dex_sub_nav = _dex_page->make_child<HBoxContainer>("DexSubNav");
    _dex_sub_nav->add_theme_constant_override("separation", 12);
    _dex_sub_nav->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    sub_button(_dex_sub_nav, "CardSubBtn", "卡牌");
    sub_button(_dex_sub_nav, "CharSubBtn", "角色");
    sub_button(_dex_sub_nav, "InfoSubBtn", "情报");
    auto grid = [](Node* parent, const char* name, int columns) {
        auto* g = parent->make_child<GridContainer>(name);
        g->set_columns(columns);
        g->add_theme_constant_override("h_separation", 12);
        g->add_theme_constant_override("v_separation", 12);
        g->set_mouse_filter(MOUSE_FILTER_PASS);
        return g;
    };
    _card_grid = grid(_dex_page, "CardGrid", CARD_GRID_COLUMNS);
    _char_grid = grid(_dex_page, "CharGrid", CHAR_GRID_COLUMNS);
    _info_list = list(_dex_page, "InfoList");
}

void player_home::_build_bottom_nav() {
    auto* bar = make_child<Panel>("BottomNav");
    bar->add_theme_stylebox_override("panel", box(COLOR_PANEL, COLOR_RIM, 20));
    bar->set_rect(NAV_RECT);
    bar->set_mouse_filter(MOUSE_FILTER_STOP);
    _bottom_nav = bar;
    nav_button(bar, "DataBtn", "数据");
    _ach_btn = nav_button(bar, "AchBtn", "成就");
    nav_button(bar, "DexBtn", "图鉴");
    nav_button(bar, "BackBtn", "返回");
}

void player_home::_connect_buttons() {
    ConnectOptions owned;
    // The handlers capture this, so each connection names the page as its owner.
    owned.owner = this;
    const std::pair<const char*, const char*> pages[] = {{"DataBtn", "data"}, {"AchBtn", "ach"}, {"DexBtn", "dex"}};
    for (auto [name, key] : pages) {
        std::string page_key = key;
        _bottom_nav->get_node_as<Button>(name)->pressed.connect(owned, [this, page_key] { _switch_page(page_key); });
    }
    _bottom_nav->get_node_as<Button>("BackBtn")->pressed.connect(owned, [this] { _on_back_pressed(); });
    const std::pair<const char*, const char*> subs[] = {{"achsubbtn", "achList"},
                                                        {"titlesubbtn", "titleList"},
                                                        {"cardsubbtn", "cards"},
                                                        {"charsubbtn", "chars"},
                                                        {"infosubbtn", "infos"}};
    for (auto [name, key] : subs) {
        std::string sub = key;
        // The key settles both the bar that is searched and the switch function that is called, so
        // a new achievement sub-tab has to be added to this test as well.
        bool ach = sub == "achList" || sub == "titleList";
        auto* b = dynamic_cast<Button*>(_find_sub_button(ach ? _ach_sub_nav : _dex_sub_nav, name));
        // A button that is not in the bar is skipped, and the remaining ones are still connected.
        if (!b) continue;
        b->pressed.connect(owned, [this, sub, ach] { ach ? _switch_ach_sub(sub) : _switch_dex_sub(sub); });
    }
}

// Four buttons 120 wide, spread over the bar with five equal gaps.
void player_home::_fix_bottom_nav_width() {
    Vector2 bar = _bottom_nav->get_size();
    // Without a width there is nothing to spread, and the gap would come out negative.
    if (bar.x <= 0) return;
    // With the bar 720 wide the gap is (720 - 480) / 5 = 48, which puts the buttons at x = 48,
    // 216, 384 and 552. The last ends at 672 and leaves 48 again. At a bar height of 96 the
    // buttons are 52 high and start at y = 22.
    float gap = (bar.x - 4 * NAV_BUTTON_W) / 5;
    float h = std::min(bar.y - 12, 52.0f);
    int i = 0;
    for (const char* name : {"DataBtn", "AchBtn", "DexBtn", "BackBtn"}) {
        auto* b = _bottom_nav->get_node_as<Button>(name);
        ButtonStyler::style_button(b);
        b->set_rect(Rect2(gap + i * (NAV_BUTTON_W + gap), std::floor((bar.y - h) / 2), NAV_BUTTON_W, h));
        ++i;
    }
}

void player_home::_refresh_header_labels() {
    // Keeps the placeholders from _build_header when no save was loaded.
    if (!_page->loaded) return;
    _name_label->set_text(_page->player_name);
    _contract_label->set_text("契约卡宠：" + _page->contract_pet_name);
    _money_label->set_text("💰 " + std::to_string(_page->player_money));
    _collection_label->set_text("🎴 " + std::to_string(_page->card_count));
}

// ---------------------------------------------------------------- pages

Task<> player_home::_switch_page(std::string key) {
    // The key is a copy because this is a coroutine: it can go on after the caller's argument is
    // gone. The visibility changes run before the first wait, so the chosen page shows at once
    // while its content is still being built.
    _current_page = key;
    _data_page->set_visible(key == "data");
    _ach_page->set_visible(key == "ach");
    _dex_page->set_visible(key == "dex");
    if (key == "ach" && !_page_rendered.contains("ach")) {
        // Marked before the wait, not after it. Otherwise leaving the page and coming back while
        // the achievements are being drawn would build them a second time.
        _page_rendered.insert("ach");
        co_await _render_achievements();
        _render_titles();
        // Safe to run even if the player has moved to another page meanwhile, as it touches only
        // the lists and buttons inside the achievement page.
        _switch_ach_sub("achList");
    } else if (key == "dex" && !_page_rendered.contains("dex")) {
        _page_rendered.insert("dex");
        // The search field, filter bar and speed log are set up before the first _switch_dex_sub,
        // which resets and shows or hides them.
        _setup_dex_search();
        _setup_dex_filter();
        _setup_speed_log_page();
        _switch_dex_sub("cards");
    }
}

Node* player_home::_find_sub_button(Node* bar, std::string_view lower_name) const {
    // Only the child's name is lowered here, so the name passed in must already be in lower case.
    for (Node* child : bar->get_children())
        if (lower(child->get_name()) == lower_name) return child;
    return nullptr;
}

void player_home::_tint_bar(Node* bar, std::string_view active_lower_name) {
    // White as modulate leaves a button in its own colours, so this also takes the tint off the
    // tab that was active before. Children that are not buttons are passed over.
    for (Node* child : bar->get_children())
        if (auto* b = dynamic_cast<Button*>(child))
            b->set_modulate(lower(b->get_name()) == active_lower_name ? COLOR_GOLD : Color(1, 1, 1, 1));
}

void player_home::_switch_ach_sub(std::string_view key) {
    _ach_sub = key;
    _ach_list->set_visible(key == "achList");
    _title_list->set_visible(key == "titleList");
    _tint_bar(_ach_sub_nav, key == "achList" ? "achsubbtn" : "titlesubbtn");
}

void player_home::_switch_dex_sub(std::string_view key) {
    _dex_sub = key;
    // Search text and card filter start afresh on every switch, and before the drawing at the end,
    // so a new tab is not narrowed by what was typed in the last one.
    dex_search_text.clear();
    if (LineEdit* search = _dex_search.get()) search->set_text("");
    dex_card_filter = "全部";
    // The filter belongs to the cards alone, while the god tabs and the log list belong to the
    // speed log.
    if (Control* bar = _dex_filter_bar.get()) bar->set_visible(key == "cards");
    if (Control* tabs = _god_tab_bar.get()) tabs->set_visible(key == "speed");
    if (Control* list = speed_log_list.get()) list->set_visible(key == "speed");
    _update_dex_filter_highlight();
    _card_grid->set_visible(key == "cards");
    _char_grid->set_visible(key == "chars");
    _info_list->set_visible(key == "infos");
    const char* button = key == "cards"   ? "cardsubbtn"
                         : key == "chars" ? "charsubbtn"
                         : key == "infos" ? "infosubbtn"
                                          : "infosubbtn2";
    _tint_bar(_dex_sub_nav, button);
    // The speed log needs its own call: its three neighbours are hidden at this point, so
    // _refresh_current_dex_sub would find nothing to draw.
    if (key == "speed")
        _render_speed_log_list();
    else
        _refresh_current_dex_sub();
}

void player_home::_refresh_current_dex_sub() {
    // Goes by the visibility that _switch_dex_sub has set, so those flags must be in place before
    // this is called.
    if (_card_grid->is_visible())
        _render_card_grid();
    else if (_char_grid->is_visible())
        _render_char_grid();
    else if (_info_list->is_visible())
        _render_info_list();
}

// ---------------------------------------------------------------- modal

void player_home::_forget_ach_modal() {
    // These point into the window that is open, so they must be dropped whenever that window is
    // freed.
    _ach_modal_node = nullptr;
    _ach_modal_labels.clear();
}

ModalPanel* player_home::_open_window(const std::string& title, Color title_color, Color rim, int title_size) {
    // Runs over a copy of the child list, because freeing a child changes the list itself. Earlier
    // windows go at once, without their closing animation, and the references into them are
    // cleared right after.
    for (Node* child : std::vector<Node*>(_modal_layer->get_children())) child->free();
    modal_scroll = nullptr;
    _forget_ach_modal();
    ModalStyle style;
    style.panel = box(COLOR_PANEL, rim, 24, 32, 3);
    style.title_color = title_color;
    style.title_font_size = title_size;
    style.body_color = COLOR_TEXT;
    style.body_font_size = FONT_BODY;
    ModalPanel* modal = ModalPanel::open(_modal_layer, title, style);
    ConnectOptions owned;
    owned.owner = this;
    // The handler keeps a checked reference instead of a bare pointer, since the window may be
    // gone by the time it is used.
    NodeRef<ModalPanel> self(modal);
    modal->closed.connect(owned, [this, self] {
        bool current = true;
        // The layer is hidden only if no other window is still open. If window B has been opened
        // while A is closing, A's signal finds B and leaves the layer visible. The cast relies on
        // the layer holding nothing but ModalPanels.
        for (Node* child : _modal_layer->get_children())
            if (child != self.get() && !static_cast<ModalPanel*>(child)->is_closing()) current = false;
        if (current) _modal_layer->hide();
    });
    _modal_layer->show();
    return modal;
}

void player_home::_show_modal(const std::string& title, const std::string& body, bool use_scroll) {
    ModalPanel* modal = _open_window(title, COLOR_GOLD, COLOR_RIM, FONT_CARD_TITLE + 6);
    modal->set_body(body, use_scroll);
    // Fetched after set_body, which is told whether the text scrolls. _on_page_swipe uses it to
    // move the window's text in place of the page.
    modal_scroll = modal->get_scroll();
    modal->add_button("关闭", {}, true, "CloseButton");
}

void player_home::_close_modal() {
    for (Node* child : _modal_layer->get_children())
        if (auto* m = dynamic_cast<ModalPanel*>(child)) m->close();
    // Hides the layer right away and does not wait for the windows to report that they have
    // closed.
    _modal_layer->hide();
}

// ---------------------------------------------------------------- swipe

void player_home::_on_page_swipe(InputEvent& e) {
    // A touch and the left mouse button are treated alike, so the swipe works with either.
    bool button = e.type == InputType::TOUCH || (e.type == InputType::MOUSE_BUTTON && e.button == MOUSE_BUTTON_LEFT);
    if (button) {
        // A press starts a possible swipe and a release ends it. Neither is marked as handled, so
        // a plain tap still reaches the button below.
        swipe_active = e.pressed;
        if (e.pressed) swipe_start_y = e.position.y;
        return;
    }
    bool motion = e.type == InputType::TOUCH_DRAG || e.type == InputType::MOUSE_MOTION;
    if (!motion || !swipe_active) return;
    // Positive when the finger moves up, which scrolls the content further down. From a press at y
    // = 500 to y = 460, d is 40: once that exceeds the threshold, the scroll value grows by 40 and
    // 460 becomes the new start.
    float d = swipe_start_y - e.position.y;
    // Small moves are not lost, because the start stays where it was until their sum passes the
    // threshold. A move of exactly the threshold does not scroll yet.
    if (std::abs(d) <= swipe_threshold) return;
    SceneTree* tree = get_tree();
    // Marked as handled so that the controls below do not act on the same movement.
    tree->set_input_as_handled();
    ScrollContainer* target = _page_scroll;
    // A visible window with a scroll area takes the swipe before the page does.
    if (ScrollContainer* m = modal_scroll.get(); m && _modal_layer->is_visible()) target = m;
    target->set_v_scroll(target->get_v_scroll() + static_cast<int>(d));
    // Measuring anew from here keeps the distance already scrolled from being added again with the
    // next event.
    swipe_start_y = e.position.y;
    // A button held under the finger does not fire once the page scrolled.
    if (auto* held = dynamic_cast<BaseButton*>(tree->get_captured_item())) held->cancel_press();
}

// ---------------------------------------------------------------- toast, back

void player_home::_show_reward_toast(const std::string& text) {
    ToastStyle style;
    style.font_size = FONT_BODY;
    style.fixed_width = 300;
    style.corner_radius = 10;
    // The negative offset and the rise place the toast relative to its normal spot, while fade-in,
    // hold and fade-out add up to 0.2 + 1.3 + 0.6 = 2.1.
    style.top_offset = -20;
    style.fade_in = 0.2;
    style.hold = 1.3;
    style.fade_out = 0.6;
    style.rise = 40;
    style.z_index = 100;
    Toast::show(this, text, style);
}

void player_home::_on_back_pressed() { wipe_to(this, "MainMenu"); }

}  // namespace cp
