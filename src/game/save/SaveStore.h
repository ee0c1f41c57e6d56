// SaveStore: every read and write of one save file goes through here.
// A write goes to a temporary file of its own beside the target (NAME, or
// the file a symlinked NAME points to), is synced, and is renamed over it;
// the good file it replaces is kept as NAME.bak. A file that does not parse
// is never overwritten and never lost: when NAME.bak reads well, the damaged
// file is kept as NAME.damaged-<unix time> only once the backup's copy is on
// disk to take its place; otherwise it moves there and the store goes on as
// if NAME were missing. A missing NAME with a good NAME.bak is restored from it.
// Updates hold the data folder's lock, so two processes never interleave
// them, and a file this process read or wrote and that has not changed since
// is not parsed again while the folder stays locked. A name that is not a
// regular file (a folder, a fifo, a link that leads nowhere) is never
// touched: it loads as empty and every write to it fails.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ConfigFile.h"

namespace cp {

class SaveStore {
public:
    SaveStore(std::string data_dir, std::string file_name);
    // A store that lives only in memory (rules tests, benchmarks).
    static std::unique_ptr<SaveStore> in_memory(std::string file_name = "memory.cfg");

    // A fresh copy of the file's content (empty when missing or unusable).
    // Its lists and records are shared with what the store keeps until the
    // caller takes one out (ConfigFile's shared values), so a load costs what
    // the caller reads, not the size of the file.
    ConfigFile load();
    // The same for one section alone, as load() would hold it: for a rule
    // that only reads a few keys (an achievement flag, a statistic), so a big
    // save is not copied whole for them.
    ConfigFile load_section(std::string_view section);
    // Atomic write; false when it failed (the old file is then intact).
    bool save(const ConfigFile& cfg);
    // Load afresh, apply the change, write at once, all under the folder's
    // lock. False when the write failed.
    bool update(const std::function<void(ConfigFile&)>& change);

    const std::string& path() const { return _path; }
    // Whether the save's name is free or names a regular file (directly or
    // through links). A folder, a fifo, a device or a link that leads nowhere
    // is the player's own: it is never read, set aside, moved or written,
    // and the game does not start over it.
    bool path_is_file() const;
    // Whether the file is there now (a store in memory: once it was saved).
    // A missing file with a good backup is restored from it first.
    bool exists();
    // The one-time report of a damaged or missing file that was set aside or
    // restored (a Chinese sentence for the player); empty once taken.
    std::optional<std::string> take_damage_report();
    // The system's error number of the last write when it failed; 0 when it
    // worked or none was tried yet.
    int write_error() const { return _write_error; }

private:
    // What identifies the file as it was when it last read back well, so a
    // save need not parse it again to know it may become the backup.
    struct FileStamp {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t mtime_ns = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stamp_of(const struct stat& st);

    // KNOWN_DAMAGED: damaged, already reported, but no copy could be kept yet.
    enum class CurrentFile { NONE, GOOD, DAMAGED, KNOWN_DAMAGED };

    // A damaged file this store has dealt with: what loads in its place, and
    // whether a copy is kept aside so that a save may write over it.
    struct Damaged {
        FileStamp stamp;
        bool kept = false;
        ConfigFile content;
    };

    // The kept content when it still describes the file, else null.
    const ConfigFile* cached(const struct stat& st) const;
    std::string bak_path() const { return _path + ".bak"; }
    std::string target_path() const;
    ConfigFile restore_missing();
    ConfigFile recover(const std::optional<FileStamp>& unparsed);
    std::string damaged_name() const;
    std::string move_damaged_aside(const std::string& target);
    std::string keep_damaged(const std::string& target, bool may_link);
    CurrentFile inspect_current_file(const std::string& target);
    void keep_backup(const std::string& target);
    bool write_text(const std::string& text, const ConfigFile* content, bool report_damage);
    bool write_failed(const std::string& what);
    void remember(const struct stat& st, const ConfigFile* content);
    void report(std::string message);

    std::string _dir;
    std::string _path;
    bool _memory = false;
    bool _memory_saved = false;
    ConfigFile _memory_cfg;
    std::optional<std::string> _damage_report;
    int _write_error = 0;
    std::optional<FileStamp> _good_stamp;
    std::optional<Damaged> _damaged;
    // The parsed content of the file as _good_stamp describes it, valid
    // while the folder's lock has been held without a break since.
    std::optional<ConfigFile> _cache;
    uint64_t _cache_hold = 0;
};

// Removes from `dir` the temporary files of writers that are gone (a game
// killed in the middle of a write); the game does it once it holds the folder.
void remove_stale_temporaries(const std::string& dir);

// The per-user data folder: --data-dir, else CARDPET_DATA_DIR, else
// $XDG_DATA_HOME/cardpet, else ~/.local/share/cardpet. Created when missing.
std::string resolve_data_dir(const std::string& override_dir = {});

inline constexpr const char* SAVE_FILE = "save_data.cfg";
inline constexpr const char* DAILY_FILE = "daily_quests.cfg";

}  // namespace cp
