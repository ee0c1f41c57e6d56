/*
 * Holds the codex titles in display order and turns a title into the text of its dialogue window.
 * dialogue_body fetches the script through _get_info_lines and joins it, so an unknown title and
 * an empty script give the same placeholder text.
 */
#include "game/player/core/LoreCodex.h"

namespace cp::player {

const std::array<std::string_view, LoreCodex::INFO_COUNT>& LoreCodex::ALL_INFO_NAMES() {
    static const std::array<std::string_view, INFO_COUNT> names = {
        "怎么是你 羽毛呢？", "关于羽毛",     "关于晨钟1",  "关于晨钟2",  "关于晨钟3",    "关于人间星火", "关于何木子",
        "关于语言",          "关于沃点沃仔", "关于晨钟贷", "关于教会",   "关于年龄称谓", "关于觉醒日",   "关于影翊",
        "关于影池",          "关于影镜",     "关于夙玖",   "关于世联日", "关于极宴",     "关于卡宠",     "关于星塔",
        "关于背叛者之邦",    "来战！！",     "关于暮鼓1",  "关于暮鼓2",  "关于云阶"};
    return names;
}

// The returned vector is a copy, but its elements are still views into the text behind
// info_dialogues.
std::vector<std::string_view> LoreCodex::_get_info_lines(std::string_view title) {
    for (const InfoDialogue& d : info_dialogues())
        if (d.title == title) return d.lines;
    return {};
}

std::string LoreCodex::dialogue_body(std::string_view title) {
    std::vector<std::string_view> lines = _get_info_lines(title);
    if (lines.empty()) return "暂无内容";
    std::string body;
    for (std::string_view line : lines) {
        if (!body.empty()) body += '\n';
        body += line;
    }
    return body;
}

}  // namespace cp::player
