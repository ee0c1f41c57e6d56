// Clipboard: where text fields copy to and paste from. The platform layer
// installs the system clipboard; until then (and in tests) a clipboard in
// memory stands in, so copy and paste work the same everywhere.
#pragma once

#include <string>
#include <string_view>

namespace cp {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string get_text() = 0;
    virtual void set_text(std::string_view text) = 0;

    // The installed clipboard, or the one in memory.
    static Clipboard& get();
    // Installs `c` (not owned; it must outlive its use). nullptr goes back to memory.
    static void install(Clipboard* c);
};

}  // namespace cp
