/*
 * Hands each line to the installed sink, or to stderr when there is none. Sink and level live in
 * function-local statics, built on first use, so logging already works while other files' globals
 * are being initialised.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstring>

namespace cp {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
LogLevel& level() {
    static LogLevel l = LogLevel::WARNING;
    return l;
}
void emit(std::string_view kind, std::string_view msg) {
    if (sink()) {
        sink()(kind, msg);
        return;
    }
    // A string_view need not end in a zero byte, so each length is passed along.
    std::fprintf(stderr, "[%.*s] %.*s\n", int(kind.size()), kind.data(), int(msg.size()), msg.data());
}
}  // namespace

void log_warning(std::string_view msg) { emit("warning", msg); }
void log_info(std::string_view msg) {
    if (level() == LogLevel::INFO) emit("info", msg);
}

void set_log_level(LogLevel l) { level() = l; }
LogLevel get_log_level() { return level(); }
LogLevel log_level_named(const char* value) {
    return value && std::strcmp(value, "info") == 0 ? LogLevel::INFO : LogLevel::WARNING;
}

LogSink set_log_sink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace cp
