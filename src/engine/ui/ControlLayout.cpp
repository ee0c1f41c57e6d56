// The layout pass of Control: which controls are marked, in what order they
// are placed, and when resized is emitted.
#include <algorithm>
#include <vector>

#include "engine/ui/Container.h"
#include "engine/ui/Control.h"
#include "engine/ui/UiStats.h"

namespace cp {

namespace {

// Main thread only, like the scene tree.
std::vector<NodeRef<Control>> g_queued;
// Controls waiting for their resized signal, which is emitted only once a whole round has been
// placed.
std::vector<NodeRef<Control>> g_resized;
// Raised before each round is placed, so the first stamp is 1 and a stamp of 0 means a control was
// never placed.
uint64_t g_pass = 0;
bool g_in_pass = false;
int g_flush_depth = 0;

constexpr int MAX_ROUNDS = 8;  // resized handlers and wrapping labels settle within a few rounds
// Reading geometry inside a resized handler can start a nested flush; at this depth flush_layout
// returns with the marks still queued.
constexpr int MAX_FLUSH_DEPTH = 4;

int depth_of(const Node* n) {
    int d = 0;
    for (; n; n = n->get_parent()) ++d;
    return d;
}

}  // namespace

UiStats& ui_stats() {
    static UiStats stats;
    return stats;
}

// False during a pass, so geometry read while children are being placed gives the current values
// instead of starting another flush.
bool Control::_pending() { return !g_in_pass && (!g_queued.empty() || !g_resized.empty()); }
bool Control::is_layout_pending() { return !g_queued.empty() || !g_resized.empty(); }

void Control::queue_layout() {
    // The flag stops repeated marks from piling up; _layout_subtree clears it, and flush_layout
    // skips entries whose flag is already down.
    if (_layout_queued) return;
    _layout_queued = true;
    g_queued.emplace_back(this);
}

bool Control::_set_rect_from_layout(const Rect2& r) {
    bool resized_now = r.size != _size;
    if (!resized_now && r.position == _pos) return false;
    _pos = r.position;
    if (resized_now) {
        _size = r.size;
        _size_dirty = true;
        // _size is already stored here, so an override such as Label's can measure against the new
        // width.
        _size_changed();
        g_resized.emplace_back(this);
    }
    queue_redraw();
    return resized_now;
}

void Control::_resolve_anchored_rect() {
    if (_parent_container()) return;  // the container places it
    Rect2 r = anchored_rect(_anchors, _offsets, get_parent_area_size(), get_combined_minimum_size(), _grow_h, _grow_v);
    if (_set_rect_from_layout(r)) queue_layout();
}

void Control::_layout_children() {
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n)) c->_resolve_anchored_rect();
}

void Control::_layout_subtree() {
    _layout_stamp = g_pass;
    // The flags are cleared before the children are placed, so a mark set on this control
    // meanwhile survives into the next round.
    _layout_queued = false;
    _size_dirty = false;
    ++ui_stats().controls_placed;
    _layout_children();
    const auto& kids = get_children();
    for (size_t i = 0; i < kids.size(); ++i) {
        auto* c = dynamic_cast<Control*>(kids[i]);
        // An unchanged child ends the descent here; a marked control deeper down is reached
        // through its own queue entry.
        if (c && c->_layout_stamp != g_pass && (c->_size_dirty || c->_layout_queued || c->_layout_stamp == 0))
            c->_layout_subtree();
    }
}

void Control::flush_layout() {
    if (g_in_pass || g_flush_depth >= MAX_FLUSH_DEPTH) return;
    ++g_flush_depth;
    for (int round = 0; round < MAX_ROUNDS && (!g_queued.empty() || !g_resized.empty()); ++round) {
        g_in_pass = true;
        // A marked child of a container moves the container (its minimum may have changed too).
        for (size_t i = 0; i < g_queued.size(); ++i) {
            Control* c = g_queued[i].get();
            if (!c || !c->_layout_queued) continue;
            if (Container* p = c->_parent_container()) p->update_minimum_size();
        }
        std::vector<std::pair<int, Control*>> order;
        order.reserve(g_queued.size());
        for (auto& ref : g_queued)
            if (Control* c = ref.get(); c && c->_layout_queued) order.emplace_back(depth_of(c), c);
        g_queued.clear();
        // Parents go before descendants: with marks at depths 5 and 3, depth 3 runs first, and if
        // its descent reaches the other control, the stamp test skips the second entry.
        std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
        ++g_pass;
        if (!order.empty()) ++ui_stats().layout_passes;
        for (auto& [depth, c] : order) {
            if (c->_layout_stamp == g_pass || !c->_layout_queued) continue;
            c->_resolve_anchored_rect();
            c->_layout_subtree();
        }
        g_in_pass = false;
        std::vector<NodeRef<Control>> emits;
        // Swapping first lets handlers resize or mark controls while this list is walked; those
        // land in the global lists for a nested flush or the next round.
        emits.swap(g_resized);
        for (auto& ref : emits)
            if (Control* c = ref.get()) c->resized.emit();
    }
    --g_flush_depth;
}

// --- containers ----------------------------------------------------------------

void Container::fit_child_in_rect(Control* child, const Rect2& rect) {
    set_child_rect(child, fit_in_cell(rect, child->get_combined_minimum_size(), child->_h_flags, child->_v_flags));
}

void Container::set_child_rect(Control* child, const Rect2& r) {
    // The offsets are recomputed to go with the given rectangle. No queue_layout is needed: a size
    // change sets _size_dirty, which makes _layout_subtree descend into the child.
    child->_offsets = offsets_for_rect(child->_anchors, r, _size);
    child->_set_rect_from_layout(r);
}

std::vector<Control*> Container::get_sortable_children() const {
    std::vector<Control*> out;
    // Hidden controls are left out, so they take no cell and add nothing to a minimum size
    // computed from this list.
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n); c && c->is_visible()) out.push_back(c);
    return out;
}

std::vector<LayoutItem> Container::layout_items(const std::vector<Control*>& children) {
    std::vector<LayoutItem> items;
    items.reserve(children.size());
    for (Control* c : children)
        items.push_back({c->get_combined_minimum_size(), c->_h_flags, c->_v_flags, c->_stretch_ratio});
    return items;
}

void Container::_layout_children() {
    // sort_children fires after the children have their rectangles, so a handler sees the finished
    // placement.
    _sort_children();
    sort_children.emit();
}

}  // namespace cp
