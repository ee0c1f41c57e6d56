// Pieces that battle log lines and floating labels are joined from.
#pragma once

#include <cstdint>
#include <string>

namespace cp {

inline std::string num(int64_t n) { return std::to_string(n); }

// A floating label's number with its sign (built by appending: GCC 12 warns
// falsely about a literal put in front of a temporary string).
inline std::string signed_num(char sign, int64_t n) {
    std::string text(1, sign);
    text += std::to_string(n);
    return text;
}

}  // namespace cp
