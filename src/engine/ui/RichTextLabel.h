// RichTextLabel: text with inline tags (see RichTextMarkup: bold, colour,
// font size, centred paragraphs) wrapped to its width with the same
// CJK-aware rules as Label. With fit_content its minimum height follows the
// text. visible_characters counts the characters shown, not the tags.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Text.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichTextMarkup.h"

namespace cp {

namespace rich_text_detail {
struct Cell;  // one character with its run and advance
struct Span;  // the cells of one line
}  // namespace rich_text_detail

class RichTextLabel : public Control {
public:
    RichTextLabel();
    explicit RichTextLabel(std::string name);

    const std::string& get_text() const { return _text; }
    void set_text(std::string text);
    // Off: tags are shown as written.
    bool is_using_bbcode() const { return _bbcode; }
    void set_use_bbcode(bool on);
    // The text without its tags.
    std::string get_parsed_text() const;
    bool is_fit_content() const { return _fit_content; }
    void set_fit_content(bool on);
    AutowrapMode get_autowrap_mode() const { return _autowrap; }
    void set_autowrap_mode(AutowrapMode m);
    HorizontalAlignment get_horizontal_alignment() const { return _h_align; }
    void set_horizontal_alignment(HorizontalAlignment a);

    int64_t get_visible_characters() const { return _visible_chars; }
    void set_visible_characters(int64_t n);  // -1 shows all
    float get_visible_ratio() const;
    void set_visible_ratio(float r);
    int64_t get_total_character_count() const { return _char_count; }

    float get_content_height() const;
    float get_content_width() const;
    int get_line_count() const;

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "RichTextLabel"; }
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;
    void _draw(DrawContext& ctx) override;

protected:
    void _size_changed() override;

private:
    // A stretch of one run on one line, drawn as one piece of text.
    struct Segment {
        int run = 0;
        TextLayout text;       // one line, at its own font size
        float x = 0;           // from the line's left edge
        float baseline_y = 0;  // top of the segment inside the line
        int64_t first_char = 0;
        int64_t char_count = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        float y = 0, width = 0, height = 0;
        bool center = false;
    };
    struct Content {
        std::vector<Line> lines;
        Vector2 size;
        float wrap_width = -1;
        int font_size = 0;
    };

    using Cell = rich_text_detail::Cell;
    using Span = rich_text_detail::Span;
    std::vector<Cell> _make_cells() const;
    Line _make_line(const std::vector<Cell>& cells, const Span& span, int base_size) const;
    void _reparse();
    const Content& _content_for(float wrap_width) const;
    float _wrap_width(float width) const;
    int _run_font_size(const RichRun& r) const;

    std::string _text;
    bool _bbcode = false;
    bool _fit_content = false;
    AutowrapMode _autowrap = AUTOWRAP_WORD_SMART;
    HorizontalAlignment _h_align = HORIZONTAL_ALIGNMENT_LEFT;
    int64_t _visible_chars = -1;
    int64_t _char_count = 0;
    std::vector<RichRun> _runs;
    mutable std::optional<Content> _content;
};

}  // namespace cp
