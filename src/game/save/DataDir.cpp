// Where the save files live: the per-user data folder, or the folder the
// player or a test names on the command line or in the environment.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "game/save/SaveStore.h"

namespace cp {

namespace {

std::string non_empty_env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string home_dir() {
    std::string home = non_empty_env("HOME");
    if (!home.empty()) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) return found->pw_dir;
    return ".";
}

}  // namespace

std::string resolve_data_dir(const std::string& override_dir) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (!override_dir.empty()) {
        dir = override_dir;
    } else if (std::string env = non_empty_env("CARDPET_DATA_DIR"); !env.empty()) {
        dir = env;
    } else if (std::string xdg = non_empty_env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') {
        dir = fs::path(xdg) / "cardpet";  // a relative XDG_DATA_HOME is invalid and ignored
    } else {
        dir = fs::path(home_dir()) / ".local" / "share" / "cardpet";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) log_warning("无法创建存档文件夹：" + dir.string() + "（" + ec.message() + "）");
    fs::path abs = fs::absolute(dir, ec);
    std::string out = (ec ? dir : abs).lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace cp
