/*
 * Turns text into styled runs, runs into one cell per character, cells into wrapped lines, and
 * lines into segments that are drawn run by run. _reparse rebuilds the runs and drops the cached
 * layout, which _content_for makes again when a size query or _draw next needs it. Cell indices
 * serve as character positions, so the visible character count can cut the drawing without a new
 * layout.
 */
#include "engine/ui/RichTextLabel.h"

#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/CharClass.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/ui/UiStats.h"

namespace cp {

using namespace charclass;

namespace rich_text_detail {

// One character, tied to the run that styles it so that a wrapped line can be split back into
// runs.
struct Cell {
    char32_t cp;
    int run;
    float advance;
};

// Where a line starts and ends (cell indices, end exclusive, trailing spaces
// left out of `end` but inside `next`).
struct Span {
    // When "ab cd" breaks after the space, the first line has begin 0, end 2 and next 3.
    size_t begin, end, next;
};

}  // namespace rich_text_detail

namespace {

using rich_text_detail::Cell;
using rich_text_detail::Span;

// Greedy line breaker: it adds the pieces between allowed break points while they fit, and cuts
// inside a piece only when that piece is wider than a line.
class Wrapper {
public:
    Wrapper(const std::vector<Cell>& cells, float max_w) : _c(cells), _max(max_w) {}

    // Wraps one paragraph, `end` exclusive. An empty one still yields one empty span, which keeps
    // blank lines.
    std::vector<Span> wrap(size_t begin, size_t end) {
        std::vector<Span> spans;
        Span cur{begin, begin, begin};
        float width = 0;  // up to cur.next
        size_t piece = begin;
        for (size_t i = begin + 1; i <= end; ++i) {
            // Looks no further than the paragraph; 0 tells the break rule that nothing follows.
            char32_t after = i + 1 < end ? _c[i + 1].cp : 0;
            if (i < end && !break_allowed(_c[i - 1].cp, _c[i].cp, after)) continue;
            place_piece(piece, i, cur, width, spans);
            piece = i;
        }
        spans.push_back(cur);
        return spans;
    }

private:
    // A limit of 0 or less turns wrapping off. The small tolerance keeps rounding in the summed
    // advances from breaking a line that fits exactly.
    bool fits(float w) const { return _max <= 0 || w <= _max + 0.01f; }

    void place_piece(size_t b, size_t e, Span& cur, float& width, std::vector<Span>& spans) {
        // Trailing spaces may hang over the edge. With a limit of 50 and 30 used, a 20 px word
        // plus a 5 px space still fits, though the width then becomes 55.
        size_t trim = e;
        while (trim > b && is_space(_c[trim - 1].cp)) --trim;
        float full = 0, trimmed = 0;
        for (size_t k = b; k < e; ++k) {
            full += _c[k].advance;
            if (k < trim) trimmed = full;
        }
        // Only a line that already holds something is closed, or a wide first piece would leave a
        // blank line above it.
        if (cur.next > cur.begin && !fits(width + trimmed)) {
            spans.push_back(cur);
            cur = {b, b, b};
            width = 0;
        }
        if (fits(width + trimmed)) {
            // A piece of spaces alone leaves `end` where it was.
            if (trim > b) cur.end = trim;
            cur.next = e;
            width += full;
            return;
        }
        // Wider than a whole line: cut between characters, keeping joined ones together.
        for (size_t k = b; k < e; ++k) {
            bool joined = k > b && (attaches_to_previous(_c[k].cp) || _c[k - 1].cp == 0x200D);
            // A line takes at least one visible character before it is cut, so a box narrower than
            // a glyph gives no empty lines. With a limit of 25 and glyphs of 10, the cut falls
            // after two.
            if (!joined && !is_space(_c[k].cp) && cur.end > cur.begin && !fits(width + _c[k].advance)) {
                spans.push_back(cur);
                cur = {k, k, k};
                width = 0;
            }
            width += _c[k].advance;
            cur.next = k + 1;
            if (!is_space(_c[k].cp)) cur.end = k + 1;
        }
    }

    const std::vector<Cell>& _c;
    float _max;
};

// Builds a single-line layout from a width the caller already knows, without measuring or wrapping
// again. `first` counts from the start of the whole text, not of the line.
TextLayout one_line(std::string text, float width, int font_size, int64_t first, int64_t count) {
    Font& font = Font::get_default();
    TextLayout l;
    l.font_size = font_size;
    l.line_height = font.line_height(font_size);
    l.ascent = font.ascent(font_size);
    TextLine line;
    line.text = std::move(text);
    line.width = width;
    line.first_char = first;
    line.char_count = count;
    l.lines.push_back(std::move(line));
    l.size = {width, l.line_height};
    l.box_width = width;
    return l;
}

}  // namespace

RichTextLabel::RichTextLabel() { set_mouse_filter(MOUSE_FILTER_PASS); }
RichTextLabel::RichTextLabel(std::string name) : Control(std::move(name)) { set_mouse_filter(MOUSE_FILTER_PASS); }

void RichTextLabel::set_text(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _reparse();
}

void RichTextLabel::set_use_bbcode(bool on) {
    if (on == _bbcode) return;
    _bbcode = on;
    _reparse();
}

void RichTextLabel::_reparse() {
    if (_bbcode) {
        _runs = parse_rich_text(_text);
    } else {
        _runs.clear();
        std::vector<char32_t> cps = utf8::decode(_text);
        // Plain text becomes one run with default styling; empty text has no runs.
        if (!cps.empty()) {
            RichRun run;
            run.text.assign(cps.begin(), cps.end());
            _runs.push_back(std::move(run));
        }
    }
    _char_count = 0;
    // Newlines are counted too, in step with the cells.
    for (const RichRun& r : _runs) _char_count += static_cast<int64_t>(r.text.size());
    // Dropped before the minimum size is announced, so a query that follows cannot measure the old
    // lines.
    _content.reset();
    update_minimum_size();
}

std::string RichTextLabel::get_parsed_text() const {
    std::u32string all;
    for (const RichRun& r : _runs) all += r.text;
    return utf8::encode(std::vector<char32_t>(all.begin(), all.end()));
}

void RichTextLabel::set_fit_content(bool on) {
    if (on == _fit_content) return;
    _fit_content = on;
    // The layout stays valid, since this only decides whether its size is reported as the minimum.
    update_minimum_size();
}

void RichTextLabel::set_autowrap_mode(AutowrapMode m) {
    if (m == _autowrap) return;
    _autowrap = m;
    _content.reset();
    update_minimum_size();
}

void RichTextLabel::set_horizontal_alignment(HorizontalAlignment a) {
    _h_align = a;
    // Alignment is applied while drawing, so the lines need no new layout.
    queue_redraw();
}

void RichTextLabel::set_visible_characters(int64_t n) {
    // All negative counts mean "show everything" and fold into one value, so going from -1 to -5
    // is no change.
    if (n < 0) n = -1;
    if (n == _visible_chars) return;
    _visible_chars = n;
    queue_redraw();
}

float RichTextLabel::get_visible_ratio() const {
    // Empty text counts as fully shown, which also avoids dividing by zero.
    if (_visible_chars < 0 || _char_count == 0) return 1.0f;
    return std::min(1.0f, static_cast<float>(_visible_chars) / static_cast<float>(_char_count));
}

void RichTextLabel::set_visible_ratio(float r) {
    // A full ratio is stored as -1 rather than as the count, so a longer text set later is shown
    // whole. Fractions round down: 0.5 of 9 characters shows 4.
    set_visible_characters(r >= 1.0f ? -1 : static_cast<int64_t>(std::max(0.0f, r) * static_cast<float>(_char_count)));
}

int RichTextLabel::_run_font_size(const RichRun& r) const {
    if (r.font_size > 0) return r.font_size;
    return get_theme_font_size(r.bold ? "bold_font_size" : "normal_font_size");
}

float RichTextLabel::_wrap_width(float width) const {
    if (_autowrap == AUTOWRAP_OFF) return 0;
    // A custom minimum width serves as the limit while the control is still narrower: width 0 with
    // a minimum of 200 wraps at 200. With neither, the result is 0 and the text stays unwrapped.
    float w = std::max(width, get_custom_minimum_size().x);
    return w > 0 ? w : 0;
}

// Every character with its advance at its run's size; "\n" cells end paragraphs.
std::vector<rich_text_detail::Cell> RichTextLabel::_make_cells() const {
    Font& font = Font::get_default();
    std::vector<Cell> cells;
    for (size_t r = 0; r < _runs.size(); ++r) {
        int fs = _run_font_size(_runs[r]);
        const std::u32string& t = _runs[r].text;
        size_t start = 0;
        // Runs one past the end so that the text after the last newline is placed as well.
        for (size_t i = 0; i <= t.size(); ++i) {
            if (i < t.size() && t[i] != U'\n') continue;
            for (const PlacedGlyph& g : font.place(t.substr(start, i - start), fs))
                cells.push_back({g.cp, int(r), g.advance});
            // Has no width but takes an index, which keeps later cells in step with the character
            // count.
            if (i < t.size()) cells.push_back({U'\n', int(r), 0});
            start = i + 1;
        }
    }
    return cells;
}

// One line: a segment per run, all standing on the line's common baseline.
RichTextLabel::Line RichTextLabel::_make_line(const std::vector<Cell>& cells, const Span& s, int base_size) const {
    Line line;
    // The first cell decides for the whole line; on a blank line that is its newline. After a
    // final newline there is no cell to ask.
    line.center = s.begin < cells.size() && _runs[size_t(cells[s.begin].run)].center;
    Font& font = Font::get_default();
    // A blank line has no segments and takes the base font's height. Other lines start from 0, so
    // one made only of small runs stays small.
    float ascent = s.end > s.begin ? 0 : font.ascent(base_size);
    float height = s.end > s.begin ? 0 : font.line_height(base_size);
    for (size_t k = s.begin; k < s.end;) {
        size_t e = k;
        float w = 0;
        std::vector<char32_t> text;
        for (; e < s.end && cells[e].run == cells[k].run; ++e) {
            w += cells[e].advance;
            text.push_back(cells[e].cp);
        }
        Segment seg;
        seg.run = cells[k].run;
        seg.x = line.width;
        seg.first_char = int64_t(k);
        seg.char_count = int64_t(e - k);
        seg.text =
            one_line(utf8::encode(text), w, _run_font_size(_runs[size_t(seg.run)]), seg.first_char, seg.char_count);
        ascent = std::max(ascent, seg.text.ascent);
        height = std::max(height, seg.text.line_height);
        line.segments.push_back(std::move(seg));
        line.width += w;
        k = e;
    }
    // Needs a second pass, as the tallest ascent is known only once all segments exist. With
    // ascents of 20 and 12, the smaller text moves down by 8.
    for (Segment& seg : line.segments) seg.baseline_y = ascent - seg.text.ascent;
    line.height = height;
    return line;
}

// Returns a reference into the cache, valid until the next layout or reset.
const RichTextLabel::Content& RichTextLabel::_content_for(float wrap_width) const {
    int base = get_theme_font_size("normal_font_size");
    if (_content && _content->wrap_width == wrap_width && _content->font_size == base) return *_content;
    ++ui_stats().text_layouts;
    std::vector<Cell> cells = _make_cells();
    Content out;
    out.wrap_width = wrap_width;
    out.font_size = base;
    Wrapper wrapper(cells, wrap_width);
    float y = 0, spacing = static_cast<float>(get_theme_constant("line_separation"));
    size_t para = 0;
    // The end of the cells closes the last paragraph, so "a\n" gives two lines and empty text
    // gives one.
    for (size_t i = 0; i <= cells.size(); ++i) {
        if (i < cells.size() && cells[i].cp != U'\n') continue;
        for (const Span& s : wrapper.wrap(para, i)) {
            Line line = _make_line(cells, s, base);
            line.y = y;
            y += line.height + spacing;
            out.size.x = std::max(out.size.x, line.width);
            out.lines.push_back(std::move(line));
        }
        para = i + 1;
    }
    // Takes back the spacing added after the last line: two lines of 20 with 4 between them make
    // 44, not 48.
    out.size.y = out.lines.empty() ? 0 : y - spacing;
    _content = std::move(out);
    return *_content;
}

float RichTextLabel::get_content_height() const { return _content_for(_wrap_width(get_size().x)).size.y; }
float RichTextLabel::get_content_width() const { return _content_for(_wrap_width(get_size().x)).size.x; }
int RichTextLabel::get_line_count() const {
    return static_cast<int>(_content_for(_wrap_width(get_size().x)).lines.size());
}

Vector2 RichTextLabel::get_minimum_size() const {
    if (!_fit_content) return {};
    const Content& c = _content_for(_wrap_width(size_now().x));
    // A wrapped text asks for no width, so a parent may narrow it; its height follows from the
    // current width. Rounding up keeps a fraction of a pixel from being lost.
    return {_autowrap == AUTOWRAP_OFF ? std::ceil(c.size.x) : 0, std::ceil(c.size.y)};
}

void RichTextLabel::_size_changed() {
    // A new width can change the number of lines, and with it the height.
    if (_autowrap != AUTOWRAP_OFF) update_minimum_size();
}

bool RichTextLabel::set_property(std::string_view name, const Variant& value) {
    if (name == "text" && value.is_string()) return set_text(value.as_string()), true;
    if (name == "visible_characters" && value.is_number()) return set_visible_characters(value.as_int()), true;
    if (name == "visible_ratio" && value.is_number())
        return set_visible_ratio(static_cast<float>(value.as_float())), true;
    return Control::set_property(name, value);
}

Variant RichTextLabel::get_property(std::string_view name) const {
    if (name == "text") return _text;
    if (name == "visible_characters") return _visible_chars;
    if (name == "visible_ratio") return static_cast<double>(get_visible_ratio());
    return Control::get_property(name);
}

void RichTextLabel::_draw(DrawContext& ctx) {
    Vector2 size = size_now();
    float wrap = _wrap_width(size.x);
    const Content& c = _content_for(wrap);
    float box_w = wrap > 0 ? wrap : size.x;
    Color base = get_theme_color("default_color");
    int outline = get_theme_constant("outline_size");
    Color outline_color = get_theme_color("font_outline_color");
    for (const Line& line : c.lines) {
        float slack = box_w - line.width;
        // A centred run wins over the label's alignment. In a 200 px box, a 151 px line leaves 49
        // and starts at 24, on a whole pixel.
        float dx = line.center || _h_align == HORIZONTAL_ALIGNMENT_CENTER ? std::floor(slack / 2)
                   : _h_align == HORIZONTAL_ALIGNMENT_RIGHT               ? slack
                                                                          : 0;
        for (const Segment& seg : line.segments) {
            // Segments come in text order, so everything after the first hidden one is hidden too.
            if (_visible_chars >= 0 && seg.first_char >= _visible_chars) return;
            const RichRun& run = _runs[size_t(seg.run)];
            Color color = run.color ? *run.color : base;
            Vector2 pos{dx + seg.x, line.y + seg.baseline_y};
            const TextLayout* shown = &seg.text;
            TextLayout cut;
            // With 13 characters visible, a segment starting at 10 with 8 characters keeps 3. It
            // keeps its full width and position, so the text does not shift as more of it appears.
            if (_visible_chars >= 0 && seg.first_char + seg.char_count > _visible_chars) {
                int64_t keep = _visible_chars - seg.first_char;
                std::string text = utf8::substr(seg.text.lines[0].text, 0, keep);
                cut = one_line(std::move(text), seg.text.size.x, seg.text.font_size, seg.first_char, keep);
                shown = &cut;
            }
            ctx.draw_text(*shown, pos, color, outline, outline_color);
            // The second copy passes no outline, which could otherwise cover the first.
            if (run.bold) ctx.draw_text(*shown, pos + Vector2(1, 0), color);  // drawn twice, a pixel apart
        }
    }
}

}  // namespace cp
