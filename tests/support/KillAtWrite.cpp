#include "support/KillAtWrite.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The exit code of a child that died at its chosen write.
constexpr int KILLED_EXIT = 86;
// Far more writes than any one action of the game makes.
constexpr int MAX_WRITES = 200;

// In a child only: die before this rename (1-based), counting from the
// action's start; 0 lets every rename through.
int kill_before = 0;
int renames = 0;

enum class Outcome { KILLED, FINISHED, FAILED };

Outcome run_child(const cp::test::KillAtWrite& k, int n) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        k.open();
        renames = 0;
        kill_before = n;
        k.action();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == KILLED_EXIT) return Outcome::KILLED;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Outcome::FINISHED;
    ADD_FAILURE() << "the run to be killed before write " << n << " ended with status " << status;
    return Outcome::FAILED;
}

}  // namespace

// Every atomic save write ends in a rename; this one, linked into the test
// programs in place of the C library's, is where a child dies. Outside a
// child run it only passes the call on.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (kill_before > 0 && ++renames >= kill_before) _exit(KILLED_EXIT);
    using Rename = int (*)(const char*, const char*);
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace cp::test {

int KillAtWrite::run() const {
    for (int n = 1; n <= MAX_WRITES; ++n) {
        reset();
        Outcome outcome = run_child(*this, n);
        if (outcome == Outcome::FAILED) return n - 1;
        bool killed = outcome == Outcome::KILLED;
        {
            SCOPED_TRACE(killed ? "killed before write " + std::to_string(n) : std::string("not killed"));
            check(killed ? n : 0);
        }
        if (!killed) return n - 1;
    }
    ADD_FAILURE() << "the action was still writing after " << MAX_WRITES << " writes";
    return MAX_WRITES;
}

}  // namespace cp::test
