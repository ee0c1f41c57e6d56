// The editing state behind LineEdit and TextEdit: text as code points, a
// caret, a selection, and the edits keys make. Every position, length and
// limit counts code points, so a Chinese character or an emoji is one step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cp {

class TextEditModel {
public:
    explicit TextEditModel(bool multiline = false) : _multiline(multiline) {}

    // Replaces the whole text (cut to the maximum length); the caret stays
    // where it was when still inside the text and the selection is dropped.
    void set_text(std::string_view utf8);
    std::string get_text() const;
    const std::u32string& code_points() const { return _text; }
    int64_t length() const { return static_cast<int64_t>(_text.size()); }

    // 0 means no limit. Lowering the limit cuts the text.
    void set_max_length(int64_t n);
    int64_t get_max_length() const { return _max_length; }

    int64_t get_caret() const { return _caret; }
    // Moves the caret; with `extend` the selection grows from where it started.
    void set_caret(int64_t pos, bool extend = false);

    bool has_selection() const { return _anchor >= 0 && _anchor != _caret; }
    int64_t selection_from() const;
    int64_t selection_to() const;
    std::string get_selected_text() const;
    void select(int64_t from, int64_t to);  // caret ends at `to`
    void select_all();
    void deselect() { _anchor = -1; }

    // Edits; each returns true when the text changed. Typed or pasted text
    // replaces the selection and is cut to what the maximum length leaves room for.
    bool insert_text(std::string_view utf8);
    bool backspace();
    bool delete_forward();
    bool delete_selection();

    void move_left(bool extend = false);
    void move_right(bool extend = false);
    void move_home(bool extend = false);  // start of the caret's line
    void move_end(bool extend = false);   // end of the caret's line
    void move_up(bool extend = false);    // same column on the line above (multi-line)
    void move_down(bool extend = false);

    // Lines are split at '\n' (multi-line only).
    int64_t line_start(int64_t pos) const;
    int64_t line_end(int64_t pos) const;
    int64_t line_of(int64_t pos) const;  // 0-based line number of a position

private:
    void _move_to(int64_t pos, bool extend);
    std::u32string _filter(std::u32string in) const;

    std::u32string _text;
    int64_t _caret = 0;
    int64_t _anchor = -1;  // selection start, -1 when nothing is selected
    int64_t _max_length = 0;
    bool _multiline;
};

}  // namespace cp
