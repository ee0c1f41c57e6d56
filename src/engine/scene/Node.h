// Node: the building block of every screen. A node owns its children, has a
// name for lookups, and lives in a SceneTree that drives its callbacks.
// Other code holds NodeRef<T> weak handles, which become null when it is freed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"
#include "engine/scene/InputEvent.h"

namespace cp {

class Node;
class SceneTree;

// Shared control block of a node: outlives the node so weak handles, tasks,
// timers and signal connections can see that it is gone.
struct NodeLife {
    Node* node = nullptr;  // null once freed
    bool alive() const { return node != nullptr; }
    // Listeners run once, in the order added, when the node is freed (after
    // node became null). Adding to a freed node stores nothing and returns 0:
    // check alive() first. A listener may remove others, even while they run.
    uint64_t add_free_listener(std::function<void()> fn);
    void remove_free_listener(uint64_t id);
    void run_free_listeners();

private:
    std::vector<std::pair<uint64_t, std::function<void()>>> _listeners;
    uint64_t _next_id = 1;
};

class Node {
public:
    Node();
    explicit Node(std::string name);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Sibling names are unique: a clashing name gets a number ("Card" ->
    // "Card2" -> "Card3"); an unnamed node gets "@Node@<id>" when added.
    const std::string& get_name() const { return _name; }
    void set_name(std::string name);

    // Tree structure. add_child takes ownership and returns the raw pointer;
    // index -1 appends. Entering a tree runs _enter_tree top-down, then
    // _ready bottom-up (children first), _ready only once in a node's life.
    Node* add_child(std::unique_ptr<Node> child, int64_t index = -1);
    template <class T>
    T* add_child(std::unique_ptr<T> child, int64_t index = -1) {
        T* raw = child.get();
        add_child(std::unique_ptr<Node>(std::move(child)), index);
        return raw;
    }
    // Creates a T and adds it: auto* b = parent->make_child<Button>("OK");
    template <class T, class... Args>
    T* make_child(Args&&... args) {
        return add_child(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Hands ownership back (null if not a child); runs _exit_tree children first.
    std::unique_ptr<Node> remove_child(Node* child);
    void move_child(Node* child, int64_t to_index);  // negative counts from the end
    // Moves this node under new_parent at index (-1 appends); refused when
    // new_parent is this node or below it.
    void reparent(Node* new_parent, int64_t index = -1);
    Node* get_parent() const { return _parent; }
    int64_t get_child_count() const { return static_cast<int64_t>(_children.size()); }
    Node* get_child(int64_t index) const;  // negative counts from the end; null out of range
    const std::vector<Node*>& get_children() const { return _child_ptrs; }
    int64_t get_index() const;
    bool is_ancestor_of(const Node* other) const;

    // Lookups: "A/B/C" relative, ".." for the parent, "/root/A" from the tree's
    // root; null when missing. find_child by exact name, depth-first pre-order.
    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    Node* find_child(std::string_view name, bool recursive = true) const;

    // Freeing. queue_free frees at the end of the current frame (at once when
    // no SceneTree exists). free() frees now: _exit_tree runs (children first),
    // the node leaves its parent, then children and then the node itself die
    // (NodeLife::node becomes null, free listeners run), so weak handles,
    // tasks, timers and connections see it at once. Inside a callback the
    // tree dispatches (input, _process, _ready, timers, tasks...) the memory is
    // kept until that dispatch step ends, so a node may free itself or its
    // screen from its own callback. Outside one (plain code, a test calling a
    // method) the delete is immediate.
    // A node without a parent belongs to whoever holds its unique_ptr: freeing
    // it kills it but leaves the delete to that owner. The root cannot be freed.
    void queue_free();
    bool is_queued_for_deletion() const { return _queued; }
    void free();

    SceneTree* get_tree() const { return _tree; }
    bool is_inside_tree() const { return _tree != nullptr; }
    bool is_ready() const { return _ready_done; }
    uint64_t get_instance_id() const { return _id; }
    const std::shared_ptr<NodeLife>& life() const { return _life; }

    void set_process(bool on) { _process_on = on; }
    bool is_processing() const { return _process_on; }

    // Generic property access used by tweens: "position", "scale", "rotation",
    // "modulate", "modulate:a", "size"... Returns false for an unknown name.
    virtual bool set_property(std::string_view name, const Variant& value);
    virtual Variant get_property(std::string_view name) const;

    // Callbacks, overridden by subclasses.
    virtual void _enter_tree() {}
    virtual void _ready() {}
    virtual void _exit_tree() {}
    virtual void _process(double delta) {}
    virtual void _input(InputEvent& event) {}
    virtual void _unhandled_input(InputEvent& event) {}

private:
    friend class SceneTree;
    void _propagate_enter(SceneTree* tree);
    void _propagate_ready();
    void _propagate_exit();
    void _enter_subtree(SceneTree* tree);
    std::unique_ptr<Node> _detach_child(Node* child);
    void _kill();
    std::string _unique_child_name(const std::string& wanted, const Node* except) const;
    Node* _child_named(std::string_view name) const;

    std::string _name;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<Node*> _child_ptrs;
    SceneTree* _tree = nullptr;
    std::shared_ptr<NodeLife> _life;
    uint64_t _id;
    bool _queued = false;
    bool _freeing = false;
    bool _exiting = false;
    bool _ready_done = false;
    bool _process_on = true;
};

// Weak handle: get() is null once the node is freed.
template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) {
        if (node) {
            _life = node->life();
            _ptr = node;
        }
    }
    T* get() const {
        auto l = _life.lock();
        return (l && l->alive()) ? _ptr : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        _life.reset();
        _ptr = nullptr;
    }

private:
    std::weak_ptr<NodeLife> _life;
    T* _ptr = nullptr;
};

}  // namespace cp
