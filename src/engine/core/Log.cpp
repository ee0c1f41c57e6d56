#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace cp {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
void emit(std::string_view level, std::string_view msg) {
    if (sink()) {
        sink()(level, msg);
        return;
    }
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(msg.size()), msg.data());
}
}  // namespace

void log_warning(std::string_view msg) { emit("warning", msg); }
void log_info(std::string_view msg) { emit("info", msg); }
LogSink set_log_sink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace cp
