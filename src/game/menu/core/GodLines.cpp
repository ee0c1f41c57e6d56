/*
 * Fills player names into dialogue text and cuts text into pages, keeping no state between calls.
 * Cutting works by line first, then by decoded character, since the sentence marks take several
 * bytes each in UTF-8. Both levels trim and drop blanks, so no empty page comes out.
 */
#include "game/menu/core/GodLines.h"

#include "engine/core/utf8.h"

namespace cp {

namespace {

bool is_sentence_end(char32_t c) { return c == U'。' || c == U'！' || c == U'？' || c == U'…'; }

void close_piece(std::string& piece, std::vector<std::string>& out) {
    std::string trimmed = utf8::strip_edges(piece);
    if (!trimmed.empty()) out.push_back(std::move(trimmed));
    piece.clear();
}

// "你好……真的？！走" gives "你好……", "真的？！" and "走": a run of marks stays with its sentence, and the tail
// without a mark is closed after the loop.
void split_line(std::string_view line, std::vector<std::string>& out) {
    std::vector<char32_t> chars = utf8::decode(line);
    std::string piece;
    for (size_t i = 0; i < chars.size(); ++i) {
        utf8::append(piece, chars[i]);
        if (!is_sentence_end(chars[i])) continue;
        while (i + 1 < chars.size() && is_sentence_end(chars[i + 1])) utf8::append(piece, chars[++i]);
        close_piece(piece, out);
    }
    close_piece(piece, out);
}

}  // namespace

std::string GodLines::_replace_player_name(std::string_view text, std::string_view name) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    // The search resumes after the placeholder in the source text, so "xxx" with the name "A"
    // becomes "Ax".
    for (size_t at = text.find(NAME_PLACEHOLDER); at != std::string_view::npos;
         at = text.find(NAME_PLACEHOLDER, from)) {
        out.append(text.substr(from, at - from));
        out.append(name);
        from = at + NAME_PLACEHOLDER.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string GodLines::display_name(std::string_view stored_name) {
    if (stored_name.empty() || stored_name == UNNAMED) return std::string(DEFAULT_NAME);
    return std::string(stored_name);
}

std::vector<std::string> GodLines::_split_long_text(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // The `<=` admits start == size, where substr is still valid and yields a blank line that is
    // dropped; one further would throw.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = utf8::strip_edges(text.substr(start, end - start));
        if (!line.empty()) split_line(line, pieces);
        start = end + 1;
    }
    return pieces;
}

}  // namespace cp
