// The character dex, the lore codex and the gods' event log.
#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/data/GodDatabase.h"
#include "game/data/PetDatabase.h"
#include "game/player/PlayerHomeLook.h"
#include "game/player/core/GodEventLog.h"
#include "game/player/core/LoreCodex.h"
#include "game/player/core/PlayerProfile.h"
#include "game/player/player_home.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/PressDetector.h"

namespace cp {

using namespace player_look;

namespace {

// The 12 comes off the width once, before the division, and not once per column: a width of 612
// with 3 columns would give cards of 200 and leave 12 for the gaps between them.
constexpr float CHAR_W = (CONTENT_W - 12) / CHAR_GRID_COLUMNS;

// Builds the shared frame for lore and event rows. The result has no parent yet, so ownership
// rests with the caller until the row is added to a list. PASS lets the row receive a press for
// its detector while the event can still travel on to the list around it.
PanelContainer* row_panel(const std::string& name, float height) {
    auto* row = new PanelContainer(name);
    row->add_theme_stylebox_override("panel", box(COLOR_CARD, COLOR_RIM, 12, 10, 2));
    row->set_custom_minimum_size({CONTENT_W, height});
    row->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    row->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    return row;
}

// The line ignores the pointer so that presses land on the row panel, where the press detector is
// attached, and not on the layout box that covers it.
HBoxContainer* row_line(PanelContainer* row) {
    auto* line = row->make_child<HBoxContainer>("Line");
    line->add_theme_constant_override("separation", 14);
    line->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return line;
}

}  // namespace

// ---------------------------------------------------------------- characters

Control* player_home::_create_char_card(const player::CharEntry& entry) {
    // Allocated without a parent; _render_char_grid wraps the returned pointer in a unique_ptr and
    // passes it to the grid.
    auto* card = new PanelContainer("Char_" + entry.name);
    card->add_theme_stylebox_override("panel", box(COLOR_CARD, COLOR_RIM, 14, 12, 2));
    // Only the width is fixed. A minimum height of 0 leaves the card as tall as its picture and
    // labels need.
    card->set_custom_minimum_size({CHAR_W, 0});
    card->set_mouse_filter(MOUSE_FILTER_PASS);
    auto* column = card->make_child<VBoxContainer>("Column");
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    int64_t id = PetDatabase::get_id_by_name(entry.name);
    std::string path = player::avatar_texture_path(id);
    // The picture is chosen by whether its file exists, not by whether the character is unlocked,
    // so a locked character with a texture still shows its face.
    if (Resources::exists(path)) {
        auto* picture = column->add_child(std::make_unique<GamePicture>("Avatar", GamePicture::Kind::AVATAR));
        picture->set_custom_minimum_size({72, 72});
        picture->set_h_size_flags(SIZE_SHRINK_CENTER);
        picture->set_mouse_filter(MOUSE_FILTER_IGNORE);
        picture->set_picture(path, entry.name, COLOR_BLUE);
    } else {
        Label* unknown = GameTheme::add_label(column, "Avatar", "❓", 52, COLOR_TEXT);
        // Same 72 by 72 minimum as the real picture, which keeps the name and the labels below it
        // at a similar height on both kinds of card.
        unknown->set_custom_minimum_size({72, 72});
        unknown->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    }
    auto centred = [](Label* l) { l->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER); };
    centred(GameTheme::add_label(column, "Name", entry.name, FONT_CARD_TITLE, COLOR_TEXT));
    centred(GameTheme::add_label(column, "Race", entry.race, FONT_SMALL, COLOR_TEXT2));
    centred(GameTheme::add_label(column, "State", entry.unlocked ? "已解锁" : "未解锁", FONT_SMALL,
                                 entry.unlocked ? COLOR_GOLD : COLOR_TEXT2));
    auto* tap = PressDetector::attach(card, PressThresholds{});
    ConnectOptions owned;
    owned.owner = this;
    // The name is copied for the handler because entry is only a reference and may not outlive
    // this call.
    std::string name = entry.name;
    // Looks the character up again at tap time, so the unlocked flag and the statistics are
    // current even if the card was drawn earlier. Tapping a locked character matches nothing and
    // opens no window.
    tap->tapped.connect(owned, [this, name](Vector2) {
        for (const player::CharEntry& c : _page->char_pool)
            if (c.name == name && c.unlocked)
                _show_modal(c.name, player::CharacterDex::stats_body(c, _page->save().load()));
    });
    return card;
}

void player_home::_render_char_grid() {
    // Walks a copy of the child list, because freeing a child changes the list being walked.
    for (Node* child : std::vector<Node*>(_char_grid->get_children())) child->free();
    for (const player::CharEntry& entry : _page->char_pool)
        if (player::CharacterDex::matches(dex_search_text, {entry.name, entry.race}))
            _char_grid->add_child(std::unique_ptr<Node>(_create_char_card(entry)));
}

// ---------------------------------------------------------------- lore

Control* player_home::_create_info_item(const player::InfoEntry& entry) {
    PanelContainer* row = row_panel("Info_" + entry.title, INFO_ITEM_HEIGHT);
    HBoxContainer* line = row_line(row);
    GameTheme::add_label(line, "Dot", "●", FONT_BODY, entry.bought ? COLOR_GOLD : COLOR_TEXT2);
    Label* title = GameTheme::add_label(line, "Title", entry.bought ? entry.title : "？？？", FONT_BODY,
                                        entry.bought ? COLOR_TEXT : COLOR_TEXT2);
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    // An unbought entry leaves here, before the arrow and the press detector are added: it is
    // dimmed to 40 percent, titled ？？？ and does not respond to taps.
    if (!entry.bought) {
        row->set_modulate(Color(1, 1, 1, 0.4f));
        return row;
    }
    GameTheme::add_label(line, "Arrow", "›", FONT_CARD_TITLE, COLOR_GOLD);
    auto* tap = PressDetector::attach(row, PressThresholds{});
    ConnectOptions owned;
    owned.owner = this;
    std::string name = entry.title;
    // The dialogue text is fetched by title on each tap, not stored in the row, and is shown in
    // the scrolling form of the window.
    tap->tapped.connect(owned,
                        [this, name](Vector2) { _show_modal(name, player::LoreCodex::dialogue_body(name), true); });
    return row;
}

// Free the old rows, then create one for each entry whose title matches the search. Bought and
// unbought entries keep their order from info_pool.
void player_home::_render_info_list() {
    for (Node* child : std::vector<Node*>(_info_list->get_children())) child->free();
    for (const player::InfoEntry& entry : _page->info_pool)
        if (player::CharacterDex::matches(dex_search_text, {entry.title}))
            _info_list->add_child(std::unique_ptr<Node>(_create_info_item(entry)));
}

// ---------------------------------------------------------------- god log

void player_home::_setup_speed_log_page() {
    // Looks for an existing button before making one, so running the setup again does not add a
    // second button of the same name. The cast gives null both for a missing node and for one of
    // another type.
    auto* sub = dynamic_cast<Button*>(_dex_sub_nav->get_node("InfoSubBtn2"));
    if (!sub) {
        sub = _dex_sub_nav->make_child<Button>("InfoSubBtn2");
        sub->set_text("主神");
        sub->set_custom_minimum_size({130, 52});
        _apply_deck_btn_style(sub);
    }
    // The sub button can survive a repeated setup, so its connection carries a fixed key. The god
    // tabs below are freed and rebuilt each time and connect without one.
    ConnectOptions once;
    once.owner = this;
    once.key = "player_home._switch_dex_sub.speed";
    sub->pressed.connect(once, [this] { _switch_dex_sub("speed"); });

    auto* tabs = dynamic_cast<HBoxContainer*>(_dex_page->get_node("GodTabBar"));
    if (!tabs) {
        tabs = _dex_page->make_child<HBoxContainer>("GodTabBar");
        tabs->add_theme_constant_override("separation", 10);
        tabs->set_h_size_flags(SIZE_SHRINK_CENTER);
        // A new bar starts hidden, and so does the new list below; this method never shows either
        // of them.
        tabs->hide();
    }
    auto* list = dynamic_cast<VBoxContainer*>(_dex_page->get_node("SpeedLogList"));
    if (!list) {
        list = _dex_page->make_child<VBoxContainer>("SpeedLogList");
        list->add_theme_constant_override("separation", 10);
        list->set_mouse_filter(MOUSE_FILTER_PASS);
        list->hide();
    }
    _god_tab_bar = tabs;
    speed_log_list = list;
    // Puts the tabs right after the filter bar and the list right after the tabs. The tabs must
    // move first, since the list's position is read from their new index: with filters at 2, the
    // tabs go to 3 and the list to 4.
    if (Control* filters = _dex_filter_bar.get()) {
        _dex_page->move_child(tabs, filters->get_index() + 1);
        _dex_page->move_child(list, tabs->get_index() + 1);
    }
    // Old tabs are dropped before the loop adds one per god, otherwise a second setup would double
    // them.
    for (Node* child : std::vector<Node*>(tabs->get_children())) child->free();
    for (const Variant& id : GodDatabase::get_all_god_ids()) {
        std::string god = id.as_string();
        auto* b = tabs->make_child<Button>("God_" + god);
        b->set_text(GodDatabase::get_god_name(god));
        b->set_custom_minimum_size({150, 52});
        _apply_deck_btn_style(b);
        ConnectOptions owned;
        owned.owner = this;
        // Each handler captures its own copy of the god id, so a button keeps its god after the
        // loop has moved on.
        b->pressed.connect(owned, [this, god] { _on_god_tab_pressed(god); });
    }
    _update_god_tab_highlight();
    _render_speed_log_list();
}

// Compares each button's visible text with the current god's name, so a tab's text must remain
// exactly what get_god_name returns. The other tabs are set back to white, which clears the
// previous highlight.
void player_home::_update_god_tab_highlight() {
    HBoxContainer* tabs = _god_tab_bar.get();
    if (!tabs) return;
    std::string current = GodDatabase::get_god_name(current_god_id);
    for (Node* child : tabs->get_children())
        if (auto* b = dynamic_cast<Button*>(child))
            b->set_modulate(b->get_text() == current ? COLOR_GOLD : Color(1, 1, 1, 1));
}

void player_home::_on_god_tab_pressed(const std::string& god_id) {
    current_god_id = god_id;
    _update_god_tab_highlight();
    _render_speed_log_list();
}

Control* player_home::_create_speed_log_item(const player::GodLogRow& row) {
    // Seen and unseen events share one layout; an unseen one hides its name and count and is
    // dimmed, but unlike an unbought lore row it still gets a press detector.
    PanelContainer* item = row_panel("Event_" + row.id, INFO_ITEM_HEIGHT);
    HBoxContainer* line = row_line(item);
    GameTheme::add_label(line, "Dot", "●", FONT_BODY, row.seen ? COLOR_GOLD : COLOR_TEXT2);
    Label* name = GameTheme::add_label(line, "Name", row.seen ? row.name : "？？？", FONT_BODY,
                                       row.seen ? COLOR_TEXT : COLOR_TEXT2);
    name->set_h_size_flags(SIZE_EXPAND_FILL);
    // An event seen 3 times reads "见过 3 次 ›". An unseen one keeps the bare arrow, because tapping
    // it opens a hint.
    GameTheme::add_label(line, "Count", row.seen ? "见过 " + std::to_string(row.count) + " 次 ›" : "›", FONT_SMALL,
                         row.seen ? COLOR_GOLD : COLOR_TEXT2);
    if (!row.seen) item->set_modulate(Color(1, 1, 1, 0.4f));
    // Sets explicit tap limits of 0.3 seconds and 15 units of movement here, where the character
    // and lore items use the default thresholds.
    PressThresholds quick;
    quick.tap_max_seconds = 0.3;
    quick.tap_max_move = 15;
    auto* tap = PressDetector::attach(item, quick);
    ConnectOptions owned;
    owned.owner = this;
    // Captures the whole row by value, since the handler runs long after the render loop's rows
    // are gone. Text for a seen event is generated on each tap from a freshly loaded save.
    tap->tapped.connect(owned, [this, row](Vector2) {
        if (row.seen) {
            std::string text =
                player::GodEventLog::_generate_speed_event_text(_page->save().load(), current_god_id, row.event);
            _show_modal(row.name, text, true);
        } else {
            _show_modal("？？？", player::GodEventLog::hint_body(row.hint));
        }
    });
    return item;
}

// Called by setup and by each god tab press. The null test comes first, so a call before the list
// exists does nothing.
void player_home::_render_speed_log_list() {
    VBoxContainer* list = speed_log_list.get();
    if (!list) return;
    for (Node* child : std::vector<Node*>(list->get_children())) child->free();
    for (const player::GodLogRow& row :
         player::GodEventLog::rows(_page->save().load(), current_god_id, dex_search_text))
        list->add_child(std::unique_ptr<Node>(_create_speed_log_item(row)));
}

}  // namespace cp
