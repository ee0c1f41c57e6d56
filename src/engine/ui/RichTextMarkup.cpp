/*
 * Turns tagged markup into styled runs in one pass from left to right. parse_rich_text cuts the
 * input at square brackets, handle_tag updates the current Style and a stack of open tags, and
 * RunBuilder collects the text under the style in force at that point. Each open tag keeps the
 * style from before it, so closing it restores that style. Anything refused on the way goes back
 * into the output as plain text, so parsing has no failure result.
 */
#include "engine/ui/RichTextMarkup.h"

#include <charconv>

#include "engine/core/utf8.h"

namespace cp {

namespace {

struct NamedColor {
    const char* name;
    Color color;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"cyan", {0, 1, 1, 1}},          {"gold", {1, 0.84f, 0, 1}},
};

// Upper limit for [font_size=n]; a larger n makes the tag plain text instead of being clamped.
constexpr int MAX_FONT_SIZE = 512;

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    std::optional<Color> color;
    int font_size = 0;
    bool bold = false;
    bool center = false;
};

// Holds the whole style from before the tag, so closing it needs no knowledge of what the tag
// changed.
struct OpenTag {
    std::string name;
    Style before;
};

// Applies an opening tag to the style; false when it is not one we know.
bool apply_tag(std::string_view name, std::string_view value, bool has_value, Style& s) {
    // The comma sets the flag and then yields true. A value is refused here, so "[b=1]" is shown
    // as written.
    if (name == "b" && !has_value) return s.bold = true, true;
    if (name == "center" && !has_value) return s.center = true, true;
    if (name == "color" && has_value) {
        std::optional<Color> c = parse_color(value);
        if (!c) return false;
        s.color = c;
        return true;
    }
    if (name == "font_size" && has_value) {
        int n = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The number has to use up the whole value: "24" passes, while "24px", "0", "513" and an
        // empty value are refused.
        if (ec != std::errc() || ptr != value.data() + value.size() || n <= 0 || n > MAX_FONT_SIZE) return false;
        s.font_size = n;
        return true;
    }
    return false;
}

class RunBuilder {
public:
    void add(std::string_view utf8_text, const Style& s) {
        if (utf8_text.empty()) return;
        std::vector<char32_t> cps = utf8::decode(utf8_text);
        // Pieces with equal style are joined, so "a[lb]b" gives one run "a[b" although it arrives
        // in three calls.
        if (_runs.empty() || !same(_runs.back(), s))
            _runs.push_back(RichRun{{}, s.color, s.font_size, s.bold, s.center});
        _runs.back().text.append(cps.begin(), cps.end());
    }
    std::vector<RichRun> take() { return std::move(_runs); }

private:
    static bool same(const RichRun& r, const Style& s) {
        return r.color == s.color && r.font_size == s.font_size && r.bold == s.bold && r.center == s.center;
    }
    std::vector<RichRun> _runs;
};

// Handles the tag between "[" and "]"; false when it is to be shown as text.
bool handle_tag(std::string_view tag, Style& style, std::vector<OpenTag>& open, RunBuilder& out) {
    if (tag == "lb" || tag == "rb") {
        out.add(tag == "lb" ? "[" : "]", style);
        return true;
    }
    if (!tag.empty() && tag[0] == '/') {
        std::string_view name = tag.substr(1);
        // The search goes from the innermost tag outwards, and a match also drops the tags opened
        // inside it. In "[b][color=red]x[/b]y" the "y" is neither bold nor red, and a later
        // "[/color]" would be plain text.
        for (size_t i = open.size(); i-- > 0;) {
            if (open[i].name != name) continue;
            style = open[i].before;
            open.resize(i);
            return true;
        }
        return false;
    }
    size_t eq = tag.find('=');
    std::string_view name = tag.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
    // Works on a copy, so a refused tag leaves the current style as it was.
    Style next = style;
    if (!apply_tag(name, value, eq != std::string_view::npos, next)) return false;
    open.push_back({std::string(name), style});
    style = next;
    return true;
}

}  // namespace

std::optional<Color> parse_color(std::string_view text) {
    for (const NamedColor& n : NAMED_COLORS)
        if (text == n.name) return n.color;
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (char c : text)
        if (hex_digit(c) < 0) return std::nullopt;
    if (text.size() == 3) {
        // Multiplying by 17 doubles the digit: "8" becomes 136, the same as "88", and "f" becomes
        // 255.
        auto one = [&](size_t i) { return static_cast<float>(hex_digit(text[i]) * 17) / 255.0f; };
        return Color(one(0), one(1), one(2), 1);
    }
    auto two = [&](size_t i) { return static_cast<float>(hex_digit(text[i]) * 16 + hex_digit(text[i + 1])) / 255.0f; };
    return Color(two(0), two(2), two(4), text.size() == 8 ? two(6) : 1.0f);
}

std::vector<RichRun> parse_rich_text(std::string_view markup) {
    RunBuilder out;
    Style style;
    std::vector<OpenTag> open;
    size_t i = 0;
    while (i < markup.size()) {
        size_t open_at = markup.find('[', i);
        if (open_at == std::string_view::npos) {
            out.add(markup.substr(i), style);
            break;
        }
        out.add(markup.substr(i, open_at - i), style);
        size_t close_at = markup.find(']', open_at + 1);
        size_t next_open = markup.find('[', open_at + 1);
        // With no "]" left, or another "[" before it, this bracket cannot start a tag. In "a [
        // [b]c" the first "[" is text and the scan resumes right after it, so "[b]" still works.
        if (close_at == std::string_view::npos || (next_open != std::string_view::npos && next_open < close_at)) {
            out.add("[", style);  // a lone "[" is plain text
            i = open_at + 1;
            continue;
        }
        std::string_view tag = markup.substr(open_at + 1, close_at - open_at - 1);
        if (!handle_tag(tag, style, open, out)) out.add(markup.substr(open_at, close_at - open_at + 1), style);
        i = close_at + 1;
    }
    return out.take();
}

// Only "[" needs replacing, because a "]" without one before it is already plain text: "[b]"
// becomes "[lb]b]", which parses back to "[b]".
std::string escape_bbcode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '[')
            out += "[lb]";
        else
            out += c;
    }
    return out;
}

}  // namespace cp
