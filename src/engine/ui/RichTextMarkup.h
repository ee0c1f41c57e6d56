// RichTextMarkup: the small set of inline tags a RichTextLabel understands,
// turned into styled runs of text. Tags: [b]...[/b], [color=#rrggbb] (or
// #rrggbbaa, or a plain colour name)...[/color], [font_size=n]...[/font_size],
// [center]...[/center]; [lb] and [rb] stand for "[" and "]". A tag that is
// not understood, or a closing tag without its opening, stays as plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

struct RichRun {
    std::u32string text;
    std::optional<Color> color;  // none: the label's default colour
    int font_size = 0;           // 0: the label's default size
    bool bold = false;
    bool center = false;
};

// Runs in order; consecutive characters with the same style share a run.
std::vector<RichRun> parse_rich_text(std::string_view markup);

// Text with every "[" written as "[lb]", so text typed by a player shows
// as typed inside a label that reads tags.
std::string escape_bbcode(std::string_view text);

// "#rgb", "#rrggbb", "#rrggbbaa" (the "#" optional) or a colour name.
std::optional<Color> parse_color(std::string_view text);

}  // namespace cp
