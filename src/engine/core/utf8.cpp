#include "engine/core/utf8.h"

#include <cstring>

namespace cp::utf8 {

namespace {

// Decodes one strict sequence (no overlong forms, no surrogates, at most
// U+10FFFF) at s[i]. Returns its length, or 0 when the bytes there are invalid.
size_t decode_at(std::string_view s, size_t i, char32_t& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
    size_t left = s.size() - i;
    unsigned char b0 = p[0];
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    size_t len;
    char32_t cp;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (left < len) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

// One step of the lenient walk: an invalid byte is a code point of its own.
size_t step(std::string_view s, size_t i, char32_t& out) {
    size_t n = decode_at(s, i, out);
    if (n == 0) {
        out = REPLACEMENT;
        return 1;
    }
    return n;
}

bool is_ascii_blank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The invisible code points as closed ranges, in order: the controls
// (C0, DEL, C1), every space separator, the line and paragraph separators,
// the format characters except the few that draw a sign of their own (the
// Arabic number and end-of-verse signs), and the fillers and selectors that
// are drawn as nothing (combining grapheme joiner, Hangul fillers, Khmer
// inherent vowels, Mongolian selectors, variation selectors, braille blank,
// the tag block).
constexpr struct {
    char32_t first, last;
} INVISIBLE[] = {
    {0x0000, 0x0020}, {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},
    {0x1680, 0x1680}, {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
    {0x2800, 0x2800}, {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF9, 0xFFFB}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

}  // namespace

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Checks the byte ranges of well-formed UTF-8 directly (no code point is
// built), which keeps long runs of Chinese text cheap to validate.
size_t invalid_offset(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    auto cont = [&](size_t k) { return (p[k] & 0xC0) == 0x80; };
    while (i < n) {
        // Saves are mostly ASCII: skip eight plain bytes at a time.
        while (i + 8 <= n) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char b0 = p[i];
        if (b0 < 0x80) {
            ++i;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            if (i + 1 >= n || !cont(i + 1)) return i;
            i += 2;
        } else if ((b0 & 0xF0) == 0xE0) {
            // Chinese text is runs of three-byte sequences: check each at once.
            if (i + 4 <= n) {
                uint32_t w;
                std::memcpy(&w, p + i, 4);
                if ((w & 0xC0C0F0u) != 0x8080E0u) return i;
            } else if (i + 2 >= n || !cont(i + 1) || !cont(i + 2)) {
                return i;
            }
            if (b0 == 0xE0 && p[i + 1] < 0xA0) return i;   // overlong
            if (b0 == 0xED && p[i + 1] >= 0xA0) return i;  // surrogate
            i += 3;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            if (i + 3 >= n || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return i;
            if (b0 == 0xF0 && p[i + 1] < 0x90) return i;   // overlong
            if (b0 == 0xF4 && p[i + 1] >= 0x90) return i;  // past U+10FFFF
            i += 4;
        } else {
            return i;
        }
    }
    return std::string_view::npos;
}

bool is_valid(std::string_view s) { return invalid_offset(s) == std::string_view::npos; }

int64_t length(std::string_view s) {
    int64_t count = 0;
    char32_t cp;
    for (size_t i = 0; i < s.size(); i += step(s, i, cp)) ++count;
    return count;
}

std::string substr(std::string_view s, int64_t start, int64_t count) {
    if (start < 0) start = 0;
    char32_t cp;
    size_t i = 0;
    for (int64_t k = 0; k < start && i < s.size(); ++k) i += step(s, i, cp);
    size_t begin = i;
    if (count < 0) return std::string(s.substr(begin));
    for (int64_t k = 0; k < count && i < s.size(); ++k) i += step(s, i, cp);
    return std::string(s.substr(begin, i - begin));
}

std::string strip_edges(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && is_ascii_blank(s[b])) ++b;
    while (e > b && is_ascii_blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

bool is_invisible(char32_t cp) {
    for (const auto& range : INVISIBLE) {
        if (cp < range.first) return false;
        if (cp <= range.last) return true;
    }
    return false;
}

bool is_blank(std::string_view s) {
    char32_t cp;
    for (size_t i = 0; i < s.size();) {
        i += step(s, i, cp);
        if (!is_invisible(cp)) return false;
    }
    return true;
}

std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    char32_t cp;
    for (size_t i = 0; i < s.size();) {
        i += step(s, i, cp);
        out.push_back(cp);
    }
    return out;
}

std::string encode(char32_t cp) {
    std::string out;
    append(out, cp);
    return out;
}

std::string encode(const std::vector<char32_t>& cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) append(out, cp);
    return out;
}

}  // namespace cp::utf8
