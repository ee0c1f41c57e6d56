#include "game/save/SaveStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"

using namespace cp;
namespace fs = std::filesystem;

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> damaged_files(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("save_data.cfg.damaged-")) out.push_back(e.path().string());
    }
    return out;
}

ConfigFile with_points(int64_t points) {
    ConfigFile cfg;
    cfg.set_value("player", "points", points);
    return cfg;
}

int64_t points_in(const std::string& path) {
    ConfigFile cfg;
    EXPECT_EQ(cfg.load(path), OK) << path;
    return cfg.get_int("player", "points", -1);
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / "cardpet-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        path = dir + "/save_data.cfg";
        old_sink = set_log_sink([this](std::string_view, std::string_view msg) { warnings.emplace_back(msg); });
    }
    void TearDown() override {
        set_log_sink(old_sink);
        fs::remove_all(dir);
    }

    std::string dir, path;
    std::vector<std::string> warnings;
    LogSink old_sink;
};

}  // namespace

TEST_F(SaveStoreTest, MissingFileLoadsEmptyAndEachSaveKeepsThePreviousAsBackup) {
    SaveStore store(dir, SAVE_FILE);
    EXPECT_EQ(store.path(), path);
    EXPECT_TRUE(store.load().get_sections().empty());
    EXPECT_FALSE(store.take_damage_report());

    ASSERT_TRUE(store.save(with_points(1)));
    EXPECT_FALSE(fs::exists(path + ".bak"));
    ASSERT_TRUE(store.save(with_points(2)));
    ASSERT_TRUE(store.save(with_points(3)));
    EXPECT_EQ(points_in(path), 3);
    EXPECT_EQ(points_in(path + ".bak"), 2);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SaveStoreTest, ExistsOnceWrittenOnDiskAndInMemory) {
    SaveStore store(dir, SAVE_FILE);
    EXPECT_FALSE(store.exists());
    store.load();
    EXPECT_FALSE(store.exists());  // reading a missing file makes none
    ASSERT_TRUE(store.save(ConfigFile()));
    EXPECT_TRUE(store.exists());
    fs::remove(path);
    EXPECT_FALSE(store.exists());

    auto memory = SaveStore::in_memory();
    EXPECT_FALSE(memory->exists());
    ASSERT_TRUE(memory->update([](ConfigFile&) {}));
    EXPECT_TRUE(memory->exists());
}

TEST_F(SaveStoreTest, UpdateReadsWhatAnotherWriterLeft) {
    SaveStore mine(dir, SAVE_FILE);
    SaveStore other(dir, SAVE_FILE);
    ASSERT_TRUE(mine.save(with_points(10)));
    ASSERT_TRUE(other.update([](ConfigFile& c) { c.set_value("stats", "wins", 1); }));
    ASSERT_TRUE(mine.update([](ConfigFile& c) { c.set_value("player", "points", c.get_int("player", "points") + 5); }));
    ConfigFile now = mine.load();
    EXPECT_EQ(now.get_int("player", "points"), 15);
    EXPECT_EQ(now.get_int("stats", "wins"), 1);
    EXPECT_EQ(points_in(path + ".bak"), 10);
}

TEST_F(SaveStoreTest, DamagedFileIsSetAsideAndTheBackupRestored) {
    SaveStore store(dir, SAVE_FILE);
    ASSERT_TRUE(store.save(with_points(1)));
    ASSERT_TRUE(store.save(with_points(2)));
    write_text(path, "[player]\npoints=2\ngarbage ((\n");

    ConfigFile cfg = store.load();
    EXPECT_EQ(cfg.get_int("player", "points"), 1);
    EXPECT_EQ(points_in(path), 1);  // the backup now stands in the file's place
    auto aside = damaged_files(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_text(aside[0]), "[player]\npoints=2\ngarbage ((\n");
    auto report = store.take_damage_report();
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, "存档文件 save_data.cfg 已损坏，已从备份恢复。");
    EXPECT_FALSE(store.take_damage_report());
}

TEST_F(SaveStoreTest, DamagedFileWithoutUsableBackupStartsEmpty) {
    struct Case {
        const char* name;
        const char* bak;  // nullptr: no backup at all
    } cases[] = {{"no backup", nullptr}, {"damaged backup", "\xFF\xFE"}};
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        write_text(path, "[s]\nk=Object(\"x\")\n");
        if (c.bak) write_text(path + ".bak", c.bak);
        SaveStore store(dir, SAVE_FILE);

        EXPECT_TRUE(store.load().get_sections().empty()) << c.name;
        EXPECT_FALSE(fs::exists(path)) << c.name;
        auto aside = damaged_files(dir);
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(read_text(aside[0]), "[s]\nk=Object(\"x\")\n");
        auto report = store.take_damage_report();
        ASSERT_TRUE(report) << c.name;
        EXPECT_EQ(*report, "存档文件 save_data.cfg 已损坏，已另存为 " + fs::path(aside[0]).filename().string() +
                               "，游戏将从新存档开始。");

        ASSERT_TRUE(store.save(with_points(7)));
        EXPECT_EQ(points_in(path), 7);
        if (c.bak)
            EXPECT_EQ(read_text(path + ".bak"), c.bak);  // nothing good replaced it
        else
            EXPECT_FALSE(fs::exists(path + ".bak"));
    }
}

// Even a save without a load first never writes over a file that does not
// parse, and never lets it become the backup.
TEST_F(SaveStoreTest, SaveSetsADamagedFileAsideInsteadOfOverwritingIt) {
    SaveStore store(dir, SAVE_FILE);
    ASSERT_TRUE(store.save(with_points(1)));
    ASSERT_TRUE(store.save(with_points(2)));
    write_text(path, "{{{");
    ASSERT_TRUE(store.save(with_points(3)));
    EXPECT_EQ(points_in(path), 3);
    EXPECT_EQ(points_in(path + ".bak"), 1);
    auto aside = damaged_files(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_text(aside[0]), "{{{");
    EXPECT_TRUE(store.take_damage_report());
}

TEST_F(SaveStoreTest, FailedWriteReturnsFalseAndKeepsTheOldFile) {
    SaveStore store(dir, SAVE_FILE);
    ASSERT_TRUE(store.save(with_points(1)));
    // A folder in the way of the temporary file makes the write fail even for root.
    fs::create_directory(path + ".tmp");
    write_text(path + ".tmp/blocker", "x");
    EXPECT_FALSE(store.save(with_points(2)));
    EXPECT_FALSE(store.update([](ConfigFile& c) { c.set_value("player", "points", 3); }));
    EXPECT_EQ(points_in(path), 1);
    EXPECT_FALSE(warnings.empty());

    write_text(dir + "/plain_file", "not a folder");
    SaveStore nowhere(dir + "/plain_file", SAVE_FILE);
    EXPECT_TRUE(nowhere.load().get_sections().empty());
    EXPECT_FALSE(nowhere.save(with_points(1)));
    EXPECT_FALSE(nowhere.take_damage_report());
}

TEST(SaveStoreMemory, KeepsItsOwnCopies) {
    auto store = SaveStore::in_memory();
    ConfigFile cfg;
    Array deck{Dictionary{{"name", "a"}}};
    cfg.set_value("pets", "deck_0", deck);
    ASSERT_TRUE(store->save(cfg));
    deck.push_back(1);  // changing the caller's copy after the save changes nothing stored
    ConfigFile loaded = store->load();
    EXPECT_EQ(loaded.get_array("pets", "deck_0").size(), 1);
    loaded.get_array("pets", "deck_0").push_back(2);
    EXPECT_EQ(store->load().get_array("pets", "deck_0").size(), 1);
    ASSERT_TRUE(store->update([](ConfigFile& c) { c.set_value("player", "points", 9); }));
    EXPECT_EQ(store->load().get_int("player", "points"), 9);
}

// A writer killed at any moment leaves a file that parses and holds one
// whole save: the last one finished or the one being written.
TEST_F(SaveStoreTest, KilledWriterAlwaysLeavesAWholeFile) {
    auto payload = [](int64_t n) {
        Array cards;
        for (int i = 0; i < 150; ++i) cards.push_back(Dictionary{{"name", "卡" + std::to_string(n)}, {"level", n + i}});
        return cards;
    };
    auto one_save = [&](SaveStore& s) {
        s.update([&](ConfigFile& c) {
            int64_t n = c.get_int("meta", "n") + 1;
            c.set_value("meta", "n", n);
            c.set_value("pets", "collection_0", payload(n));
        });
    };
    SaveStore timing(dir, SAVE_FILE);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) one_save(timing);
    auto per_save = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0) / 5;

    std::mt19937 rng(20260101);
    std::uniform_int_distribution<int64_t> delay(0, std::max<int64_t>(200, 4 * per_save.count()));
    int64_t last = points_in(path);
    for (int round = 0; round < 200; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SaveStore s(dir, SAVE_FILE);
            while (true) one_save(s);
        }
        usleep(static_cast<useconds_t>(delay(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        ConfigFile cfg;
        ASSERT_EQ(cfg.load(path), OK) << "round " << round << ": " << cfg.error_message();
        int64_t n = cfg.get_int("meta", "n");
        ASSERT_GE(n, last) << "round " << round;
        ASSERT_EQ(cfg.get_value("pets", "collection_0"), Variant(payload(n))) << "round " << round;
        ConfigFile bak;
        ASSERT_EQ(bak.load(path + ".bak"), OK) << "round " << round;
        last = n;
    }
    EXPECT_GT(last, 5 + 50);  // the writer got on with its work between kills
}

TEST(SaveStoreDataDir, OptionThenEnvironmentThenXdgThenHome) {
    std::string root = (fs::temp_directory_path() / "cardpet-dir-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    const char* names[] = {"CARDPET_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names) saved.push_back(getenv(n) ? std::optional<std::string>(getenv(n)) : std::nullopt);

    struct Case {
        std::string option, env, xdg, home, want;
    } cases[] = {
        {root + "/opt", root + "/env", root + "/xdg", root + "/home", root + "/opt"},
        {"", root + "/env/", root + "/xdg", root + "/home", root + "/env"},
        {"", "", root + "/xdg", root + "/home", root + "/xdg/cardpet"},
        {"", "", "relative/xdg", root + "/home", root + "/home/.local/share/cardpet"},
        {"", "", "", root + "/home", root + "/home/.local/share/cardpet"},
    };
    for (const auto& c : cases) {
        setenv("CARDPET_DATA_DIR", c.env.c_str(), 1);
        setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        setenv("HOME", c.home.c_str(), 1);
        std::string got = resolve_data_dir(c.option);
        EXPECT_EQ(got, c.want);
        EXPECT_TRUE(fs::is_directory(got)) << got;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
    fs::remove_all(root);
}
