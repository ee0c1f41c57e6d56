// Small helpers the catalogue's row files share to write their records as
// tables: colours given as 0-255 channels, and descriptions given line by line.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/Variant.h"

namespace cp::card_rows {

constexpr Color rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f); }

// The lines joined with line breaks.
inline std::string join_lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        if (!text.empty()) text.push_back('\n');
        text += line;
    }
    return text;
}

}  // namespace cp::card_rows
