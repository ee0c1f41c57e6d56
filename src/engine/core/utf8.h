// UTF-8 helpers: every length, cut and limit the game shows counts code points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cp::utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

bool is_valid(std::string_view s);
size_t invalid_offset(std::string_view s);  // byte offset of the first invalid sequence, npos when valid
int64_t length(std::string_view s);         // code points (invalid bytes count one each)
std::string substr(std::string_view s, int64_t start, int64_t count = -1);  // by code points
std::string strip_edges(std::string_view s);                                // trims characters <= 32 at both ends
std::vector<char32_t> decode(std::string_view s);                           // invalid bytes become U+FFFD
// A code point that shows nothing: a control, a space of any width, a
// format character (zero-width marks, direction marks, the byte order mark,
// tags) and the fillers and selectors that draw as blank.
bool is_invisible(char32_t cp);
// Whether `s` shows nothing at all: empty, or only invisible code points.
// A name that is blank this way is refused like an empty one.
bool is_blank(std::string_view s);
std::string encode(char32_t cp);  // surrogates and values past U+10FFFF become U+FFFD
void append(std::string& out, char32_t cp);
std::string encode(const std::vector<char32_t>& cps);

}  // namespace cp::utf8
