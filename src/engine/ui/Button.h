// Button: a BaseButton with a text and an optional icon, drawn over the
// style of its state ("normal", "hover", "pressed", "disabled"; "focus" on
// top while focused) in the text colour of that state ("font_color",
// "font_hover_color", "font_pressed_color", "font_hover_pressed_color",
// "font_disabled_color", "font_focus_color").
#pragma once

#include <optional>

#include "engine/render/Text.h"
#include "engine/ui/BaseButton.h"
#include "engine/ui/Label.h"

namespace cp {

class Button : public BaseButton {
public:
    Button();
    explicit Button(std::string name);

    const std::string& get_text() const { return _text; }
    void set_text(std::string text);
    const TexturePtr& get_button_icon() const { return _icon; }
    void set_button_icon(TexturePtr icon);
    // Text alignment inside the content box; the icon sits at the left.
    HorizontalAlignment get_text_alignment() const { return _align; }
    void set_text_alignment(HorizontalAlignment a);
    // An icon scaled to the content height instead of its own size.
    bool is_expand_icon() const { return _expand_icon; }
    void set_expand_icon(bool on);
    // A flat button draws no style, only its text and icon.
    bool is_flat() const { return _flat; }
    void set_flat(bool on);
    bool is_clipping_text() const { return _clip_text; }
    void set_clip_text(bool on);

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "Button"; }
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;
    void _draw(DrawContext& ctx) override;

private:
    const TextLayout& _text_layout() const;
    StyleBoxPtr _style_for(DrawMode mode) const;
    Color _text_color_for(DrawMode mode) const;
    Vector2 _icon_size(float content_height) const;

    std::string _text;
    TexturePtr _icon;
    HorizontalAlignment _align = HORIZONTAL_ALIGNMENT_CENTER;
    bool _expand_icon = false;
    bool _flat = false;
    bool _clip_text = false;
    mutable TextLayout _layout;
    mutable int _layout_font_size = -1;
};

}  // namespace cp
