// Pieces that battle log lines and floating labels are joined from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TextJoin.h"

namespace cp {

inline std::string num(int64_t n) { return std::to_string(n); }

// A floating label's number with its sign.
inline std::string signed_num(char sign, int64_t n) { return cat(std::string_view(&sign, 1), n); }

}  // namespace cp
