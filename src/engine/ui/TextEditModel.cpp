/*
 * Keeps text as code points and changes it through a caret and an anchor, the two ends of the
 * selection. Incoming UTF-8 is decoded, filtered and then cut to the limit, so dropped characters
 * use up no room. The caret stays within 0 and length(), and edits that change the text clear the
 * anchor. Caret moves end in _move_to(), which decides whether the selection grows or is dropped.
 */
#include "engine/ui/TextEditModel.h"

#include <algorithm>
#include <vector>

#include "engine/core/utf8.h"

namespace cp {

namespace {

std::u32string decode(std::string_view s) {
    std::vector<char32_t> cps = utf8::decode(s);
    return std::u32string(cps.begin(), cps.end());
}

std::string encode(const std::u32string& s) { return utf8::encode(std::vector<char32_t>(s.begin(), s.end())); }

}  // namespace

void TextEditModel::set_text(std::string_view utf8) {
    _text = _filter(decode(utf8));
    // The cut counts code points, so it cannot split a UTF-8 sequence.
    if (_max_length > 0 && length() > _max_length) _text.resize(static_cast<size_t>(_max_length));
    _caret = std::min(_caret, length());
    _anchor = -1;
}

std::string TextEditModel::get_text() const { return encode(_text); }

void TextEditModel::set_max_length(int64_t n) {
    // A negative limit becomes 0, which means no limit.
    _max_length = std::max<int64_t>(0, n);
    if (_max_length > 0 && length() > _max_length) {
        _text.resize(static_cast<size_t>(_max_length));
        _caret = std::min(_caret, length());
        if (_anchor > length()) _anchor = length();
    }
}

void TextEditModel::set_caret(int64_t pos, bool extend) { _move_to(std::clamp<int64_t>(pos, 0, length()), extend); }

// Without a selection both ends are the caret, so their difference is 0 and insert_text() can
// subtract it unchecked.
int64_t TextEditModel::selection_from() const { return has_selection() ? std::min(_anchor, _caret) : _caret; }
int64_t TextEditModel::selection_to() const { return has_selection() ? std::max(_anchor, _caret) : _caret; }

std::string TextEditModel::get_selected_text() const {
    if (!has_selection()) return {};
    return encode(
        _text.substr(static_cast<size_t>(selection_from()), static_cast<size_t>(selection_to() - selection_from())));
}

// The ends may come in either order: select(5, 2) puts the anchor at 5 and the caret at 2, and
// selection_from() still gives 2.
void TextEditModel::select(int64_t from, int64_t to) {
    _anchor = std::clamp<int64_t>(from, 0, length());
    _caret = std::clamp<int64_t>(to, 0, length());
}

void TextEditModel::select_all() { select(0, length()); }

bool TextEditModel::insert_text(std::string_view utf8) {
    std::u32string in = _filter(decode(utf8));
    // The selection is about to be replaced, so its length counts as free room: with a limit of
    // 10, a full field and 3 characters selected, 3 may be inserted.
    int64_t kept = length() - (selection_to() - selection_from());
    if (_max_length > 0) {
        int64_t room = std::max<int64_t>(0, _max_length - kept);
        if (static_cast<int64_t>(in.size()) > room) in.resize(static_cast<size_t>(room));
    }
    // Returning before the deletion keeps the selection when nothing is left to insert.
    if (in.empty()) return false;  // a full field ignores typing
    // Must come before the insertion, since it moves the caret to the selection's start.
    delete_selection();
    _text.insert(static_cast<size_t>(_caret), in);
    _caret += static_cast<int64_t>(in.size());
    _anchor = -1;
    return true;
}

bool TextEditModel::delete_selection() {
    if (!has_selection()) {
        _anchor = -1;
        return false;
    }
    int64_t from = selection_from(), to = selection_to();
    _text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    _caret = from;
    _anchor = -1;
    return true;
}

bool TextEditModel::backspace() {
    if (has_selection()) return delete_selection();
    // An anchor equal to the caret selects nothing, but would become a selection once the caret
    // steps back.
    _anchor = -1;
    if (_caret == 0) return false;
    _text.erase(static_cast<size_t>(_caret - 1), 1);
    --_caret;
    return true;
}

bool TextEditModel::delete_forward() {
    if (has_selection()) return delete_selection();
    _anchor = -1;
    if (_caret >= length()) return false;
    _text.erase(static_cast<size_t>(_caret), 1);
    return true;
}

void TextEditModel::move_left(bool extend) {
    // Without extend, a selection collapses to its left end rather than moving one step from the
    // caret.
    if (!extend && has_selection()) {
        _move_to(selection_from(), false);
        return;
    }
    _move_to(std::max<int64_t>(0, _caret - 1), extend);
}

void TextEditModel::move_right(bool extend) {
    if (!extend && has_selection()) {
        _move_to(selection_to(), false);
        return;
    }
    _move_to(std::min(length(), _caret + 1), extend);
}

void TextEditModel::move_home(bool extend) { _move_to(line_start(_caret), extend); }
void TextEditModel::move_end(bool extend) { _move_to(line_end(_caret), extend); }

void TextEditModel::move_up(bool extend) {
    int64_t start = line_start(_caret);
    if (start == 0) {
        _move_to(0, extend);
        return;
    }
    int64_t column = _caret - start;
    int64_t prev_start = line_start(start - 1);
    // Capped at the line break ending the line above. In "ab\ncdef" with the caret at 6, the
    // column is 3 and the previous line starts at 0, so the caret lands on 2, after "b".
    _move_to(std::min(prev_start + column, start - 1), extend);
}

void TextEditModel::move_down(bool extend) {
    int64_t end = line_end(_caret);
    if (end >= length()) {
        _move_to(length(), extend);
        return;
    }
    int64_t column = _caret - line_start(_caret);
    // Since end is below length(), this is at most length(), the empty last line after a final
    // line break.
    int64_t next_start = end + 1;
    _move_to(std::min(next_start + column, line_end(next_start)), extend);
}

int64_t TextEditModel::line_start(int64_t pos) const {
    if (!_multiline) return 0;
    // Looks at the character before pos, so a position on a line break still belongs to the line
    // it ends.
    pos = std::clamp<int64_t>(pos, 0, length());
    while (pos > 0 && _text[static_cast<size_t>(pos - 1)] != U'\n') --pos;
    return pos;
}

int64_t TextEditModel::line_end(int64_t pos) const {
    if (!_multiline) return length();
    pos = std::clamp<int64_t>(pos, 0, length());
    while (pos < length() && _text[static_cast<size_t>(pos)] != U'\n') ++pos;
    return pos;
}

int64_t TextEditModel::line_of(int64_t pos) const {
    pos = std::clamp<int64_t>(pos, 0, length());
    return std::count(_text.begin(), _text.begin() + pos, U'\n');
}

// Does not clamp: callers pass a position already within the text. The anchor is taken from the
// old caret, so it must be set first, and later extending moves keep it.
void TextEditModel::_move_to(int64_t pos, bool extend) {
    if (extend) {
        if (_anchor < 0) _anchor = _caret;
    } else {
        _anchor = -1;
    }
    _caret = pos;
}

// Control characters never enter a field (a pasted line break in a one-line
// field is dropped, a pasted CR LF becomes LF); tabs and, for multi-line
// fields, line breaks stay.
std::u32string TextEditModel::_filter(std::u32string in) const {
    std::erase_if(in, [this](char32_t c) {
        // True means drop. Line break and tab are tested first because both lie below 0x20.
        if (c == U'\n') return !_multiline;
        if (c == U'\t') return false;
        return c < 0x20 || c == 0x7F;
    });
    return in;
}

}  // namespace cp
