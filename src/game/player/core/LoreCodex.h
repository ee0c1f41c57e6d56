// LoreCodex: the player page's lore codex, the 26 lore titles the merchant
// sells, in codex order, each with the script of its conversation (the
// merchant "喵利" and the player's replies, one "speaker：text" line each).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace cp::player {

struct InfoDialogue {
    std::string_view title;
    std::vector<std::string_view> lines;
};

class LoreCodex {
public:
    static constexpr int INFO_COUNT = 26;
    // The titles in codex order; also the keys of section infos.
    static const std::array<std::string_view, INFO_COUNT>& ALL_INFO_NAMES();
    static const std::vector<InfoDialogue>& info_dialogues();
    // The script of the first entry with that title; empty when none.
    static std::vector<std::string_view> _get_info_lines(std::string_view title);
    // The dialogue window's body: the lines joined by line breaks, or
    // "暂无内容" when the title has no script.
    static std::string dialogue_body(std::string_view title);
};

}  // namespace cp::player
