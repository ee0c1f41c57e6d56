#include "game/save/SaveStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace cp {

namespace {

enum class ReadStatus { OK, MISSING, FAILED };

struct FileRead {
    ReadStatus status = ReadStatus::FAILED;
    std::string text;
    struct stat st {};
};

FileRead read_file(const std::string& path) {
    FileRead r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::MISSING : ReadStatus::FAILED;
        return r;
    }
    if (::fstat(fd, &r.st) != 0 || !S_ISREG(r.st.st_mode)) {
        ::close(fd);
        return r;
    }
    r.text.reserve(static_cast<size_t>(r.st.st_size));
    char buf[1 << 16];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = ReadStatus::OK;
    return r;
}

bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the renames in the folder durable, not only the file contents.
void fsync_dir(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string file_name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

SaveStore::SaveStore(std::string data_dir, std::string file_name) : _dir(std::move(data_dir)) {
    _path = _dir.empty() ? file_name : (std::filesystem::path(_dir) / file_name).string();
}

std::unique_ptr<SaveStore> SaveStore::in_memory(std::string file_name) {
    auto store = std::make_unique<SaveStore>(std::string(), std::move(file_name));
    store->_memory = true;
    return store;
}

bool SaveStore::exists() const {
    if (_memory) return _memory_saved;
    struct stat st {};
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

namespace {
template <class Stamp>
Stamp stamp_of(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}
}  // namespace

// ---------------------------------------------------------------- reading

ConfigFile SaveStore::load() {
    if (_memory) return _memory_cfg.duplicate();
    ConfigFile cfg;
    FileRead f = read_file(_path);
    if (f.status == ReadStatus::MISSING) {
        _good_stamp.reset();
        return cfg;
    }
    if (f.status == ReadStatus::OK && cfg.parse(f.text) == OK) {
        _good_stamp = stamp_of<FileStamp>(f.st);
        return cfg;
    }
    if (f.status == ReadStatus::OK) {
        log_warning("存档无法解析：" + _path + " 第 " + std::to_string(cfg.error_line()) + " 行：" +
                    cfg.error_message());
    } else {
        log_warning("存档无法读取：" + _path);
    }
    return recover();
}

// The file exists but cannot be used. It is never overwritten: it moves
// aside first, then the backup (when it reads well) takes its place.
ConfigFile SaveStore::recover() {
    _good_stamp.reset();
    const std::string name = file_name_of(_path);
    std::string aside = set_aside();
    ConfigFile bak;
    FileRead b = read_file(bak_path());
    if (b.status == ReadStatus::OK && bak.parse(b.text) == OK) {
        if (!aside.empty()) write_atomically(b.text);
        report("存档文件 " + name + " 已损坏，已从备份恢复。");
        return bak;
    }
    if (aside.empty()) {
        report("存档文件 " + name + " 已损坏，游戏将从新存档开始。");
    } else {
        report("存档文件 " + name + " 已损坏，已另存为 " + file_name_of(aside) + "，游戏将从新存档开始。");
    }
    return ConfigFile();
}

std::string SaveStore::set_aside() {
    const std::string base = _path + ".damaged-" + std::to_string(static_cast<int64_t>(Clock::system().unix_time()));
    for (int n = 0; n < 100; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) == 0) continue;
        if (::rename(_path.c_str(), candidate.c_str()) != 0) break;
        fsync_dir(_dir);
        return candidate;
    }
    log_warning("无法移走损坏的存档：" + _path + "（" + std::strerror(errno) + "）");
    return {};
}

// ---------------------------------------------------------------- writing

bool SaveStore::update(const std::function<void(ConfigFile&)>& change) {
    ConfigFile cfg = load();
    change(cfg);
    return save(cfg);
}

bool SaveStore::save(const ConfigFile& cfg) {
    if (_memory) {
        _memory_cfg = cfg.duplicate();
        _memory_saved = true;
        return true;
    }
    switch (inspect_current_file()) {
        case CurrentFile::GOOD:
            keep_backup();
            break;
        case CurrentFile::STUCK:
            return false;
        case CurrentFile::NONE:
            break;
    }
    return write_atomically(cfg.encode_to_text());
}

// What is on disk now decides whether it may become the backup. A file this
// store read or wrote and that has not changed since needs no second parse.
SaveStore::CurrentFile SaveStore::inspect_current_file() {
    struct stat st {};
    if (::stat(_path.c_str(), &st) != 0) return CurrentFile::NONE;
    if (_good_stamp && *_good_stamp == stamp_of<FileStamp>(st)) return CurrentFile::GOOD;
    FileRead f = read_file(_path);
    ConfigFile probe;
    if (f.status == ReadStatus::OK && probe.parse(f.text) == OK) {
        _good_stamp = stamp_of<FileStamp>(f.st);
        return CurrentFile::GOOD;
    }
    _good_stamp.reset();
    std::string aside = set_aside();
    if (aside.empty()) return CurrentFile::STUCK;
    report("存档文件 " + file_name_of(_path) + " 已损坏，已另存为 " + file_name_of(aside) + "。");
    return CurrentFile::NONE;
}

// The good file being replaced becomes NAME.bak: a second name for the same
// data (a hard link) where the file system allows it, else a copy. Either way
// NAME.bak is replaced in one rename, so it is never half-written.
void SaveStore::keep_backup() {
    const std::string bak = bak_path();
    const std::string tmp = bak + ".tmp";
    ::unlink(tmp.c_str());
    if (::link(_path.c_str(), tmp.c_str()) != 0) {
        FileRead f = read_file(_path);
        int fd = f.status == ReadStatus::OK ? ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) : -1;
        bool ok = fd >= 0 && write_all(fd, f.text) && ::fsync(fd) == 0;
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        if (!ok) {
            ::unlink(tmp.c_str());
            log_warning("无法保留存档备份：" + bak);
            return;
        }
    }
    if (::rename(tmp.c_str(), bak.c_str()) != 0) {
        ::unlink(tmp.c_str());
        log_warning("无法保留存档备份：" + bak);
    }
}

// NAME.tmp is written and synced in full before it is renamed over NAME, so
// NAME always holds a whole file: the old one or the new one.
bool SaveStore::write_atomically(const std::string& text) {
    const std::string tmp = _path + ".tmp";
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_warning("无法写入存档：" + tmp + "（" + std::strerror(errno) + "）");
        return false;
    }
    struct stat st {};
    bool ok = write_all(fd, text) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), _path.c_str()) != 0) {
        log_warning("无法写入存档：" + _path + "（" + std::strerror(errno) + "）");
        ::unlink(tmp.c_str());
        return false;
    }
    fsync_dir(_dir);
    _good_stamp = stamp_of<FileStamp>(st);
    return true;
}

}  // namespace cp
