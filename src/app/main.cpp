// cardpet: command line and start-up.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Rng.h"
#include "engine/platform/App.h"
#include "engine/platform/Window.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "game/GameScenes.h"
#include "game/save/SaveStore.h"
#include "game/services/Services.h"

namespace {

void print_help() {
    std::printf(
        "用法: cardpet [选项]\n"
        "  --data-dir DIR   存档文件夹（默认 $XDG_DATA_HOME/cardpet）\n"
        "  --assets DIR     资源文件夹（默认 可执行文件旁或源码中的 assets/）\n"
        "  --help           显示本说明\n"
        "  --version        显示版本\n");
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

}  // namespace

int main(int argc, char** argv) {
    std::string data_dir_opt;
    std::string assets_opt;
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
        if ((a == "--data-dir" || a == "--assets") && i + 1 < argc) {
            (a == "--data-dir" ? data_dir_opt : assets_opt) = argv[++i];
            continue;
        }
        if (a == "--data-dir" || a == "--assets") {
            std::fprintf(stderr, "cardpet: 选项 %s 需要一个文件夹参数\n", a.c_str());
            return 2;
        }
        std::fprintf(stderr, "cardpet: 未知选项 %s（用 --help 查看用法）\n", a.c_str());
        return 2;
    }
    std::string data_dir = cp::resolve_data_dir(data_dir_opt);
    cp::Resources::set_asset_root(assets_opt.empty() ? default_asset_root() : assets_opt);

    std::unique_ptr<cp::Window> window = cp::Window::open({});
    if (!window) {
        std::fprintf(stderr, "cardpet: 无法打开窗口\n");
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
