// TextureRect: draws a picture in its rectangle by a stretch mode. A missing
// picture draws nothing, so the game can draw its own fallback beneath.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Control.h"

namespace cp {

class TextureRect : public Control {
public:
    enum StretchMode {
        STRETCH_SCALE,                 // fills the rectangle, aspect ignored
        STRETCH_TILE,                  // repeats at its own size from the top-left
        STRETCH_KEEP,                  // own size at the top-left
        STRETCH_KEEP_CENTERED,         // own size, centred
        STRETCH_KEEP_ASPECT,           // as large as fits, aspect kept, at the top-left
        STRETCH_KEEP_ASPECT_CENTERED,  // as large as fits, aspect kept, centred
        STRETCH_KEEP_ASPECT_COVERED,   // covers the rectangle, aspect kept, centred and cropped
    };
    // How the picture sets the minimum size.
    enum ExpandMode {
        EXPAND_KEEP_SIZE,                // at least the picture's size
        EXPAND_IGNORE_SIZE,              // no minimum from the picture
        EXPAND_FIT_WIDTH_PROPORTIONAL,   // height follows, width = height × aspect
        EXPAND_FIT_HEIGHT_PROPORTIONAL,  // width follows, height = width / aspect
    };

    TextureRect();
    explicit TextureRect(std::string name);

    const TexturePtr& get_texture() const { return _texture; }
    void set_texture(TexturePtr t);
    StretchMode get_stretch_mode() const { return _stretch; }
    void set_stretch_mode(StretchMode m);
    ExpandMode get_expand_mode() const { return _expand; }
    void set_expand_mode(ExpandMode m);
    bool is_flipped_h() const { return _flip_h; }
    void set_flip_h(bool on);
    bool is_flipped_v() const { return _flip_v; }
    void set_flip_v(bool on);

    // Draws `tex` into `box` the way the stretch mode says; nothing for a null texture.
    static void draw_stretched(DrawContext& ctx, const TexturePtr& tex, const Rect2& box, StretchMode mode,
                               bool flip_h = false, bool flip_v = false, Color tint = {1, 1, 1, 1});

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "TextureRect"; }
    void _draw(DrawContext& ctx) override;

protected:
    void _size_changed() override;

private:
    TexturePtr _texture;
    StretchMode _stretch = STRETCH_SCALE;
    ExpandMode _expand = EXPAND_KEEP_SIZE;
    bool _flip_h = false, _flip_v = false;
};

}  // namespace cp
