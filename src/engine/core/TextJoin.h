// Text joined from pieces (strings and whole numbers) into one string sized
// once. Used in place of chains of +, which build a temporary string for
// every step (and make g++ 12 warn about overlapping copies).
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp {

// One piece of a joined text: text as it is, a whole number in decimal.
class TextPiece {
public:
    TextPiece(std::string_view text) : _view(text) {}
    TextPiece(const char* text) : _view(text) {}
    TextPiece(const std::string& text) : _view(text) {}
    template <class T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) TextPiece(T n) {
        std::to_chars_result end = std::to_chars(_digits, _digits + sizeof _digits, n);
        _view = std::string_view(_digits, static_cast<size_t>(end.ptr - _digits));
    }
    TextPiece(const TextPiece&) = delete;
    TextPiece& operator=(const TextPiece&) = delete;

    std::string_view view() const { return _view; }

private:
    char _digits[24];
    std::string_view _view;
};

// A log line or label joined from its pieces into one string, sized once,
// without the temporary strings a chain of + builds.
template <class... Pieces>
std::string cat(const Pieces&... pieces) {
    const TextPiece parts[] = {TextPiece(pieces)...};
    size_t size = 0;
    for (const TextPiece& p : parts) size += p.view().size();
    std::string text;
    text.reserve(size);
    for (const TextPiece& p : parts) text.append(p.view());
    return text;
}

}  // namespace cp
