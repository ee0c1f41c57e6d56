// SaveStore: every read and write of one save file goes through here.
// Writes are atomic (NAME.tmp, fsync, rename, fsync of the folder), the good
// file being replaced is kept as NAME.bak, and a file that does not parse is
// never overwritten: NAME.bak is restored if it parses, else the damaged file
// is moved aside to NAME.damaged-<unix time> and the store starts empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ConfigFile.h"

namespace cp {

class SaveStore {
public:
    SaveStore(std::string data_dir, std::string file_name);
    // A store that lives only in memory (rules tests, benchmarks).
    static std::unique_ptr<SaveStore> in_memory(std::string file_name = "memory.cfg");

    // A fresh copy of the file's content (empty when missing or unusable).
    ConfigFile load();
    // Atomic write; false when it failed (the old file is then intact).
    bool save(const ConfigFile& cfg);
    // Load afresh, apply the change, write at once. False when the write failed.
    bool update(const std::function<void(ConfigFile&)>& change);

    const std::string& path() const { return _path; }
    // Whether the file is there now (a store in memory: once it was saved).
    bool exists() const;
    // The one-time report of a damaged file that was set aside or restored
    // (a Chinese sentence for the player's toast); empty once taken.
    std::optional<std::string> take_damage_report();

private:
    // What identifies the file as it was when it last read back well, so a
    // save need not parse it again to know it may become the backup.
    struct FileStamp {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t mtime_ns = 0;
        bool operator==(const FileStamp&) const = default;
    };

    enum class CurrentFile { NONE, GOOD, STUCK };  // STUCK: damaged and cannot be moved aside

    std::string bak_path() const { return _path + ".bak"; }
    ConfigFile recover();
    std::string set_aside();  // moves the unusable file away; returns its new name, empty on failure
    CurrentFile inspect_current_file();
    void keep_backup();
    bool write_atomically(const std::string& text);
    void report(std::string message);

    std::string _dir;
    std::string _path;
    bool _memory = false;
    bool _memory_saved = false;
    ConfigFile _memory_cfg;
    std::optional<std::string> _damage_report;
    std::optional<FileStamp> _good_stamp;
};

// The per-user data folder: --data-dir, else CARDPET_DATA_DIR, else
// $XDG_DATA_HOME/cardpet, else ~/.local/share/cardpet. Created when missing.
std::string resolve_data_dir(const std::string& override_dir = {});

inline constexpr const char* SAVE_FILE = "save_data.cfg";
inline constexpr const char* DAILY_FILE = "daily_quests.cfg";

}  // namespace cp
