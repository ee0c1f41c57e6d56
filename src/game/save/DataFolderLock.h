// DataFolderLock: one game per data folder. The game takes it for its whole
// run, and SaveStore::update takes it for one load-change-write, so two
// processes never interleave their updates of a file. It is an advisory
// lock (flock) on the lock file in the folder, released by the system when
// the process ends however it ends. Within one process the lock is counted:
// an update while the game holds it costs no system call.
#pragma once

#include <cstdint>
#include <string>

namespace cp {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "cardpet.lock";

    enum class State {
        HELD,         // this process holds the folder
        BUSY,         // another process holds it (only when not waiting)
        UNAVAILABLE,  // no lock file can be opened (a read-only or missing folder)
    };

    // Takes the lock of `dir`: waiting for another process to let go, or
    // giving up at once (BUSY) when `wait` is false.
    DataFolderLock(std::string dir, bool wait);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return _state; }
    bool held() const { return _state == State::HELD; }

    // Nonzero while this process holds the folder; a new value each time it
    // takes the folder anew, so an unchanged value means no other process can
    // have written there in between.
    static uint64_t hold_id(const std::string& dir);

private:
    std::string _dir;
    State _state = State::UNAVAILABLE;
};

}  // namespace cp
