// Resources: pictures by relative path from the asset root, cached. Paths
// are written as the game names them ("assets/ui/button_bg.png") or relative
// to the root ("ui/button_bg.png"). Paths that would leave the asset root
// (absolute, "..", a drive or scheme prefix) are refused with one warning per
// path and behave as missing, so a value read from a save can never reach
// other files. A missing picture is null (callers draw their fallback).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace cp {

class Resources {
public:
    // The folder the game's relative paths start from; clears the cache.
    static void set_asset_root(const std::string& dir);
    static const std::string& get_asset_root();

    // Full file path for a relative asset path; nullopt when refused.
    static std::optional<std::string> resolve(std::string_view path);
    // True when the path is allowed and names a regular file.
    static bool exists(std::string_view path);
    // Cached picture (misses are cached too); null when refused, missing or unreadable.
    static TexturePtr load_texture(std::string_view path);
    // One warning line, `message` followed by the path, for a picture the
    // game looked for and did not find: once per path, and only when the
    // asset folder holds files at all (an empty or missing folder is said
    // once at start instead of once for every picture).
    static void warn_missing(std::string_view message, std::string_view path);
    // Drops every cached picture, the memory of the warnings given and what
    // was known of the folder's content.
    static void clear_cache();
};

}  // namespace cp
