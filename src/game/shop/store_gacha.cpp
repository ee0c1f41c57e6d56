// The gacha page: pull requests, the rate-up selector, the skip toggle and
// the three ways of showing a pull's results on the stage.
#include <algorithm>

#include "engine/scene/SceneTree.h"
#include "engine/time/TimeSystem.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/shop/core/ShopCatalog.h"
#include "game/shop/shop_item_card.h"
#include "game/shop/store.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/StandInLook.h"

namespace cp {

namespace {

// A lone result is shown on the larger card and a batch on the smaller one;
// _show_results_instantly and the two animations share these sizes, so a pull lands in the same
// place whether or not it is animated.
constexpr Vector2 SINGLE_CARD{160, 230};
constexpr Vector2 GRID_CARD{110, 155};
constexpr Vector2 GRID_GAP{12, 15};
constexpr Color CARD_BACK_COLOR{0.2f, 0.26f, 0.48f, 1};
constexpr Color GLOW{1.0f, 0.95f, 0.35f, 1};
// The red and green parts above 1 brighten a character's card while the blue below 1 dulls it,
// which gives a warm cast without a running tween.
constexpr Color CHARACTER_TINT{1.2f, 1.2f, 0.8f, 1};
constexpr Color RED_PRICE{1.0f, 0.3f, 0.3f, 1};
// The width also sets the square avatar's height, so 124 by 160 leaves a strip 36 high for the
// name.
constexpr Vector2 UP_OPTION{124, 160};
constexpr Color NAME_ON_ART{0.12f, 0.12f, 0.16f, 1};

// The colour a result's face is drawn in without its picture, the one the
// same record has on every other screen: a card's or a piece of
// equipment's own `color`, a character's pet colour, an item as the shop
// draws it.
Color drawn_face_color(const Dictionary& result) {
    // Characters and items get their colour from helpers; the other types are looked up by name in
    // the card table.
    const ShopCatalog& catalog = ShopCatalog::get();
    std::string type = result.get_string("type");
    std::string name = result.get_string("name");
    if (type == "角色") return StandInLook::pet_color(catalog.pet_id_of(name));
    // A result without a star count is coloured as three stars.
    if (type == "道具") return shop_item_card::drawn_face_color(result.get_int("star", 3));
    Variant color = catalog.card_data_by_name.get_dict(name).get("color");
    // A record whose colour is absent or not a colour ends up grey.
    return color.is_color() ? color.as_color() : GameTheme::GREY;
}

}  // namespace

// ---------------------------------------------------------------- pulls

void store::pull_gacha(int count) {
    // A copy is kept because the pull may replace the text. Only a changed text becomes a toast,
    // so a pull that leaves the same sentence standing shows none.
    std::string before = _core->dialog_text;
    PullAction action = _core->gacha.pull_gacha(count);
    // The merchant's answer lies on the shop page; on this page it shows as a toast.
    if (_core->dialog_text != before) _toast(_core->dialog_text);
    // Without a started pull there is nothing to present and no later call to unlock the buttons,
    // so they must not be locked on this path.
    if (!action.started) {
        update_all_ui();
        return;
    }
    // Locking comes before the presentation starts, because the end of the presentation is what
    // unlocks the buttons again.
    disable_pull_buttons(true);
    _start_presentation(action);
}

void store::use_ticket_pull() {
    PullAction action = _core->gacha.use_ticket_pull();
    if (!action.started) return;
    // The refresh runs before the lock, so the lock has the last word on the state of the three
    // pull buttons.
    update_all_ui();
    disable_pull_buttons(true);
    _start_presentation(action);
}

// The skip setting wins over the number of results. None of the tasks is awaited here, so the
// caller goes on while cards are still moving and the end is reported through
// _on_presentation_done. An empty batch takes the grid path when animation is on.
void store::_start_presentation(const PullAction& action) {
    if (_core->state.skip_gacha_anim) {
        _show_results_instantly(action.results);
    } else if (action.results.size() == 1) {
        animate_single_result(action.results[0].as_dict());
    } else {
        animate_multi_results(action.results);
    }
}

// The common end of the presentations. Callers check is_animating first, so that a pull already
// finished is not finished again.
void store::_on_presentation_done() {
    // The core finishes first because the button state set next is read from it.
    _core->gacha.finish_presentation();
    disable_pull_buttons(false);
    update_all_ui();
    ++presentations_done;
}

void store::disable_pull_buttons(bool disabled) {
    _single_pull->set_disabled(disabled);
    _ten_pull->set_disabled(disabled);
    // Unlocking is conditional for the ticket button: with disabled false and 0 tickets the other
    // two open while this one stays shut.
    _ticket_pull->set_disabled(disabled || _core->state.ten_pull_tickets <= 0);
}

// Takes the captions and the price colour from the core. One flag serves both buttons, so their
// text turns red together.
void store::_update_gacha_buttons() {
    StoreLabels l = _core->update_all_ui();
    Color text = l.pull_price_red ? RED_PRICE : GameTheme::WHITE;
    for (Button* b : {_single_pull, _ten_pull}) {
        b->set_text(b == _single_pull ? l.single_pull : l.ten_pull);
        // Follows is_animating instead of simply enabling, so a refresh in the middle of a
        // presentation keeps these buttons locked.
        b->set_disabled(_core->state.is_animating);
        // The colour is repeated for the hover and pressed states, otherwise a red price would
        // change colour under the pointer.
        for (const char* state : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"})
            b->add_theme_color_override(state, text);
        // White or red text needs the dark face; the drawn cream one would hide it.
        auto face = GameTheme::flat_style(GameTheme::NAVY, GameTheme::CORNER_RADIUS, 8);
        for (const char* state : {"normal", "hover", "pressed"}) b->add_theme_stylebox_override(state, face);
    }
}

// ---------------------------------------------------------------- rate-up and skip

void store::setup_up_selection() {
    while (_up_options->get_child_count() > 0) _up_options->get_child(0)->free();
    // The borders were children of the options just freed, so the old pointers must go before new
    // ones are added.
    _up_borders.clear();
    const ShopCatalog& c = _core->catalog;
    ConnectOptions owned;
    owned.owner = this;
    // Names, avatar paths and borders are matched by index: entry i of each belongs to the same
    // character, so the catalog's two lists must keep equal order and length.
    for (size_t i = 0; i < c.up_names.size(); ++i) {
        auto* option = _up_options->make_child<Control>("UPOption" + std::to_string(i + 1));
        option->set_custom_minimum_size(UP_OPTION);
        auto* avatar = option->make_child<GamePicture>("Avatar", GamePicture::Kind::AVATAR);
        avatar->set_rect(Rect2(0, 0, UP_OPTION.x, UP_OPTION.x));
        avatar->set_stretch_mode(TextureRect::STRETCH_KEEP_ASPECT_COVERED);
        // A name without a pet id passes -1 to the colour lookup.
        avatar->set_picture(c.up_avatar_paths[i], c.up_names[i],
                            StandInLook::pet_color(c.character_pet_id_map.get_int(c.up_names[i], -1)));
        // The picture, border and strip all ignore the mouse so that a press anywhere on the
        // option reaches the option's own handler.
        avatar->set_mouse_filter(MOUSE_FILTER_IGNORE);
        auto* border = option->make_child<Panel>("SelectionBorder");
        auto frame = GameTheme::flat_style(Color(1.0f, 0.85f, 0.3f, 0.18f), 10);
        // The cast relies on flat_style handing back a StyleBoxFlat; border settings are not
        // reachable through the base type.
        std::static_pointer_cast<StyleBoxFlat>(frame)->set_border_width_all(5);
        std::static_pointer_cast<StyleBoxFlat>(frame)->set_border_color(Color(1.0f, 0.78f, 0.1f, 0.9f));
        border->add_theme_stylebox_override("panel", frame);
        border->set_rect(Rect2(0, 0, UP_OPTION.x, UP_OPTION.x));
        border->set_mouse_filter(MOUSE_FILTER_IGNORE);
        border->hide();
        auto* strip = option->make_child<ColorRect>("NameStrip");
        strip->set_color(Color(0.1f, 0.1f, 0.15f, 0.85f));
        strip->set_rect(Rect2(0, UP_OPTION.x, UP_OPTION.x, UP_OPTION.y - UP_OPTION.x));
        strip->set_mouse_filter(MOUSE_FILTER_IGNORE);
        auto* name = GameTheme::add_label(strip, "Name", "", 22, GameTheme::WHITE);
        name->set_text(c.up_names[i]);
        name->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        name->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
        // The index is captured by value, since the handler runs long after the loop has ended.
        int64_t index = static_cast<int64_t>(i);
        option->gui_input.connect(owned, [this, index](const InputEvent& e) {
            if (e.is_left_press()) select_up_option(index);
        });
        _up_borders.push_back(border);
    }
    // The core made (and saved) the first selection when the store opened.
    const std::string& selected = _core->state.selected_up;
    for (size_t i = 0; i < c.up_names.size(); ++i)
        if (c.up_names[i] == selected) _current_up_index = static_cast<int64_t>(i);
    // A negative index means that no option is selected, in which case no border is shown.
    if (_current_up_index >= 0) _up_borders[static_cast<size_t>(_current_up_index)]->show();
    _current_up_label->set_text("当前UP: " + selected);
}

// Moves the selection to another option and passes it to the core. An index outside the list is
// ignored before anything changes.
void store::select_up_option(int64_t index) {
    const ShopCatalog& c = _core->catalog;
    if (index < 0 || index >= static_cast<int64_t>(c.up_names.size())) return;
    // The old border is hidden while the old index is still known. Picking the selected option
    // again hides and then shows the same border, so it ends up visible.
    if (_current_up_index >= 0) _up_borders[static_cast<size_t>(_current_up_index)]->hide();
    _current_up_index = index;
    _core->select_up(c.up_names[static_cast<size_t>(index)]);
    // The label is read back from the core after the selection, so it shows the name the core
    // really holds.
    _current_up_label->set_text("当前UP: " + _core->state.selected_up);
    _up_borders[static_cast<size_t>(index)]->show();
}

void store::_create_skip_anim_checkbox() {
    Node* parent = _ticket_pull->get_parent();
    // The search by name makes a second call do nothing, so there is one toggle at most. It joins
    // the ticket button's parent and is laid out together with the pull buttons.
    if (!parent || parent->find_child("SkipAnimCheck", false)) return;
    _skip_toggle = parent->make_child<Button>("SkipAnimCheck");
    _skip_toggle->set_flat(true);
    _skip_toggle->add_theme_font_size_override("font_size", 30);
    for (const char* state : {"font_color", "font_hover_color", "font_pressed_color"})
        _skip_toggle->add_theme_color_override(state, GameTheme::NAVY);
    // The caption is worked out from the core's state at each call, so it is set once now and
    // again after each press.
    auto label = [this] { _skip_toggle->set_text(_core->state.skip_gacha_anim ? "✅ 跳过动画" : "❌ 跳过动画"); };
    label();
    ConnectOptions owned;
    owned.owner = this;
    _skip_toggle->pressed.connect(owned, [this, label] {
        // The setting changes first because the caption is then read from it. A presentation
        // already running is not affected; the setting is looked at when one starts.
        _core->set_skip_gacha_anim(!_core->state.skip_gacha_anim);
        label();
    });
}

// ---------------------------------------------------------------- presentations

void store::_clear_stage() {
    while (_gacha_stage->get_child_count() > 0) _gacha_stage->get_child(0)->free();
}

// A card of the stage: its back and its face (art and name); one of them shown.
Control* store::_make_result_card(const Dictionary& result, Vector2 size, int name_font, bool face_up) {
    auto* card = _gacha_stage->make_child<Control>("ResultCard");
    card->set_size(size);
    // Scaling works around the pivot, so with the centre as pivot a flip narrows towards the
    // card's middle and not towards its left edge.
    card->set_pivot_offset(size * 0.5f);
    card->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // A card's back stays dark when drawn, as the duel's card backs do.
    auto* back = card->make_child<GamePicture>("Back", GamePicture::Kind::ITEM_ICON);
    back->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    back->set_stretch_mode(TextureRect::STRETCH_SCALE);
    back->set_picture(StoreCore::CARD_BACK, "", CARD_BACK_COLOR);
    back->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // add_flip finds this node and the back by the names "Face" and "Back", so the names must
    // change in both places.
    auto* face = card->make_child<Control>("Face");
    face->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    face->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* art = face->make_child<GamePicture>("Art", GamePicture::Kind::CARD_FACE);
    art->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    art->set_stretch_mode(TextureRect::STRETCH_SCALE);
    art->set_picture(result.get_string("bg"), "", drawn_face_color(result));
    art->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // On the drawn face the name takes the stand-in's dark ink, which reads on it.
    Color ink = art->is_fallback() ? art->get_look().ink : NAME_ON_ART;
    auto* name = GameTheme::add_label(face, "Name", "", name_font, ink);
    name->set_text(result.get_string("name"));
    name->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // The name takes the band from 55 to 95 percent of the height with 4 pixels free at each side.
    // On a 160 by 230 card that is 152 wide, from y 126.5 to 218.5.
    name->set_rect(Rect2(4, size.y * 0.55f, size.x - 8, size.y * 0.4f));
    back->set_visible(!face_up);
    face->set_visible(face_up);
    return card;
}

// Places cards five to a row in a block always measured for two full rows, so fewer than ten cards
// keep the same top left corner. On a 900 by 520 stage the block is 598 by 325 and starts at (151,
// 97.5); index 7 is column 2, row 1, at (395, 267.5).
std::vector<Vector2> store::_grid_positions(size_t count) const {
    Vector2 stage = _gacha_stage->get_size();
    Vector2 block{5 * GRID_CARD.x + 4 * GRID_GAP.x, 2 * GRID_CARD.y + GRID_GAP.y};
    Vector2 origin = (stage - block) * 0.5f;
    std::vector<Vector2> out;
    for (size_t i = 0; i < count; ++i) {
        float col = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
        out.push_back(origin + Vector2(col * (GRID_CARD.x + GRID_GAP.x), row * (GRID_CARD.y + GRID_GAP.y)));
    }
    return out;
}

void store::_start_glow(Control* card) {
    TweenRef glow = create_tween(card);
    glow->set_loops(0);
    // The two steps make one pulse of 0.6 seconds. It ends on plain white, so the next round
    // starts without a jump.
    glow->tween_property(card, "modulate", GLOW, 0.3);
    glow->tween_property(card, "modulate", Color(1, 1, 1, 1), 0.3);
}

// Narrow to nothing, turn face up, widen back.
namespace {
// Appends its steps to the caller's tween and waits for nothing, so a caller can put a delay and a
// fade before the flip and a callback after it.
void add_flip(Tween& tw, Control* card, double narrow, double widen) {
    tw.tween_property(card, "scale:x", 0.0, narrow);
    // The callback runs later, when the stage may have been cleared, so it holds a reference it
    // can test and not the bare pointer.
    NodeRef<Control> ref(card);
    // The swap falls at the moment when the card's width is zero, so the change from back to face
    // is not seen.
    tw.tween_callback([ref] {
        if (!ref) return;
        ref->get_node_as<Control>("Back")->hide();
        ref->get_node_as<Control>("Face")->show();
    });
    tw.tween_property(card, "scale:x", 1.0, widen);
}
}  // namespace

// The result is taken by value because the coroutine is suspended past the life of the caller's
// pull action.
Task<> store::animate_single_result(Dictionary result) {
    _clear_stage();
    // Each presentation takes a new number. After its wait it compares that number, so one that
    // has been replaced does not end its successor.
    uint64_t id = ++_presentation_id;
    Control* card = _make_result_card(result, SINGLE_CARD, 18, false);
    card->set_position((_gacha_stage->get_size() - SINGLE_CARD) * 0.5f);
    TweenRef flip = create_tween(card);
    add_flip(*flip, card, 0.25, 0.3);
    NodeRef<Control> ref(card);
    bool played = co_await *flip;
    // The glow needs a flip that ran to its end and a card that still exists. The finishing step
    // below asks for neither, so an interrupted flip still gives the buttons back.
    if (played && ref && result.get_string("type") == "角色") _start_glow(ref.get());
    if (id == _presentation_id && _core->state.is_animating) _on_presentation_done();
}

Task<> store::animate_multi_results(Array results) {
    _clear_stage();
    uint64_t id = ++_presentation_id;
    // Should the flip never complete, the buttons come back all the same.
    double safety = static_cast<double>(results.size()) * 0.25 + 2.0;
    // Ten cards give a limit of 4.5 seconds, while the last of them is done after 1.35 + 0.1 +
    // 0.35 = 1.8 seconds. With no results no card ever reports, and this timer ends the pull after
    // 2 seconds.
    get_tree()->time().create_timer(this, safety, false, false, [this] {
        if (!_core->state.is_animating) return;
        _on_presentation_done();
        _clear_stage();
    });
    std::vector<Vector2> at = _grid_positions(static_cast<size_t>(results.size()));
    // The count is shared by the callbacks of all cards and is still needed after this function
    // has returned, so it cannot be a plain local.
    auto done = std::make_shared<int64_t>(0);
    for (int64_t i = 0; i < results.size(); ++i) {
        Dictionary r = results[i].as_dict();
        Control* card = _make_result_card(r, GRID_CARD, 12, false);
        card->set_position(at[static_cast<size_t>(i)]);
        // The cards all exist from the start but are transparent, so each stays unseen until its
        // own delay is over.
        card->set_modulate(Color(1, 1, 1, 0));
        TweenRef tw = create_tween(card);
        // Cards follow each other by 0.15 seconds: the first starts at once and the tenth after
        // 1.35 seconds.
        tw->tween_interval(static_cast<double>(i) * 0.15);
        tw->tween_property(card, "modulate:a", 1.0, 0.1);
        add_flip(*tw, card, 0.15, 0.2);
        NodeRef<Control> ref(card);
        bool character = r.get_string("type") == "角色";
        int64_t total = results.size();
        tw->tween_callback([this, ref, character, done, total, id] {
            if (ref && character) _start_glow(ref.get());
            // The increment stands first in the condition, so each card is counted even if its
            // number is out of date. Only the card that brings the count to the total ends the
            // presentation.
            if (++*done == total && id == _presentation_id && _core->state.is_animating) _on_presentation_done();
        });
    }
    // Nothing is awaited here; this statement is what makes the function a coroutine returning a
    // finished task while the tweens run on.
    co_return;
}

// Shows the cards face up at their final places, with a fixed tint on characters in place of the
// pulsing glow.
Task<> store::_show_results_instantly(Array results) {
    _clear_stage();
    uint64_t id = ++_presentation_id;
    bool single = results.size() == 1;
    std::vector<Vector2> at = _grid_positions(static_cast<size_t>(results.size()));
    for (int64_t i = 0; i < results.size(); ++i) {
        Dictionary r = results[i].as_dict();
        Control* card = _make_result_card(r, single ? SINGLE_CARD : GRID_CARD, single ? 14 : 12, true);
        card->set_position(single ? (_gacha_stage->get_size() - SINGLE_CARD) * 0.5f : at[static_cast<size_t>(i)]);
        if (r.get_string("type") == "角色") card->set_modulate(CHARACTER_TINT);
    }
    // The pause lets the caller return before the pull is ended, so this path too finishes later
    // and passes the same checks as the animated ones.
    co_await wait(0.05);
    if (id == _presentation_id && _core->state.is_animating) _on_presentation_done();
}

}  // namespace cp
