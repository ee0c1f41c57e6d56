/*
 * Checks the dialogue scripts against the title list, their written sizes and their two speakers,
 * then the lookups by title.
 */
#include "game/player/core/LoreCodex.h"

#include <gtest/gtest.h>

using namespace cp;
using player::LoreCodex;

TEST(LoreCodex, EveryTitleHasItsOwnScriptOfTheWrittenSize) {
    const auto& dialogues = LoreCodex::info_dialogues();
    ASSERT_EQ(dialogues.size(), 26u);
    size_t total = 0;
    for (size_t i = 0; i < dialogues.size(); ++i) {
        EXPECT_EQ(dialogues[i].title, LoreCodex::ALL_INFO_NAMES()[i]);
        EXPECT_GE(dialogues[i].lines.size(), 1u);
        EXPECT_LE(dialogues[i].lines.size(), 23u);
        total += dialogues[i].lines.size();
        for (std::string_view line : dialogues[i].lines)
            EXPECT_TRUE(line.starts_with("喵利：") || line.starts_with("玩家：")) << line;
    }
    // The sum catches a line lost from one script even while each script stays within its 1 to 23
    // lines.
    EXPECT_EQ(total, 178u);
    EXPECT_EQ(LoreCodex::_get_info_lines("关于羽毛").size(), 23u);
    EXPECT_EQ(LoreCodex::dialogue_body("没有的标题"), "暂无内容");
    EXPECT_EQ(LoreCodex::dialogue_body("来战！！"), LoreCodex::_get_info_lines("来战！！")[0]);
}
