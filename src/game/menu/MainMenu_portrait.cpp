// The main menu's portrait (anchoring, clicks, bounces), its speech bubble,
// its toasts and the pop-in its panels share.
#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/core/utf8.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/menu/MainMenu.h"
#include "game/menu/core/GodEventRunner.h"
#include "game/menu/core/MenuOpening.h"
#include "game/services/ButtonStyler.h"
#include "game/services/GameContext.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/Toast.h"

namespace cp {

namespace {

constexpr int BUBBLE_FONT_SIZE = 28;
constexpr float BUBBLE_WRAP = 320;
constexpr float BUBBLE_PADDING = 18;
constexpr float BUBBLE_GAP = 100;  // between the bubble and the portrait's top edge
constexpr Color BUBBLE_TEXT{0.129f, 0.173f, 0.353f, 1.0f};

// One leg of a bounce: the scale to reach and the time it takes. An elastic leg overshoots its
// target and settles; the others keep the tween's default curve.
struct BounceStep {
    Vector2 scale;
    double seconds;
    bool elastic;
};
constexpr BounceStep CLICK_BOUNCE[] = {
    {{1.25f, 0.8f}, 0.06, false}, {{0.85f, 1.15f}, 0.06, false}, {{1, 1}, 0.2, true}};
// The same three legs with smaller swings, 0.3 s in all, for a change of mood.
constexpr BounceStep MOOD_BOUNCE[] = {
    {{1.08f, 0.92f}, 0.06, false}, {{0.95f, 1.05f}, 0.06, false}, {{1, 1}, 0.18, true}};

}  // namespace

// --------------------------------------------------------------- portrait

void MainMenu::_ensure_portrait_anchor() {
    // The anchor is taken once from the design rect, so pictures placed later with other sizes
    // can't shift it. A rect at x 100 with width 200 gives a centre of 200.
    if (_portrait_anchor_recorded) return;
    _portrait_anchor_recorded = true;
    _portrait_design_center_x = _portrait_design_rect.position.x + _portrait_design_rect.size.x / 2;
    _portrait_design_bottom_y = _portrait_design_rect.position.y + _portrait_design_rect.size.y;
    // snprintf cuts a longer line to fit this buffer instead of writing past its end.
    char line[96];
    std::snprintf(line, sizeof line, "[立绘] 基准点：center_x=%.1f  bottom_y=%.1f", _portrait_design_center_x,
                  _portrait_design_bottom_y);
    log_info(line);
}

// Places a picture by its bottom centre, so pictures of different heights stand on the same line.
// With the anchor at (360, 900), a 400x600 texture at scale 0.5 becomes 200x300 and its top left
// corner lands at (260, 600).
bool MainMenu::_align_main_portrait(const std::string& path, double scale_mult) {
    _ensure_portrait_anchor();
    TexturePtr texture = path.empty() ? nullptr : Resources::load_texture(path);
    // An empty path or a failed load leaves the current picture and rect as they were; the caller
    // learns of it from the false.
    if (!texture) return false;
    Vector2 size = texture->get_size() * float(scale_mult);
    _portrait->set_picture(path, "", Color());
    _portrait->set_rect(
        Rect2(_portrait_design_center_x - size.x / 2, _portrait_design_bottom_y - size.y, size.x, size.y));
    _portrait->set_pivot_offset(size * 0.5f);
    return true;
}

void MainMenu::_play_click_sound() {
    if (AudioEngine* audio = _context ? _context->audio() : nullptr)
        audio->sounds().play(ButtonStyler::CLICK_SOUND_PATH);
}

// The one animation of the portrait: a new bounce stops the running one and
// starts from scale 1.
void MainMenu::_bounce_portrait(bool mood_change) {
    // Two tweens writing the same scale would fight. A bounce killed midway leaves the portrait
    // squashed, hence the reset to 1 before the new one starts.
    if (_speed_portrait_tween) _speed_portrait_tween->kill();
    _portrait->set_pivot_offset(_portrait->get_size() * 0.5f);
    _portrait->set_scale({1, 1});
    _speed_portrait_tween = create_tween(_portrait);
    for (const BounceStep& step : mood_change ? MOOD_BOUNCE : CLICK_BOUNCE) {
        auto& t = _speed_portrait_tween->tween_property(_portrait, "scale", step.scale, step.seconds);
        if (step.elastic) t.set_trans(Trans::ELASTIC).set_ease(Ease::OUT);
    }
}

void MainMenu::_on_portrait_clicked(const InputEvent& event) {
    bool press = (event.type == InputType::MOUSE_BUTTON || event.type == InputType::TOUCH) && event.pressed;
    if (!press) return;
    _play_click_sound();
    _bounce_portrait(false);
    if (_god && _god->_speed_mode) {
        // While a god's dialogue is open, a tap still clicks and bounces but takes no random line,
        // which would replace the mood the event has set.
        if (_speed_dialogue) return;
        TaskOwnerScope scope(*this);
        if (std::optional<std::string> line = _god->take_random_line()) show_pet_bubble(*line);
        return;
    }
    show_pet_bubble(_opening ? _opening->pick_bubble() : "……");
}

// --------------------------------------------------------------- bubble

double MainMenu::bubble_hold_seconds(const std::string& text) {
    // 0.12 s per character, within limits: 10 characters give 1.2, raised to 2.0; 30 give 3.6; 50
    // give 6.0, cut to 5.5.
    return std::clamp(double(utf8::length(text)) * 0.12, 2.0, 5.5);
}

void MainMenu::show_pet_bubble(const std::string& text) {
    // At most one bubble exists: the old one goes before the new one is built.
    _hide_pet_bubble();
    auto* bubble = make_child<Control>("PetBubble");
    bubble->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // Stays transparent until _place_bubble has laid it out, so the unplaced bubble is not seen
    // for a frame.
    bubble->set_modulate(Color(1, 1, 1, 0));
    auto* panel = bubble->make_child<Panel>("Box");
    panel->add_theme_stylebox_override("panel", GameTheme::flat_style(GameTheme::WHITE, 8));
    panel->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* tail = bubble->make_child<ColorRect>("Tail");
    tail->set_color(GameTheme::WHITE);
    tail->set_size({14, 14});
    tail->set_pivot_offset({7, 7});
    tail->set_rotation_degrees(45);
    tail->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* label = bubble->make_child<Label>("Text");
    label->set_text(text);  // plain text: nothing in it is read as formatting
    GameTheme::style_label(label, BUBBLE_FONT_SIZE, BUBBLE_TEXT);
    label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // The fixed width makes the text wrap at 320; the height of 0 lets it grow with the number of
    // lines.
    label->set_custom_minimum_size({BUBBLE_WRAP, 0});
    label->set_size({BUBBLE_WRAP, 0});
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _bubble = bubble;
    _place_bubble(bubble, label, bubble_hold_seconds(text));
}

// After one frame the text has its size: the bubble is laid out around it
// above the portrait, then fades in, holds and fades out.
Task<> MainMenu::_place_bubble(NodeRef<Control> bubble_ref, NodeRef<Label> label_ref, double hold) {
    co_await next_frame();
    Control* bubble = bubble_ref.get();
    Label* label = label_ref.get();
    // Another tap during that frame frees this bubble, so both references are looked up again
    // after the wait.
    if (!bubble || !label) co_return;
    Vector2 text = label->get_combined_minimum_size();
    text.x = std::max(text.x, BUBBLE_WRAP);
    // Text of 320x40 gives a bubble of 356x76, with 18 of padding on each side.
    Vector2 size = text + Vector2(2 * BUBBLE_PADDING, 2 * BUBBLE_PADDING);
    float bottom = _portrait->get_position().y - BUBBLE_GAP;
    // Horizontally the bubble is centred on the canvas, not on the portrait; only its height
    // follows the portrait.
    bubble->set_rect(Rect2((SceneTree::CANVAS_SIZE.x - size.x) / 2, bottom - size.y, size.x, size.y));
    label->set_rect(Rect2(BUBBLE_PADDING, BUBBLE_PADDING, text.x, text.y));
    bubble->get_node_as<Control>("Box")->set_rect(Rect2({0, 0}, size));
    // The tail's centre falls on the bottom edge: the lower half of the turned square points down,
    // the upper half merges with the white box.
    bubble->get_node_as<Control>("Tail")->set_position({size.x / 2 - 7, size.y - 7});

    TweenRef tw = create_tween(bubble);
    tw->tween_property(bubble, "modulate:a", 1.0, 0.15).set_ease(Ease::IN);
    tw->tween_interval(hold);
    tw->tween_property(bubble, "modulate:a", 0.0, 0.3).set_ease(Ease::OUT);
    tw->tween_callback([bubble_ref] {
        if (Control* b = bubble_ref.get()) b->queue_free();
    });
}

void MainMenu::_hide_pet_bubble() {
    // Freed at once and not faded, then the reference is cleared so that nothing reaches the old
    // bubble through it.
    if (Control* b = _bubble.get()) b->free();
    _bubble.reset();
}

// --------------------------------------------------------------- toasts and pop-in

void MainMenu::show_message(const std::string& text) {
    ToastStyle style;
    style.measure_frames = 2;
    Toast::show(_popup_layer, text, style);
}

void MainMenu::_pop_in(Control* panel) {
    // Null when the panel was freed during the frame _pop_in_next_frame waits.
    if (!panel) return;
    panel->show();
    panel->set_pivot_offset(panel->get_size() * 0.5f);
    panel->set_scale({0.8f, 0.8f});
    create_tween(panel)
        ->tween_property(panel, "scale", Vector2(1, 1), 0.35)
        .set_trans(Trans::ELASTIC)
        .set_ease(Ease::OUT);
}

Task<> MainMenu::_pop_in_next_frame(NodeRef<Control> panel) {
    co_await next_frame();
    _pop_in(panel.get());
}

}  // namespace cp
