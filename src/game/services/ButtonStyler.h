// ButtonStyler: the one look and press feedback of the game's ordinary
// buttons. style_button gives a button the shared nine-slice background,
// navy text at size 32 (grey when disabled) and hooks the feedback to its
// press: a click sound and a squash-and-stretch bounce about its centre,
// during which the button is disabled so quick repeat presses are ignored.
// Both operations are static; the global node "ButtonStyler" only carries
// the audio output the click is played on (silent without one).
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/StyleBox.h"
#include "game/ui/GameTheme.h"

namespace cp {

class AudioEngine;
class Button;
class SceneTree;

class ButtonStyler : public Node {
public:
    static constexpr const char* GLOBAL_NAME = "ButtonStyler";
    static constexpr const char* BG_PATH = "assets/ui/button_bg.png";
    static constexpr const char* CLICK_SOUND_PATH = "assets/audio/ui_click.mp3";
    static constexpr Color TEXT_COLOR = GameTheme::NAVY;
    static constexpr Color DISABLED_TEXT_COLOR = GameTheme::GREY;
    static constexpr Color DISABLED_MODULATE{1.0f, 1.0f, 1.0f, 0.4f};  // picture at 40 %
    static constexpr int FONT_SIZE = GameTheme::BUTTON_FONT_SIZE;
    static constexpr float SLICE_MARGIN = 8;  // px of the picture kept unstretched on each side
    static constexpr float OVERHANG = 4;      // px the box reaches past the button on each side
    // The hook's connection key: a button carries at most one.
    static constexpr const char* HOOK_KEY = "ButtonStyler.static_play_bounce";

    explicit ButtonStyler(AudioEngine* audio = nullptr);

    static ButtonStyler* get(SceneTree* tree);
    AudioEngine* get_audio() const { return _audio; }

    // Sets the look and hooks the press feedback once; null is ignored.
    static void style_button(Button* button);
    // The look alone, for a button whose press handler decides its disabled
    // state itself (the bounce would enable it again when it ends).
    static void apply_look(Button* button);
    // The press feedback; runs on every press of a styled button.
    static void static_play_bounce(Button* button);

    // The four state styles: the picture when it loads, else a drawn box in
    // the same colours. `disabled` gives the 40 % version.
    static StyleBoxPtr make_background(bool disabled);

private:
    static void _play_click(Button* button);

    AudioEngine* _audio;
};

}  // namespace cp
