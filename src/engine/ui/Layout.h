// Layout math shared by Control and the containers: anchors and offsets,
// presets, size flags and the box/grid arrangements. Pure functions over
// rectangles so they can be checked without a scene tree.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace cp {

enum Edge { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };

enum LayoutPreset {
    PRESET_TOP_LEFT,
    PRESET_TOP_RIGHT,
    PRESET_BOTTOM_LEFT,
    PRESET_BOTTOM_RIGHT,
    PRESET_CENTER_LEFT,
    PRESET_CENTER_TOP,
    PRESET_CENTER_RIGHT,
    PRESET_CENTER_BOTTOM,
    PRESET_CENTER,
    PRESET_LEFT_WIDE,
    PRESET_TOP_WIDE,
    PRESET_RIGHT_WIDE,
    PRESET_BOTTOM_WIDE,
    PRESET_VCENTER_WIDE,
    PRESET_HCENTER_WIDE,
    PRESET_FULL_RECT,
};

// How offsets are chosen when a preset is applied: keep the control's
// minimum size, keep its current size, or stretch it over the anchors.
enum LayoutPresetMode { PRESET_MODE_MINSIZE, PRESET_MODE_KEEP_WIDTH, PRESET_MODE_KEEP_HEIGHT, PRESET_MODE_KEEP_SIZE };

// Size flags, per axis. FILL takes the whole cell, EXPAND asks for a share of
// the spare room; without FILL the control keeps its minimum size and sits
// at the begin, centre or end of its cell.
enum SizeFlags {
    SIZE_SHRINK_BEGIN = 0,
    SIZE_FILL = 1,
    SIZE_EXPAND = 2,
    SIZE_EXPAND_FILL = 3,
    SIZE_SHRINK_CENTER = 4,
    SIZE_SHRINK_END = 8,
};

// Which way a control grows when its anchored rectangle is smaller than its minimum size.
enum GrowDirection { GROW_DIRECTION_BEGIN, GROW_DIRECTION_END, GROW_DIRECTION_BOTH };

// Where a box puts its children along its axis when none of them expands.
enum BoxAlignment { ALIGNMENT_BEGIN, ALIGNMENT_CENTER, ALIGNMENT_END };

struct Anchors {
    float side[4] = {0, 0, 0, 0};  // indexed by Edge, shares of the parent size
};

struct Offsets {
    float side[4] = {0, 0, 0, 0};  // indexed by Edge, pixels from the anchors
};

// The anchors a preset sets.
Anchors preset_anchors(LayoutPreset preset);
// Offsets that place a control of `size` at the preset's anchors, `margin`
// pixels in from the parent's edges.
Offsets preset_offsets(LayoutPreset preset, Vector2 size, float margin = 0);

// The rectangle (in the parent's space) the anchors and offsets give inside a
// parent of `parent_size`, grown to `min_size` in the grow directions.
Rect2 anchored_rect(const Anchors& a, const Offsets& o, Vector2 parent_size, Vector2 min_size,
                    GrowDirection grow_h = GROW_DIRECTION_END, GrowDirection grow_v = GROW_DIRECTION_END);

// Offsets that put the rectangle `r` at the given anchors.
Offsets offsets_for_rect(const Anchors& a, const Rect2& r, Vector2 parent_size);

// What a container needs of each child.
struct LayoutItem {
    Vector2 min_size;
    int h_flags = SIZE_FILL;
    int v_flags = SIZE_FILL;
    float stretch_ratio = 1;
};

// Where a child of `min_size` goes inside `cell`, given its size flags.
Rect2 fit_in_cell(const Rect2& cell, Vector2 min_size, int h_flags, int v_flags);

// Vertical or horizontal box: one rectangle per item, in the box's space.
std::vector<Rect2> layout_box(Vector2 size, bool vertical, float separation, BoxAlignment alignment,
                              const std::vector<LayoutItem>& items);
Vector2 box_minimum_size(bool vertical, float separation, const std::vector<LayoutItem>& items);

// Grid filled row by row with `columns` columns.
std::vector<Rect2> layout_grid(Vector2 size, int columns, Vector2 separation, const std::vector<LayoutItem>& items);
Vector2 grid_minimum_size(int columns, Vector2 separation, const std::vector<LayoutItem>& items);

}  // namespace cp
