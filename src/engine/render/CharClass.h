// Character classes used by text layout and the font stack: which code
// points allow a line break around them, which are wide, which take no space.
#pragma once

#include <string_view>

namespace cp::charclass {

inline bool is_zero_width(char32_t c) {
    return c == 0xFE0F || c == 0xFE0E || c == 0x200D || c == 0x200B || c == 0x200C || c == 0x2060 || c == 0xFEFF ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || (c < 0x20 && c != '\t') || c == 0x7F ||
           c == '\r';
}

// Joined to the character before it: no break may fall before it.
inline bool attaches_to_previous(char32_t c) {
    return c == 0xFE0F || c == 0xFE0E || c == 0x200D || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0x0300 && c <= 0x036F) || (c >= 0xE0020 && c <= 0xE007F);
}

inline bool is_emoji(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
           (c >= 0x2300 && c <= 0x23FF);
}

// Ideographs, kana, hangul, CJK punctuation and full-width forms: a line may
// break between any two of them.
inline bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

inline bool is_wide(char32_t c) { return (is_cjk(c) && !(c >= 0xFF61 && c <= 0xFFDC)) || is_emoji(c); }

inline bool in_list(char32_t c, std::u32string_view list) { return list.find(c) != std::u32string_view::npos; }

// Never starts a line.
inline bool is_closing(char32_t c) {
    return in_list(c, U"，。！？）」』】》〉、；：…‥·・～ー〕〗〙〛｝］｠”’,.!?;:)]}%％¢°′″℃");
}

// Never ends a line.
inline bool is_opening(char32_t c) { return in_list(c, U"（「『【《〈〔〖〘〚｛［｟“‘([{$￥¥£"); }

inline bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// May a line break fall between a and b (adjacent code points), with c the
// code point after b (0 at the end)? Between CJK characters and emoji, after
// spaces; never before closing punctuation or after opening punctuation, and
// never inside an emoji sequence. Every text wrapper asks this one rule.
//
// The character before a closing mark goes to the next line with it, and so
// does the one before that: a wrapped line never starts with a lone
// character and its closing marks ("发！", "+」"), but with a pair ("触发！").
inline bool break_allowed(char32_t a, char32_t b, char32_t c) {
    if (is_space(b) || attaches_to_previous(b) || a == 0x200D) return false;
    if (is_closing(b) || is_opening(a)) return false;
    if (is_space(a)) return true;
    if (is_closing(c)) return false;
    return is_cjk(a) || is_cjk(b) || is_emoji(a) || is_emoji(b);
}

}  // namespace cp::charclass
