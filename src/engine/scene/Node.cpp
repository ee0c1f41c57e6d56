/*
 * Implements the tree of nodes: naming, adding, moving, looking up and freeing, plus the passes
 * that run the enter, ready and exit callbacks. A node is owned through its parent's _children,
 * with _child_ptrs kept as a parallel list of raw pointers at the same positions. Callbacks may
 * free or move nodes at almost any moment, so the passes hold a copy of the node's NodeLife and
 * check it and the parent again after each call. Freeing runs the exit pass, detaches the node,
 * kills the subtree so that weak handles read null, and then leaves the delete to the SceneTree.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"

namespace cp {

namespace {

// Ids start at 1 and count upwards, so 0 is never a node's id.
uint64_t next_instance_id() {
    static uint64_t next = 0;
    return ++next;
}

// Callbacks may add, remove or free children while a loop walks them, so
// loops walk the children's control blocks: a freed child reads as null.
std::vector<std::shared_ptr<NodeLife>> lives_of(const std::vector<Node*>& nodes) {
    std::vector<std::shared_ptr<NodeLife>> out;
    out.reserve(nodes.size());
    for (Node* n : nodes) out.push_back(n->life());
    return out;
}

}  // namespace

uint64_t NodeLife::add_free_listener(std::function<void()> fn) {
    // Ids start at 1, which leaves 0 free to mean that nothing was stored.
    if (!node || !fn) return 0;
    uint64_t id = _next_id++;
    _listeners.emplace_back(id, std::move(fn));
    return id;
}

void NodeLife::remove_free_listener(uint64_t id) {
    auto it = std::find_if(_listeners.begin(), _listeners.end(), [id](const auto& l) { return l.first == id; });
    if (it != _listeners.end()) _listeners.erase(it);
}

void NodeLife::run_free_listeners() {
    // One at a time from the front, so a listener that removes a later one
    // really stops it from running.
    while (!_listeners.empty()) {
        // The listener is moved out and erased before it is called, so it can change the list
        // without disturbing the function that is running.
        auto fn = std::move(_listeners.front().second);
        _listeners.erase(_listeners.begin());
        fn();
    }
}

Node::Node() : _life(std::make_shared<NodeLife>()), _id(next_instance_id()) { _life->node = this; }

Node::Node(std::string name) : Node() { _name = std::move(name); }

// Does nothing for a node that free() already killed. For one deleted through its unique_ptr, this
// is what clears weak handles and runs the listeners; _exit_tree is not called here.
Node::~Node() { _kill(); }

void Node::set_name(std::string name) {
    // An unchanged name stops here, but an empty one goes on, because under a parent it must be
    // replaced by a generated name.
    if (name == _name && !name.empty()) return;
    _name = _parent ? _parent->_unique_child_name(name, this) : std::move(name);
}

Node* Node::_child_named(std::string_view name) const {
    for (Node* c : _child_ptrs)
        if (c->_name == name) return c;
    return nullptr;
}

std::string Node::_unique_child_name(const std::string& wanted, const Node* except) const {
    if (wanted.empty()) return "@Node@" + std::to_string(except ? except->_id : next_instance_id());
    auto taken = [&](const std::string& n) {
        Node* c = _child_named(n);
        return c != nullptr && c != except;
    };
    if (!taken(wanted)) return wanted;
    // "Card" -> "Card2"; "Card2" -> "Card3".
    size_t digits_at = wanted.size();
    // Reads at most nine trailing digits, so the number always fits. Leading zeros are lost:
    // "Card007" gives the stem "Card" and 7, and the search starts at "Card8".
    while (digits_at > 0 && wanted.size() - digits_at < 9 && wanted[digits_at - 1] >= '0' &&
           wanted[digits_at - 1] <= '9')
        --digits_at;
    std::string stem = wanted.substr(0, digits_at);
    int64_t n = 2;
    if (digits_at < wanted.size()) {
        std::from_chars(wanted.data() + digits_at, wanted.data() + wanted.size(), n);
        ++n;
    }
    while (taken(stem + std::to_string(n))) ++n;
    return stem + std::to_string(n);
}

Node* Node::add_child(std::unique_ptr<Node> child, int64_t index) {
    if (!child) return nullptr;
    Node* raw = child.get();
    if (!raw->_life->alive()) {
        log_warning("add_child: the node was already freed");
        return nullptr;
    }
    if (raw->_parent) {
        log_warning("add_child: the node already has a parent");
        // The present parent's list already owns this node. Letting go of the pointer keeps this
        // second unique_ptr from deleting it.
        return child.release();
    }
    raw->_name = _unique_child_name(raw->_name, raw);
    int64_t count = get_child_count();
    if (index < 0 || index > count) index = count;
    _children.insert(_children.begin() + index, std::move(child));
    _child_ptrs.insert(_child_ptrs.begin() + index, raw);
    raw->_parent = this;
    if (_tree) {
        // Keeps the memory of nodes freed by the enter and ready callbacks until the pass has
        // returned.
        SceneTree::BusyScope busy(*_tree);
        _tree->queue_redraw();
        raw->_enter_subtree(_tree);
    }
    return raw;
}

void Node::_enter_subtree(SceneTree* tree) {
    auto self = _life;
    _propagate_enter(tree);
    // Ready starts only once the whole subtree has entered, and not if a callback freed this node
    // or took it out of the tree.
    if (self->node && _tree == tree) _propagate_ready();
}

void Node::_propagate_enter(SceneTree* tree) {
    auto self = _life;
    _tree = tree;
    _enter_tree();
    if (!self->node || _tree != tree) return;
    for (auto& l : lives_of(_child_ptrs)) {
        Node* c = l->node;
        // A child added from within _enter_tree was already entered by add_child, since _tree was
        // set by then. The _tree test keeps it from entering twice.
        if (c && c->_parent == this && c->_tree != tree) c->_propagate_enter(tree);
        if (!self->node) return;
    }
}

void Node::_propagate_ready() {
    auto self = _life;
    for (auto& l : lives_of(_child_ptrs)) {
        Node* c = l->node;
        if (c && c->_parent == this && c->_tree == _tree) c->_propagate_ready();
        if (!self->node) return;
    }
    if (_tree && !_ready_done) {
        // Set before the call, so a _ready that removes and adds its own node again does not run a
        // second time.
        _ready_done = true;
        _ready();
    }
}

void Node::_propagate_exit() {
    auto self = _life;
    // Marks the pass as running, so that free() or remove_child() called from an exit callback
    // does not start it again on the same node.
    _exiting = true;
    auto kids = lives_of(_child_ptrs);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Node* c = (*it)->node;
        if (c && c->_parent == this && c->_tree && !c->_exiting) c->_propagate_exit();
        if (!self->node) return;
    }
    if (_tree) _tree->_on_node_exiting(this);
    if (!self->node) return;
    _exit_tree();
    if (!self->node) return;
    // Cleared only after _exit_tree, which can therefore still use get_tree().
    _tree = nullptr;
    _exiting = false;
}

std::unique_ptr<Node> Node::_detach_child(Node* child) {
    auto it = std::find(_child_ptrs.begin(), _child_ptrs.end(), child);
    if (it == _child_ptrs.end()) return nullptr;
    auto pos = it - _child_ptrs.begin();
    std::unique_ptr<Node> owned = std::move(_children[pos]);
    _children.erase(_children.begin() + pos);
    _child_ptrs.erase(it);
    child->_parent = nullptr;
    return owned;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    if (!child || child->_parent != this) return nullptr;
    // Outside a tree, or when the exit pass is already running on the child, there is no callback
    // to start and only the lists change.
    if (!_tree || child->_exiting) return _detach_child(child);
    SceneTree::BusyScope busy(*_tree);
    _tree->queue_redraw();
    auto life = child->_life;
    child->_propagate_exit();
    // An exit callback may have freed the child or detached it, and then there is no ownership
    // left here to hand back.
    if (!life->node || child->_parent != this) return nullptr;
    return _detach_child(child);
}

void Node::move_child(Node* child, int64_t to_index) {
    if (!child || child->_parent != this) return;
    int64_t n = get_child_count();
    if (to_index < 0) to_index += n;
    // With 4 children, -1 becomes 3, -9 becomes -5 and is clamped to 0, and 10 is clamped to 3.
    to_index = std::clamp<int64_t>(to_index, 0, n - 1);
    int64_t from = child->get_index();
    if (from == to_index) return;
    // Rotating keeps the order of the other children: moving index 0 to 2 turns A B C D into B C A
    // D. Both lists must get the same rotation.
    auto rotate_to = [&](auto& v) {
        if (from < to_index)
            std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to_index + 1);
        else
            std::rotate(v.begin() + to_index, v.begin() + from, v.begin() + from + 1);
    };
    rotate_to(_children);
    rotate_to(_child_ptrs);
    if (_tree) _tree->queue_redraw();
}

void Node::reparent(Node* new_parent, int64_t index) {
    // A node without a parent is refused too, as there is no child list to take its unique_ptr
    // from.
    if (!new_parent || new_parent == this || is_ancestor_of(new_parent) || !_parent) {
        log_warning("reparent: the new parent is missing, the node itself or below it");
        return;
    }
    // Under the same parent only the order changes, so no exit or enter callbacks run; -1 moves
    // the node to the end.
    if (new_parent == _parent) {
        move_child(this, index);
        return;
    }
    std::unique_ptr<Node> self = _parent->remove_child(this);
    if (self) new_parent->add_child(std::move(self), index);
}

Node* Node::get_child(int64_t index) const {
    int64_t n = get_child_count();
    if (index < 0) index += n;
    if (index < 0 || index >= n) return nullptr;
    return _child_ptrs[static_cast<size_t>(index)];
}

int64_t Node::get_index() const {
    if (!_parent) return -1;
    const auto& sib = _parent->_child_ptrs;
    return std::find(sib.begin(), sib.end(), this) - sib.begin();
}

bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* p = other ? other->_parent : nullptr; p; p = p->_parent)
        if (p == this) return true;
    return false;
}

Node* Node::get_node(std::string_view path) const {
    const Node* cur = this;
    if (!path.empty() && path.front() == '/') {
        if (!_tree) return nullptr;
        path.remove_prefix(1);
        size_t slash = path.find('/');
        Node* root = _tree->get_root();
        // The first part must be the root's own name: "/root/A/B" goes on from the root with
        // "A/B".
        if (path.substr(0, slash) != root->get_name()) return nullptr;
        cur = root;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    while (cur && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" and "A/B/" both find the same node as "A/B".
        if (part.empty() || part == ".") continue;
        cur = part == ".." ? cur->_parent : cur->_child_named(part);
    }
    return const_cast<Node*>(cur);
}

Node* Node::find_child(std::string_view name, bool recursive) const {
    for (Node* c : _child_ptrs) {
        if (c->_name == name) return c;
        if (recursive)
            if (Node* found = c->find_child(name, true)) return found;
    }
    return nullptr;
}

void Node::queue_free() {
    if (!_life->node || _queued) return;
    _queued = true;
    // A node outside any tree waits in the queue of the newest live tree.
    SceneTree* tree = _tree ? _tree : SceneTree::current();
    if (tree)
        tree->_queue_free(this);
    else
        free();
}

void Node::free() {
    if (!_life->node || _freeing) return;
    if (_tree && _tree->get_root() == this) {
        log_warning("free: the root node cannot be freed");
        return;
    }
    _freeing = true;
    SceneTree* tree = _tree ? _tree : SceneTree::current();
    std::optional<SceneTree::BusyScope> busy;  // frees from _exit_tree callbacks wait for this one
    if (tree) busy.emplace(*tree);
    auto self_life = _life;
    std::unique_ptr<Node> self;
    if (Node* parent = _parent) {
        // When the exit pass is already on this node, free() was called from inside it, and
        // running the callbacks again would repeat them.
        if (_tree && !_exiting) {
            _tree->queue_redraw();
            _propagate_exit();
        }
        // An _exit_tree callback may already have freed an ancestor (and so this node).
        if (!self_life->node) return;
        // A callback may have moved the node elsewhere; it is detached only if the parent is still
        // the one seen at the start.
        if (_parent == parent) self = parent->_detach_child(this);
    }
    _kill();
    if (self) {
        if (tree)
            tree->_bury(std::move(self));
        else
            self.reset();
    }
}

void Node::_kill() {
    if (!_life->node) return;
    _freeing = true;
    // Children die before their parent, and each node pointer is cleared before its listeners run,
    // so a listener already sees the node as gone.
    for (auto& l : lives_of(_child_ptrs))
        if (Node* c = l->node) c->_kill();
    _life->node = nullptr;
    _tree = nullptr;
    _life->run_free_listeners();
}

bool Node::set_property(std::string_view name, const Variant& value) { return false; }

Variant Node::get_property(std::string_view name) const { return {}; }

}  // namespace cp
