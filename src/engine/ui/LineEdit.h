// LineEdit: a one-line text field. Enter emits text_submitted; the text
// scrolls sideways to keep the caret in view.
#pragma once

#include <vector>

#include "engine/ui/CachedText.h"
#include "engine/ui/TextField.h"

namespace cp {

class LineEdit : public TextField {
public:
    LineEdit();
    explicit LineEdit(std::string name);

    Signal<const std::string&> text_submitted;

    Rect2 get_caret_rect() const override;
    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "LineEdit"; }
    void _draw(DrawContext& ctx) override;

protected:
    bool _handle_key(const InputEvent& event) override;
    int64_t _index_at(Vector2 local) const override;
    void _caret_moved() override;
    void _size_changed() override { _caret_moved(); }

private:
    // Layout and caret offsets of the display text, kept until it changes.
    const std::vector<float>& _offsets() const;
    const TextLayout& _layout() const;
    void _refresh_cache() const;

    float _scroll_x = 0;
    mutable std::string _cache_text;
    mutable int _cache_font_size = -1;
    mutable TextLayout _cache_layout;
    mutable std::vector<float> _cache_offsets;
    CachedText _placeholder_text;
};

}  // namespace cp
