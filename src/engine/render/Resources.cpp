/*
 * Turns asset paths into textures and remembers the outcome, failures included, in one state
 * shared by the whole program. Lookups go through resolve, which refuses paths outside the root;
 * changing the root or calling clear_cache forgets everything learned so far.
 */
#include "engine/render/Resources.h"

#include <filesystem>
#include <set>
#include <unordered_map>

#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"

namespace cp {

namespace fs = std::filesystem;

namespace {

struct ResourceState {
    std::string root = "assets";
    std::unordered_map<std::string, TexturePtr> textures;  // null entries remember misses
    std::set<std::string> warned;
    std::optional<bool> root_has_files;  // asked once the first picture is missing
};

ResourceState& state() {
    static ResourceState s;
    return s;
}

// Keyed by the path alone: after one warning about a path, a different message about it is dropped
// too.
void warn_once(std::string_view path, const std::string& line) {
    if (state().warned.insert(std::string(path)).second) log_warning(line);
}

void warn_once(std::string_view path, const char* why) { warn_once(path, std::string(why) + ": " + std::string(path)); }

bool is_file(const std::string& p) {
    // With an error code, a failed file query counts as "not a file" instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

void Resources::set_asset_root(const std::string& dir) {
    state().root = dir.empty() ? std::string(".") : dir;
    // Cached pictures and misses belong to the old root.
    clear_cache();
}

const std::string& Resources::get_asset_root() { return state().root; }

std::optional<std::string> Resources::resolve(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::optional<std::string> full = resolve_asset_path(state().root, path);
    if (!full) warn_once(path, "资源路径不在资源文件夹内，按缺失处理");
    return full;
}

bool Resources::exists(std::string_view path) {
    std::optional<std::string> full = resolve(path);
    return full && is_file(*full);
}

TexturePtr Resources::load_texture(std::string_view path) {
    // The key is the path as written, so "assets/ui/a.png" and "ui/a.png" have separate entries.
    std::string key(path);
    auto& cache = state().textures;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TexturePtr tex;
    if (std::optional<std::string> full = resolve(path); full && is_file(*full)) {
        tex = Texture::from_file(*full);
        if (!tex) warn_once(path, "图片无法读取，按缺失处理");
    }
    // Null is stored too, so a file added later is not noticed until clear_cache.
    cache.emplace(std::move(key), tex);
    return tex;
}

void Resources::warn_missing(std::string_view message, std::string_view path) {
    ResourceState& s = state();
    // The folder is examined once and the answer kept until clear_cache.
    if (!s.root_has_files) s.root_has_files = asset_root_state(s.root) == AssetRootState::FILLED;
    if (*s.root_has_files) warn_once(path, std::string(message) + std::string(path));
}

void Resources::clear_cache() {
    state().textures.clear();
    state().warned.clear();
    state().root_has_files.reset();
}

}  // namespace cp
