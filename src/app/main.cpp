// cardpet: command line and start-up.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/platform/App.h"
#include "engine/platform/Window.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "game/GameScenes.h"
#include "game/save/DataFolderLock.h"
#include "game/save/SaveStore.h"
#include "game/services/Services.h"

namespace {

void print_help() {
    std::printf(
        "用法: cardpet [选项]\n"
        "  --data-dir DIR   存档文件夹（默认 $XDG_DATA_HOME/cardpet，即 ~/.local/share/cardpet）\n"
        "  --assets DIR     资源文件夹（默认 可执行文件旁或源码中的 assets/）\n"
        "  --help           显示本说明\n"
        "  --version        显示版本\n"
        "文件夹也可写在等号后，如 --assets=DIR。\n"
        "环境变量:\n"
        "  CARDPET_DATA_DIR 存档文件夹，同 --data-dir（命令行优先）\n"
        "  CARDPET_LOG=info 也显示信息日志（默认只显示警告和错误）\n");
}

// assets/ beside the executable, else the source tree's.
std::string default_asset_root() {
    std::string beside;
    if (char* base = SDL_GetBasePath()) {
        beside = std::string(base) + "assets";
        SDL_free(base);
    }
    std::error_code ec;
    if (!beside.empty() && std::filesystem::is_directory(beside, ec)) return beside;
    return CARDPET_SOURCE_ASSETS;
}

struct Options {
    std::string data_dir;
    std::string assets;
};

constexpr int GO_ON = -1;

// The value of a folder option given as "--name DIR" or "--name=DIR"; false
// when `arg` is not that option.
bool folder_option(const std::string& name, int argc, char** argv, int& i, std::optional<std::string>& value) {
    std::string arg = argv[i];
    if (arg == name) {
        value = i + 1 < argc ? std::optional<std::string>(argv[++i]) : std::nullopt;
        return true;
    }
    if (arg.starts_with(name + "=")) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

// GO_ON, or the exit code when the command line already decided the run.
int parse_options(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            print_help();
            return 0;
        }
        if (a == "--version") {
            std::printf("cardpet %s\n", CARDPET_VERSION);
            return 0;
        }
        bool matched = false;
        for (auto [name, field] : {std::pair{"--data-dir", &out.data_dir}, std::pair{"--assets", &out.assets}}) {
            std::optional<std::string> value;
            if (!folder_option(name, argc, argv, i, value)) continue;
            // An empty folder name would quietly mean the default one.
            if (!value || value->empty()) {
                std::fprintf(stderr, "cardpet: 选项 %s 需要一个文件夹参数\n", name);
                return 2;
            }
            *field = *value;
            matched = true;
            break;
        }
        if (matched) continue;
        std::fprintf(stderr, "cardpet: 未知选项 %s（用 --help 查看用法）\n", a.c_str());
        return 2;
    }
    return GO_ON;
}

// One line when there are no pictures or sounds to load at all, instead of
// a warning for every file the game asks for.
void check_asset_root(const std::string& root) {
    switch (cp::asset_root_state(root)) {
        case cp::AssetRootState::MISSING:
            cp::log_warning("资源文件夹不存在：" + root + "（图片用绘制的替代图形，没有声音）");
            break;
        case cp::AssetRootState::EMPTY:
            cp::log_warning("资源文件夹是空的：" + root + "（图片用绘制的替代图形，没有声音）");
            break;
        case cp::AssetRootState::FILLED:
            break;
    }
}

// A save name that is a folder, a fifo, a device or a link that leads
// nowhere belongs to the player: the game says so and does not start, so
// nothing there is ever moved or written over.
int check_save_paths(const std::string& data_dir) {
    for (const char* name : {cp::SAVE_FILE, cp::DAILY_FILE}) {
        cp::SaveStore store(data_dir, name);
        if (store.path_is_file()) continue;
        std::fprintf(stderr, "cardpet: 存档路径不是文件：%s\n", store.path().c_str());
        return 1;
    }
    return GO_ON;
}

}  // namespace

int main(int argc, char** argv) {
    cp::set_log_level(cp::log_level_named(std::getenv("CARDPET_LOG")));
    Options options;
    if (int code = parse_options(argc, argv, options); code != GO_ON) return code;
    std::string asset_root = options.assets.empty() ? default_asset_root() : options.assets;
    std::string data_dir = cp::resolve_data_dir(options.data_dir);
    if (int code = check_save_paths(data_dir); code != GO_ON) return code;
    // One game per data folder: a second one would write over the first's saves.
    cp::DataFolderLock folder_lock(data_dir, false);
    if (folder_lock.state() == cp::DataFolderLock::State::BUSY) {
        std::fprintf(stderr, "cardpet: 游戏已在另一个窗口中运行\n");
        return 1;
    }
    if (folder_lock.state() == cp::DataFolderLock::State::UNAVAILABLE)
        cp::log_warning("无法锁定存档文件夹：" + data_dir);
    else
        cp::remove_stale_temporaries(data_dir);
    // Said only by a game that goes on: a refused start prints its refusal alone.
    check_asset_root(asset_root);
    cp::Resources::set_asset_root(asset_root);

    cp::Window::Options window_options;
    window_options.need_display = true;
    cp::Window::OpenFailure failure = cp::Window::OpenFailure::NONE;
    std::unique_ptr<cp::Window> window = cp::Window::open(window_options, &failure);
    if (!window) {
        std::fprintf(stderr, failure == cp::Window::OpenFailure::NO_DISPLAY ? "cardpet: 无法打开窗口：没有可用的显示\n"
                                                                            : "cardpet: 无法打开窗口\n");
        return 1;
    }
    int code = 0;
    {
        // The services hold these for the whole run, so they outlive the tree.
        cp::SaveStore save(data_dir, cp::SAVE_FILE);
        cp::SaveStore daily(data_dir, cp::DAILY_FILE);
        cp::Rng rng;
        cp::AudioEngine audio(cp::Resources::get_asset_root());
        cp::SceneTree tree(false);
        cp::install_services(tree, {save, daily, cp::Clock::system(), rng, &audio});
        cp::register_game_scenes(tree);
        tree.change_scene("MainMenu");
        code = cp::App(tree, *window).run();
    }
    window.reset();
    SDL_Quit();
    return code;
}
