/*
 * Keeps one process-wide table, keyed by folder string, through which nested DataFolderLock
 * objects share a single flock. The first constructor opens and locks the file, later ones only
 * raise the count, and the destructor that brings it to zero closes the descriptor. Two spellings
 * of one folder get separate entries and contend with each other.
 */
#include "game/save/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>

namespace cp {

namespace {

struct Hold {
    int fd = -1;
    int count = 0;
    uint64_t id = 0;
    pid_t owner = 0;  // a child made by fork() inherits the table, not the hold
};

std::map<std::string, Hold>& holds() {
    static std::map<std::string, Hold> h;
    return h;
}

uint64_t next_hold_id() {
    static uint64_t last = 0;
    return ++last;
}

int open_lock_file(const std::string& dir) {
    std::string path = (std::filesystem::path(dir) / DataFolderLock::FILE_NAME).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // flock needs no write access, so an existing lock file this user can only read still serves.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    return fd;
}

}  // namespace

DataFolderLock::DataFolderLock(std::string dir, bool wait) : _dir(std::move(dir)) {
    Hold& hold = holds()[_dir];
    // Closing leaves the parent's lock in place; LOCK_UN here would drop it for both, since fork
    // shares the open file.
    if (hold.count > 0 && hold.owner != ::getpid()) {
        ::close(hold.fd);  // the parent's descriptor; the parent keeps its own
        hold = Hold();
    }
    if (hold.count > 0) {
        ++hold.count;
        _state = State::HELD;
        return;
    }
    int fd = open_lock_file(_dir);
    if (fd < 0) {
        holds().erase(_dir);
        _state = State::UNAVAILABLE;
        return;
    }
    int r;
    do {
        r = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        // Read before close(), which may change errno.
        bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        holds().erase(_dir);
        _state = busy ? State::BUSY : State::UNAVAILABLE;
        return;
    }
    hold = {fd, 1, next_hold_id(), ::getpid()};
    _state = State::HELD;
}

DataFolderLock::~DataFolderLock() {
    if (_state != State::HELD) return;
    auto it = holds().find(_dir);
    // The owner test comes before the decrement, so a forked child leaves an inherited entry's
    // count alone.
    if (it == holds().end() || it->second.owner != ::getpid() || --it->second.count > 0) return;
    ::close(it->second.fd);  // closing the last descriptor lets go of the lock
    holds().erase(it);
}

uint64_t DataFolderLock::hold_id(const std::string& dir) {
    auto it = holds().find(dir);
    return it == holds().end() || it->second.owner != ::getpid() ? 0 : it->second.id;
}

}  // namespace cp
