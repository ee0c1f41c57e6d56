// A fresh temporary folder for one test, removed with its content at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace cp::test {

// A new empty folder under the system's temporary folder; empty on failure.
inline std::filesystem::path make_temp_dir(const char* stem) {
    std::string dir = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(dir.data())) return {};
    return dir;
}

class TempDir {
public:
    explicit TempDir(const char* stem) : _dir(make_temp_dir(stem)) {}
    ~TempDir() {
        if (_keep || _dir.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _dir; }
    // Removes everything inside, keeping the folder.
    void clear() const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(_dir, ec)) std::filesystem::remove_all(e.path(), ec);
    }
    // Leaves the folder in place (a failed test keeps its files to look at).
    void keep() { _keep = true; }

private:
    std::filesystem::path _dir;
    bool _keep = false;
};

}  // namespace cp::test
