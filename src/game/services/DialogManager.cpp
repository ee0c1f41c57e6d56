/*
 * Builds the dialogue's controls once, then runs a list of texts through a typing loop driven by a
 * repeating timer. start_dialog sets the state and calls _type_text, which loads the text at
 * current_index, and _type_step reveals it. A press reaches _on_press through _input and either
 * completes the text or advances the index. Once the index passes the last text, _finish_dialog
 * hides the layer, marks the key and emits the signal. The typing timer doubles as the "still
 * typing" state.
 */
#include "game/services/DialogManager.h"

#include <utility>

#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/TimeSystem.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/TextureRect.h"
#include "game/save/SaveStore.h"
#include "game/services/core/TutorialProgress.h"

namespace cp {

namespace {

constexpr float LABEL_MARGIN_X = 24;
constexpr float LABEL_MARGIN_Y = 20;
constexpr float INDICATOR_INSET = 20;
constexpr Vector2 FALLBACK_ICON_SIZE{24, 24};
// Top edge of the box as a share of the screen height: on a 1080 high screen it sits at 885.6, so
// the 150 high drawn box ends at 1035.6.
constexpr float BOX_TOP_SHARE = 0.82f;

// A press is any mouse button going down (the wheel is not a press) or a tap.
bool is_press(const InputEvent& e) {
    if (e.type == InputType::TOUCH) return e.pressed;
    if (e.type != InputType::MOUSE_BUTTON || !e.pressed) return false;
    return e.button == MOUSE_BUTTON_LEFT || e.button == MOUSE_BUTTON_RIGHT || e.button == MOUSE_BUTTON_MIDDLE;
}

// Needs a non-null texture, since its size is read here; both callers test the load first.
std::unique_ptr<TextureRect> picture_at_own_size(std::string name, TexturePtr tex) {
    auto rect = std::make_unique<TextureRect>(std::move(name));
    rect->set_texture(tex);
    rect->set_stretch_mode(TextureRect::STRETCH_SCALE);
    rect->set_size(tex->get_size());
    return rect;
}

}  // namespace

DialogManager::DialogManager(SaveStore* save) : CanvasLayer(GLOBAL_NAME), _save(save) { set_layer(LAYER); }

DialogManager* DialogManager::get(SceneTree* tree) {
    return tree ? tree->get_global_as<DialogManager>(GLOBAL_NAME) : nullptr;
}

std::string DialogManager::escape_player_text(std::string_view text) { return escape_bbcode(text); }

void DialogManager::_ready() {
    if (!_click_catcher) _build();
}

// Drawn from the back: the catcher over the whole screen, then the box with
// its text and next-page icon. Nothing but the catcher takes the pointer.
void DialogManager::_build() {
    Vector2 screen = get_tree() ? get_tree()->get_canvas_size() : Vector2(1920, 1080);
    auto catcher = std::make_unique<ColorRect>("click_catcher");
    catcher->set_color(Color(0, 0, 0, 0.01f));
    catcher->set_rect(Rect2({0, 0}, screen));
    // The catcher pointer also tells whether the layer is built: _ready, start_dialog and
    // show_dialog build only while it is null. The box must come before the indicator, which is
    // its child and is placed from its size.
    _click_catcher = add_child(std::move(catcher));
    _build_box();
    _build_indicator();
    _set_shown(false);
}

void DialogManager::_build_box() {
    bool pictured = false;
    if (TexturePtr tex = Resources::load_texture(DIALOG_BG_PATH)) {
        _bg = add_child(picture_at_own_size("bg", tex));
        pictured = true;
    } else {
        auto box = std::make_shared<StyleBoxFlat>();
        box->set_bg_color(FALLBACK_BOX_COLOR);
        box->set_corner_radius_all(12);
        auto panel = std::make_unique<Panel>("bg");
        panel->add_theme_stylebox_override("panel", box);
        panel->set_size(FALLBACK_BOX_SIZE);
        _bg = add_child(std::move(panel));
    }
    _bg->set_mouse_filter(MouseFilter::IGNORE);
    Vector2 box = _bg->get_size();

    auto label = std::make_unique<RichTextLabel>("label");
    label->set_use_bbcode(true);
    label->set_fit_content(true);
    label->add_theme_font_size_override("normal_font_size", FONT_SIZE);
    label->add_theme_font_size_override("bold_font_size", FONT_SIZE);
    label->add_theme_color_override("default_color", pictured ? TEXT_COLOR : FALLBACK_TEXT_COLOR);
    label->set_mouse_filter(MouseFilter::IGNORE);
    // The margins come off both sides, so the 800 by 150 drawn box leaves the label 752 by 110.
    label->set_rect(Rect2(LABEL_MARGIN_X, LABEL_MARGIN_Y, box.x - 2 * LABEL_MARGIN_X, box.y - 2 * LABEL_MARGIN_Y));
    _label = _bg->add_child(std::move(label));
}

void DialogManager::_build_indicator() {
    std::unique_ptr<Control> icon;
    if (TexturePtr tex = Resources::load_texture(NEXT_ICON_PATH)) {
        icon = picture_at_own_size("indicator", tex);
    } else {
        auto square = std::make_unique<ColorRect>("indicator");
        square->set_color(Color(1, 1, 1, 1));
        square->set_size(FALLBACK_ICON_SIZE);
        icon = std::move(square);
    }
    icon->set_mouse_filter(MouseFilter::IGNORE);
    Vector2 box = _bg->get_size(), size = icon->get_size();
    // Measured from the box's lower right corner: a 24 by 24 square in the 800 by 150 box lands at
    // (756, 106).
    icon->set_position(Vector2(box.x - INDICATOR_INSET - size.x, box.y - INDICATOR_INSET - size.y));
    _indicator = _bg->add_child(std::move(icon));
}

// Runs at each start_dialog, so the box follows the canvas size of that moment rather than the one
// it was built with.
void DialogManager::_place_box() {
    Vector2 screen = get_tree() ? get_tree()->get_canvas_size() : Vector2(1920, 1080);
    Vector2 box = _bg->get_size();
    _bg->set_position(Vector2((screen.x - box.x) / 2, BOX_TOP_SHARE * screen.y));
}

void DialogManager::_set_shown(bool shown) {
    _click_catcher->set_visible(shown);
    _click_catcher->set_mouse_filter(shown ? MouseFilter::STOP : MouseFilter::IGNORE);
    _bg->set_visible(shown);
}

bool DialogManager::is_showing() const { return _click_catcher && _click_catcher->is_visible(); }

void DialogManager::start_dialog(std::vector<std::string> dialog_texts, std::string tutorial_key) {
    if (is_active) return;
    if (!_click_catcher) _build();
    // All state is set before _type_text runs, because an empty list finishes inside that call.
    // Setting is_active afterwards would leave it true with nothing showing, and later dialogues
    // would be refused.
    texts = std::move(dialog_texts);
    current_index = 0;
    is_active = true;
    current_tutorial_key = std::move(tutorial_key);
    _place_box();
    show_dialog();
    _type_text();
}

void DialogManager::show_dialog() {
    if (!_click_catcher) _build();
    _set_shown(true);
}

// The texts, index and tutorial key stay as they are: _finish_dialog still needs the key after
// this call, and the next start_dialog overwrites all three.
void DialogManager::hide_dialog() {
    typing_tween.cancel();
    if (_click_catcher) _set_shown(false);
    is_active = false;
}

bool DialogManager::is_tutorial_done(std::string_view key) const {
    return _save && TutorialProgress::is_done(*_save, key);
}

void DialogManager::_type_text() {
    typing_tween.cancel();
    if (current_index >= static_cast<int64_t>(texts.size())) {
        _finish_dialog();
        return;
    }
    full_text = texts[static_cast<size_t>(current_index)];
    _label->set_text(full_text);
    _label->set_visible_characters(0);
    // Counted after set_text, because the total belongs to the text the label now holds.
    _total_chars = _label->get_total_character_count();
    current_char_index = 0;
    _type_step();
}

// One character now and, while some remain, the next one TYPE_SPEED later.
// A repeating timer keeps the beat exact whatever the frame length; the step
// after the last character ends the typing.
void DialogManager::_type_step() {
    // With three characters, the direct call shows the first, two timer steps show the others and
    // a third step ends the typing. So is_typing() stays true for one beat after the last
    // character, and a press in that beat does not advance yet. A text with no characters ends
    // here at once, without a timer.
    if (current_char_index >= _total_chars) {
        typing_tween.cancel();
        _label->set_visible_characters(-1);
        return;
    }
    ++current_char_index;
    _label->set_visible_characters(current_char_index);
    // Only the first step of a text creates the timer; later steps are called by it and must not
    // start another.
    if (typing_tween.is_active()) return;
    SceneTree* tree = get_tree();
    // Without a tree there is no timer to drive the typing, so the whole text appears at once.
    if (!tree) {
        current_char_index = _total_chars;
        _label->set_visible_characters(-1);
        return;
    }
    typing_tween = tree->time().create_timer(this, TYPE_SPEED, true, false, [this] { _type_step(); });
}

void DialogManager::_input(InputEvent& event) {
    if (!is_showing() || !is_press(event)) return;
    // The press is consumed even when show_dialog opened the layer without a dialogue; there is
    // then no text to advance.
    if (SceneTree* tree = get_tree()) tree->set_input_as_handled();
    if (is_active) _on_press();
}

void DialogManager::_on_press() {
    if (is_typing()) {
        typing_tween.cancel();
        current_char_index = _total_chars;
        _label->set_visible_characters(-1);
        return;
    }
    ++current_index;
    _type_text();
}

void DialogManager::_finish_dialog() {
    // Hiding comes first and the key is cleared before the signal, so a listener can start the
    // next dialogue from dialog_finished without being refused or having its new key wiped.
    hide_dialog();
    if (!current_tutorial_key.empty()) {
        if (_save) TutorialProgress::mark_done(*_save, current_tutorial_key);
        current_tutorial_key.clear();
    }
    dialog_finished.emit();
}

}  // namespace cp
