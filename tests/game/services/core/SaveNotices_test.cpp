/*
 * Checks how failed writes and damaged save files become messages for the player, collected by
 * calling poll(). The flow tests use real stores in a temporary folder and make writes fail by
 * replacing the data folder with a plain file. Each message is also expected in the log as a
 * warning, as often as poll() returned it.
 */
#include "game/services/core/SaveNotices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/save/SaveStore.h"

using namespace cp;
namespace fs = std::filesystem;

namespace {

using Messages = std::vector<std::string>;

TEST(SaveNoticesTest, EachKindOfFailureHasItsText) {
    struct Case {
        int error;
        std::string text;
    } cases[] = {
        {ENOSPC, "存档写入失败：磁盘已满"},     {EDQUOT, "存档写入失败：磁盘已满"},
        {EACCES, "存档写入失败：没有写入权限"}, {EPERM, "存档写入失败：没有写入权限"},
        {EROFS, "存档写入失败：没有写入权限"},  {EIO, std::string("存档写入失败：") + std::strerror(EIO)},
    };
    // Errors with the same remedy share a text: two for a full disk, three for missing permission.
    // EIO stands for the rest, which get the system's own description.
    for (const auto& c : cases) EXPECT_EQ(SaveNotices::failure_message(c.error), c.text) << c.error;
}

// The data folder is a plain file while writes fail (ENOTDIR even for root)
// and a folder again once they work.
class SaveNoticesFlow : public ::testing::Test {
protected:
    void SetUp() override {
        root = (fs::temp_directory_path() / "cardpet-notices-XXXXXX").string();
        ASSERT_NE(mkdtemp(root.data()), nullptr);
        // A folder inside root, so that it can be swapped for a file while root stays in place for
        // the clean-up.
        data = root + "/data";
        fs::create_directory(data);
        old_sink = set_log_sink([this](std::string_view level, std::string_view msg) {
            if (level == "warning") warnings.emplace_back(msg);
        });
    }
    void TearDown() override {
        set_log_sink(old_sink);
        fs::remove_all(root);
    }
    void folder_becomes_a_file() {
        fs::remove_all(data);
        std::ofstream(data) << "x";
    }
    void file_becomes_a_folder() {
        fs::remove(data);
        fs::create_directory(data);
    }

    std::string root, data;
    LogSink old_sink;
    Messages warnings;
};

TEST_F(SaveNoticesFlow, FailuresAreToldOncePerKindAndTheRecoveryOnceAllStoresWriteAgain) {
    SaveStore save(data, SAVE_FILE), daily(data, DAILY_FILE);
    // Holds pointers to both stores, so it is declared after them and destroyed first.
    SaveNotices notices({&save, &daily});
    ConfigFile cfg;
    cfg.set_value("player", "points", 1);
    EXPECT_EQ(notices.poll(), Messages{});

    folder_becomes_a_file();
    EXPECT_FALSE(save.save(cfg));
    const std::string not_a_folder = std::string("存档写入失败：") + std::strerror(ENOTDIR);
    EXPECT_EQ(notices.poll(), Messages{not_a_folder});
    // This is the daily store's first failure, but the kind has been told already, so it stays
    // quiet.
    EXPECT_FALSE(daily.save(cfg));
    EXPECT_FALSE(save.save(cfg));
    EXPECT_EQ(notices.poll(), Messages{});  // the same kind again, from either store

    file_becomes_a_folder();
    // One store working again is not enough: the daily store's last write failed, and the recovery
    // is told only after it too has succeeded.
    ASSERT_TRUE(save.save(cfg));
    EXPECT_EQ(notices.poll(), Messages{});  // the daily file still has not been written
    ASSERT_TRUE(daily.save(cfg));
    EXPECT_EQ(notices.poll(), Messages{SaveNotices::WRITES_WORK_AGAIN});
    EXPECT_EQ(notices.poll(), Messages{});

    folder_becomes_a_file();  // a new run of failures is told again
    EXPECT_FALSE(daily.save(cfg));
    EXPECT_EQ(notices.poll(), Messages{not_a_folder});
    // stderr says what the notice said, as often, and nothing for each try.
    EXPECT_EQ(warnings, (Messages{not_a_folder, SaveNotices::WRITES_WORK_AGAIN, not_a_folder}));
}

TEST_F(SaveNoticesFlow, ADamagedFileIsToldOnce) {
    // The stream is a temporary that closes at the end of the statement, so the broken text is on
    // disk before load() reads it.
    std::ofstream(data + "/save_data.cfg") << "{{{";
    SaveStore save(data, SAVE_FILE), daily(data, DAILY_FILE);
    SaveNotices notices({&save, &daily});
    save.load();
    Messages told = notices.poll();
    ASSERT_EQ(told.size(), 1u);
    // Only the beginning is compared; what follows "damaged-" is left open.
    EXPECT_TRUE(told[0].starts_with("存档文件 save_data.cfg 已损坏，已另存为 save_data.cfg.damaged-")) << told[0];
    // The damaged file was moved aside by the first load, so loading again has nothing new to
    // report.
    save.load();
    EXPECT_EQ(notices.poll(), Messages{});
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), told[0]), 1);
}

}  // namespace
