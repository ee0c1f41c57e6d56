// Clipboard: the system clipboard through SDL. Without a video device (tests,
// headless runs) it keeps the text inside the process, so copy and paste
// still work the same way.
#pragma once

#include <string>
#include <string_view>

namespace cp {

std::string get_clipboard_text();
void set_clipboard_text(std::string_view text);

}  // namespace cp
