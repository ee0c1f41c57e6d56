// Asset paths: the game names its files by relative path ("assets/ui/x.png"
// or "ui/x.png") from the asset root. Pictures and sounds resolve them here,
// so a path read from a save can never reach a file outside the root.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cp {

// The path with '/' separators when it stays inside the root; nullopt for an
// absolute path, "..", a drive or scheme prefix, "~" or a NUL byte.
std::optional<std::string> clean_asset_path(std::string_view path);

// The file for a game path under `root`: a leading "assets/" names the root
// itself (the root is that folder), unless only the unstripped file exists.
// nullopt when the path is empty or refused.
std::optional<std::string> resolve_asset_path(const std::string& root, std::string_view path);

// Whether the asset root holds anything to load: MISSING when it is no
// folder, EMPTY when no file lies anywhere below it (hidden files such as
// .keep aside). With nothing to load, a missing file is no news worth a
// warning of its own.
enum class AssetRootState { MISSING, EMPTY, FILLED };
AssetRootState asset_root_state(const std::string& root);

}  // namespace cp
