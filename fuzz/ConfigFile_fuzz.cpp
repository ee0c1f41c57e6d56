// Fuzz target for the save-file reader: no input may crash, hang or exhaust
// memory, and whatever parses must write out to a text that is a fixed
// point: parse -> encode -> parse -> encode gives the same text twice.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/ConfigFile.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (cp::set_log_sink([](std::string_view, std::string_view) {}), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    cp::ConfigFile first;
    if (first.parse(text) != cp::OK) {
        if (first.error_line() < 1) std::abort();
        return 0;
    }
    std::string once = first.encode_to_text();
    cp::ConfigFile second;
    if (second.parse(once) != cp::OK) {
        std::fprintf(stderr, "written text does not read back (line %d: %s):\n%s\n", second.error_line(),
                     second.error_message().c_str(), once.c_str());
        std::abort();
    }
    std::string twice = second.encode_to_text();
    if (once != twice) {
        std::fprintf(stderr, "text is not stable:\n--- first\n%s\n--- second\n%s\n", once.c_str(), twice.c_str());
        std::abort();
    }
    return 0;
}
