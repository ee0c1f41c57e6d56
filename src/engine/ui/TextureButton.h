// TextureButton: a BaseButton drawn as a picture per state. States without a
// picture fall back to the normal one; a missing normal picture draws
// nothing (the game draws its own fallback behind it).
#pragma once

#include "engine/ui/BaseButton.h"
#include "engine/ui/TextureRect.h"

namespace cp {

class TextureButton : public BaseButton {
public:
    using BaseButton::BaseButton;

    void set_texture_normal(TexturePtr t);
    void set_texture_pressed(TexturePtr t);
    void set_texture_hover(TexturePtr t);
    void set_texture_disabled(TexturePtr t);
    void set_texture_focused(TexturePtr t);  // drawn over the others while focused
    const TexturePtr& get_texture_normal() const { return _normal; }
    // Without it the button is at least as large as its normal picture.
    bool get_ignore_texture_size() const { return _ignore_size; }
    void set_ignore_texture_size(bool on);
    TextureRect::StretchMode get_stretch_mode() const { return _stretch; }
    void set_stretch_mode(TextureRect::StretchMode m);

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "TextureButton"; }
    void _draw(DrawContext& ctx) override;

private:
    const TexturePtr& _texture_for(DrawMode mode) const;

    TexturePtr _normal, _pressed, _hover, _disabled, _focused;
    bool _ignore_size = false;
    TextureRect::StretchMode _stretch = TextureRect::STRETCH_SCALE;
};

}  // namespace cp
