/*
 * Hands out the installed clipboard, or one that keeps its text in a string of this process.
 */
#include "engine/ui/Clipboard.h"

namespace cp {

namespace {

class MemoryClipboard : public Clipboard {
public:
    std::string get_text() override { return _text; }
    void set_text(std::string_view text) override { _text = std::string(text); }

private:
    std::string _text;
};

MemoryClipboard g_memory;
Clipboard* g_installed = nullptr;

}  // namespace

// Chosen on each call, so install() takes effect from the next get().
Clipboard& Clipboard::get() { return g_installed ? *g_installed : g_memory; }

void Clipboard::install(Clipboard* c) { g_installed = c; }

}  // namespace cp
