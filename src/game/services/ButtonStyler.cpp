#include "game/services/ButtonStyler.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundEffects.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"

namespace cp {

namespace {

// The bounce: squash, stretch, then spring back to rest (0.32 s in all).
struct BounceStep {
    Vector2 scale;
    double seconds;
    Trans trans;
    Ease ease;
};
constexpr BounceStep BOUNCE[] = {
    {{1.25f, 0.8f}, 0.06, Trans::LINEAR, Ease::IN_OUT},
    {{0.85f, 1.15f}, 0.06, Trans::LINEAR, Ease::IN_OUT},
    {{1.0f, 1.0f}, 0.2, Trans::ELASTIC, Ease::OUT},
};

// Without the picture: a cream box with a navy rim, rounded, with the same
// overhang, so an unskinned game still has one deliberate button look.
StyleBoxPtr drawn_background(bool disabled) {
    auto box = std::make_shared<StyleBoxFlat>();
    float a = disabled ? ButtonStyler::DISABLED_MODULATE.a : 1.0f;
    Color fill = GameTheme::CREAM, rim = GameTheme::NAVY;
    fill.a = rim.a = a;
    box->set_bg_color(fill);
    box->set_border_color(rim);
    box->set_border_width_all(GameTheme::RIM_WIDTH);
    box->set_corner_radius_all(GameTheme::CORNER_RADIUS);
    box->set_expand_margin_all(ButtonStyler::OVERHANG);
    box->set_content_margin_all(ButtonStyler::SLICE_MARGIN);
    return box;
}

}  // namespace

ButtonStyler::ButtonStyler(AudioEngine* audio) : Node(GLOBAL_NAME), _audio(audio) {}

ButtonStyler* ButtonStyler::get(SceneTree* tree) {
    return tree ? tree->get_global_as<ButtonStyler>(GLOBAL_NAME) : nullptr;
}

StyleBoxPtr ButtonStyler::make_background(bool disabled) {
    TexturePtr picture = Resources::load_texture(BG_PATH);
    if (!picture) return drawn_background(disabled);
    auto box = std::make_shared<StyleBoxTexture>();
    box->set_texture(picture);
    box->set_texture_margin_all(SLICE_MARGIN);
    box->set_expand_margin_all(OVERHANG);
    if (disabled) box->set_modulate_color(DISABLED_MODULATE);
    return box;
}

void ButtonStyler::style_button(Button* button) {
    if (!button) return;
    apply_look(button);
    ConnectOptions hook;
    hook.owner = button;
    hook.key = HOOK_KEY;
    NodeRef<Button> ref(button);
    button->pressed.connect(hook, [ref] {
        if (Button* b = ref.get()) static_play_bounce(b);
    });
}

void ButtonStyler::apply_look(Button* button) {
    if (!button) return;
    StyleBoxPtr normal = make_background(false);
    button->add_theme_stylebox_override("normal", normal);
    button->add_theme_stylebox_override("hover", normal);
    button->add_theme_stylebox_override("pressed", normal);
    button->add_theme_stylebox_override("disabled", make_background(true));

    button->add_theme_color_override("font_color", TEXT_COLOR);
    button->add_theme_color_override("font_hover_color", TEXT_COLOR);
    button->add_theme_color_override("font_pressed_color", TEXT_COLOR);
    button->add_theme_color_override("font_hover_pressed_color", TEXT_COLOR);
    button->add_theme_color_override("font_disabled_color", DISABLED_TEXT_COLOR);
    button->add_theme_font_size_override("font_size", FONT_SIZE);
}

// The bounce belongs to the button: when the button is freed (a press that
// changes the screen) the tween stops with it and nothing is re-enabled.
void ButtonStyler::static_play_bounce(Button* button) {
    if (!button || button->is_disabled()) return;
    button->set_disabled(true);
    _play_click(button);
    button->set_pivot_offset(button->get_size() * 0.5f);

    TweenRef tween = create_tween(button);
    for (const BounceStep& step : BOUNCE)
        tween->tween_property(button, "scale", step.scale, step.seconds).set_trans(step.trans).set_ease(step.ease);
    NodeRef<Button> ref(button);
    tween->tween_callback([ref] {
        if (Button* b = ref.get()) b->set_disabled(false);
    });
}

// Each accepted press plays its own one-shot sound, which frees itself when
// it ends, so quick presses on different buttons overlap.
void ButtonStyler::_play_click(Button* button) {
    ButtonStyler* styler = get(button->get_tree());
    if (!styler || !styler->_audio) return;
    styler->_audio->sounds().play(CLICK_SOUND_PATH);
}

}  // namespace cp
