// One-line messages to stderr. Warnings always print; info lines (what the
// game is doing, for whoever looks into a run) only when asked for, so a
// release game prints nothing but what needs attention. Tests can capture
// the lines that print.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cp {

void log_warning(std::string_view msg);
void log_info(std::string_view msg);

// The most detailed kind of line that prints; WARNING until set.
enum class LogLevel { WARNING, INFO };
void set_log_level(LogLevel level);
LogLevel get_log_level();
// The level the environment variable CARDPET_LOG asks for: "info" turns the
// info lines on; unset or anything else leaves warnings only.
LogLevel log_level_named(const char* value);

// Replaces the sink (nullptr restores stderr); returns the previous one.
using LogSink = std::function<void(std::string_view level, std::string_view msg)>;
LogSink set_log_sink(LogSink sink);

}  // namespace cp
