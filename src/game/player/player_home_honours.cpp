// The achievement page: the achievement list with its detail window and
// claims, the title list with its window, the batch claim and the red dot
// on the "成就" button.
#include "engine/core/Log.h"
#include "engine/core/utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/player/PlayerHomeLook.h"
#include "game/player/player_home.h"
#include "game/services/ButtonStyler.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PressDetector.h"

namespace cp {

using namespace player_look;

namespace {

// Draws the achievement and title lists from the rows held by _page, opens their windows and
// carries out claims. A change goes to _page first, and the list items, header labels and red dot
// are then redrawn from what it holds. _ach_item_nodes and _title_item_nodes map a name to its
// list item, so that one item can be replaced without drawing the whole list. The achievement
// window is kept and filled again while it is open, whereas a title window is built for each
// showing.
constexpr int ITEMS_PER_FRAME = 8;
// Names the claim button's handler, so that _show_ach_modal can remove the previous one before
// connecting the next.
constexpr const char* CLAIM_KEY = "player_home._on_ach_claim_pressed";
constexpr float BADGE = 64;
// Serves both as the width of the text column and as the measure fit_line cuts by, so the two stay
// in step.
constexpr float TEXT_W = CONTENT_W - BADGE - 190;

// A list item: a badge, a text column and room for marks at the right.
struct ItemParts {
    // Made without a parent; whoever receives it adds it to a list, which then owns it.
    PanelContainer* item;
    // Lies inside item and goes when item is freed.
    HBoxContainer* marks;
};

// Shared by achievements and titles. The parts inside ignore the pointer, so a press anywhere on
// the item reaches the item itself, where the callers attach their press detector.
ItemParts list_item(const std::string& name, const std::string& icon, Color badge_fill, Color rim, Color title_color,
                    const std::string& title, const std::string& line, Color line_color) {
    auto* item = new PanelContainer(name);
    item->add_theme_stylebox_override("panel", box(COLOR_CARD, rim, 14, 14, 2));
    item->set_custom_minimum_size({CONTENT_W, LIST_ITEM_HEIGHT});
    item->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    item->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* row = item->make_child<HBoxContainer>("Row");
    row->add_theme_constant_override("separation", 16);
    row->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* badge = row->make_child<PanelContainer>("Badge");
    // A corner radius of half the side, 32 for 64, turns the square into a disc.
    badge->add_theme_stylebox_override("panel", box(badge_fill, badge_fill, BADGE / 2, 0, 0));
    badge->set_custom_minimum_size({BADGE, BADGE});
    badge->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    badge->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    Label* glyph = GameTheme::add_label(badge, "Icon", icon, 30, COLOR_TEXT);
    glyph->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    glyph->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    auto* text = row->make_child<VBoxContainer>("Text");
    text->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    text->set_custom_minimum_size({TEXT_W, 0});
    text->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    GameTheme::add_label(text, "Name", title, FONT_CARD_TITLE, title_color);
    Label* second = GameTheme::add_label(text, "Desc", line, FONT_SMALL, line_color);
    // A line wider than the column is clipped there instead of pushing the marks out of the row.
    second->set_clip_text(true);
    second->set_custom_minimum_size({TEXT_W, 0});
    auto* marks = row->make_child<HBoxContainer>("Marks");
    marks->add_theme_constant_override("separation", 10);
    marks->set_alignment(BoxContainer::ALIGNMENT_END);
    // Takes the width left over, so that the end alignment puts the marks at the item's right
    // edge.
    marks->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    marks->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return {item, marks};
}

// One line at FONT_SMALL, cut with an ellipsis when wider than the column.
std::string fit_line(const std::string& text) {
    // Reckons a character as wide as the font size, which suits full-width Chinese text. If the
    // column holds 30 characters, a text of 30 stays whole and one of 31 becomes 29 and an
    // ellipsis.
    const int64_t max_chars = static_cast<int64_t>(TEXT_W / FONT_SMALL);
    if (utf8::length(text) <= max_chars) return text;
    return utf8::substr(text, 0, max_chars - 1) + "…";
}

// The fresh item takes the old one's place and name.
void replace_item(Node* list, Control* old, Control* fresh) {
    // Place and name are read before the old item is freed, as they can't be asked for afterwards.
    // The old item must be a child of list, or the index means nothing there.
    int64_t at = old->get_index();
    std::string name = old->get_name();
    old->free();
    list->add_child(std::unique_ptr<Node>(fresh), at);
    fresh->set_name(name);
}

}  // namespace

// ---------------------------------------------------------------- achievements

Control* player_home::_create_ach_item(const player::AchRow& row) {
    // An achievement that isn't done hides its name and description, though the node name still
    // carries the real name.
    const player::AchievementText& s = *row.text;
    Color badge = row.done ? COLOR_GREEN2 : COLOR_BLUE;
    ItemParts parts =
        list_item("Ach_" + std::string(s.name), std::string(s.icon), badge, row.done ? COLOR_GREEN2 : COLOR_RIM,
                  row.done ? COLOR_TEXT : COLOR_TEXT2, row.done ? std::string(s.name) : "？？？",
                  row.done ? fit_line(std::string(s.desc)) : "未解锁", COLOR_TEXT2);
    // The two marks are independent: a done achievement may show the dot, the claim mark, both or
    // neither.
    if (row.done && row.is_new) GameTheme::add_label(parts.marks, "NewDot", "●", FONT_BODY, COLOR_RED);
    if (row.done && !row.claimed) GameTheme::add_label(parts.marks, "Claimable", "可领取", FONT_BODY, COLOR_GOLD);
    // The handler keeps the name and looks the row up when tapped, so it acts on the row's state
    // at that moment rather than the state when the item was built.
    std::string name(s.name);
    auto* tap = PressDetector::attach(parts.item, PressThresholds{});
    ConnectOptions owned;
    owned.owner = this;
    tap->tapped.connect(owned, [this, name](Vector2) {
        player::AchRow* r = _page->find_ach(name);
        if (!r || !r->done) return;
        _show_ach_modal(name);
        // True means the item has to be redrawn without its dot, and the page's red dot may no
        // longer be needed.
        if (_page->mark_ach_seen(name)) {
            _refresh_one_ach_item(name);
            _update_bottom_nav_red_dot();
            _force_refresh_nav_dot();
        }
    });
    return parts.item;
}

// Replaces the whole list, pausing after every 8 items: 20 rows pause after 8 and 16. Until it is
// through, later rows have no entry in _ach_item_nodes, and _refresh_one_ach_item passes over
// them.
Task<> player_home::_render_achievements() {
    for (Node* child : std::vector<Node*>(_ach_list->get_children())) child->free();
    // The items these entries refer to have just been freed.
    _ach_item_nodes.clear();
    NodeRef<VBoxContainer> list(_ach_list);
    int built = 0;
    for (const player::AchRow& row : _page->ach_list_data) {
        Control* item = _create_ach_item(row);
        _ach_list->add_child(std::unique_ptr<Node>(item));
        _ach_item_nodes[std::string(row.name())] = item;
        if (++built % ITEMS_PER_FRAME == 0) {
            co_await next_frame();
            // The list may have been freed during the wait, in which case there is nothing left to
            // add to.
            if (!list.get()) co_return;
        }
    }
}

// Rebuilds one item from its row's present state and leaves the others alone. A name with no item,
// an item already freed or a missing row leaves the list as it is.
void player_home::_refresh_one_ach_item(std::string_view name) {
    auto it = _ach_item_nodes.find(name);
    if (it == _ach_item_nodes.end()) return;
    Control* old = it->second.get();
    player::AchRow* row = _page->find_ach(name);
    if (!old || !row) return;
    Control* fresh = _create_ach_item(*row);
    replace_item(_ach_list, old, fresh);
    // Points the entry at the new item; otherwise the next refresh would find the freed one and do
    // nothing.
    it->second = fresh;
}

// Builds the window with empty texts and records its changeable parts by role. What it shows for a
// given achievement is filled in by _show_ach_modal.
void player_home::_build_ach_modal() {
    ModalPanel* modal = _open_window("", COLOR_GOLD, COLOR_RIM, FONT_CARD_TITLE + 6);
    modal->set_name("AchModal");
    // A placeholder put in before the "Body" node is looked up below; _show_ach_modal writes the
    // real text over it.
    modal->set_body(" ");
    VBoxContainer* rows = modal->get_content();
    Label* meta = GameTheme::add_label(rows, "Meta", "", FONT_SMALL, COLOR_TEXT2);
    meta->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    meta->hide();
    auto* claim = rows->make_child<Button>("ClaimButton");
    claim->set_text("领取奖励");
    claim->set_custom_minimum_size({260, 72});
    claim->set_h_size_flags(SIZE_SHRINK_CENTER);
    ButtonStyler::style_button(claim);
    Label* claimed = GameTheme::add_label(rows, "ClaimedLabel", "已领取", FONT_CARD_TITLE, COLOR_GREEN2);
    claimed->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    claimed->hide();
    modal->add_button("关闭", {}, true, "CloseButton");
    _ach_modal_node = modal;
    // _show_ach_modal casts these back by role without a check, so "desc" and "meta" must stay
    // labels and "claim_btn" a button.
    _ach_modal_labels = {{"title", modal->get_title()},
                         {"desc", dynamic_cast<Control*>(modal->get_content()->get_node("Body"))},
                         {"meta", meta},
                         {"claim_btn", claim},
                         {"claimed_label", claimed}};
}

// Shows one achievement, in the open window if there is one. It is also how the window is brought
// up to date after a claim, since it reads the row afresh.
void player_home::_show_ach_modal(std::string_view name) {
    player::AchRow* row = _page->find_ach(name);
    if (!row) return;
    // Gives null both for a role that was never recorded and for a control that has since been
    // freed.
    auto part = [this](const char* role) {
        auto it = _ach_modal_labels.find(role);
        return it == _ach_modal_labels.end() ? nullptr : it->second.get();
    };
    ModalPanel* modal = _ach_modal_node.get();
    Control* title = part("title");
    // A window that is gone, on its way out or without its title can't be filled again, so a new
    // one is built and the pointer read anew.
    if (!modal || modal->is_closing() || !title || !title->get_parent()) {
        _build_ach_modal();
        modal = _ach_modal_node.get();
    }
    const player::AchievementText& s = *row->text;
    modal->set_title(std::string(s.name));
    static_cast<Label*>(part("desc"))
        ->set_text(std::string(s.desc) + "\n\n获取方式：" + std::string(s.how) + "\n奖励：" + std::string(s.reward));
    auto* meta = static_cast<Label*>(part("meta"));
    std::string meta_text = _page->ach_meta_line(name);
    meta->set_text(meta_text);
    // Hidden when there is nothing to say, so the empty line takes no room.
    meta->set_visible(!meta_text.empty());
    auto* claim = static_cast<Button*>(part("claim_btn"));
    // The button and the "已领取" label share one condition, so exactly one of them is visible.
    claim->set_visible(!row->claimed);
    part("claimed_label")->set_visible(row->claimed);
    // The button claims the achievement the window shows now.
    claim->pressed.disconnect_key(CLAIM_KEY);
    // The handler outlives this call, so it needs its own string rather than the view passed in.
    std::string claim_name(name);
    ConnectOptions owned;
    // Owned by the window, so the connection ends with it.
    owned.owner = modal;
    owned.key = CLAIM_KEY;
    claim->pressed.connect(owned, [this, claim_name] { _on_ach_claim_pressed(claim_name); });
    _modal_layer->show();
}

// Takes the name by value: _show_ach_modal at the end disconnects the handler this was called
// from, and the string captured there may go with it.
void player_home::_on_ach_claim_pressed(std::string name) {
    player::ClaimResult result = _page->_claim_achievement_reward(name);
    for (const std::string& toast : result.toasts) _show_reward_toast(toast);
    // A claim that didn't go through still shows its toasts and refreshes the window, but leaves
    // header, lists and red dot alone.
    if (result.claimed) {
        _refresh_header_labels();
        _refresh_one_ach_item(name);
        // A claim can bring a title with it, so the title list is drawn again to show it under its
        // name.
        if (!result.title_unlocked.empty()) {
            _render_titles();
            _refresh_one_title_item(result.title_unlocked);
        }
        _update_bottom_nav_red_dot();
    }
    // Reads the row again, so after a successful claim the button gives way to the "已领取" label.
    _show_ach_modal(name);
}

// ---------------------------------------------------------------- batch claim

void player_home::_setup_batch_claim_btn() {
    // A missing sub navigation, a missing node and a node that isn't a button all end as null
    // here, and the page then goes on without a batch claim.
    auto* button = dynamic_cast<Button*>(_ach_sub_nav ? _ach_sub_nav->get_node("TitleSubBtn2") : nullptr);
    if (!button) {
        log_warning("[一键领取] 未找到 TitleSubBtn2 按钮，请检查路径");
        return;
    }
    ConnectOptions once;
    once.owner = this;
    once.key = "player_home._on_batch_claim_all";
    button->pressed.connect(once, [this] { _on_batch_claim_all(); });
}

// The claims themselves are made in _page. Any number of rows may have changed, so both lists are
// drawn whole instead of item by item.
void player_home::_on_batch_claim_all() {
    player::BatchClaimResult result = _page->_on_batch_claim_all();
    for (const std::string& toast : result.toasts) _show_reward_toast(toast);
    // With nothing claimed the toasts are the whole answer, and no list is redrawn.
    if (result.nothing_to_do) return;
    _refresh_header_labels();
    _render_achievements();
    _render_titles();
    _update_bottom_nav_red_dot();
    _force_refresh_nav_dot();
    _show_modal("一键领取", result.modal_body, true);
}

// ---------------------------------------------------------------- titles

Control* player_home::_create_title_item(const player::TitleRow& row) {
    // A locked title shows question marks and an empty badge. Unlike an achievement, an unlocked
    // one has no claim mark, just the dot while it is new.
    const player::TitleText& s = *row.text;
    ItemParts parts =
        list_item("Title_" + std::string(s.name), row.unlocked ? "🏅" : "", row.unlocked ? COLOR_GOLD2 : COLOR_BLUE,
                  COLOR_RIM, row.unlocked ? COLOR_GOLD : COLOR_TEXT2, row.unlocked ? std::string(s.name) : "？？？",
                  row.unlocked ? std::string(s.desc) : "未解锁", COLOR_TEXT2);
    if (row.unlocked && row.is_new) GameTheme::add_label(parts.marks, "NewDot", "●", FONT_BODY, COLOR_RED);
    std::string name(s.name);
    auto* tap = PressDetector::attach(parts.item, PressThresholds{});
    ConnectOptions owned;
    owned.owner = this;
    tap->tapped.connect(owned, [this, name](Vector2) {
        player::TitleRow* r = _page->find_title(name);
        // Locked titles carry the detector too, so the tap is turned away here; the row is read at
        // tap time, and a title unlocked since then opens.
        if (!r || !r->unlocked) return;
        _show_title_modal(name);
        if (_page->mark_title_seen(name)) {
            _refresh_one_title_item(name);
            _update_bottom_nav_red_dot();
            _force_refresh_nav_dot();
        }
    });
    return parts.item;
}

// Draws the whole list without waiting for a frame, so _title_item_nodes is complete on return and
// a caller may refresh a single item straight after.
void player_home::_render_titles() {
    for (Node* child : std::vector<Node*>(_title_list->get_children())) child->free();
    _title_item_nodes.clear();
    for (const player::TitleRow& row : _page->title_list_data) {
        Control* item = _create_title_item(row);
        _title_list->add_child(std::unique_ptr<Node>(item));
        _title_item_nodes[std::string(row.name())] = item;
    }
}

// The title list's counterpart of _refresh_one_ach_item, with the same silent return when the item
// or its row can't be found.
void player_home::_refresh_one_title_item(std::string_view name) {
    auto it = _title_item_nodes.find(name);
    if (it == _title_item_nodes.end()) return;
    Control* old = it->second.get();
    player::TitleRow* row = _page->find_title(name);
    if (!old || !row) return;
    Control* fresh = _create_title_item(*row);
    replace_item(_title_list, old, fresh);
    it->second = fresh;
}

void player_home::_show_title_modal(std::string_view name) {
    player::TitleRow* row = _page->find_title(name);
    if (!row) return;
    const player::TitleText& s = *row->text;
    ModalPanel* modal = _open_window(std::string(s.name), COLOR_GOLD, COLOR_RIM, FONT_CARD_TITLE + 6);
    modal->set_name("TitleModal");
    modal->set_body(std::string(s.desc) + "\n\n获取方式：" + std::string(s.how));
    auto* wear = modal->get_content()->make_child<Button>("WearButton");
    wear->set_custom_minimum_size({260, 72});
    wear->set_h_size_flags(SIZE_SHRINK_CENTER);
    // Decides three things at once: the button's text, whether it is disabled and whether it gets
    // a handler.
    bool worn = _page->_get_equipped_title() == s.name;
    wear->set_text(worn ? "✅ 已佩戴" : "佩戴称号");
    ButtonStyler::style_button(wear);
    wear->set_disabled(worn);
    std::string title(s.name);
    ConnectOptions owned;
    owned.owner = modal;
    if (!worn) wear->pressed.connect(owned, [this, title] { _equip_title(title); });
    modal->add_button("关闭", {}, true, "CloseButton");
}

// Takes the name by value because closing the window can free the button's handler and the string
// it holds.
void player_home::_equip_title(std::string name) {
    // A failed save is reported, but the header is still brought in line with _page and the window
    // still closes.
    if (!_page->_equip_title(name)) _show_reward_toast(std::string(player::SAVE_NOT_WRITTEN));
    _update_equipped_title_display();
    _close_modal();
}

// The wording comes from _page; a page without the label is passed over.
void player_home::_update_equipped_title_display() {
    if (_title_label) _title_label->set_text(_page->_update_equipped_title_display());
}

// ---------------------------------------------------------------- red dot

void player_home::_place_red_dot(Button* button) {
    // The old dot goes first, so repeated calls never stack dots, and a dot no longer needed
    // disappears.
    if (Node* old = button->get_node("RedDot")) old->free();
    if (!_page->needs_red_dot()) return;
    Label* dot = GameTheme::add_label(button, "RedDot", "●", FONT_TINY, COLOR_RED);
    // Sits 20 in from the right edge: x is 100 on a button 120 wide. On one narrower than 20 it
    // stops at 0 instead of leaving the left side.
    dot->set_position({std::max(0.0f, button->get_size().x - 20), 4});
}

// Sets the button's text as well as the dot, while _force_refresh_nav_dot leaves the text alone.
void player_home::_update_bottom_nav_red_dot() {
    if (!_ach_btn) return;
    _ach_btn->set_text("成就");
    _place_red_dot(_ach_btn);
}

void player_home::_force_refresh_nav_dot() {
    if (_ach_btn) _place_red_dot(_ach_btn);
}

}  // namespace cp
