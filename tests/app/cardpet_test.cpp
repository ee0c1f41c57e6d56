// The real game binary: its command line, the one-game-per-folder rule and
// what it does without a display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "game/save/DataFolderLock.h"
#include "support/FolderTree.h"

namespace fs = std::filesystem;
using cp::DataFolderLock;
using cp::test::folder_tree;

namespace {

struct Env {
    std::map<std::string, std::string> set;
    std::vector<std::string> unset;
};

struct Game {
    pid_t pid = -1;
    std::string output;  // stdout and stderr together
};

// Starts the game with `args`, its output going to a file.
Game start(const std::vector<std::string>& args, const Env& env, const std::string& output_file) {
    std::fflush(nullptr);
    Game g;
    g.output = output_file;
    g.pid = fork();
    if (g.pid == 0) {
        int fd = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        for (const auto& name : env.unset) unsetenv(name.c_str());
        for (const auto& [name, value] : env.set) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(CARDPET_BIN)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(CARDPET_BIN, argv.data());
        _exit(127);
    }
    return g;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The exit code, or nullopt when the game was still running after `seconds`
// (it is then stopped).
std::optional<int> wait_for(pid_t pid, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// Each file of a folder with its size and modification time.
std::map<std::string, std::pair<uintmax_t, int64_t>> state_of(const fs::path& dir) {
    std::map<std::string, std::pair<uintmax_t, int64_t>> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::error_code ec;
        out[e.path().filename().string()] = {e.file_size(ec), e.last_write_time(ec).time_since_epoch().count()};
    }
    return out;
}

// Waits until a running game has written its first files and then left the
// folder alone for a second (its start-up writes are over).
bool settled(const fs::path& dir, const fs::path& first_file) {
    auto last = state_of(dir);
    int quiet = 0;
    for (int i = 0; i < 600 && quiet < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto now = state_of(dir);
        quiet = now == last && fs::exists(first_file) ? quiet + 1 : 0;
        last = now;
    }
    return quiet >= 10;
}

class CardpetBinary : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "cardpet-bin-XXXXXX").string();
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        root = t;
        fs::create_directories(root / "locked");
        fs::create_directories(root / "empty_assets");
        output = (root / "output.txt").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the game to its end; a run that goes on is a failure.
    int run(const std::vector<std::string>& args, const Env& env = {}) {
        Game g = start(args, env, output);
        std::optional<int> code = wait_for(g.pid, 60);
        EXPECT_TRUE(code.has_value()) << "the game did not end";
        return code.value_or(-1);
    }

    fs::path root;
    std::string output;
};

// Options that decide the run before any window: help, version, refusals,
// and the folders they name (seen through the refusal of a locked folder).
TEST_F(CardpetBinary, CommandLine) {
    const std::string locked = (root / "locked").string();
    const std::string no_assets = (root / "no_assets").string();
    const std::string empty_assets = (root / "empty_assets").string();
    DataFolderLock other_game(locked, false);
    ASSERT_TRUE(other_game.held());
    const std::set<std::string> before = names_in(locked);
    const std::string running = "cardpet: 游戏已在另一个窗口中运行";
    const std::string needs_folder = "cardpet: 选项 --data-dir 需要一个文件夹参数";

    struct Case {
        std::vector<std::string> args;
        Env env;
        int code;
        std::vector<std::string> says;  // each exactly once
    } cases[] = {
        {{"--help"}, {}, 0, {"--data-dir DIR", "--assets DIR", "CARDPET_DATA_DIR", "CARDPET_LOG=info"}},
        {{"--version"}, {}, 0, {"cardpet "}},
        {{"--data-dir", ""}, {}, 2, {needs_folder}},
        {{"--data-dir="}, {}, 2, {needs_folder}},
        {{"--data-dir"}, {}, 2, {needs_folder}},
        {{"--assets="}, {}, 2, {"cardpet: 选项 --assets 需要一个文件夹参数"}},
        {{"--bogus"}, {}, 2, {"cardpet: 未知选项 --bogus"}},
        {{"--data-dir", locked}, {}, 1, {running}},
        {{"--data-dir=" + locked}, {}, 1, {running}},
        {{}, {{{"CARDPET_DATA_DIR", locked}}, {}}, 1, {running}},
        {{"--assets=" + no_assets, "--data-dir", locked}, {}, 1, {running}},
        {{"--assets", empty_assets, "--data-dir", locked}, {}, 1, {running}},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "] ";
        EXPECT_EQ(run(c.args, c.env), c.code) << shown;
        std::string out = read_text(output);
        for (const auto& s : c.says) EXPECT_EQ(count_of(out, s), 1u) << shown << "\n" << out;
        // A refused start says its refusal and nothing else, the state of
        // the asset folder it will not use included.
        if (c.code == 1) {
            EXPECT_EQ(out, running + "\n") << shown;
        }
    }
    EXPECT_EQ(names_in(locked), before);  // the refused games touched nothing
}

// With no display at all SDL would fall back to drawing nowhere: the game
// says so and ends. A driver asked for by name is used, and then a second
// game on the same folder is refused without touching a file.
TEST_F(CardpetBinary, NoDisplayEndsTheGameButAnAskedForDriverIsUsed) {
    const std::string data = (root / "data").string();
    EXPECT_EQ(run({"--data-dir", data}, {{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}}), 1);
    EXPECT_EQ(count_of(read_text(output), "cardpet: 无法打开窗口：没有可用的显示"), 1u) << read_text(output);

    Game first = start({"--data-dir", data}, {{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}, {}},
                       (root / "first.txt").string());
    ASSERT_TRUE(settled(data, fs::path(data) / "save_data.cfg")) << read_text(first.output);
    const auto files = state_of(data);

    EXPECT_EQ(run({"--data-dir", data}, {{{"SDL_VIDEODRIVER", "dummy"}}, {}}), 1);
    EXPECT_EQ(read_text(output), "cardpet: 游戏已在另一个窗口中运行\n");
    EXPECT_EQ(state_of(data), files);

    kill(first.pid, SIGTERM);  // SDL turns it into a quit request
    EXPECT_EQ(wait_for(first.pid, 30), std::optional<int>(0)) << read_text(first.output);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A first start without pictures, until its main menu stands: warnings only
// by default, so the one line that says the asset folder is empty (or
// missing), and nothing for each picture; CARDPET_LOG=info adds what the
// game does, the save's path among it.
TEST_F(CardpetBinary, AStartPrintsWarningsOnlyUnlessInfoIsAskedFor) {
    const std::string empty_assets = (root / "empty_assets").string();
    const std::string no_assets = (root / "no_assets").string();
    struct Case {
        std::string assets;
        const char* log;
        std::string warning;
    } cases[] = {
        {empty_assets, nullptr, "[warning] 资源文件夹是空的：" + empty_assets},
        {no_assets, nullptr, "[warning] 资源文件夹不存在：" + no_assets},
        {empty_assets, "info", "[warning] 资源文件夹是空的：" + empty_assets},
    };
    int run_number = 0;
    for (const auto& c : cases) {
        const std::string data = (root / ("data" + std::to_string(++run_number))).string();
        fs::create_directories(data);
        // The sanitizers' note of the leaks they were told to ignore is not the game's.
        Env env{{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"LSAN_OPTIONS", "print_suppressions=0"}},
                {"CARDPET_LOG"}};
        if (c.log) env.set["CARDPET_LOG"] = c.log;
        Game g = start({"--assets", c.assets, "--data-dir", data}, env, output);
        EXPECT_TRUE(settled(data, fs::path(data) / "save_data.cfg"));
        kill(g.pid, SIGTERM);
        EXPECT_EQ(wait_for(g.pid, 30), std::optional<int>(0));
        const std::string out = read_text(output);
        SCOPED_TRACE(out);
        std::vector<std::string> lines = lines_of(out), info;
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines[0].starts_with(c.warning)) << lines[0];
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with("[info] ")) << lines[i];
            info.push_back(lines[i]);
        }
        if (!c.log) {
            EXPECT_EQ(info.size(), 0u);
            continue;
        }
        EXPECT_EQ(count_of(out, "[info] === load_display 被调用 ===\n"), 1u);
        EXPECT_EQ(count_of(out, "[info] 存档绝对路径: " + data + "/save_data.cfg\n"), 1u);
    }
}

// A game killed in the middle of a write leaves its temporary file; the next
// start removes it once it holds the folder, and leaves alone the temporary
// of a writer that still runs (here this test itself).
TEST_F(CardpetBinary, AStartRemovesTheTemporariesOfDeadWritersOnly) {
    const fs::path data = root / "data";
    fs::create_directories(data);
    pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    waitpid(dead, nullptr, 0);
    const std::string stale = "save_data.cfg.tmp-" + std::to_string(dead) + "-1";
    const std::string live = "save_data.cfg.tmp-" + std::to_string(getpid()) + "-1";
    std::ofstream(data / stale) << "[player]\npoints=1\n";
    std::ofstream(data / live) << "[player]\npoints=2\n";

    Game game = start({"--data-dir", data.string()}, {{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}, {}},
                      (root / "game.txt").string());
    ASSERT_TRUE(settled(data, data / "save_data.cfg")) << read_text(game.output);
    EXPECT_FALSE(fs::exists(data / stale));
    EXPECT_EQ(read_text((data / live).string()), "[player]\npoints=2\n");

    kill(game.pid, SIGTERM);
    EXPECT_EQ(wait_for(game.pid, 30), std::optional<int>(0)) << read_text(game.output);
}

// A save name that is not a regular file (nor a link to one) is the
// player's own: the game says so and ends before it touches anything, so
// the folder it names stays where it was with its files, and no file
// (not even the folder's lock) is made. SDL's dummy video driver lets a
// window open here, so a game that went on would reach its saves.
TEST_F(CardpetBinary, ASaveNameThatIsNotAFileStopsTheGameBeforeAnythingIsTouched) {
    const fs::path data = root / "data", mydir = root / "elsewhere" / "mydir";
    struct Case {
        const char* file;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"save_data.cfg", [&](const fs::path& p) { fs::create_directory_symlink(mydir, p); }},
        {"daily_quests.cfg", [&](const fs::path& p) { fs::create_directory_symlink(mydir, p); }},
        {"save_data.cfg", [&](const fs::path& p) { fs::create_directory(p); }},
        {"save_data.cfg", [&](const fs::path& p) { fs::create_symlink(root / "elsewhere" / "gone.cfg", p); }},
        {"daily_quests.cfg", [&](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const auto& c : cases) {
        fs::remove_all(data);
        fs::remove_all(root / "elsewhere");
        fs::create_directories(mydir);
        std::ofstream(mydir / "photo.txt") << "the player's own";
        fs::create_directories(data);
        std::ofstream(data / "save_data.cfg") << "[player]\npoints=5\n";
        fs::remove(data / c.file);
        c.make(data / c.file);
        const auto before = folder_tree(root / "elsewhere"), before_data = folder_tree(data);

        Game g = start({"--data-dir", data.string()},
                       {{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}, {}}, output);
        EXPECT_EQ(wait_for(g.pid, 20), std::optional<int>(1)) << c.file;
        EXPECT_EQ(read_text(output), "cardpet: 存档路径不是文件：" + (data / c.file).string() + "\n");
        EXPECT_EQ(folder_tree(root / "elsewhere"), before) << c.file;
        EXPECT_EQ(folder_tree(data), before_data) << c.file;
    }
}

}  // namespace
