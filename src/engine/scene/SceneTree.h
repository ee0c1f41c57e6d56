// SceneTree: owns the root node, the global service nodes and the current
// scene, and runs frames: input, _process, timers and tweens, deferred frees
// and scene changes. It routes pointer and key input to nodes and controls and
// tells the renderer what to draw in which order. Headless trees run on
// virtual time that tests move by hand.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/CanvasItem.h"
#include "engine/scene/CanvasWalk.h"
#include "engine/scene/InputEvent.h"
#include "engine/scene/Node.h"
#include "engine/scene/Signal.h"
#include "engine/time/TimeSystem.h"

namespace cp {

class SceneTree {
public:
    using SceneFactory = std::function<std::unique_ptr<Node>()>;
    static constexpr Vector2 CANVAS_SIZE{1920, 1080};
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    // A headless tree counts ticks_msec() in virtual time (the sum of frame
    // deltas); a windowed one reads the real clock.
    explicit SceneTree(bool headless = true);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // The most recently created tree that still exists.
    static SceneTree* current();

    Node* get_root() const { return _root.get(); }
    Vector2 get_canvas_size() const { return CANVAS_SIZE; }
    bool is_headless() const { return _headless; }

    // --- global nodes (services) that live across scene changes ---
    // Named `name`, placed under the root before the current scene; enters the
    // tree and becomes ready at once.
    Node* add_global(std::string name, std::unique_ptr<Node> node);
    template <class T>
    T* add_global(std::string name, std::unique_ptr<T> node) {
        T* raw = node.get();
        add_global(std::move(name), std::unique_ptr<Node>(std::move(node)));
        return raw;
    }
    Node* get_global(std::string_view name) const;
    template <class T>
    T* get_global_as(std::string_view name) const {
        return dynamic_cast<T*>(get_global(name));
    }

    // --- scenes ---
    void register_scene(std::string name, SceneFactory factory);
    bool has_scene(std::string_view name) const;
    // Deferred to the end of the frame: the old scene is freed, the new one is
    // made, added under the root and made ready. False (and a warning) for an
    // unknown name. The last request of a frame wins.
    bool change_scene(std::string_view name);
    void change_scene_to(std::unique_ptr<Node> scene, std::string name = {});
    bool is_scene_change_pending() const { return _pending_scene.has_value(); }
    Node* get_current_scene() const { return _current_scene.get(); }
    const std::string& get_current_scene_name() const { return _current_scene_name; }

    // --- time ---
    double time_scale = 1.0;  // scales _process delta and scaled timers/tweens
    TimeSystem& time() { return *_time; }
    const TimeSystem& time() const { return *_time; }
    // One frame: queued input, _process(real_delta * time_scale), timers and
    // tweens, queued frees, a pending scene change, redraw bookkeeping.
    void frame(double real_delta);
    // Headless: runs 1/60 s frames (and one shorter last frame) for `seconds`.
    void advance(double seconds);
    // Headless: steps 1/60 s frames while something waits for frames, else
    // frames of at most 1/60 s that end exactly on the next timer, wait or
    // tween end, until nothing is pending (repeating timers and endless tweens
    // do not count) or `limit` seconds have passed. Returns the seconds consumed.
    double run_until_idle(double limit = 600.0);
    uint64_t ticks_msec() const;
    uint64_t get_frame_count() const { return _frame_count; }

    // --- input ---
    // `position` is in canvas pixels (global_position is filled from it).
    void push_input(InputEvent event);      // dispatched at the start of the next frame
    void dispatch_input(InputEvent event);  // dispatched now
    void set_input_as_handled();            // stops the event being dispatched
    bool is_input_handled() const;
    // Every event, before any node sees it; observers cannot consume it.
    Signal<const InputEvent&> input_observed;

    void grab_focus(CanvasItem* item);
    void release_focus();
    CanvasItem* get_focus_owner() const;
    bool wants_text_input() const;  // the focus owner is a text field
    CanvasItem* get_hovered_item() const { return _hovered.get(); }
    CanvasItem* get_captured_item() const { return _captured.get(); }
    Vector2 get_mouse_position() const { return _mouse_position; }
    // The item that would take a pointer event at this canvas point.
    CanvasItem* pick_item(Vector2 canvas_point) const;

    // --- drawing ---
    // The widget layer lays out pending controls through this hook, which the
    // tree runs before input picking and before drawing, never mid-walk.
    static void set_layout_hook(void (*hook)());
    static void run_layout_hook();
    // Visible items by layer, then absolute z_index, then tree order.
    void walk_draw(const std::function<void(const DrawItem&)>& visitor);
    bool needs_redraw() const { return _needs_redraw; }
    void queue_redraw() { _needs_redraw = true; }
    void mark_drawn() { _needs_redraw = false; }

    // Open while the tree runs node callbacks (a frame, an input dispatch, an
    // add_child, the time system's step). Nodes freed meanwhile keep their
    // memory until the outermost scope ends, so code still running in a freed
    // node's callback never touches freed memory.
    class BusyScope {
    public:
        explicit BusyScope(SceneTree& tree) : _tree(tree) { ++_tree._busy; }
        ~BusyScope() {
            if (--_tree._busy == 0) _tree._flush_graveyard();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        SceneTree& _tree;
    };

private:
    friend class Node;
    friend class CanvasItem;
    friend class CanvasLayer;
    struct InputContext;

    void _bury(std::unique_ptr<Node> node);
    void _flush_graveyard();
    void _queue_free(Node* node);
    void _flush_queued_frees();
    void _apply_scene_change();
    void _process_tree(double delta);
    bool _has_running_tweens() const;
    void _on_node_exiting(Node* node);
    void _on_subtree_hidden(Node* top);

    void _dispatch(InputEvent& event);
    void _deliver_to_nodes(InputEvent& event, bool unhandled);
    void _dispatch_gui(InputEvent& event);
    void _dispatch_pointer(InputEvent& event);
    void _deliver_gui_chain(CanvasItem* target, InputEvent& event);
    void _update_hover(CanvasItem* item);

    bool _headless;
    std::unique_ptr<TimeSystem> _time;
    std::unique_ptr<Node> _root;
    std::vector<NodeRef<Node>> _globals;
    NodeRef<Node> _current_scene;
    std::string _current_scene_name;
    std::map<std::string, SceneFactory, std::less<>> _scenes;
    struct PendingScene {
        std::unique_ptr<Node> node;  // null: make it from the factory
        std::string name;
    };
    std::optional<PendingScene> _pending_scene;

    std::vector<NodeRef<Node>> _free_queue;
    std::vector<std::unique_ptr<Node>> _graveyard;
    int _busy = 0;

    std::vector<InputEvent> _input_queue;
    InputContext* _input_ctx = nullptr;
    NodeRef<CanvasItem> _focus;
    NodeRef<CanvasItem> _hovered;
    NodeRef<CanvasItem> _captured;
    int _capture_button = MOUSE_BUTTON_NONE;  // -1: a touch
    Vector2 _mouse_position;

    bool _needs_redraw = true;
    uint64_t _frame_count = 0;
    double _virtual_seconds = 0.0;
    std::chrono::steady_clock::time_point _start;
};

}  // namespace cp
