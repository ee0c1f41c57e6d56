// What a folder holds, to compare before and after a run: every entry under
// it (links not followed) with its kind and, for a regular file, its size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace cp::test {

using FolderTree = std::map<std::string, std::pair<int, uintmax_t>>;

inline FolderTree folder_tree(const std::filesystem::path& dir) {
    FolderTree out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        std::error_code ec;
        std::filesystem::file_status st = e.symlink_status(ec);
        uintmax_t size = std::filesystem::is_regular_file(st) ? e.file_size(ec) : 0;
        out[e.path().lexically_relative(dir).string()] = {static_cast<int>(st.type()), size};
    }
    return out;
}

}  // namespace cp::test
