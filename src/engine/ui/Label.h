// Label: a piece of text with the theme's font size, colour and outline,
// aligned inside its rectangle, optionally wrapped (CJK-aware) to its width.
// Its minimum size is the measured text, known as soon as the text is set.
// visible_characters / visible_ratio show only the first characters (code
// points) for typewriter effects without moving the lines.
#pragma once

#include <optional>

#include "engine/render/Text.h"
#include "engine/ui/Control.h"

namespace cp {

enum HorizontalAlignment {
    HORIZONTAL_ALIGNMENT_LEFT,
    HORIZONTAL_ALIGNMENT_CENTER,
    HORIZONTAL_ALIGNMENT_RIGHT,
};

enum VerticalAlignment { VERTICAL_ALIGNMENT_TOP, VERTICAL_ALIGNMENT_CENTER, VERTICAL_ALIGNMENT_BOTTOM };

// Off: lines break only at "\n". The other modes wrap to the width; the
// render helper's layout decides the break points (between CJK characters,
// at spaces between words).
enum AutowrapMode { AUTOWRAP_OFF, AUTOWRAP_ARBITRARY, AUTOWRAP_WORD, AUTOWRAP_WORD_SMART };

class Label : public Control {
public:
    Label();
    explicit Label(std::string name);

    const std::string& get_text() const { return _text; }
    void set_text(std::string text);

    HorizontalAlignment get_horizontal_alignment() const { return _h_align; }
    void set_horizontal_alignment(HorizontalAlignment a);
    VerticalAlignment get_vertical_alignment() const { return _v_align; }
    void set_vertical_alignment(VerticalAlignment a);
    AutowrapMode get_autowrap_mode() const { return _autowrap; }
    void set_autowrap_mode(AutowrapMode m);
    // Without clipping the label is at least as wide as its text.
    bool is_clipping_text() const { return _clip_text; }
    void set_clip_text(bool on);

    // -1 shows everything.
    int64_t get_visible_characters() const { return _visible_chars; }
    void set_visible_characters(int64_t n);
    float get_visible_ratio() const;
    void set_visible_ratio(float r);
    int64_t get_total_character_count() const { return _char_count; }

    int get_line_count() const;
    // The text laid out at the label's current width (what is drawn).
    const TextLayout& get_text_layout() const;

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "Label"; }
    // "text", "visible_characters", "visible_ratio", then Control's.
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;
    void _draw(DrawContext& ctx) override;

protected:
    void _size_changed() override;

private:
    float _wrap_width(float width) const;
    const TextLayout& _layout_for(float wrap_width) const;
    void _text_look_changed();

    std::string _text;
    int64_t _char_count = 0;
    HorizontalAlignment _h_align = HORIZONTAL_ALIGNMENT_LEFT;
    VerticalAlignment _v_align = VERTICAL_ALIGNMENT_TOP;
    AutowrapMode _autowrap = AUTOWRAP_OFF;
    bool _clip_text = false;
    int64_t _visible_chars = -1;

    // The last layout and what it was made from: nothing is measured again
    // while text, size, width and spacing stay the same.
    struct LayoutKey {
        int font_size = 0;
        float wrap_width = -1;
        HorizontalAlign align = HorizontalAlign::LEFT;
        float line_spacing = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable TextLayout _layout;
    mutable std::optional<LayoutKey> _layout_key;
    // Lines cut to visible_characters, rebuilt only when that number changes.
    mutable TextLayout _partial;
    mutable int64_t _partial_for = -2;
};

}  // namespace cp
