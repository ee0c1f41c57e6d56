// DialogManager: the tutorial and story dialogue layer. A box near the
// bottom of the screen types out a list of texts one character at a time; a
// press anywhere completes the text being typed or moves to the next, and
// while a dialogue shows nothing beneath can be pressed. A dialogue may carry
// a tutorial key, marked done in the save when the player has clicked
// through it, so a screen shows each tutorial once. It lives for the whole
// run as the global node "DialogManager" on a layer above the screens, so a
// dialogue stays over a change of scene. Texts may hold inline formatting
// tags; the typing counts shown characters, so a tag never shows half-typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/CanvasItem.h"
#include "engine/scene/Signal.h"
#include "engine/time/TimerHandle.h"

namespace cp {

class ColorRect;
class Control;
class RichTextLabel;
class SaveStore;
class SceneTree;

class DialogManager : public CanvasLayer {
public:
    static constexpr const char* GLOBAL_NAME = "DialogManager";
    static constexpr int LAYER = 1050;  // above popups, below the scene wipe
    static constexpr const char* DIALOG_BG_PATH = "assets/ui/dialog_bg.png";
    static constexpr const char* NEXT_ICON_PATH = "assets/ui/next_icon.png";
    static constexpr double TYPE_SPEED = 0.05;  // seconds between two typed characters
    static constexpr Vector2 FALLBACK_BOX_SIZE{800, 150};
    static constexpr Color FALLBACK_BOX_COLOR{0.129f, 0.078f, 0.122f, 0.902f};
    static constexpr Color TEXT_COLOR{0.129f, 0.157f, 0.353f, 0.902f};  // navy at 90 %, over the picture
    // Over the dark drawn box navy would not read, so the text turns light.
    static constexpr Color FALLBACK_TEXT_COLOR{0.96f, 0.93f, 0.86f, 1.0f};
    static constexpr int FONT_SIZE = 30;

    // `save` holds the tutorial keys (save_data.cfg); null keeps nothing.
    explicit DialogManager(SaveStore* save = nullptr);

    static DialogManager* get(SceneTree* tree);

    // Ignored while a dialogue runs. Otherwise shows the box and types the
    // first text; an empty list finishes at once.
    void start_dialog(std::vector<std::string> dialog_texts, std::string tutorial_key = "");
    // Shows the box and makes the layer take presses; starts no typing.
    void show_dialog();
    // Hides everything and lets presses through; marks nothing, sends nothing.
    void hide_dialog();
    bool is_tutorial_done(std::string_view key) const;
    // Text typed by the player (a name, a message) made safe to put inside a
    // dialogue text: it shows exactly as typed and can add no formatting.
    static std::string escape_player_text(std::string_view text);

    // Sent once when a started dialogue has been clicked through to its end,
    // after the layer is hidden and the key marked.
    Signal<> dialog_finished;

    // The running dialogue, for reading (screens and tests).
    std::vector<std::string> texts;
    int64_t current_index = 0;
    bool is_active = false;
    std::string current_tutorial_key;
    std::string full_text;
    int64_t current_char_index = 0;  // characters shown, tags not counted
    TimerHandle typing_tween;        // the pending typing step, while typing goes on

    bool is_typing() const { return typing_tween.is_active(); }
    bool is_showing() const;
    ColorRect* get_click_catcher() const { return _click_catcher; }
    Control* get_box() const { return _bg; }
    RichTextLabel* get_label() const { return _label; }
    Control* get_indicator() const { return _indicator; }

    void _ready() override;
    void _input(InputEvent& event) override;

private:
    void _build();
    void _build_box();
    void _build_indicator();
    void _place_box();
    void _set_shown(bool shown);
    void _type_text();
    void _type_step();
    void _on_press();
    void _finish_dialog();

    SaveStore* _save;
    ColorRect* _click_catcher = nullptr;
    Control* _bg = nullptr;
    RichTextLabel* _label = nullptr;
    Control* _indicator = nullptr;
    int64_t _total_chars = 0;
};

}  // namespace cp
