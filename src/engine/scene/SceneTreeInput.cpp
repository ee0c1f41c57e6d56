// SceneTree input routing: observers, then _input, then the control under the
// pointer (or the focus owner for keys and text), then _unhandled_input.
#include <algorithm>

#include "engine/scene/SceneTree.h"

namespace cp {

struct SceneTree::InputContext {
    bool handled = false;
};

namespace {

// Holds the node's life record instead of a bare pointer, because an earlier handler in the same
// pass may free the node.
struct NodeInLayer {
    std::shared_ptr<NodeLife> life;
    int layer;
    int64_t order;
};

// Walks parents before children and numbers nodes in that order. A CanvasLayer replaces the layer
// for itself and its whole subtree, down to any nested CanvasLayer, which sets its own.
void collect_by_layer(Node* node, int layer, std::vector<NodeInLayer>& out) {
    if (auto* cl = dynamic_cast<CanvasLayer*>(node)) layer = cl->get_layer();
    out.push_back({node->life(), layer, static_cast<int64_t>(out.size())});
    for (Node* c : node->get_children()) collect_by_layer(c, layer, out);
}

bool is_button_press(const InputEvent& e) {
    bool button = e.button == MOUSE_BUTTON_LEFT || e.button == MOUSE_BUTTON_RIGHT || e.button == MOUSE_BUTTON_MIDDLE;
    return (e.type == InputType::MOUSE_BUTTON && button && e.pressed) || (e.type == InputType::TOUCH && e.pressed);
}

// -1 stands for a finger, so a touch captures like the left button does.
int capture_key(const InputEvent& e) { return e.is_touch() ? -1 : e.button; }

// Only the release of the button that started the capture counts: with left held, pressing and
// releasing right leaves the capture in place.
bool ends_capture(const InputEvent& e, int captured_with) {
    if (e.type == InputType::TOUCH) return !e.pressed && captured_with == -1;
    return e.type == InputType::MOUSE_BUTTON && !e.pressed && e.button == captured_with;
}

}  // namespace

void SceneTree::push_input(InputEvent event) {
    if (event.time_msec == 0) event.time_msec = ticks_msec();
    _input_queue.push_back(std::move(event));
}

void SceneTree::dispatch_input(InputEvent event) {
    BusyScope busy(*this);
    if (event.time_msec == 0) event.time_msec = ticks_msec();
    _dispatch(event);
}

// Marks the innermost event being dispatched; outside a dispatch there is no context and the call
// does nothing.
void SceneTree::set_input_as_handled() {
    if (_input_ctx) _input_ctx->handled = true;
}

bool SceneTree::is_input_handled() const { return _input_ctx && _input_ctx->handled; }

void SceneTree::_dispatch(InputEvent& event) {
    run_layout_hook();
    if (event.is_pointer()) {
        // A pointer event may arrive with just global_position filled in: position (0, 0) with
        // global (120, 40) becomes (120, 40) in both. Otherwise position wins and overwrites
        // global_position.
        if (event.position == Vector2{} && event.global_position != Vector2{}) event.position = event.global_position;
        event.global_position = event.position;
        _mouse_position = event.global_position;
    }
    InputContext ctx;
    // A handler may dispatch another event from inside this one; the outer context is put back at
    // the end, so the inner event's handled flag does not leak out.
    InputContext* outer = _input_ctx;
    _input_ctx = &ctx;
    input_observed.emit(event);
    ctx.handled = false;  // observers only watch
    _deliver_to_nodes(event, false);
    if (!ctx.handled) _dispatch_gui(event);
    if (!ctx.handled) _deliver_to_nodes(event, true);
    // Even when _input took the release, the press that captured must end.
    if (event.is_pointer() && _captured.get() && ends_capture(event, _capture_button)) _captured.reset();
    _input_ctx = outer;
}

// _input and _unhandled_input: the top canvas layer first, and within a layer
// the reverse of tree order (children before their parent, last sibling first).
void SceneTree::_deliver_to_nodes(InputEvent& event, bool unhandled) {
    std::vector<NodeInLayer> nodes;
    collect_by_layer(_root.get(), 0, nodes);
    // Example: a layer 1 node with order 5 comes before layer 0 nodes with orders 9 and 3, which
    // then run as 9, 3.
    std::sort(nodes.begin(), nodes.end(), [](const NodeInLayer& a, const NodeInLayer& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        return a.order > b.order;
    });
    for (auto& entry : nodes) {
        Node* n = entry.life->node;
        if (!n || n->get_tree() != this) continue;
        // The GUI pass leaves position in an item's local space, so it is restored before each
        // node's handler.
        if (event.is_pointer()) event.position = event.global_position;
        if (unhandled)
            n->_unhandled_input(event);
        else
            n->_input(event);
        if (_input_ctx->handled) return;
    }
}

void SceneTree::_dispatch_gui(InputEvent& event) {
    if (event.is_pointer()) {
        _dispatch_pointer(event);
        return;
    }
    // Keys and text go to the focus owner only; unless it takes them they
    // reach _unhandled_input.
    if (CanvasItem* focus = get_focus_owner()) focus->_gui_input(event);
}

void SceneTree::_dispatch_pointer(InputEvent& event) {
    std::vector<DrawItem> items = CanvasWalk::collect(_root.get());
    CanvasItem* hit = CanvasWalk::pick(items, event.global_position);
    // _update_hover runs mouse enter and exit callbacks that may free the hit item, so it is read
    // again through this reference before use.
    NodeRef<CanvasItem> hit_ref(hit);
    _update_hover(hit);
    CanvasItem* captured = _captured.get();
    if (captured && captured->get_tree() != this) {
        _captured.reset();
        captured = nullptr;
    }
    CanvasItem* target = captured ? captured : hit_ref.get();
    // A press while something is captured does not move the capture, so a second button goes to
    // the same item until the first is released.
    if (!captured && target && is_button_press(event)) {
        _captured = target;
        _capture_button = capture_key(event);
    }
    if (target) _deliver_gui_chain(target, event);
    // A finger that lifts leaves nothing hovered.
    if (event.type == InputType::TOUCH && !event.pressed) _update_hover(nullptr);
}

// The target first; with PASS, the items above it that contain the point,
// each by its own filter (IGNORE ones are skipped). STOP, or an item calling
// set_input_as_handled, ends the chain.
void SceneTree::_deliver_gui_chain(CanvasItem* target, InputEvent& event) {
    // The whole chain is fixed before the first handler runs, so reparenting or freeing by a
    // handler cannot break the walk upward.
    std::vector<NodeRef<CanvasItem>> chain{NodeRef<CanvasItem>(target)};
    for (CanvasItem* p = target->get_parent_item(); p; p = p->get_parent_item())
        if (p->get_pick_filter() != MouseFilter::IGNORE) chain.emplace_back(p);
    for (size_t i = 0; i < chain.size(); ++i) {
        CanvasItem* item = chain[i].get();
        if (!item || item->get_tree() != this) {
            // Losing the target ends delivery; a lost ancestor is merely skipped.
            if (i == 0) return;
            continue;
        }
        Vector2 local = item->get_global_transform().affine_inverse().xform(event.global_position);
        // The target is exempt from the point test so that a captured item keeps receiving a drag
        // that has left its bounds.
        if (i > 0 && !item->_has_point(local)) continue;
        // Read before the handler runs, since that may free the item.
        MouseFilter filter = item->get_pick_filter();
        event.position = local;
        item->_gui_input(event);
        if (filter == MouseFilter::STOP) _input_ctx->handled = true;
        if (_input_ctx->handled) return;
    }
}

void SceneTree::_update_hover(CanvasItem* item) {
    CanvasItem* old = _hovered.get();
    if (old && old->get_tree() != this) old = nullptr;
    if (old == item) return;
    NodeRef<CanvasItem> next(item);
    // Stored before the callbacks run, so they see the new state; if _mouse_exited changes the
    // hover again, _mouse_entered is skipped for the stale item.
    _hovered = next;
    if (old) old->_mouse_exited();
    if (CanvasItem* now = next.get(); now && _hovered.get() == now) now->_mouse_entered();
}

CanvasItem* SceneTree::pick_item(Vector2 canvas_point) const {
    return CanvasWalk::pick(CanvasWalk::collect(_root.get()), canvas_point);
}

void SceneTree::grab_focus(CanvasItem* item) {
    if (!item || item->get_tree() != this) return;
    CanvasItem* old = get_focus_owner();
    if (old == item) return;
    BusyScope busy(*this);
    NodeRef<CanvasItem> next(item);
    _focus = next;
    if (old) old->_focus_exited();
    if (CanvasItem* now = next.get(); now && _focus.get() == now) now->_focus_entered();
}

void SceneTree::release_focus() {
    CanvasItem* old = _focus.get();
    // Cleared before _focus_exited, so a callback that grabs focus for another item keeps it.
    _focus.reset();
    if (old) {
        BusyScope busy(*this);
        old->_focus_exited();
    }
}

CanvasItem* SceneTree::get_focus_owner() const {
    CanvasItem* f = _focus.get();
    return (f && f->get_tree() == this) ? f : nullptr;
}

bool SceneTree::wants_text_input() const {
    CanvasItem* f = get_focus_owner();
    return f && f->_wants_text_input();
}

void SceneTree::_on_node_exiting(Node* node) {
    if (_focus.get() == node) release_focus();
    if (_captured.get() == node) _captured.reset();
    if (_hovered.get() == node) {
        _hovered.reset();
        // The cast holds because _hovered refers to a CanvasItem and was just found equal to this
        // node.
        static_cast<CanvasItem*>(node)->_mouse_exited();
    }
}

void SceneTree::_on_subtree_hidden(Node* top) {
    auto under = [top](CanvasItem* item) { return item && (item == top || top->is_ancestor_of(item)); };
    if (under(_focus.get())) release_focus();
    if (under(_captured.get())) _captured.reset();
    if (CanvasItem* h = _hovered.get(); under(h)) {
        _hovered.reset();
        BusyScope busy(*this);
        h->_mouse_exited();
    }
}

}  // namespace cp
