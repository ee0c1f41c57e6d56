// CanvasWalk: one pass over the tree that finds every visible CanvasItem with
// its canvas transform, modulate, layer, z and inherited clip. Drawing sorts
// the result by layer and z; pointer picking walks it backwards per layer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/CanvasItem.h"

namespace cp {

// One visible item as the renderer and the picker see it.
struct DrawItem {
    CanvasItem* item = nullptr;
    Transform2D transform;       // local to canvas pixels, CanvasLayer transform included
    Color modulate{1, 1, 1, 1};  // global modulate times self_modulate
    std::optional<Rect2> clip;   // canvas-pixel rectangle from clipping ancestors; none = unclipped
    int layer = 0;               // canvas layer number; items outside any CanvasLayer are layer 0
    int z_index = 0;             // absolute z within the layer
    int64_t tree_order = 0;      // position in a depth-first walk of the tree
};

class CanvasWalk {
public:
    // Visible items under `root`, in tree order. Items whose clip has no area
    // are left out, with everything below them.
    static std::vector<DrawItem> collect(Node* root);
    // The items in drawing order: layer, then absolute z, then tree order.
    static void sort_for_drawing(std::vector<DrawItem>& items);
    // The item that takes a pointer at `canvas_point`: the top layer with a
    // hit wins, then the last in tree order; z is ignored. IGNORE items are
    // invisible to the pointer, and a point outside an item's clip misses it.
    static CanvasItem* pick(const std::vector<DrawItem>& items, Vector2 canvas_point);
    // Axis-aligned canvas bounds of a local rectangle.
    static Rect2 bounds(const Transform2D& t, const Rect2& local);
};

}  // namespace cp
