// DeckBuilder: opening and leaving the screen, the header lines, the message
// line, the click sound and the screen's own button look.
#include "game/deck/DeckBuilder.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "game/GameScenes.h"
#include "game/data/PetDatabase.h"
#include "game/deck/DeckBuilderLayout.h"
#include "game/services/ButtonStyler.h"
#include "game/services/GameContext.h"
#include "game/services/MusicService.h"
#include "game/ui/GameTheme.h"

namespace cp {

using namespace deck_layout;

namespace {

// The constructor builds the fixed controls, and _ready later opens the store, has the sell, plan
// and craft parts add theirs, and draws it all from the store. After that the header, deck and
// collection are redrawn through refresh_ui, which reads _store without a check, so the store has
// to exist first. Changes are written by a delayed flush that _mark_save starts, by the back
// button, or when the screen leaves the tree. _context may be null, and the screen then runs on a
// store held in memory and plays no click sound.
Label* header_label(Control* parent, const char* name, Rect2 rect) {
    Label* l = GameTheme::add_label(parent, name, "", HEADER_FONT);
    l->set_rect(rect);
    l->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    return l;
}

}  // namespace

// The controls exist as soon as the object does, but _store is null until _ready, so nothing built
// here may read it.
DeckBuilder::DeckBuilder() : Control(SCENE_NAME) { _build_static(); }

DeckBuilder::~DeckBuilder() = default;

void DeckBuilder::_build_static() {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* bg = make_child<ColorRect>("Background");
    bg->set_color(GameTheme::SKY);
    bg->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The background covers the whole screen, so it has to let the mouse through.
    bg->set_mouse_filter(MOUSE_FILTER_IGNORE);

    _modal_layer = make_child<CanvasLayer>("ModalLayer");
    _modal_layer->set_layer(MODAL_LAYER);
    _popup_layer = make_child<CanvasLayer>("DetailLayer");
    _popup_layer->set_layer(POPUP_LAYER);

    _build_header();
    _build_deck_area();
    _build_collection_area();
}

// No press is connected here: the handlers use _store, so _ready connects them after opening it.
void DeckBuilder::_build_header() {
    _back_btn = make_child<Button>("BackBtn");
    _back_btn->set_text("返回");
    _back_btn->set_rect(BACK_BUTTON);
    _pet_name_label = header_label(this, "PetNameLabel", PET_NAME);
    _points_label = header_label(this, "PointsLabel", POINTS);
    _progress_label = header_label(this, "ProgressLabel", PROGRESS);

    _toolbar = make_child<HBoxContainer>("Toolbar");
    _toolbar->add_theme_constant_override("separation", 16);
    _toolbar->set_anchors_and_offsets_preset(PRESET_TOP_RIGHT);
    // The right edge stays put and added buttons push the left edge outwards. With the 170 px
    // craft button alone, the toolbar spans x = 1726 to 1896 on the 1920 px canvas.
    _toolbar->set_h_grow_direction(GROW_DIRECTION_BEGIN);
    _toolbar->set_offset(SIDE_TOP, TOOLBAR_TOP);
    // Offsets count from the anchored right edge, so a negative value moves the toolbar inwards.
    _toolbar->set_offset(SIDE_RIGHT, -TOOLBAR_RIGHT);
    _toolbar->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _craft_btn = _toolbar->make_child<Button>("CraftBtn");
    _craft_btn->set_text("合成");
    _craft_btn->set_custom_minimum_size(TOOL_BUTTON);

    // The message line sits on a layer of its own, so it still reads while a
    // panel dims the screen.
    auto* message_layer = make_child<CanvasLayer>("MessageLayer");
    message_layer->set_layer(MESSAGE_LAYER);
    _message_bar = message_layer->make_child<PanelContainer>("MessageBar");
    _message_bar->add_theme_stylebox_override("panel", GameTheme::flat_style(GameTheme::NAVY, 23, 10));
    _message_bar->set_anchors_and_offsets_preset(PRESET_CENTER_TOP);
    // Growing both ways from the centre anchor keeps the bar centred whatever the length of its
    // text.
    _message_bar->set_h_grow_direction(GROW_DIRECTION_BOTH);
    _message_bar->set_offset(SIDE_TOP, MESSAGE_TOP);
    _message_bar->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _message_bar->hide();
    _message_label = _message_bar->make_child<Label>("MessageLabel");
    GameTheme::style_label(_message_label, 28, GameTheme::WHITE);
    _message_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _message_label->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

// --------------------------------------------------------------- opening

void DeckBuilder::_ready() {
    _context = GameContext::of(this);
    // This comes before refresh_ui and the notices, which both dereference _store.
    _open_store();
    _create_sell_mode_ui();
    _create_plan_ui();
    _create_craft_ui();
    refresh_ui();
    for (const std::string& notice : _store->take_notices()) show_message(notice);
    if (GlobalAudio* music = MusicService::get(get_tree())) music->play_scene_bgm("generic");

    ButtonStyler::style_button(_craft_btn);
    ButtonStyler::style_button(_back_btn);
    _craft_btn->pressed.connect(this, [this] { _on_craft_btn_pressed(); });
    _back_btn->pressed.connect(this, [this] { _on_back_pressed(); });
}

// Picks the save to work on and builds the collection over it. The fallback is owned by this
// screen; _fallback_save is declared before _store, so it is destroyed after the collection built
// on it.
void DeckBuilder::_open_store() {
    SaveStore* save = _context ? &_context->save() : nullptr;
    if (!save) {
        log_warning("卡组构筑：没有存档服务，改用临时存档");
        _fallback_save = SaveStore::in_memory();
        save = _fallback_save.get();
    }
    _store = std::make_unique<CardCollection>(*save);
    // The pet id is set before load_game_data runs, so the load starts with the current pet
    // already known.
    _store->current_pet_id = CardCollection::read_current_pet_id(save->load_section("player"));
    _pet_name = PetDatabase::get_pet_name(_store->current_pet_id);
    _store->load_game_data();
}

// _store is still null if the screen leaves the tree without _ready having run.
void DeckBuilder::_exit_tree() {
    if (_store) _store->flush_pending_save();
    Control::_exit_tree();
}

// --------------------------------------------------------------- drawing

void DeckBuilder::refresh_ui() {
    _refresh_header();
    _refresh_deck_ui();
    _refresh_collection_ui();
}

// The pet's name was cached when the store opened; the points and the progress (owned families out
// of the whole catalogue) are read afresh on each call, so a change shows only after a redraw.
void DeckBuilder::_refresh_header() {
    _pet_name_label->set_text("卡宠：" + _pet_name);
    _points_label->set_text("点数: " + std::to_string(_store->player_points));
    _progress_label->set_text("收集进度: " + std::to_string(_store->owned_family_count()) + "/" +
                              std::to_string(CardCollection::catalogue_family_count()));
}

// One clear timer: a new message restarts it, so an older message's timer
// never clears a newer message.
void DeckBuilder::show_message(const std::string& msg) {
    _message_label->set_text(msg);
    _message_bar->set_visible(!msg.empty());
    _message_timer.cancel();
    // Outside the tree there is no clock: the text is set all the same, but nothing clears it
    // later.
    if (!get_tree()) return;
    _message_timer = get_tree()->time().create_timer(this, MESSAGE_SECONDS, false, false, [this] {
        _message_label->set_text("");
        _message_bar->hide();
    });
}

// A line without its own clear timer (the sell summary): it stays until
// something else is shown, and a message timer still running cannot clear it.
void DeckBuilder::_show_summary(const std::string& text) {
    _message_timer.cancel();
    _message_label->set_text(text);
    _message_bar->set_visible(!text.empty());
}

// The clear timer empties the label as it hides the bar, so an expired message reads as "".
std::string DeckBuilder::get_message() const { return _message_label->get_text(); }

void DeckBuilder::_play_card_click_sfx() {
    AudioEngine* audio = _context ? _context->audio() : nullptr;
    if (audio) audio->sounds().play(CARD_SELECT_SOUND, CARD_SELECT_DB);
}

void DeckBuilder::_mark_save() {
    // The store is marked first, even outside the tree. A timer starts only if the store's own
    // _mark_save returns true and there is a tree to run it.
    if (!_store->_mark_save() || !get_tree()) return;
    get_tree()->time().create_timer(this, CardCollection::SAVE_DELAY, false, false,
                                    [this] { _store->flush_pending_save(); });
}

void DeckBuilder::_on_back_pressed() {
    // The pending flag is dropped because the next line saves directly, without waiting for the
    // delay; both come before the wipe to the next scene begins.
    _store->_save_pending = false;
    _store->save_game_data();
    wipe_to(this, "PetTraining");
}

// The screen's flat look: rounded corners, four shades, white text (grey
// on the darker disabled shade).
void DeckBuilder::_apply_deck_btn_style(Button* button) {
    // A null button is ignored. The method is static and reads nothing of the screen, so it works
    // before the store is open.
    if (!button) return;
    struct Shade {
        const char* state;
        Color fill;
    };
    static constexpr Shade SHADES[] = {{"normal", {0.20f, 0.42f, 0.70f, 1}},
                                       {"hover", {0.27f, 0.52f, 0.82f, 1}},
                                       {"pressed", {0.14f, 0.31f, 0.55f, 1}},
                                       {"disabled", {0.24f, 0.27f, 0.32f, 1}}};
    // All four states get the same margins, so the text does not shift when a button is hovered,
    // pressed or disabled.
    for (const Shade& s : SHADES) {
        auto box = GameTheme::flat_style(s.fill, 12, 0);
        box->set_content_margin(SIDE_LEFT, 14);
        box->set_content_margin(SIDE_RIGHT, 14);
        box->set_content_margin(SIDE_TOP, 8);
        box->set_content_margin(SIDE_BOTTOM, 8);
        button->add_theme_stylebox_override(s.state, box);
    }
    // Text colour is set per state; a state left out would keep the theme's own colour.
    for (const char* c :
         {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color", "font_focus_color"})
        button->add_theme_color_override(c, GameTheme::WHITE);
    button->add_theme_color_override("font_disabled_color", GameTheme::GREY);
    button->add_theme_font_size_override("font_size", DECK_BUTTON_FONT);
}

}  // namespace cp
