#include "engine/render/Resources.h"

#include <filesystem>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"

namespace cp {

namespace fs = std::filesystem;

namespace {

struct ResourceState {
    std::string root = "assets";
    std::unordered_map<std::string, TexturePtr> textures;  // null entries remember misses
    std::set<std::string> warned;
};

ResourceState& state() {
    static ResourceState s;
    return s;
}

// A relative path that stays inside the root, with '/' separators; nullopt
// for anything that could point elsewhere.
std::optional<std::string> clean_relative(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.find('\0') != std::string::npos || p.find(':') != std::string::npos || p.front() == '/' || p.front() == '~')
        return std::nullopt;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        if (p.compare(start, end - start, "..") == 0) return std::nullopt;
        start = end + 1;
    }
    return p;
}

void warn_once(std::string_view path, const char* why) {
    std::string key(path);
    if (!state().warned.insert(key).second) return;
    log_warning(std::string(why) + ": " + key);
}

bool is_file(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

void Resources::set_asset_root(const std::string& dir) {
    state().root = dir.empty() ? std::string(".") : dir;
    clear_cache();
}

const std::string& Resources::get_asset_root() { return state().root; }

std::optional<std::string> Resources::resolve(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::optional<std::string> rel = clean_relative(path);
    if (!rel) {
        warn_once(path, "资源路径不在资源文件夹内，按缺失处理");
        return std::nullopt;
    }
    const std::string& root = state().root;
    // The game names its files "assets/..."; the root already is that folder.
    constexpr std::string_view prefix = "assets/";
    if (rel->compare(0, prefix.size(), prefix) == 0) {
        std::string stripped = root + "/" + rel->substr(prefix.size());
        if (is_file(stripped)) return stripped;
        std::string whole = root + "/" + *rel;
        if (is_file(whole)) return whole;
        return stripped;
    }
    return root + "/" + *rel;
}

bool Resources::exists(std::string_view path) {
    std::optional<std::string> full = resolve(path);
    return full && is_file(*full);
}

TexturePtr Resources::load_texture(std::string_view path) {
    std::string key(path);
    auto& cache = state().textures;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TexturePtr tex;
    if (std::optional<std::string> full = resolve(path); full && is_file(*full)) {
        tex = Texture::from_file(*full);
        if (!tex) warn_once(path, "图片无法读取，按缺失处理");
    }
    cache.emplace(std::move(key), tex);
    return tex;
}

void Resources::clear_cache() {
    state().textures.clear();
    state().warned.clear();
}

}  // namespace cp
