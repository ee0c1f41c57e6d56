/*
 * Turns sizes, anchors, size flags and ratios into rectangles, working on one axis at a time and
 * keeping no state between calls. Anchor placement goes from a preset to anchors and offsets, then
 * to a rectangle that is grown to its minimum size. Boxes and grids share another path: minimums
 * are gathered per item or track, distribute splits the spare room, place_cells turns lengths into
 * whole-pixel spans, and fit_in_cell puts the child inside its span. The minimum-size functions
 * add up the same minimums and gaps, so they must change together with the arrangements.
 */
#include "engine/ui/Layout.h"

#include <cmath>

namespace cp {

namespace {

struct PresetAnchors {
    float l, t, r, b;
};

// Indexed directly by LayoutPreset, so the rows must stay in the enum's order; a new preset needs
// its row at the same place.
constexpr PresetAnchors PRESET_TABLE[] = {
    {0, 0, 0, 0},          // TOP_LEFT
    {1, 0, 1, 0},          // TOP_RIGHT
    {0, 1, 0, 1},          // BOTTOM_LEFT
    {1, 1, 1, 1},          // BOTTOM_RIGHT
    {0, .5f, 0, .5f},      // CENTER_LEFT
    {.5f, 0, .5f, 0},      // CENTER_TOP
    {1, .5f, 1, .5f},      // CENTER_RIGHT
    {.5f, 1, .5f, 1},      // CENTER_BOTTOM
    {.5f, .5f, .5f, .5f},  // CENTER
    {0, 0, 0, 1},          // LEFT_WIDE
    {0, 0, 1, 0},          // TOP_WIDE
    {1, 0, 1, 1},          // RIGHT_WIDE
    {0, 1, 1, 1},          // BOTTOM_WIDE
    {0, .5f, 1, .5f},      // VCENTER_WIDE
    {.5f, 0, .5f, 1},      // HCENTER_WIDE
    {0, 0, 1, 1},          // FULL_RECT
};

// Offsets of one axis for anchors a0 (begin) and a1 (end).
void axis_offsets(float a0, float a1, float size, float margin, float& begin, float& end) {
    // The size plays no part here: the span follows the parent, and a margin of 8 gives offsets 8
    // and -8.
    if (a0 != a1) {  // stretched between the parent's edges
        begin = margin;
        end = -margin;
    } else if (a0 == 0) {
        begin = margin;
        end = margin + size;
    } else if (a0 == 1) {
        // Inward from the far edge is negative: size 100 with margin 10 gives -110 and -10.
        begin = -size - margin;
        end = -margin;
    } else {
        // Middle anchors ignore the margin. Only begin is floored and end is derived from it, so
        // an odd size is kept: 75 gives -37 and 38.
        begin = -std::floor(size / 2);
        end = begin + size;
    }
}

// Grows [begin, end] to at least `min` in the grow direction.
void grow_axis(float& begin, float& end, float min, GrowDirection dir) {
    // A span whose end lies before its begin has a negative length, so diff also covers the
    // overlap and the result is still min long.
    float diff = min - (end - begin);
    if (diff <= 0) return;
    if (dir == GROW_DIRECTION_END) {
        end += diff;
    } else if (dir == GROW_DIRECTION_BEGIN) {
        begin -= diff;
    } else {
        // The odd pixel goes to the end side and the length comes out as min: [10, 20] with min 15
        // becomes [8, 23].
        begin -= std::floor(diff / 2);
        end = begin + min;
    }
}

// Shares `avail` among the expanding entries by ratio; an entry whose share
// would be below its minimum keeps its minimum and leaves the rest to the others.
void distribute(float avail, const std::vector<float>& mins, const std::vector<float>& ratios, std::vector<int> idx,
                std::vector<float>& out) {
    // Fixing one entry at its minimum changes both avail and the ratio total, so the pass starts
    // over and shares already written are replaced. With avail 100, equal ratios and minimums 10
    // and 70, the first pass offers 50 each and fixes the second at 70; the next gives the first
    // 30. A repeat happens only after an index is removed, so the loop ends.
    bool changed = true;
    while (changed && !idx.empty()) {
        changed = false;
        float total = 0;
        for (int i : idx) total += ratios[i];
        for (size_t k = 0; k < idx.size(); ++k) {
            int i = idx[k];
            // The test avoids dividing by a zero ratio total; a share of 0 then leaves entries
            // with a positive minimum at that minimum.
            float share = total > 0 ? avail * ratios[i] / total : 0;
            if (share < mins[i]) {
                out[i] = mins[i];
                avail -= mins[i];
                // Erasing shifts the later indexes, which is why the inner loop breaks right
                // after. idx is a copy, so the caller's list is untouched.
                idx.erase(idx.begin() + static_cast<long>(k));
                changed = true;
                break;
            }
            out[i] = share;
        }
    }
}

// Cells along one axis from their lengths: boundaries rounded to whole pixels.
std::vector<std::pair<float, float>> place_cells(const std::vector<float>& lengths, float start, float separation) {
    std::vector<std::pair<float, float>> cells;
    cells.reserve(lengths.size());
    float cursor = start;
    for (float len : lengths) {
        // Both edges are rounded from the unrounded cursor, so rounding errors do not add up and
        // cells without separation meet exactly. Three lengths of 33.33 give widths 33, 34 and 33.
        float b = std::round(cursor), e = std::round(cursor + len);
        cells.emplace_back(b, e - b);
        cursor += len + separation;
    }
    return cells;
}

// These two let the box functions use one code path for both directions: along is the stacking
// axis, across the other one.
float along(Vector2 v, bool vertical) { return vertical ? v.y : v.x; }
float across(Vector2 v, bool vertical) { return vertical ? v.x : v.y; }

}  // namespace

Anchors preset_anchors(LayoutPreset preset) {
    const PresetAnchors& p = PRESET_TABLE[preset];
    Anchors a;
    a.side[SIDE_LEFT] = p.l;
    a.side[SIDE_TOP] = p.t;
    a.side[SIDE_RIGHT] = p.r;
    a.side[SIDE_BOTTOM] = p.b;
    return a;
}

Offsets preset_offsets(LayoutPreset preset, Vector2 size, float margin) {
    Anchors a = preset_anchors(preset);
    Offsets o;
    // The axes are handled apart, so a preset like TOP_WIDE stretches x between the edges while y
    // keeps size.y.
    axis_offsets(a.side[SIDE_LEFT], a.side[SIDE_RIGHT], size.x, margin, o.side[SIDE_LEFT], o.side[SIDE_RIGHT]);
    axis_offsets(a.side[SIDE_TOP], a.side[SIDE_BOTTOM], size.y, margin, o.side[SIDE_TOP], o.side[SIDE_BOTTOM]);
    return o;
}

Rect2 anchored_rect(const Anchors& a, const Offsets& o, Vector2 parent_size, Vector2 min_size, GrowDirection grow_h,
                    GrowDirection grow_v) {
    // In a parent 800 wide, anchors of 0.5 with offsets -50 and 50 give 350 to 450; a minimum
    // width of 120 growing towards the end then moves the right edge to 470.
    float l = a.side[SIDE_LEFT] * parent_size.x + o.side[SIDE_LEFT];
    float r = a.side[SIDE_RIGHT] * parent_size.x + o.side[SIDE_RIGHT];
    float t = a.side[SIDE_TOP] * parent_size.y + o.side[SIDE_TOP];
    float b = a.side[SIDE_BOTTOM] * parent_size.y + o.side[SIDE_BOTTOM];
    grow_axis(l, r, min_size.x, grow_h);
    grow_axis(t, b, min_size.y, grow_v);
    return Rect2(l, t, r - l, b - t);
}

// Inverse of anchored_rect: with the same anchors and parent size it gives `r` back, as long as
// `r` is not below the minimum size.
Offsets offsets_for_rect(const Anchors& a, const Rect2& r, Vector2 parent_size) {
    Offsets o;
    o.side[SIDE_LEFT] = r.position.x - a.side[SIDE_LEFT] * parent_size.x;
    o.side[SIDE_TOP] = r.position.y - a.side[SIDE_TOP] * parent_size.y;
    o.side[SIDE_RIGHT] = r.end().x - a.side[SIDE_RIGHT] * parent_size.x;
    o.side[SIDE_BOTTOM] = r.end().y - a.side[SIDE_BOTTOM] * parent_size.y;
    return o;
}

Rect2 fit_in_cell(const Rect2& cell, Vector2 min_size, int h_flags, int v_flags) {
    auto axis = [](float pos, float size, float min, int flags, float& out_pos, float& out_size) {
        // FILL is tested first and wins over the shrink flags. A minimum larger than the cell is
        // kept, so the child then reaches past the cell.
        if (flags & SIZE_FILL) {
            out_pos = pos;
            out_size = std::max(size, min);
        } else if (flags & SIZE_SHRINK_CENTER) {
            out_size = min;
            out_pos = pos + std::floor((size - min) / 2);
        } else if (flags & SIZE_SHRINK_END) {
            out_size = min;
            out_pos = pos + size - min;
        } else {
            // Also reached by EXPAND without FILL: the cell gets the spare room, but the child
            // stays at its minimum size at the begin.
            out_size = min;
            out_pos = pos;
        }
    };
    Rect2 r;
    axis(cell.position.x, cell.size.x, min_size.x, h_flags, r.position.x, r.size.x);
    axis(cell.position.y, cell.size.y, min_size.y, v_flags, r.position.y, r.size.y);
    return r;
}

std::vector<Rect2> layout_box(Vector2 size, bool vertical, float separation, BoxAlignment alignment,
                              const std::vector<LayoutItem>& items) {
    std::vector<Rect2> out;
    // Needed before the n - 1 below, which would wrap around for an unsigned zero.
    if (items.empty()) return out;
    size_t n = items.size();
    std::vector<float> mins(n), ratios(n), lengths(n);
    std::vector<int> expanding;
    float fixed = 0;
    for (size_t i = 0; i < n; ++i) {
        mins[i] = along(items[i].min_size, vertical);
        ratios[i] = items[i].stretch_ratio;
        int flags = vertical ? items[i].v_flags : items[i].h_flags;
        if (flags & SIZE_EXPAND) {
            expanding.push_back(static_cast<int>(i));
        } else {
            lengths[i] = mins[i];
            fixed += mins[i];
        }
    }
    // Room left for the items once the gaps between them are taken out; it can fall below the sum
    // of minimums, and the items then run past the end.
    float room = along(size, vertical) - separation * static_cast<float>(n - 1);
    float start = 0;
    // Alignment matters only here, since expanding items use up the spare room themselves.
    if (expanding.empty()) {
        float spare = std::max(0.0f, room - fixed);
        if (alignment == ALIGNMENT_CENTER) start = std::floor(spare / 2);
        if (alignment == ALIGNMENT_END) start = spare;
    } else {
        // With width 320, separation 10 and minimums 50, 60 and 40 where the middle item expands,
        // room is 300, fixed is 90 and the middle gets 210.
        distribute(room - fixed, mins, ratios, expanding, lengths);
    }
    auto cells = place_cells(lengths, start, separation);
    float cross = across(size, vertical);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Rect2 cell = vertical ? Rect2(0, cells[i].first, cross, cells[i].second)
                              : Rect2(cells[i].first, 0, cells[i].second, cross);
        out.push_back(fit_in_cell(cell, items[i].min_size, items[i].h_flags, items[i].v_flags));
    }
    return out;
}

// Minimums add up along the box and the largest one counts across it; expand flags and ratios do
// not matter.
Vector2 box_minimum_size(bool vertical, float separation, const std::vector<LayoutItem>& items) {
    float a = 0, c = 0;
    for (const LayoutItem& it : items) {
        a += along(it.min_size, vertical);
        c = std::max(c, across(it.min_size, vertical));
    }
    if (!items.empty()) a += separation * static_cast<float>(items.size() - 1);
    return vertical ? Vector2(c, a) : Vector2(a, c);
}

namespace {

struct GridTracks {
    std::vector<float> col_min, row_min;
    std::vector<bool> col_expand, row_expand;
};

GridTracks grid_tracks(int columns, const std::vector<LayoutItem>& items) {
    size_t cols = static_cast<size_t>(std::max(1, columns));
    // More columns than items would leave empty tracks that still cost separation, so the count is
    // capped. Without items it becomes 0, which the rows line checks before dividing.
    cols = std::min(cols, items.size());
    // Rounds up so that a partly filled last row counts: 7 items in 3 columns make 3 rows.
    size_t rows = cols ? (items.size() + cols - 1) / cols : 0;
    GridTracks t{std::vector<float>(cols, 0), std::vector<float>(rows, 0), std::vector<bool>(cols, false),
                 std::vector<bool>(rows, false)};
    for (size_t i = 0; i < items.size(); ++i) {
        size_t c = i % cols, r = i / cols;
        t.col_min[c] = std::max(t.col_min[c], items[i].min_size.x);
        t.row_min[r] = std::max(t.row_min[r], items[i].min_size.y);
        // One expanding item is enough to make its whole column expand, and likewise for rows.
        if (items[i].h_flags & SIZE_EXPAND) t.col_expand[c] = true;
        if (items[i].v_flags & SIZE_EXPAND) t.row_expand[r] = true;
    }
    return t;
}

// Track lengths: fixed tracks keep their minimum, expanding ones share the rest equally.
std::vector<float> track_lengths(float size, float separation, const std::vector<float>& mins,
                                 const std::vector<bool>& expand) {
    std::vector<float> lengths(mins.size());
    std::vector<int> idx;
    float fixed = 0;
    for (size_t i = 0; i < mins.size(); ++i) {
        if (expand[i]) {
            idx.push_back(static_cast<int>(i));
        } else {
            lengths[i] = mins[i];
            fixed += mins[i];
        }
    }
    float room = size - separation * static_cast<float>(mins.empty() ? 0 : mins.size() - 1) - fixed;
    // Equal ratios of 1 are passed in, so an item's stretch_ratio has no effect in a grid.
    distribute(room, mins, std::vector<float>(mins.size(), 1.0f), idx, lengths);
    return lengths;
}

}  // namespace

std::vector<Rect2> layout_grid(Vector2 size, int columns, Vector2 separation, const std::vector<LayoutItem>& items) {
    std::vector<Rect2> out;
    if (items.empty()) return out;
    GridTracks t = grid_tracks(columns, items);
    auto cols = place_cells(track_lengths(size.x, separation.x, t.col_min, t.col_expand), 0, separation.x);
    auto rows = place_cells(track_lengths(size.y, separation.y, t.row_min, t.row_expand), 0, separation.y);
    // Taken from the tracks and not from `columns`, which grid_tracks may have clamped; the index
    // math must match the one used there.
    size_t ncols = t.col_min.size();
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& c = cols[i % ncols];
        const auto& r = rows[i / ncols];
        Rect2 cell(c.first, r.first, c.second, r.second);
        out.push_back(fit_in_cell(cell, items[i].min_size, items[i].h_flags, items[i].v_flags));
    }
    return out;
}

Vector2 grid_minimum_size(int columns, Vector2 separation, const std::vector<LayoutItem>& items) {
    // Past this point there is at least one column and one row, so the size() - 1 terms cannot
    // wrap around.
    if (items.empty()) return {};
    GridTracks t = grid_tracks(columns, items);
    Vector2 m;
    for (float w : t.col_min) m.x += w;
    for (float h : t.row_min) m.y += h;
    m.x += separation.x * static_cast<float>(t.col_min.size() - 1);
    m.y += separation.y * static_cast<float>(t.row_min.size() - 1);
    return m;
}

}  // namespace cp
