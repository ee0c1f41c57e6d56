/*
 * Drives the logger from both ends: one test swaps in a sink that collects lines and compares what
 * arrives at two levels, the other checks which names map to which level.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cp;

namespace {

// What reaches the sink at each level: warnings always, info lines only when
// they were asked for.
TEST(Log, InfoLinesPrintOnlyAtTheInfoLevel) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so the old sink must be back before this test returns.
    LogSink old = set_log_sink([&](std::string_view level, std::string_view msg) {
        lines.push_back(std::string(level) + " " + std::string(msg));
    });
    const LogLevel before = get_log_level();
    set_log_level(LogLevel::WARNING);
    log_info("已读取存档");
    log_warning("存档无法读取");
    EXPECT_EQ(lines, (std::vector<std::string>{"warning 存档无法读取"}));

    lines.clear();
    set_log_level(LogLevel::INFO);
    log_info("已读取存档");
    log_warning("存档无法读取");
    EXPECT_EQ(lines, (std::vector<std::string>{"info 已读取存档", "warning 存档无法读取"}));
    // Level and sink outlive the test, so both are put back for whatever runs next.
    set_log_level(before);
    set_log_sink(old);
}

TEST(Log, OnlyCardpetLogInfoTurnsTheInfoLinesOn) {
    struct Case {
        const char* value;
        LogLevel level;
    } cases[] = {
        {nullptr, LogLevel::WARNING}, {"", LogLevel::WARNING},      {"warning", LogLevel::WARNING},
        {"info", LogLevel::INFO},     {"info ", LogLevel::WARNING}, {"debug", LogLevel::WARNING},
    };
    // The match is exact: "info " with a trailing space stays at WARNING.
    for (const auto& c : cases) EXPECT_EQ(log_level_named(c.value), c.level) << (c.value ? c.value : "(unset)");
}

}  // namespace
