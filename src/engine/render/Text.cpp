/*
 * Turns UTF-8 text into positioned lines, working on decoded code points throughout. layout_text
 * splits the source at newlines, has the font place each paragraph as one run, and passes it to
 * the wrapper, which groups it into pieces and fills lines greedily. Code points and placed glyphs
 * share one index, so glyph k must belong to code point k. The caret functions skip wrapping and
 * read the placed glyphs directly.
 */
#include "engine/render/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/CharClass.h"
#include "engine/render/Font.h"

namespace cp {

namespace {

using namespace charclass;

// A piece between two break opportunities: its width with and without the
// spaces that end it (those vanish at a line's end).
struct Piece {
    size_t begin, end;  // code-point indices into the paragraph
    float width, width_trimmed;
};

// A piece closes at i when a break is allowed between code points i - 1 and i, or when the
// paragraph ends, so the pieces cover the text without gaps. With advances of 10, a piece "ab "
// has width 30 and width_trimmed 20; one of spaces only has width_trimmed 0.
std::vector<Piece> split_pieces(const std::u32string& para, const std::vector<PlacedGlyph>& g) {
    std::vector<Piece> pieces;
    size_t start = 0;
    for (size_t i = 1; i <= para.size(); ++i) {
        char32_t after = i + 1 < para.size() ? para[i + 1] : 0;
        if (i < para.size() && !break_allowed(para[i - 1], para[i], after)) continue;
        Piece p{start, i, 0, 0};
        size_t trim = i;
        while (trim > start && is_space(para[trim - 1])) --trim;
        for (size_t k = start; k < i; ++k) {
            p.width += g[k].advance;
            if (k < trim) p.width_trimmed = p.width;
        }
        pieces.push_back(p);
        start = i;
    }
    return pieces;
}

struct LineSpan {
    size_t begin = 0, end = 0;  // code points shown (trailing spaces dropped)
    size_t covered = 0;         // code points consumed, up to the next line's start
    float width = 0;
    bool used = false;  // something (even a space) was placed on it
};

// Greedy line filling over pieces; each line keeps the glyphs' own x positions.
class LineFiller {
public:
    LineFiller(const std::u32string& para, const std::vector<PlacedGlyph>& g, float max_w)
        : _para(para), _g(g), _max(max_w) {}

    // Places the piece on the current line, else on a new one, else cuts it. Pieces must arrive in
    // text order, since widths are measured from the x of the line's first glyph.
    void add(const Piece& p) {
        if (_cur.used && !fits(width_with(p))) next_line(p.begin);
        if (!_cur.used) _cur = {p.begin, p.begin, p.begin, 0, false};
        if (!fits(width_with(p))) return cut(p);
        float w = width_with(p);
        _cur.used = true;
        _cur.covered = p.end;
        size_t trim = p.end;
        while (trim > p.begin && is_space(_para[trim - 1])) --trim;
        // A piece of spaces only moves covered: end and width stay at the last visible character,
        // so the spaces count as source text but not as line width.
        if (trim > p.begin) {
            _cur.end = trim;
            _cur.width = w;
        }
    }

    // The open line is pushed even when nothing was added, so an empty paragraph still yields one
    // line.
    std::vector<LineSpan> finish() {
        _lines.push_back(_cur);
        return std::move(_lines);
    }

private:
    bool fits(float w) const { return _max <= 0 || w <= _max + 0.01f; }
    float width_with(const Piece& p) const {
        return _cur.used ? _g[p.begin].x - _g[_cur.begin].x + p.width_trimmed : p.width_trimmed;
    }
    void next_line(size_t at) {
        _lines.push_back(_cur);
        _cur = {at, at, at, 0, false};
    }
    // A piece wider than the whole line is cut between characters, so only
    // hanging punctuation can reach past the box.
    void cut(const Piece& p) {
        // With a limit of 25 and advances of 10, "abcde" becomes "ab", "cd" and "e": c would end
        // at 30, so it starts a new line, and e does the same.
        for (size_t k = p.begin; k < p.end; ++k) {
            // Joined sequences stay whole; punctuation that may not start a
            // line hangs past the edge instead.
            bool joined = k > p.begin && (attaches_to_previous(_para[k]) || _para[k - 1] == 0x200D ||
                                          is_closing(_para[k]) || is_opening(_para[k - 1]));
            float w = _g[k].x + _g[k].advance - _g[_cur.begin].x;
            // _cur.end > _cur.begin asks for a visible character on the line first, so a glyph
            // wider than the limit gets a line of its own without an empty one before it.
            if (!joined && !is_space(_para[k]) && _cur.end > _cur.begin && !fits(w)) {
                next_line(k);
                w = _g[k].advance;
            }
            _cur.used = true;
            _cur.covered = k + 1;
            if (!is_space(_para[k])) {
                _cur.end = k + 1;
                _cur.width = w;
            }
        }
    }

    const std::u32string& _para;
    const std::vector<PlacedGlyph>& _g;
    float _max;
    LineSpan _cur;
    std::vector<LineSpan> _lines;
};

std::vector<LineSpan> wrap_paragraph(const std::u32string& para, const std::vector<PlacedGlyph>& g, float max_w) {
    LineFiller filler(para, g, max_w);
    for (const Piece& p : split_pieces(para, g)) filler.add(p);
    return filler.finish();
}

std::string encode_range(const std::u32string& s, size_t b, size_t e) {
    std::string out;
    for (size_t i = b; i < e; ++i) out += utf8::encode(s[i]);
    return out;
}

}  // namespace

TextLayout layout_text(std::string_view text, int font_size, float max_width, HorizontalAlign align,
                       float line_spacing) {
    Font& font = Font::get_default();
    TextLayout out;
    out.font_size = font_size;
    out.align = align;
    out.line_spacing = line_spacing;
    out.line_height = font.line_height(font_size);
    out.ascent = font.ascent(font_size);

    std::vector<char32_t> all = utf8::decode(text);
    size_t para_start = 0;
    // i runs one past the last code point so that the final paragraph is laid out too; text ending
    // in a newline gets an empty last line.
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != '\n') continue;
        std::u32string para(all.begin() + para_start, all.begin() + i);
        std::vector<PlacedGlyph> g = font.place(para, font_size);
        for (const LineSpan& span : wrap_paragraph(para, g, max_width)) {
            TextLine line;
            line.text = encode_range(para, span.begin, span.end);
            line.width = span.width;
            // Indices count from the start of the source: for "ab", a newline and "cd", the first
            // line has first_char 0 and char_count 3, the second has 3 and 2.
            line.first_char = int64_t(para_start + span.begin);
            line.char_count = int64_t(span.covered - span.begin);
            out.lines.push_back(std::move(line));
        }
        if (i < all.size()) out.lines.back().char_count += 1;  // the "\n"
        para_start = i + 1;
    }

    float widest = 0;
    for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
    out.box_width = max_width > 0 ? max_width : widest;
    float step = out.line_height + line_spacing;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        TextLine& l = out.lines[i];
        l.y = float(i) * step;
        // In a box of 100, a line of 60 has slack 40: it starts at 20 when centred and at 40 when
        // right-aligned.
        float slack = out.box_width - l.width;
        l.x = align == HorizontalAlign::CENTER ? slack * 0.5f : align == HorizontalAlign::RIGHT ? slack : 0.0f;
    }
    size_t n = out.lines.size();
    // Each paragraph gave at least one line, so n - 1 cannot wrap around. Three lines of height 20
    // with spacing 4 give 3 * 20 + 2 * 4 = 68.
    out.size = {widest, n * out.line_height + (n - 1) * line_spacing};
    return out;
}

Vector2 measure_text(std::string_view text, int font_size) { return layout_text(text, font_size).size; }

float text_width(std::string_view text, int font_size) {
    std::vector<char32_t> cps = utf8::decode(text);
    std::erase(cps, U'\n');
    std::u32string line(cps.begin(), cps.end());
    float w = 0;
    for (const PlacedGlyph& g : Font::get_default().place(line, font_size)) w += g.advance;
    return w;
}

std::vector<float> caret_offsets(std::string_view text, int font_size) {
    std::vector<char32_t> cps = utf8::decode(text);
    std::u32string line(cps.begin(), cps.end());
    std::vector<PlacedGlyph> g = Font::get_default().place(line, font_size);
    std::vector<float> out;
    out.reserve(g.size() + 1);
    float end = 0;
    for (const PlacedGlyph& p : g) {
        out.push_back(p.x);
        end = p.x + p.advance;
    }
    out.push_back(end);
    return out;
}

// Compares x with each caret offset. With offsets 0, 10 and 20, an x of 14 gives 1; at 15 the
// strict comparison keeps the lower index. Empty text has the single offset 0 and gives 0.
int64_t caret_index_at(std::string_view text, int font_size, float x) {
    std::vector<float> off = caret_offsets(text, font_size);
    int64_t best = 0;
    for (size_t i = 1; i < off.size(); ++i)
        if (std::fabs(off[i] - x) < std::fabs(off[best] - x)) best = int64_t(i);
    return best;
}

float font_line_height(int font_size) { return Font::get_default().line_height(font_size); }

}  // namespace cp
