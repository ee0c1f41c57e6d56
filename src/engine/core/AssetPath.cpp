/*
 * Turns a game path into a file path under the asset root, and tells whether that root holds any
 * visible file. resolve_asset_path first passes the text through clean_asset_path and looks at the
 * disk only to choose between two readings of an "assets/" prefix. A returned path need not exist.
 * Filesystem errors are taken as error codes, so they read as "not there".
 */
#include "engine/core/AssetPath.h"

#include <filesystem>

namespace cp {

namespace {
bool is_file(const std::string& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

std::optional<std::string> clean_asset_path(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    // Backslashes are already converted, so a leading one is caught here as '/'.
    if (p.find('\0') != std::string::npos || p.find(':') != std::string::npos || p.front() == '/' || p.front() == '~')
        return std::nullopt;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        // Whole segments are compared: "ui/../x" is refused, while "ui/a..b" passes.
        if (p.compare(start, end - start, "..") == 0) return std::nullopt;
        start = end + 1;
    }
    return p;
}

std::optional<std::string> resolve_asset_path(const std::string& root, std::string_view path) {
    std::optional<std::string> rel = clean_asset_path(path);
    if (!rel) return std::nullopt;
    constexpr std::string_view prefix = "assets/";
    if (rel->compare(0, prefix.size(), prefix) == 0) {
        // "assets/ui/x.png" is tried as root/ui/x.png, then as root/assets/ui/x.png. If neither
        // exists the first is returned, so the caller's load fails on that name.
        std::string stripped = root + "/" + rel->substr(prefix.size());
        if (is_file(stripped)) return stripped;
        std::string whole = root + "/" + *rel;
        if (is_file(whole)) return whole;
        return stripped;
    }
    return root + "/" + *rel;
}

AssetRootState asset_root_state(const std::string& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return AssetRootState::MISSING;
    auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().starts_with('.')) {
            // Skipping the entry alone would still descend into a hidden folder and count its
            // files.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) return AssetRootState::FILLED;
    }
    return AssetRootState::EMPTY;
}

}  // namespace cp
