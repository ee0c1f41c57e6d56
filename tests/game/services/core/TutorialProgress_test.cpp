/*
 * Checks that finished tutorials are remembered in the save without disturbing the rest of it. A
 * step counts as done only if its entry is a true boolean; a missing entry, another type or an
 * unreadable file all mean not done.
 */
#include "game/services/core/TutorialProgress.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace cp {
namespace {

TEST(TutorialProgressTest, MarkingLoadsAfreshAndKeepsEverythingElse) {
    auto save = SaveStore::in_memory("save_data.cfg");
    EXPECT_FALSE(TutorialProgress::is_done(*save, "deck_intro"));
    save->update([](ConfigFile& c) {
        c.set_value("player", "points", 120);
        c.set_value("tutorial", "odd", 1);  // not a boolean: not done
    });
    EXPECT_FALSE(TutorialProgress::is_done(*save, "odd"));
    TutorialProgress::mark_done(*save, "deck_intro");
    TutorialProgress::mark_done(*save, "");  // nothing to mark
    ConfigFile cfg = save->load();
    EXPECT_TRUE(TutorialProgress::is_done(*save, "deck_intro"));
    EXPECT_EQ(cfg.get_int("player", "points", 0), 120);
    // The new key comes after the old one, and the empty id has left no key behind.
    EXPECT_EQ(cfg.get_section_keys("tutorial"), (std::vector<std::string>{"odd", "deck_intro"}));
}

TEST(TutorialProgressTest, AnUnreadableSaveCountsAsNothingDone) {
    std::string dir = (std::filesystem::temp_directory_path() / "cardpet-tutorial-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // The value cannot be parsed, so the whole file is unreadable, and the question still gets a
    // plain false.
    std::ofstream(std::filesystem::path(dir) / "save_data.cfg") << "[tutorial]\nintro = Object(1)\n";
    SaveStore save(dir, "save_data.cfg");
    EXPECT_FALSE(TutorialProgress::is_done(save, "intro"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cp
