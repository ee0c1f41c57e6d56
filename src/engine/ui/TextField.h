// TextField: what LineEdit and TextEdit share. It takes typed text and keys
// while focused (the platform turns text input and IME on while
// _wants_text_input() is true), edits through a TextEditModel (code points,
// maximum length), shows a placeholder while empty, shows the IME
// composition at the caret, copies and pastes through the platform's
// clipboard, and lets go of the focus when the player presses elsewhere.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Text.h"
#include "engine/ui/Control.h"
#include "engine/ui/TextEditModel.h"

namespace cp {

class TextField : public Control {
public:
    std::string get_text() const { return _model.get_text(); }
    // Replaces the text without emitting text_changed.
    void set_text(std::string_view text);
    const std::string& get_placeholder() const { return _placeholder; }
    void set_placeholder(std::string text);
    // In code points; 0 means no limit. A lower limit cuts the text.
    int64_t get_max_length() const { return _model.get_max_length(); }
    void set_max_length(int64_t n);
    bool is_editable() const { return _editable; }
    void set_editable(bool on);

    int64_t get_caret_column() const { return _model.get_caret(); }  // code points from the start
    void set_caret_column(int64_t pos);
    void select(int64_t from, int64_t to);
    void select_all();
    void deselect();
    bool has_selection() const { return _model.has_selection(); }
    std::string get_selected_text() const { return _model.get_selected_text(); }
    // Inserts at the caret as if typed (emits text_changed when it changed the text).
    void insert_text_at_caret(std::string_view text);
    // The IME composition being typed (not yet part of the text).
    const std::string& get_ime_text() const { return _ime; }
    // The caret in this control's space, for the platform's IME window.
    virtual Rect2 get_caret_rect() const = 0;

    Signal<const std::string&> text_changed;

    bool _wants_text_input() const override { return _editable && has_focus(); }
    void _gui_input(InputEvent& event) override;
    void _input(InputEvent& event) override;
    void _focus_exited() override;
    // "text", then Control's.
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;

protected:
    explicit TextField(bool multiline, std::string name = {});

    // Keys only one kind of field knows (Enter, Up, Down); true when handled.
    virtual bool _handle_key(const InputEvent& event) { return false; }
    // Code-point index of the caret position nearest to a local point.
    virtual int64_t _index_at(Vector2 local) const = 0;
    // After the caret or text moved: keep the caret in view.
    virtual void _caret_moved() {}
    // After an edit by the player.
    void _edited();
    // The text as drawn: the composition inserted at the caret.
    std::string _display_text() const;
    int64_t _display_caret() const;  // caret in the display text
    Color _text_color() const;
    // The box style (normal or read-only), the area inside it, and drawing
    // the box with its focus ring: the same for one line and many.
    StyleBoxPtr _style() const;
    Rect2 _content_rect() const;
    void _draw_frame(DrawContext& ctx) const;

    TextEditModel _model;
    std::string _placeholder;
    std::string _ime;
    int64_t _ime_cursor = 0;  // code points into the composition
    bool _editable = true;

private:
    bool _handle_common_key(const InputEvent& event);
    void _copy();
    bool _mouse_selecting = false;
};

}  // namespace cp
