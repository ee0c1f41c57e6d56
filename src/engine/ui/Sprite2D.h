// Sprite2D: a picture placed by a Node2D, centred on its position by
// default. A missing texture draws nothing.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Node2D.h"

namespace cp {

class Sprite2D : public Node2D {
public:
    using Node2D::Node2D;

    const TexturePtr& get_texture() const { return _texture; }
    void set_texture(TexturePtr t);
    bool is_centered() const { return _centered; }
    void set_centered(bool on);
    Vector2 get_offset() const { return _offset; }
    void set_offset(Vector2 o);
    bool is_flipped_h() const { return _flip_h; }
    void set_flip_h(bool on);
    bool is_flipped_v() const { return _flip_v; }
    void set_flip_v(bool on);
    // The picture's rectangle in the sprite's own space.
    Rect2 get_rect() const;

    void _draw(DrawContext& ctx) override;

private:
    TexturePtr _texture;
    bool _centered = true;
    Vector2 _offset;
    bool _flip_h = false, _flip_v = false;
};

}  // namespace cp
