// CanvasItem: a node that is drawn and can take pointer input. Controls and
// Node2D pictures derive from it. Visibility and modulate multiply down the
// tree; drawing order is layer, then z_index, then tree order.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace cp {

class DrawContext;  // engine/render: the drawing interface handed to _draw
class CanvasLayer;

enum class MouseFilter { STOP, PASS, IGNORE };

class CanvasItem : public Node {
public:
    using Node::Node;

    bool is_visible() const { return _visible; }
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    bool is_visible_in_tree() const;  // itself and every CanvasItem/CanvasLayer above it visible

    Color get_modulate() const { return _modulate; }
    void set_modulate(Color c);
    Color get_self_modulate() const { return _self_modulate; }
    void set_self_modulate(Color c);
    // modulate of this item and its ancestors multiplied; the item's own
    // drawing also multiplies self_modulate.
    Color get_global_modulate() const;

    int get_z_index() const { return _z_index; }
    void set_z_index(int z);  // relative to the parent's z, as the engine does
    int get_absolute_z_index() const;

    // Local transform in the parent item's space; Control and Node2D override.
    virtual Transform2D get_transform() const { return {}; }
    // This item's space to canvas pixels: the product of the transforms of the
    // items above it (plain Nodes in between are skipped) up to its
    // CanvasLayer, then that layer's transform.
    Transform2D get_global_transform() const;
    CanvasLayer* get_canvas_layer() const;  // null: the root layer 0
    // The nearest CanvasItem above this one, stopping at a CanvasLayer:
    // transform, modulate and z are inherited from it.
    CanvasItem* get_parent_item() const;

    void queue_redraw();                     // asks the tree for a new frame
    virtual void _draw(DrawContext& ctx) {}  // local coordinates; transform and modulate already set

    // Pointer picking (see SceneTree): IGNORE items are invisible to the pointer.
    virtual MouseFilter get_pick_filter() const { return MouseFilter::IGNORE; }
    virtual bool _has_point(Vector2 local) const { return false; }
    virtual void _gui_input(InputEvent& event) {}
    virtual void _mouse_entered() {}
    virtual void _mouse_exited() {}
    virtual void _focus_entered() {}
    virtual void _focus_exited() {}
    virtual bool _wants_text_input() const { return false; }  // a focused text field
    virtual std::string _get_tooltip(Vector2 local) const { return {}; }

    // Children drawn (and picked) only inside this local rectangle.
    virtual bool _clips_children() const { return false; }
    virtual Rect2 _get_clip_rect() const { return {}; }

    // modulate, self_modulate (also ":r", ":g", ":b", ":a"), visible, z_index
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;

private:
    bool _visible = true;
    Color _modulate{1, 1, 1, 1};
    Color _self_modulate{1, 1, 1, 1};
    int _z_index = 0;
};

// A drawing layer: items under a higher layer draw above and take the pointer first.
class CanvasLayer : public Node {
public:
    using Node::Node;
    int get_layer() const { return _layer; }
    void set_layer(int layer);
    bool is_visible() const { return _visible; }
    void set_visible(bool v);
    Transform2D get_transform() const { return _transform; }
    void set_transform(const Transform2D& t);

private:
    int _layer = 1;
    bool _visible = true;
    Transform2D _transform;
};

}  // namespace cp
