// Node2D: a freely placed drawing item (position, rotation, scale) for
// pictures and effects that do not take part in layout.
#pragma once

#include "engine/scene/CanvasItem.h"

namespace cp {

class Node2D : public CanvasItem {
public:
    using CanvasItem::CanvasItem;

    Vector2 get_position() const { return _position; }
    void set_position(Vector2 p);
    float get_rotation() const { return _rotation; }  // radians
    void set_rotation(float radians);
    float get_rotation_degrees() const;
    void set_rotation_degrees(float degrees);
    Vector2 get_scale() const { return _scale; }
    void set_scale(Vector2 s);
    Vector2 get_global_position() const { return get_global_transform().origin; }
    void set_global_position(Vector2 p);
    void translate(Vector2 by) { set_position(_position + by); }

    Transform2D get_transform() const override;
    // position, rotation, rotation_degrees, scale (and ":x"/":y"),
    // global_position, then CanvasItem's.
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;

private:
    Vector2 _position;
    float _rotation = 0;
    Vector2 _scale{1, 1};
};

}  // namespace cp
