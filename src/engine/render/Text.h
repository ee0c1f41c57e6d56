// Text layout: measuring and wrapping UTF-8 text with the font stack, without
// a window, so a label knows its size in the same frame it gets its text.
// Wrapping is CJK-aware: a line may break between CJK characters or emoji,
// at spaces in Latin text (words stay whole unless one alone is wider than
// the line), never before closing punctuation ("，。！？）」、；：" ...) and
// never after opening punctuation ("（「" ...). "\n" always breaks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

enum class HorizontalAlign { LEFT, CENTER, RIGHT };

struct TextLine {
    std::string text;        // the line's characters, without the break and trailing spaces
    float width = 0;         // advance width in canvas pixels
    float x = 0;             // left edge inside the layout box, after alignment
    float y = 0;             // top edge inside the layout box
    int64_t first_char = 0;  // code-point index of the line's first character in the source
    int64_t char_count = 0;  // code points of the source this line covers (including the break)
};

struct TextLayout {
    std::vector<TextLine> lines;  // at least one line (empty text gives one empty line)
    Vector2 size;                 // widest line × (lines × line_height + spacing between them)
    float box_width = 0;          // max_width when wrapping, else the widest line: alignment is inside it
    float line_height = 0;        // font height at font_size, without line_spacing
    float line_spacing = 0;       // extra pixels between lines
    float ascent = 0;             // baseline distance from a line's top
    int font_size = 16;
    HorizontalAlign align = HorizontalAlign::LEFT;
    bool empty() const { return lines.size() == 1 && lines[0].text.empty(); }
};

// max_width <= 0: no wrapping (only "\n" breaks).
TextLayout layout_text(std::string_view utf8, int font_size, float max_width = 0,
                       HorizontalAlign align = HorizontalAlign::LEFT, float line_spacing = 0);

// Size of the unwrapped text: widest line × height of all its lines.
Vector2 measure_text(std::string_view utf8, int font_size);

// Advance width of one line of text (no wrapping; "\n" counts as nothing).
float text_width(std::string_view utf8, int font_size);

// x offset before each code point of a single line, plus its end: size
// code points + 1. Text fields place the caret and selection with it.
std::vector<float> caret_offsets(std::string_view utf8, int font_size);

// Code-point index of the caret position nearest to x on a single line.
int64_t caret_index_at(std::string_view utf8, int font_size, float x);

// Line height (ascent + descent) of the font stack at a size, in canvas pixels.
float font_line_height(int font_size);

}  // namespace cp
