#include "game/save/SaveStore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/save/DataFolderLock.h"

namespace cp {

namespace fs = std::filesystem;

namespace {

enum class ReadStatus { OK, MISSING, FAILED };

struct FileRead {
    ReadStatus status = ReadStatus::FAILED;
    std::string text;
    struct stat st {};
};

// O_NONBLOCK: a fifo under a save's name must not hang the game in open();
// it changes nothing for a regular file.
FileRead read_file(const std::string& path) {
    FileRead r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        r.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::MISSING : ReadStatus::FAILED;
        return r;
    }
    if (::fstat(fd, &r.st) != 0 || !S_ISREG(r.st.st_mode)) {
        ::close(fd);
        return r;
    }
    r.text.resize(static_cast<size_t>(r.st.st_size));
    size_t got = 0;
    while (true) {
        if (got == r.text.size()) r.text.resize(got + (1 << 16));  // the file grew since fstat
        ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    r.text.resize(got);
    ::close(fd);
    r.status = ReadStatus::OK;
    return r;
}

// Why `path` cannot hold a save: 0 when it is a regular file or a link that
// leads to one, or when there is nothing under that name (the folder may be
// missing too: the write then fails on its own); else the error a write
// there would meet (EISDIR for a folder, ENOENT for a link that leads
// nowhere, EINVAL for a fifo, a device or a socket).
int not_a_file_error(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) return errno;
    if (S_ISREG(st.st_mode)) return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string dir_of(const std::string& path) {
    std::string d = fs::path(path).parent_path().string();
    return d.empty() ? std::string(".") : d;
}

std::string file_name_of(const std::string& path) { return fs::path(path).filename().string(); }

// Makes the renames in the folder durable, not only the file contents.
void fsync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A name beside `target` that no other writer uses: this process's id and a
// count. Callers create it exclusively and try the next one if it exists.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";

std::string unique_name(const std::string& target) {
    static uint64_t count = 0;
    return target + std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-" + std::to_string(++count);
}

// The id of the process that made a temporary file, from its name; 0 when
// the name is not one of ours.
pid_t writer_of(const std::string& name) {
    size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string::npos) return 0;
    const char* p = name.c_str() + mark + TEMPORARY_MARK.size();
    char* end = nullptr;
    long pid = std::strtol(p, &end, 10);
    if (end == p || *end != '-' || pid <= 0) return 0;
    const char* count = end + 1;
    std::strtoull(count, &end, 10);
    return end != count && *end == '\0' ? static_cast<pid_t>(pid) : 0;
}

// Keeps errno across the clean-up of a failed step.
void unlink_keeping_errno(const std::string& path) {
    int err = errno;
    ::unlink(path.c_str());
    errno = err;
}

// `text` in a new, synced file beside `target`; its name, or empty (with
// errno set and nothing left behind) on failure.
std::string write_temporary_beside(const std::string& target, const std::string& text, struct stat* st) {
    std::string name;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = unique_name(target);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return {};
    }
    if (fd < 0) return {};
    bool ok = write_all(fd, text) && ::fsync(fd) == 0 && (!st || ::fstat(fd, st) == 0);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        errno = err;
        unlink_keeping_errno(name);
        return {};
    }
    return name;
}

// A second name beside `dest` for the file `source`; empty when the file
// system refuses (another folder or file system, no room for the entry).
std::string hard_link_beside(const std::string& source, const std::string& dest) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = unique_name(dest);
        if (::link(source.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) return {};
    }
    return {};
}

// `source`'s content under a temporary name beside `dest`: a hard link when
// `may_link`, else (or when linking fails) a copy. Empty on failure.
std::string duplicate_beside(const std::string& source, const std::string& dest, bool may_link) {
    if (may_link) {
        std::string name = hard_link_beside(source, dest);
        if (!name.empty()) return name;
    }
    FileRead f = read_file(source);
    if (f.status != ReadStatus::OK) {
        if (errno == 0) errno = EIO;
        return {};
    }
    return write_temporary_beside(dest, f.text, nullptr);
}

}  // namespace

SaveStore::SaveStore(std::string data_dir, std::string file_name) : _dir(std::move(data_dir)) {
    _path = _dir.empty() ? file_name : (fs::path(_dir) / file_name).string();
    // A file-size limit must make a write fail, not end the game.
    static std::once_flag ignore_size_limit_signal;
    std::call_once(ignore_size_limit_signal, [] { ::signal(SIGXFSZ, SIG_IGN); });
}

std::unique_ptr<SaveStore> SaveStore::in_memory(std::string file_name) {
    auto store = std::make_unique<SaveStore>(std::string(), std::move(file_name));
    store->_memory = true;
    return store;
}

bool SaveStore::path_is_file() const { return _memory || not_a_file_error(_path) == 0; }

// A missing file whose backup reads well is put back first, as a load does,
// so that a caller who starts a new game over a missing file cannot write
// over the only copy of the player's progress.
bool SaveStore::exists() {
    if (_memory) return _memory_saved;
    struct stat st {};
    if (::stat(_path.c_str(), &st) == 0) return true;
    restore_missing();
    return ::stat(_path.c_str(), &st) == 0;
}

std::optional<std::string> SaveStore::take_damage_report() {
    std::optional<std::string> r = std::move(_damage_report);
    _damage_report.reset();
    return r;
}

void SaveStore::report(std::string message) {
    log_warning(message);
    if (!_damage_report) _damage_report = std::move(message);
}

SaveStore::FileStamp SaveStore::stamp_of(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The file a write replaces: NAME itself, or the file its symlinks lead to,
// so that a linked save is written through and the link stays.
std::string SaveStore::target_path() const {
    std::string p = _path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[4096];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return p;
        fs::path link(std::string(buf, static_cast<size_t>(n)));
        p = link.is_absolute() ? link.string() : (fs::path(dir_of(p)) / link).string();
    }
    return p;
}

void SaveStore::remember(const struct stat& st, const ConfigFile* content) {
    _good_stamp = stamp_of(st);
    _damaged.reset();
    _cache.reset();
    uint64_t hold = DataFolderLock::hold_id(_dir);
    if (content && hold != 0) {
        _cache = content->duplicate();
        _cache->unshare();
        _cache_hold = hold;
    }
}

// ---------------------------------------------------------------- reading

const ConfigFile* SaveStore::cached(const struct stat& st) const {
    if (_cache && _good_stamp == stamp_of(st) && _cache_hold == DataFolderLock::hold_id(_dir)) return &*_cache;
    return nullptr;
}

ConfigFile SaveStore::load_section(std::string_view section) {
    if (_memory) return _memory_cfg.duplicate_section(section);
    struct stat st {};
    if (::stat(_path.c_str(), &st) == 0)
        if (const ConfigFile* content = cached(st)) return content->duplicate_section(section);
    return load().duplicate_section(section);
}

ConfigFile SaveStore::load() {
    if (_memory) return _memory_cfg.duplicate();
    struct stat st {};
    bool exists = ::stat(_path.c_str(), &st) == 0;
    if (exists)
        if (const ConfigFile* content = cached(st)) return content->duplicate();
    // A damaged file already dealt with reads as what stood in for it.
    if (exists && _damaged && _damaged->stamp == stamp_of(st)) return _damaged->content.duplicate();

    // Something of the player's own under the save's name (a folder, a fifo,
    // a link that leads nowhere) is neither read nor set aside.
    if (!path_is_file()) {
        _good_stamp.reset();
        _cache.reset();
        log_info("存档路径不是文件：" + _path);
        return ConfigFile();
    }
    ConfigFile cfg;
    FileRead f = read_file(_path);
    if (f.status == ReadStatus::MISSING) {
        _good_stamp.reset();
        _cache.reset();
        return restore_missing();
    }
    if (f.status == ReadStatus::OK && cfg.parse(f.text) == OK) {
        // Shared with the kept copy: each copies what it takes out.
        cfg.unshare();
        remember(f.st, &cfg);
        return cfg;
    }
    if (f.status == ReadStatus::OK) {
        log_warning("存档无法解析：" + _path + " 第 " + std::to_string(cfg.error_line()) + " 行：" +
                    cfg.error_message());
        return recover(stamp_of(f.st));
    }
    log_warning("存档无法读取：" + _path);
    return recover(std::nullopt);
}

// NAME is gone (deleted by hand, or lost to an old failed write) while its
// backup still reads well: the backup takes its place again.
ConfigFile SaveStore::restore_missing() {
    FileRead b = read_file(bak_path());
    ConfigFile bak;
    if (b.status != ReadStatus::OK || bak.parse(b.text) != OK) return ConfigFile();
    const std::string name = file_name_of(_path);
    if (write_text(b.text, &bak, false))
        report("存档文件 " + name + " 丢失，已从备份恢复。");
    else
        report("存档文件 " + name + " 丢失，已读取备份，但无法写回磁盘。");
    return bak;
}

// The file exists but cannot be used. It is never overwritten before a copy
// of it is kept aside: the backup (when it reads well) is written in its
// place that way, else the store goes on as if the file were missing.
// `unparsed` is the file as the load that failed to parse it saw it: the
// write then knows it is damaged without parsing it again (a big file takes
// seconds).
ConfigFile SaveStore::recover(const std::optional<FileStamp>& unparsed) {
    _good_stamp.reset();
    _cache.reset();
    const std::string name = file_name_of(_path);
    const std::string target = target_path();
    struct stat st {};
    bool exists = ::stat(target.c_str(), &st) == 0;

    ConfigFile bak;
    FileRead b = read_file(bak_path());
    if (b.status == ReadStatus::OK && bak.parse(b.text) == OK) {
        if (unparsed) _damaged = Damaged{*unparsed, false, ConfigFile()};
        if (write_text(b.text, &bak, false)) {
            report("存档文件 " + name + " 已损坏，已从备份恢复。");
            return bak;
        }
        report("存档文件 " + name + " 已损坏，已读取备份，但无法写回磁盘。");
        if (exists) _damaged = Damaged{stamp_of(st), false, bak.duplicate()};
        return bak;
    }
    // Nothing can take its place, so the file moves aside and the store goes
    // on as if it were missing (the main menu then starts a new game).
    // Where it cannot move (another file system behind a symlink), a copy is
    // kept aside and the next save writes over it.
    std::string aside = move_damaged_aside(target);
    if (aside.empty()) {
        aside = keep_damaged(target, false);
        if (exists) _damaged = Damaged{stamp_of(st), !aside.empty(), ConfigFile()};
    }
    if (aside.empty()) {
        report("存档文件 " + name + " 已损坏，游戏将从新存档开始。");
    } else {
        report("存档文件 " + name + " 已损坏，已另存为 " + file_name_of(aside) + "，游戏将从新存档开始。");
    }
    return ConfigFile();
}

// The first free name NAME.damaged-<unix time>[-n] beside NAME.
std::string SaveStore::damaged_name() const {
    const std::string base = _path + ".damaged-" + std::to_string(static_cast<int64_t>(Clock::system().unix_time()));
    for (int n = 0; n < 100; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0) return candidate;
    }
    errno = EEXIST;
    return {};
}

// The unusable file itself moves to its NAME.damaged-<unix time> name.
std::string SaveStore::move_damaged_aside(const std::string& target) {
    std::string aside = damaged_name();
    if (!aside.empty() && ::rename(target.c_str(), aside.c_str()) == 0) {
        fsync_dir(_dir);
        return aside;
    }
    log_warning("无法移走损坏的存档：" + target + "（" + std::strerror(errno) + "）");
    return {};
}

// A copy of the unusable file under its NAME.damaged-<unix time> name, while
// the file stays: a hard link when `may_link` (the file is about to be
// replaced), else a real copy. Returns the new name, empty on failure.
std::string SaveStore::keep_damaged(const std::string& target, bool may_link) {
    std::string aside = damaged_name();
    std::string tmp = aside.empty() ? std::string() : duplicate_beside(target, aside, may_link);
    if (!tmp.empty() && ::rename(tmp.c_str(), aside.c_str()) == 0) {
        fsync_dir(_dir);
        return aside;
    }
    int err = errno;
    if (!tmp.empty()) ::unlink(tmp.c_str());
    log_warning("无法保留损坏的存档：" + target + "（" + std::strerror(err) + "）");
    errno = err;
    return {};
}

// ---------------------------------------------------------------- writing

bool SaveStore::update(const std::function<void(ConfigFile&)>& change) {
    // The change may store lists the caller still holds and goes on changing
    // (a screen's working state), or take out lists it keeps: what is kept
    // afterwards gets copies of its own of those, and of nothing else (what
    // the change stored with share_value stays shared, as it asked). The
    // rest nobody outside holds, so it is kept as the change left it.
    if (_memory) {
        change(_memory_cfg);
        _memory_cfg.unshare();
        _memory_saved = true;
        return true;
    }
    DataFolderLock lock(_dir, true);
    ConfigFile cfg = load();
    change(cfg);
    if (!write_text(cfg.encode_to_text(), nullptr, true)) return false;
    // The written content is what the next load would parse.
    if (uint64_t hold = DataFolderLock::hold_id(_dir)) {
        cfg.unshare();
        _cache = std::move(cfg);
        _cache_hold = hold;
    }
    return true;
}

bool SaveStore::save(const ConfigFile& cfg) {
    if (_memory) {
        _memory_cfg = cfg.duplicate();
        _memory_cfg.unshare();
        _memory_saved = true;
        return true;
    }
    return write_text(cfg.encode_to_text(), &cfg, true);
}

// What is on disk now decides whether it may become the backup. A file this
// store read or wrote and that has not changed since needs no second parse.
SaveStore::CurrentFile SaveStore::inspect_current_file(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return CurrentFile::NONE;
    FileStamp now = stamp_of(st);
    if (_good_stamp == now) return CurrentFile::GOOD;
    if (_damaged && _damaged->stamp == now) return _damaged->kept ? CurrentFile::NONE : CurrentFile::KNOWN_DAMAGED;
    FileRead f = read_file(target);
    ConfigFile probe;
    if (f.status == ReadStatus::OK && probe.parse(f.text) == OK) {
        _good_stamp = stamp_of(f.st);
        return CurrentFile::GOOD;
    }
    return CurrentFile::DAMAGED;
}

// The good file being replaced becomes NAME.bak, a file of its own: a hard
// link is made only here, right before the new file takes NAME's place, else
// a copy. NAME.bak is replaced in one rename, so it is never half-written.
void SaveStore::keep_backup(const std::string& target) {
    const std::string bak = bak_path();
    std::string tmp = duplicate_beside(target, bak, true);
    if (tmp.empty() || ::rename(tmp.c_str(), bak.c_str()) != 0) {
        if (!tmp.empty()) unlink_keeping_errno(tmp);
        log_warning("无法保留存档备份：" + bak + "（" + std::strerror(errno) + "）");
    }
}

// The new text is written and synced in full beside the target before
// anything else moves; only then does the old file become the backup (or,
// damaged, get kept aside) and the new one take its place in one rename. So
// NAME always holds a whole file, and a failure leaves no file behind.
bool SaveStore::write_text(const std::string& text, const ConfigFile* content, bool report_damage) {
    if (int err = not_a_file_error(_path)) {
        errno = err;
        return write_failed("存档路径不是文件：" + _path);
    }
    const std::string target = target_path();
    struct stat st {};
    std::string tmp = write_temporary_beside(target, text, &st);
    if (tmp.empty()) return write_failed("无法写入存档：" + target);
    switch (inspect_current_file(target)) {
        case CurrentFile::GOOD:
            keep_backup(target);
            break;
        case CurrentFile::DAMAGED:
        case CurrentFile::KNOWN_DAMAGED: {
            bool known = _damaged.has_value();
            std::string aside = keep_damaged(target, true);
            if (aside.empty()) {
                unlink_keeping_errno(tmp);
                return write_failed("无法写入存档：" + target);
            }
            if (report_damage && !known)
                report("存档文件 " + file_name_of(_path) + " 已损坏，已另存为 " + file_name_of(aside) + "。");
            break;
        }
        case CurrentFile::NONE:
            break;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        unlink_keeping_errno(tmp);
        return write_failed("无法写入存档：" + target);
    }
    fsync_dir(dir_of(target));
    _write_error = 0;
    remember(st, content);
    return true;
}

bool SaveStore::write_failed(const std::string& what) {
    _write_error = errno != 0 ? errno : EIO;
    // The warning the player reads is the save notice's, once per kind of
    // failure; which file failed and how is for whoever looks into a run.
    log_info(what + "（" + std::strerror(_write_error) + "）");
    return false;
}

// A writer killed in the middle of a write leaves its temporary file; once
// the game holds the folder, the ones whose writer is gone are removed.
void remove_stale_temporaries(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        pid_t writer = writer_of(entry.path().filename().string());
        if (writer == 0 || writer == ::getpid()) continue;
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // still running (or not ours to ask)
        fs::remove(entry.path(), ec);
    }
}

}  // namespace cp
