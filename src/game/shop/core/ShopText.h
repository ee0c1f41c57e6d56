// Joins the pieces of a merchant line or a label ("还差", "30", "点").
// Appending avoids GCC 12's false overlap warning on literal + temporary.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cp::shop_text {

inline std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

inline std::string num(int64_t n) { return std::to_string(n); }

inline bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

}  // namespace cp::shop_text
