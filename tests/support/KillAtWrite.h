// Kill at write N: a piece of the game is run in a child process that dies
// (with _exit, so nothing more is written or flushed) right before its Nth
// rename of a file, which is the moment one atomic save write would take
// effect. Run once for each N until the action gets through all its writes,
// it leaves the files as a game killed at every point of the action would,
// and after each run the test starts the game again over what is on disk.
#pragma once

#include <functional>

namespace cp::test {

struct KillAtWrite {
    // In this process, before each run: the files as the action finds them.
    std::function<void()> reset;
    // In the child, not counted: the game opened as it stood before the action.
    std::function<void()> open;
    // In the child, counted: the steps that are killed at each write.
    std::function<void()> action;
    // In this process, after each run: `killed_before` is the write the
    // child died before, 0 for the last run, which was not killed.
    std::function<void(int killed_before)> check;

    // Runs the action killed before its first write, then before its second,
    // and so on, and once more to the end; returns the number of writes the
    // action made (the runs that were killed). A child that crashes or
    // exits in any other way fails the test and ends the runs.
    int run() const;
};

}  // namespace cp::test
