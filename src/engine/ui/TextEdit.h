// TextEdit: a multi-line text field. Enter starts a new line, Up and Down
// move between lines, and the text scrolls to keep the caret in view; with
// line wrapping on, long lines wrap to the width (CJK-aware).
#pragma once

#include <optional>

#include "engine/ui/CachedText.h"
#include "engine/ui/TextField.h"

namespace cp {

class TextEdit : public TextField {
public:
    enum LineWrappingMode { LINE_WRAPPING_NONE, LINE_WRAPPING_BOUNDARY };

    TextEdit();
    explicit TextEdit(std::string name);

    LineWrappingMode get_line_wrapping_mode() const { return _wrap; }
    void set_line_wrapping_mode(LineWrappingMode m);
    // Lines as drawn (wrapped lines count separately).
    int get_visible_line_count() const;

    Rect2 get_caret_rect() const override;
    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "TextEdit"; }
    void _draw(DrawContext& ctx) override;

protected:
    bool _handle_key(const InputEvent& event) override;
    int64_t _index_at(Vector2 local) const override;
    void _caret_moved() override;
    void _size_changed() override { _caret_moved(); }

private:
    const TextLayout& _layout() const;
    size_t _line_of(int64_t display_index) const;
    float _x_in_line(const TextLine& line, int64_t display_index) const;
    int64_t _index_in_line(const TextLine& line, float x) const;
    void _move_vertically(int dir, bool extend);
    float _line_step() const;

    LineWrappingMode _wrap = LINE_WRAPPING_NONE;
    Vector2 _scroll;
    struct CacheKey {
        std::string text;
        int font_size = 0;
        float wrap_width = 0;
        float spacing = 0;
        bool operator==(const CacheKey&) const = default;
    };
    mutable std::optional<CacheKey> _cache_key;
    mutable TextLayout _cache_layout;
    CachedText _placeholder_text;
};

}  // namespace cp
