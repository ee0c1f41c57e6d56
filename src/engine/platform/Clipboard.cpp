/*
 * Reads and writes go to SDL's clipboard while its video subsystem is up and to one process-wide
 * string otherwise, a choice made afresh on each call.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace cp {

namespace {

std::string& local_clipboard() {
    static std::string text;
    return text;
}

bool system_clipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string get_clipboard_text() {
    if (!system_clipboard()) return local_clipboard();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void set_clipboard_text(std::string_view text) {
    // The view need not end in a null character, so this copy also supplies the terminated string
    // SDL needs.
    local_clipboard() = std::string(text);
    if (system_clipboard()) SDL_SetClipboardText(local_clipboard().c_str());
}

}  // namespace cp
