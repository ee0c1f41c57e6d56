// player_home: the player page. A fixed header (avatar, name, contract pet,
// points, cards, worn title), one scrolling page area with three pages
// (statistics, achievements and titles, the dex) switched by a bottom bar,
// the detail windows of the page's lists in one modal layer, and the
// name and avatar popups. The page's state and rules are player::PlayerPage;
// this class builds the widgets, forwards taps and shows what the rules say.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/time/Task.h"
#include "engine/ui/Control.h"
#include "game/player/core/GodEventLog.h"
#include "game/player/core/PlayerPage.h"

namespace cp {

// Forward declarations are enough here because the header holds these widgets only through
// pointers and NodeRef; a source file that calls into one has to include its full header.
class Button;
class GamePicture;
class GridContainer;
class HBoxContainer;
class Label;
class LineEdit;
class ModalPanel;
class Panel;
class ScrollContainer;
class VBoxContainer;

// Data flows one way: the render methods read the pools and save from the PlayerPage and build
// rows, and each row's tap handler looks up or generates its text when tapped and passes it to
// _show_modal. Search text and the chosen god are plain members shared by the dex renderers, so
// changing one shows nothing until the matching render method runs again.
class player_home : public Control {
public:
    static constexpr const char* SCENE_NAME = "player_home";

    player_home();
    ~player_home() override;

    void _ready() override;

    // --- Shell.
    Task<> _switch_page(std::string key);
    void _switch_ach_sub(std::string_view key);
    void _switch_dex_sub(std::string_view key);
    void _refresh_current_dex_sub();
    // Lore dialogue and god event texts pass use_scroll as true, while character statistics and
    // unseen-event hints rely on the default of false.
    void _show_modal(const std::string& title, const std::string& body, bool use_scroll = false);
    void _close_modal();
    void _on_back_pressed();
    void _show_reward_toast(const std::string& text);
    // The page-wide swipe rule, fed every pointer event before any control.
    void _on_page_swipe(InputEvent& event);

    // --- Profile.
    void _refresh_avatar_display();
    void _refresh_avatar_frame();
    void _show_name_edit_popup();
    void _show_avatar_picker();
    void _fill_avatar_grid(ModalPanel* picker, GridContainer* grid, const ConfigFile& cfg);
    void _fill_frame_grid(ModalPanel* picker, GridContainer* grid, const ConfigFile& cfg);
    void _connect_picker_choice(Control* face, ModalPanel* picker, std::function<bool()> save_choice,
                                std::function<void()> show_choice);

    // --- Honours.
    Task<> _render_achievements();
    void _render_titles();
    void _show_ach_modal(std::string_view name);
    void _refresh_one_ach_item(std::string_view name);
    void _refresh_one_title_item(std::string_view name);
    void _show_title_modal(std::string_view name);
    void _update_bottom_nav_red_dot();
    void _force_refresh_nav_dot();
    void _on_batch_claim_all();

    // --- Dex.
    Task<> _render_card_grid();
    // Rebuilds the grid wholesale from char_pool and the search text, so a pointer to a card kept
    // from before the call is dead afterwards.
    void _render_char_grid();
    void _render_info_list();
    // Reads the save afresh on each call, unlike the lore list, which draws from the page's
    // info_pool. Returns without effect while speed_log_list is empty.
    void _render_speed_log_list();
    void _show_card_modal(const player::DexEntry& entry);
    void _on_dex_filter_pressed(const std::string& filter);
    // Stores the id first, because both the highlight and the list that it then refreshes read
    // current_god_id.
    void _on_god_tab_pressed(const std::string& god_id);

    player::PlayerPage& page() { return *_page; }
    const std::string& current_ach_sub() const { return _ach_sub; }
    const std::string& current_dex_sub() const { return _dex_sub; }
    // Filters characters by name or race, lore by title, and is handed to GodEventLog::rows for
    // the event log. Assigning it redraws nothing by itself.
    std::string dex_search_text;
    std::string dex_card_filter = "全部";
    // Besides selecting the listed events, this is read again when a seen event is tapped, to
    // generate its text. Change it through _on_god_tab_pressed so that rows, highlight and id stay
    // in step.
    std::string current_god_id = "speed";

private:
    // Building, by part.
    void _build_layout();
    void _build_header();
    void _build_pages();
    void _build_bottom_nav();
    void _connect_buttons();
    void _fix_bottom_nav_width();
    // Clears the page and fills it from _page->stats, so the statistics have to be computed before
    // this runs.
    void _build_data_page();
    void _setup_name_edit();
    void _setup_avatar_click();
    void _setup_batch_claim_btn();
    void _setup_dex_search();
    void _setup_dex_filter();
    // Needs _dex_sub_nav and _dex_page to exist, since it uses both without a test. Set
    // _dex_filter_bar beforehand too, or the god tabs and event list are not moved to their place
    // below it.
    void _setup_speed_log_page();
    void _update_equipped_title_display();
    void _refresh_header_labels();
    void _update_dex_filter_highlight();
    void _update_god_tab_highlight();

    // The modal layer's content is replaced by each window.
    ModalPanel* _open_window(const std::string& title, Color title_color, Color rim, int title_size);
    void _forget_ach_modal();
    Control* _create_ach_item(const player::AchRow& row);
    Control* _create_title_item(const player::TitleRow& row);
    void _build_ach_modal();
    void _on_ach_claim_pressed(std::string name);
    void _equip_title(std::string name);
    Control* _create_card_mini(const player::DexEntry& entry);
    // Returns a new control with no parent, as _create_info_item and _create_speed_log_item do;
    // the caller must hand it to a parent, or it leaks.
    Control* _create_char_card(const player::CharEntry& entry);
    Control* _create_info_item(const player::InfoEntry& entry);
    Control* _create_speed_log_item(const player::GodLogRow& row);
    void _tint_bar(Node* bar, std::string_view active_lower_name);
    Node* _find_sub_button(Node* bar, std::string_view lower_name) const;
    void _place_red_dot(Button* button);

    std::unique_ptr<player::PlayerPage> _page;
    std::set<std::string> _page_rendered;
    std::string _current_page = "data";
    std::string _ach_sub = "achList";
    std::string _dex_sub = "cards";
    bool swipe_active = false;
    float swipe_start_y = 0;
    float swipe_threshold = 10;
    uint64_t _grid_generation = 0;

    // Widgets, named as the page names them.
    Control* _header = nullptr;
    Panel* _avatar = nullptr;
    Label* _name_label = nullptr;
    Label* _contract_label = nullptr;
    Label* _money_label = nullptr;
    Label* _collection_label = nullptr;
    Label* _title_label = nullptr;
    ScrollContainer* _page_scroll = nullptr;
    VBoxContainer* _data_page = nullptr;
    VBoxContainer* _ach_page = nullptr;
    VBoxContainer* _dex_page = nullptr;
    HBoxContainer* _ach_sub_nav = nullptr;
    HBoxContainer* _dex_sub_nav = nullptr;
    VBoxContainer* _ach_list = nullptr;
    VBoxContainer* _title_list = nullptr;
    GridContainer* _card_grid = nullptr;
    GridContainer* _char_grid = nullptr;
    VBoxContainer* _info_list = nullptr;
    Control* _bottom_nav = nullptr;
    Button* _ach_btn = nullptr;
    Control* _modal_layer = nullptr;
    NodeRef<ScrollContainer> modal_scroll;
    NodeRef<ModalPanel> _ach_modal_node;
    std::map<std::string, NodeRef<Control>> _ach_modal_labels;
    // The transparent comparator std::less<> allows a lookup by string_view without first building
    // a std::string, which suits refresh methods that take the name as a view.
    std::map<std::string, NodeRef<Control>, std::less<>> _ach_item_nodes;
    std::map<std::string, NodeRef<Control>, std::less<>> _title_item_nodes;
    NodeRef<LineEdit> _dex_search;
    NodeRef<HBoxContainer> _dex_filter_bar;
    std::map<std::string, NodeRef<Button>> _dex_filter_buttons;
    NodeRef<HBoxContainer> _god_tab_bar;
    // Filled by _setup_speed_log_page and tested before each render, so rendering before setup is
    // harmless.
    NodeRef<VBoxContainer> speed_log_list;
};

}  // namespace cp
