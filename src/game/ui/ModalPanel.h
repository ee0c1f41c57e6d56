// ModalPanel: a full-screen layer that holds the player's attention: a dimmed
// backdrop that takes every pointer event (nothing beneath reacts), and a
// centred panel with a title, an optional body (one wrapped text, or
// paragraphs in a scrolling area), rows the caller adds, and a row of
// buttons. Each screen says whether a press on the backdrop closes it
// (BackdropClose). Closing emits `closed` once and frees the layer.
//
// Node names: Backdrop, Panel, Title, Body (the text or the ScrollContainer),
// Content (the caller's rows), Buttons (each button named as it was added).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Control.h"
#include "game/ui/GameTheme.h"

namespace cp {

class Button;
class Label;
class PanelContainer;
class ScrollContainer;
class VBoxContainer;
class HBoxContainer;

enum class BackdropClose {
    NEVER,       // only the panel's own buttons close it
    LEFT_PRESS,  // a left-button press or a finger on the backdrop
    ANY_PRESS,   // any mouse button (the wheel included) or a finger
};

struct ModalStyle {
    Color backdrop = GameTheme::BACKDROP;
    BackdropClose close_on = BackdropClose::LEFT_PRESS;
    float min_width = 500;          // the panel
    float body_width = 440;         // the body text wraps at this width (at least)
    Vector2 scroll_size{440, 400};  // the scrolling body's area (at least)
    float paragraph_spacing = 40;   // between paragraphs of a scrolling body
    Color title_color = GameTheme::NAVY;
    Color body_color = GameTheme::NAVY;
    StyleBoxPtr panel;                                              // the panel's look; null: the theme's cream panel
    int row_spacing = static_cast<int>(GameTheme::SPACING * 1.5f);  // between title, content and buttons
    int content_spacing = static_cast<int>(GameTheme::SPACING);     // between the caller's rows
    int title_font_size = GameTheme::TITLE_FONT_SIZE;
    int body_font_size = GameTheme::BODY_FONT_SIZE;
    // The look of the buttons add_button makes; null: the game's common look
    // (ButtonStyler, with its click sound and bounce).
    void (*button_look)(Button*) = nullptr;
};

class ModalPanel : public Control {
public:
    static constexpr const char* NODE_NAME = "ModalPanel";

    ModalPanel(std::string title, ModalStyle style = {});
    // Adds a modal over `parent` (a node covering the screen; add it last, or
    // to a CanvasLayer, so it lies above everything it must cover).
    static ModalPanel* open(Node* parent, std::string title, ModalStyle style = {});

    // The body without scrolling: one text wrapped at the body width. With
    // scrolling: the text split at line breaks, blank pieces dropped, each
    // piece a wrapped paragraph. A second call replaces the first.
    void set_body(const std::string& text, bool scroll = false);
    // A button in the bottom row; it runs `on_press` and then, when `closes`,
    // closes the modal. `name` defaults to the text.
    Button* add_button(const std::string& text, std::function<void()> on_press = {}, bool closes = true,
                       std::string name = {});
    // Where the caller's own rows go, between the body and the buttons.
    VBoxContainer* get_content() const { return _content; }
    // The title shows while it has text: set it here, so a window built
    // without one and named later shows its name.
    void set_title(const std::string& title);
    Label* get_title() const { return _title; }
    PanelContainer* get_panel() const { return _panel; }
    Control* get_backdrop() const { return _backdrop; }
    ScrollContainer* get_scroll() const { return _scroll; }  // null without a scrolling body
    const ModalStyle& style() const { return _style; }

    bool is_closing() const { return _closing; }
    void close();

    Signal<> closed;

private:
    void _build(const std::string& title);
    void _on_backdrop_input(const InputEvent& e);
    std::unique_ptr<Label> _make_text(const std::string& text, float width) const;

    ModalStyle _style;
    Control* _backdrop = nullptr;
    PanelContainer* _panel = nullptr;
    Label* _title = nullptr;
    Control* _body = nullptr;
    ScrollContainer* _scroll = nullptr;
    VBoxContainer* _content = nullptr;
    HBoxContainer* _buttons = nullptr;
    bool _closing = false;
};

}  // namespace cp
