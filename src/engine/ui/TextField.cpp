/*
 * Turns keys, typed text, IME events and mouse presses into calls on the model, then refreshes the
 * view. After a change that moves the caret, _caret_moved() lets the subclass scroll; edits by the
 * player go on through _edited(), which also emits text_changed. An open composition lives in
 * _ime, outside the model, and is merged in only for display. Subclasses supply the mapping from
 * points to indices and the keys that differ.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/StyleBox.h"

namespace cp {

TextField::TextField(bool multiline, std::string name) : Control(std::move(name)), _model(multiline) {
    set_focus_mode(FOCUS_ALL);
}

void TextField::set_text(std::string_view text) {
    _model.set_text(text);
    _caret_moved();
    update_minimum_size();
}

void TextField::set_placeholder(std::string text) {
    _placeholder = std::move(text);
    update_minimum_size();
}

void TextField::set_max_length(int64_t n) {
    _model.set_max_length(n);
    // A lower limit may have cut the text and pulled the caret back.
    _caret_moved();
    queue_redraw();
}

void TextField::set_editable(bool on) {
    _editable = on;
    if (!on) _ime.clear();
    // The style changes with _editable, and its margins may differ.
    update_minimum_size();
}

void TextField::set_caret_column(int64_t pos) {
    _model.set_caret(pos);
    _caret_moved();
}

void TextField::select(int64_t from, int64_t to) {
    _model.select(from, to);
    _caret_moved();
}

void TextField::select_all() {
    _model.select_all();
    queue_redraw();
}

void TextField::deselect() {
    _model.deselect();
    queue_redraw();
}

// Does not check _editable, so code can insert into a read-only field; the input handlers test it
// before calling.
void TextField::insert_text_at_caret(std::string_view text) {
    if (_model.insert_text(text)) _edited();
}

void TextField::_edited() {
    _caret_moved();
    update_minimum_size();
    // Emitted last, so a listener finds the caret and scroll already up to date. It may call
    // set_text(), which does not emit again.
    text_changed.emit(_model.get_text());
}

std::string TextField::_display_text() const {
    if (_ime.empty()) return _model.get_text();
    std::string text = _model.get_text();
    int64_t caret = _model.get_caret();
    // With "abcd", the caret at 2 and the composition "xy", the result is "abxycd"; a composition
    // cursor of 1 puts the display caret at 3.
    return utf8::substr(text, 0, caret) + _ime + utf8::substr(text, caret);
}

// _ime_cursor may be left over from an earlier composition, so it counts only while _ime holds
// text.
int64_t TextField::_display_caret() const { return _model.get_caret() + (_ime.empty() ? 0 : _ime_cursor); }

Color TextField::_text_color() const { return get_theme_color(_editable ? "font_color" : "font_uneditable_color"); }

StyleBoxPtr TextField::_style() const { return get_theme_stylebox(_editable ? "normal" : "read_only"); }

Rect2 TextField::_content_rect() const {
    Rect2 box({}, size_now());
    StyleBoxPtr s = _style();
    return s ? s->content_rect(box) : box;
}

void TextField::_draw_frame(DrawContext& ctx) const {
    Rect2 box({}, size_now());
    if (StyleBoxPtr s = _style()) s->draw(ctx, box);
    if (has_focus()) {
        if (StyleBoxPtr f = get_theme_stylebox("focus")) f->draw(ctx, box);
    }
}

void TextField::_copy() {
    // Without a selection the clipboard keeps what it had.
    if (_model.has_selection()) set_clipboard_text(_model.get_selected_text());
}

// Keys every field handles the same way; true when the key was used.
bool TextField::_handle_common_key(const InputEvent& e) {
    if (e.ctrl) {
        switch (e.key) {
            case KEY_A:
                select_all();
                return true;
            case KEY_C:
                _copy();
                return true;
            case KEY_X:
                _copy();
                // In a read-only field, cutting only copies.
                if (_editable && _model.delete_selection()) _edited();
                return true;
            case KEY_V:
                if (_editable) insert_text_at_caret(get_clipboard_text());
                return true;
            default:
                // Other keys held with Ctrl go on to the plain keys below, so Ctrl+Left moves like
                // Left.
                break;
        }
    }
    bool moved = true;
    switch (e.key) {
        case KEY_BACKSPACE:
            if (_editable && _model.backspace()) _edited();
            // Used up even when nothing was deleted; after a deletion _edited() has already
            // brought the caret into view.
            return true;
        case KEY_DELETE:
            if (_editable && _model.delete_forward()) _edited();
            return true;
        case KEY_LEFT:
            _model.move_left(e.shift);
            break;
        case KEY_RIGHT:
            _model.move_right(e.shift);
            break;
        case KEY_HOME:
            // Home and End follow the model's line breaks, so in a wrapped line they go to the
            // ends of the whole line, not of the row on screen.
            _model.move_home(e.shift);
            break;
        case KEY_END:
            _model.move_end(e.shift);
            break;
        default:
            moved = false;
    }
    if (moved) _caret_moved();
    return moved;
}

void TextField::_gui_input(InputEvent& event) {
    Control::_gui_input(event);
    if (_input_handled()) return;
    switch (event.type) {
        case InputType::KEY:
            // _handle_key() is asked only when the common keys decline, so a subclass cannot
            // override those here.
            if (event.pressed && (_handle_common_key(event) || _handle_key(event))) {
                queue_redraw();
                accept_event();
            }
            return;
        case InputType::TEXT:
            // Committed text replaces the composition, so it is cleared before the insertion lays
            // out the display text.
            _ime.clear();
            if (_editable) insert_text_at_caret(event.text);
            queue_redraw();
            accept_event();
            return;
        case InputType::TEXT_EDITING:
            _ime = _editable ? event.text : std::string();
            // Clamped against the text just stored, so _ime must be set first; an empty
            // composition gives 0.
            _ime_cursor = std::clamp<int64_t>(event.composition_cursor, 0, utf8::length(_ime));
            _caret_moved();
            queue_redraw();
            accept_event();
            return;
        default:
            break;
    }
    if (event.is_left_press()) {
        // The index depends on the current scroll, so it is found before _caret_moved() can change
        // it.
        _model.set_caret(_index_at(event.position), event.shift);
        // A touch places the caret but does not start a drag selection.
        _mouse_selecting = !event.is_touch();
        _caret_moved();
    } else if (event.is_left_release()) {
        _mouse_selecting = false;
    } else if (_mouse_selecting && event.type == InputType::MOUSE_MOTION && (event.button_mask & MOUSE_MASK_LEFT)) {
        // The first extending move anchors the selection where the press put the caret; dragging
        // back to that point selects nothing.
        _model.set_caret(_index_at(event.position), true);
        _caret_moved();
    }
}

// A press anywhere outside the field ends typing in it.
void TextField::_input(InputEvent& event) {
    if (!has_focus()) return;
    // Other mouse buttons do not end typing.
    bool button =
        event.button == MOUSE_BUTTON_LEFT || event.button == MOUSE_BUTTON_RIGHT || event.button == MOUSE_BUTTON_MIDDLE;
    bool press = event.pressed && ((event.type == InputType::MOUSE_BUTTON && button) || event.type == InputType::TOUCH);
    if (press && !get_global_rect().has_point(event.position)) release_focus();
}

void TextField::_focus_exited() {
    // An unfinished composition is dropped and never reaches the text.
    _ime.clear();
    // The release may go elsewhere once the focus is gone, so the drag ends here.
    _mouse_selecting = false;
    Control::_focus_exited();
}

bool TextField::set_property(std::string_view name, const Variant& value) {
    // A "text" value that is not a string falls through to Control. Going through set_text() means
    // text_changed is not emitted.
    if (name == "text" && value.is_string()) return set_text(value.as_string()), true;
    return Control::set_property(name, value);
}

Variant TextField::get_property(std::string_view name) const {
    if (name == "text") return get_text();
    return Control::get_property(name);
}

}  // namespace cp
