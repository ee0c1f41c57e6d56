// One-line warnings to stderr. Tests can capture them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cp {

void log_warning(std::string_view msg);
void log_info(std::string_view msg);
// Replaces the sink (nullptr restores stderr); returns the previous one.
using LogSink = std::function<void(std::string_view level, std::string_view msg)>;
LogSink set_log_sink(LogSink sink);

}  // namespace cp
