#include "game/save/SaveStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/save/DataFolderLock.h"
#include "support/FolderTree.h"

using namespace cp;
using cp::test::folder_tree;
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

std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

uint64_t inode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// New content of the same size written into the file itself, its
// modification time put back: the same inode, size and time as before.
void rewrite_keeping_stamp(const std::string& path, const std::string& text) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << text;
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Runs `body` in a child process (for a file-size limit or a second writer)
// and returns its exit code; checks inside it print what failed and return 1.
pid_t spawn(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

int exit_code_of(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int in_child(const std::function<int()>& body) { return exit_code_of(spawn(body)); }

#define CHILD_CHECK(cond)                                                               \
    do {                                                                                \
        if (!(cond)) {                                                                  \
            std::fprintf(stderr, "child check failed, line %d: %s\n", __LINE__, #cond); \
            return 1;                                                                   \
        }                                                                               \
    } while (0)

// Writes of more than `bytes` fail from now on in this process (a full disk
// as far as the store can tell, with EFBIG instead of ENOSPC).
void limit_file_size(rlim_t bytes) {
    struct rlimit limit {
        bytes, bytes
    };
    setrlimit(RLIMIT_FSIZE, &limit);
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

// With no backup to stand in, the damaged file moves aside and the store
// goes on as if there were no file.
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
        EXPECT_TRUE(store.load().get_sections().empty()) << c.name;  // no second copy, no second report
        EXPECT_FALSE(fs::exists(path)) << c.name;
        auto aside = damaged_files(dir);
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(read_text(aside[0]), "[s]\nk=Object(\"x\")\n");
        auto report = store.take_damage_report();
        ASSERT_TRUE(report) << c.name;
        EXPECT_EQ(*report, "存档文件 save_data.cfg 已损坏，已另存为 " + fs::path(aside[0]).filename().string() +
                               "，游戏将从新存档开始。");
        EXPECT_FALSE(store.take_damage_report());

        ASSERT_TRUE(store.save(with_points(7)));
        EXPECT_EQ(points_in(path), 7);
        EXPECT_EQ(damaged_files(dir).size(), 1u) << c.name;
        if (c.bak)
            EXPECT_EQ(read_text(path + ".bak"), c.bak);  // nothing good replaced it
        else
            EXPECT_FALSE(fs::exists(path + ".bak"));
        EXPECT_FALSE(store.take_damage_report());
    }
}

// A missing file (deleted, or lost to an old failed write) whose backup
// reads well is put back from it, on disk, before the player is told.
TEST_F(SaveStoreTest, MissingFileWithAGoodBackupIsRestoredAndTold) {
    SaveStore first(dir, SAVE_FILE);
    ASSERT_TRUE(first.save(with_points(5)));
    ASSERT_TRUE(first.save(with_points(6)));
    fs::remove(path);

    SaveStore store(dir, SAVE_FILE);
    EXPECT_EQ(store.load().get_int("player", "points"), 5);
    EXPECT_EQ(points_in(path), 5);
    EXPECT_EQ(store.take_damage_report(), std::optional<std::string>("存档文件 save_data.cfg 丢失，已从备份恢复。"));

    // Asking whether the file is there restores it too: a new game is then
    // not started over the only copy of the progress.
    fs::remove(path);
    SaveStore asking(dir, SAVE_FILE);
    EXPECT_TRUE(asking.exists());
    EXPECT_EQ(points_in(path), 5);
    EXPECT_TRUE(asking.take_damage_report());
    EXPECT_EQ(store.load().get_int("player", "points"), 5);
    EXPECT_FALSE(store.take_damage_report());
    ASSERT_TRUE(store.save(with_points(7)));
    EXPECT_EQ(points_in(path), 7);
    EXPECT_EQ(points_in(path + ".bak"), 5);
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"save_data.cfg", "save_data.cfg.bak"}));
}

// On a full disk nothing is lost and nothing is claimed: the damaged file
// stays in place, the backup is read but not said to be restored, saves
// fail and leave no file behind. Once there is room, the restore happens.
TEST_F(SaveStoreTest, DamagedFileOnAFullDiskIsNeitherLostNorClaimedRestored) {
    const std::string damaged = "[player]\npoints=2\ngarbage ((\n";
    write_text(path + ".bak", "[player]\npoints=1\n");
    write_text(path, damaged);
    const std::set<std::string> before = names_in(dir);

    int code = in_child([&] {
        limit_file_size(8);
        SaveStore store(dir, SAVE_FILE);
        CHILD_CHECK(store.load().get_int("player", "points", -1) == 1);
        std::optional<std::string> report = store.take_damage_report();
        CHILD_CHECK(report && report->find("已从备份恢复") == std::string::npos);
        CHILD_CHECK(store.load().get_int("player", "points", -1) == 1);
        CHILD_CHECK(!store.take_damage_report());
        CHILD_CHECK(!store.save(with_points(3)));
        CHILD_CHECK(store.write_error() == EFBIG);
        CHILD_CHECK(read_text(path) == damaged);
        CHILD_CHECK(names_in(dir) == before);
        return 0;
    });
    ASSERT_EQ(code, 0);

    SaveStore roomy(dir, SAVE_FILE);
    EXPECT_EQ(roomy.load().get_int("player", "points", -1), 1);
    EXPECT_EQ(points_in(path), 1);
    EXPECT_EQ(roomy.take_damage_report(), std::optional<std::string>("存档文件 save_data.cfg 已损坏，已从备份恢复。"));
    ASSERT_EQ(damaged_files(dir).size(), 1u);
    EXPECT_EQ(read_text(damaged_files(dir)[0]), damaged);
    ASSERT_TRUE(roomy.save(with_points(4)));
    EXPECT_EQ(points_in(path), 4);
    EXPECT_EQ(points_in(path + ".bak"), 1);
}

// Two damaged files set aside within one second share their time stamp: the
// second takes the next free name and neither is written over. The clock is
// the system's, so a pair that happens to straddle a second is tried again
// until one pair falls within a single second.
TEST_F(SaveStoreTest, TwoDamagedFilesInOneSecondAreBothKept) {
    const std::string first = "[s]\nk=Object(\"first\")\n", second = "{{{ second, longer than the first";
    bool same_second = false;
    for (int attempt = 0; attempt < 5 && !same_second; ++attempt) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        SaveStore store(dir, SAVE_FILE);
        write_text(path, first);
        store.load();
        write_text(path, second);
        store.load();

        std::vector<std::string> aside = damaged_files(dir);
        std::sort(aside.begin(), aside.end());
        ASSERT_EQ(aside.size(), 2u) << "attempt " << attempt;
        EXPECT_EQ(read_text(aside[0]), first);
        EXPECT_EQ(read_text(aside[1]), second);
        same_second = aside[1] == aside[0] + "-1";
    }
    EXPECT_TRUE(same_second) << "no pair of set-asides fell within one second";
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

// The backup is a file of its own, never a second name of the file in use,
// and a write that fails (here past a file-size limit, which must not kill
// the game) leaves the old file, the backup and nothing else.
TEST_F(SaveStoreTest, FailedWriteKeepsTheOldFileARealBackupAndNoTemporaryFile) {
    SaveStore store(dir, SAVE_FILE);
    ASSERT_TRUE(store.save(with_points(1)));
    ASSERT_TRUE(store.save(with_points(2)));
    EXPECT_NE(inode_of(path), inode_of(path + ".bak"));
    std::set<std::string> files = names_in(dir);

    int code = in_child([&] {
        limit_file_size(8);
        CHILD_CHECK(!store.save(with_points(3)));
        CHILD_CHECK(store.write_error() == EFBIG);
        CHILD_CHECK(!store.update([](ConfigFile& c) { c.set_value("player", "points", 4); }));
        CHILD_CHECK(points_in(path) == 2 && points_in(path + ".bak") == 1);
        CHILD_CHECK(inode_of(path) != inode_of(path + ".bak"));
        CHILD_CHECK(names_in(dir) == std::set<std::string>({"cardpet.lock", "save_data.cfg", "save_data.cfg.bak"}));
        return 0;
    });
    EXPECT_EQ(code, 0);
    files.insert("cardpet.lock");  // the update's lock
    EXPECT_EQ(names_in(dir), files);
    EXPECT_EQ(store.write_error(), 0);

    write_text(dir + "/plain_file", "not a folder");
    SaveStore nowhere(dir + "/plain_file", SAVE_FILE);
    EXPECT_TRUE(nowhere.load().get_sections().empty());
    EXPECT_FALSE(nowhere.save(with_points(1)));
    EXPECT_EQ(nowhere.write_error(), ENOTDIR);
    EXPECT_FALSE(nowhere.take_damage_report());
    // The player's warning is the save notice's, once per kind of failure;
    // the store says which file failed on each try as an info line.
    EXPECT_TRUE(warnings.empty());
    set_log_level(LogLevel::INFO);
    EXPECT_FALSE(nowhere.save(with_points(1)));
    set_log_level(LogLevel::WARNING);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("无法写入存档：" + dir + "/plain_file/")) << warnings[0];
}

// A save file that is a symlink (to keep saves in another folder) is written
// through: its target gets the new content, in the target's folder, and the
// link stays a link.
TEST_F(SaveStoreTest, SymlinkedSaveIsWrittenThroughAndTheLinkStays) {
    const std::string elsewhere = dir + "/elsewhere";
    fs::create_directory(elsewhere);
    write_text(elsewhere + "/real.cfg", "[player]\npoints=1\n");
    fs::create_symlink("elsewhere/real.cfg", path);

    SaveStore store(dir, SAVE_FILE);
    ASSERT_TRUE(store.update([](ConfigFile& c) { c.set_value("player", "points", 2); }));
    ASSERT_TRUE(store.save(with_points(3)));
    ASSERT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "elsewhere/real.cfg");
    EXPECT_EQ(points_in(elsewhere + "/real.cfg"), 3);
    EXPECT_FALSE(fs::is_symlink(path + ".bak"));
    EXPECT_EQ(points_in(path + ".bak"), 2);
    EXPECT_EQ(names_in(elsewhere), std::set<std::string>{"real.cfg"});
    EXPECT_EQ(names_in(dir),
              (std::set<std::string>{"cardpet.lock", "elsewhere", "save_data.cfg", "save_data.cfg.bak"}));
}

// What the player keeps under a save's name that is not a file (a folder,
// or a link to one, or a link that leads nowhere) is never set aside, moved
// or written over: the store loads nothing from it and every write fails.
TEST_F(SaveStoreTest, ASaveNameThatIsNotAFileIsNeverMovedOrWritten) {
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"folder",
         [&] {
             fs::create_directory(path);
             write_text(path + "/notes.txt", "mine");
         }},
        {"link to a folder", [&] { fs::create_symlink(dir + "/elsewhere/mydir", path); }},
        {"link that leads nowhere", [&] { fs::create_symlink("elsewhere/gone.cfg", path); }},
        {"link to a link to a folder",
         [&] {
             fs::create_symlink("elsewhere/mydir", dir + "/hop");
             fs::create_symlink("hop", path);
         }},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir + "/elsewhere/mydir");
        write_text(dir + "/elsewhere/mydir/photo.txt", "the player's own");
        c.make();
        const auto before = folder_tree(dir);

        SaveStore store(dir, SAVE_FILE);
        EXPECT_FALSE(store.path_is_file()) << c.name;
        EXPECT_TRUE(store.load().get_sections().empty()) << c.name;
        EXPECT_FALSE(store.update([](ConfigFile& f) { f.set_value("player", "points", 1); })) << c.name;
        EXPECT_FALSE(store.save(with_points(2))) << c.name;
        EXPECT_EQ(store.write_error(), std::string(c.name).starts_with("link that") ? ENOENT : EISDIR) << c.name;
        EXPECT_FALSE(store.take_damage_report()) << c.name;
        auto after = folder_tree(dir);
        after.erase("cardpet.lock");
        EXPECT_EQ(after, before) << c.name;
    }
    // A free name and a link to a regular file are fine.
    fs::remove_all(dir);
    fs::create_directories(dir + "/elsewhere");
    EXPECT_TRUE(SaveStore(dir, SAVE_FILE).path_is_file());
    write_text(dir + "/elsewhere/real.cfg", "");
    fs::create_symlink("elsewhere/real.cfg", path);
    EXPECT_TRUE(SaveStore(dir, SAVE_FILE).path_is_file());
}

// A fifo under the save's name or its backup's: nothing waits for a writer
// that never comes (the child is stopped after 10 s if it hangs).
TEST_F(SaveStoreTest, AFifoUnderASaveNameOrItsBackupDoesNotHang) {
    int code = in_child([&] {
        alarm(10);
        CHILD_CHECK(::mkfifo(path.c_str(), 0644) == 0);
        SaveStore store(dir, SAVE_FILE);
        CHILD_CHECK(!store.path_is_file());
        CHILD_CHECK(store.load().get_sections().empty());
        CHILD_CHECK(!store.save(with_points(1)));
        CHILD_CHECK(store.write_error() == EINVAL);
        struct stat st {};
        CHILD_CHECK(::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));

        CHILD_CHECK(::rename(path.c_str(), (path + ".bak").c_str()) == 0);
        CHILD_CHECK(store.load().get_sections().empty());  // the missing file is not restored from a fifo
        CHILD_CHECK(store.save(with_points(2)));
        CHILD_CHECK(points_in(path) == 2);
        return 0;
    });
    EXPECT_EQ(code, 0);
}

// Two processes updating the same file: each update is one load-change-write
// under the folder's lock, and temporary files have names of their own, so
// no update is lost and a reader never sees a partial or empty file.
TEST_F(SaveStoreTest, TwoProcessesUpdatingLoseNothingAndReadersNeverSeeAnEmptyFile) {
    constexpr int UPDATES = 1000;
    SaveStore(dir, SAVE_FILE).save(with_points(0));
    auto writer = [&](const char* key) {
        return [&, key] {
            SaveStore store(dir, SAVE_FILE);
            for (int i = 0; i < UPDATES; ++i) {
                bool ok = store.update([&](ConfigFile& c) {
                    c.set_value("counts", key, c.get_int("counts", key) + 1);
                    c.set_value("player", "points", c.get_int("player", "points") + 1);
                });
                CHILD_CHECK(ok);
            }
            return 0;
        };
    };
    pid_t reader = spawn([&] {
        SaveStore store(dir, SAVE_FILE);
        while (true) {
            if (!store.load().has_section("player")) return 1;
        }
    });
    pid_t a = spawn(writer("a"));
    pid_t b = spawn(writer("b"));
    int codes[2] = {exit_code_of(a), exit_code_of(b)};
    int status = 0;
    bool reader_failed = waitpid(reader, &status, WNOHANG) == reader;
    kill(reader, SIGKILL);
    if (!reader_failed) waitpid(reader, &status, 0);

    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], 0);
    EXPECT_FALSE(reader_failed) << "a reader saw a file without its content";
    ConfigFile end = SaveStore(dir, SAVE_FILE).load();
    EXPECT_EQ(end.get_int("counts", "a"), UPDATES);
    EXPECT_EQ(end.get_int("counts", "b"), UPDATES);
    EXPECT_EQ(end.get_int("player", "points"), 2 * UPDATES);
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"cardpet.lock", "save_data.cfg", "save_data.cfg.bak"}));
}

// The game holds its folder for the whole run: a second holder elsewhere is
// refused, an update inside this process shares the hold, and a holder that
// dies lets go.
TEST_F(SaveStoreTest, TheDataFolderHasOneHolderAtATime) {
    {
        DataFolderLock game(dir, false);
        ASSERT_TRUE(game.held());
        EXPECT_NE(DataFolderLock::hold_id(dir), 0u);
        EXPECT_TRUE(SaveStore(dir, SAVE_FILE).update([](ConfigFile& c) { c.set_value("player", "points", 1); }));
        EXPECT_EQ(in_child([&] { return DataFolderLock(dir, false).state() == DataFolderLock::State::BUSY ? 0 : 1; }),
                  0);
    }
    EXPECT_EQ(DataFolderLock::hold_id(dir), 0u);
    EXPECT_EQ(in_child([&] {
                  DataFolderLock dying(dir, false);
                  kill(getpid(), SIGKILL);
                  return 1;
              }),
              128 + SIGKILL);
    EXPECT_TRUE(DataFolderLock(dir, false).held());
    EXPECT_EQ(DataFolderLock(dir + "/no/such/folder", false).state(), DataFolderLock::State::UNAVAILABLE);
}

// While the folder stays locked, a file this process read or wrote and that
// has not changed (same inode, size and time) is not parsed again: its
// values come back as a deep copy. Once the lock was let go, another process
// may have written, so the file is read again.
TEST_F(SaveStoreTest, AnUnchangedFileIsParsedOnceWhileTheFolderStaysLocked) {
    write_text(path, "[player]\npoints=1\ndeck=[1, 2]\n");
    SaveStore store(dir, SAVE_FILE);
    {
        DataFolderLock game(dir, false);
        ConfigFile first = store.load();
        first.get_array("player", "deck").push_back(3);
        store.load().get_array("player", "deck")[0] = 7;
        rewrite_keeping_stamp(path, "[player]\npoints=9\ndeck=[1, 2]\n");
        ConfigFile again = store.load();
        EXPECT_EQ(again.get_int("player", "points"), 1);
        EXPECT_EQ(again.get_array("player", "deck"), (Array{1, 2}));

        ASSERT_TRUE(store.update([](ConfigFile& c) { c.set_value("player", "points", 5); }));
        EXPECT_EQ(store.load().get_int("player", "points"), 5);
    }
    DataFolderLock later(dir, false);
    std::string text = read_text(path);
    text.replace(text.find("points=5"), 8, "points=8");
    rewrite_keeping_stamp(path, text);
    EXPECT_EQ(store.load().get_int("player", "points"), 8);
}

// A file that does not parse is judged by that one parse: setting it aside
// while the backup takes its place does not parse it again (a file of many
// megabytes takes seconds to parse). Seen through a change made in place
// right after the failed parse (same inode, size and time), which a second
// parse would find good and take as the new backup.
TEST_F(SaveStoreTest, AFileThatDoesNotParseIsParsedOnce) {
    write_text(path + ".bak", "[player]\npoints=1\n");
    const std::string damaged = "[player]\npoints=2\ngarbage ((\n";
    std::string good = "[player]\npoints=3\n;";
    good.resize(damaged.size() - 1, ' ');
    good += "\n";
    write_text(path, damaged);
    set_log_sink([&](std::string_view, std::string_view msg) {
        if (msg.starts_with("存档无法解析")) rewrite_keeping_stamp(path, good);
    });

    SaveStore store(dir, SAVE_FILE);
    EXPECT_EQ(store.load().get_int("player", "points"), 1);
    EXPECT_EQ(points_in(path), 1);
    EXPECT_EQ(points_in(path + ".bak"), 1);
    EXPECT_EQ(damaged_files(dir).size(), 1u);
    EXPECT_EQ(store.take_damage_report(), std::optional<std::string>("存档文件 save_data.cfg 已损坏，已从备份恢复。"));
}

// What an update wrote is what later loads give back, even when the change
// stored a list the caller keeps and changes afterwards (a screen's working
// state): the store keeps its own copy, on disk as in memory.
TEST_F(SaveStoreTest, AnUpdateKeepsWhatItWroteWhenTheCallerChangesItsListsLater) {
    SaveStore store(dir, SAVE_FILE);
    DataFolderLock game(dir, false);
    Array deck{1, 2};
    ASSERT_TRUE(store.update([&](ConfigFile& c) { c.set_value("pets", "deck_0", deck); }));
    deck.push_back(3);
    EXPECT_EQ(store.load().get_array("pets", "deck_0"), (Array{1, 2}));
    ConfigFile on_disk;
    ASSERT_EQ(on_disk.load(path), OK);
    EXPECT_EQ(on_disk.get_array("pets", "deck_0"), (Array{1, 2}));
}

// One section of the file comes back as load() holds it, alone and as a
// copy of its own, from a store on disk (kept content or a fresh read) and
// from one in memory; a section the file lacks comes back empty.
TEST_F(SaveStoreTest, OneSectionLoadsAsTheWholeFileHoldsIt) {
    ConfigFile cfg;
    cfg.set_value("player", "points", 3);
    cfg.set_value("achievements", "vip", true);
    cfg.set_value("achievements", "list", Array{1, Dictionary{{"a", 2}}});
    auto check = [&](SaveStore& store, const char* what) {
        SCOPED_TRACE(what);
        ConfigFile section = store.load_section("achievements");
        EXPECT_EQ(section.get_sections(), std::vector<std::string>{"achievements"});
        EXPECT_EQ(section.encode_to_text(), store.load().duplicate_section("achievements").encode_to_text());
        EXPECT_TRUE(section.get_bool("achievements", "vip"));
        section.get_array("achievements", "list").push_back(3);
        EXPECT_EQ(store.load().get_array("achievements", "list").size(), 2);
        EXPECT_TRUE(store.load_section("shop").get_sections().empty());
    };
    auto memory = SaveStore::in_memory();
    ASSERT_TRUE(memory->save(cfg));
    check(*memory, "in memory");
    SaveStore disk(dir, SAVE_FILE);
    ASSERT_TRUE(disk.save(cfg));
    check(disk, "on disk, read afresh");
    DataFolderLock game(dir, false);
    ASSERT_TRUE(disk.update([](ConfigFile&) {}));
    check(disk, "on disk, kept content");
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
    loaded.get_array("pets", "deck_0")[0].as_dict()["name"] = "b";
    EXPECT_EQ(store->load().get_array("pets", "deck_0").size(), 1);
    EXPECT_EQ(store->load().get_array("pets", "deck_0")[0].as_dict().get_string("name"), "a");
    ASSERT_TRUE(store->update([](ConfigFile& c) { c.set_value("player", "points", 9); }));
    EXPECT_EQ(store->load().get_int("player", "points"), 9);

    // Lists an update put in or took out stay the caller's own.
    Array hand{1, 2}, taken;
    ASSERT_TRUE(store->update([&](ConfigFile& c) {
        c.set_value("pets", "hand", hand);
        taken = c.get_array("pets", "deck_0");
    }));
    hand.push_back(3);
    taken.push_back(4);
    EXPECT_EQ(store->load().get_array("pets", "hand"), (Array{1, 2}));
    EXPECT_EQ(store->load().get_array("pets", "deck_0").size(), 1);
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

    // The killed writers' temporary files go once a game holds the folder;
    // those of a writer still running stay.
    write_text(path + ".tmp-" + std::to_string(getpid()) + "-999", "mine");
    remove_stale_temporaries(dir);
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"cardpet.lock", "save_data.cfg", "save_data.cfg.bak",
                                                    "save_data.cfg.tmp-" + std::to_string(getpid()) + "-999"}));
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
