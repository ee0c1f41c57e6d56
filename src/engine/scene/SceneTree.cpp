/*
 * Runs the frame loop around a tree of nodes and decides when freed nodes lose their memory. A
 * frame dispatches queued input, processes the nodes, steps the time system, frees queued nodes
 * and applies a scene change, in that order, then runs the layout hook. BusyScope counts nested
 * work: while it is open, freed nodes go to the graveyard, and the outermost scope empties it on
 * closing. advance() and run_until_idle() only choose frame lengths and leave the work to frame().
 */
#include "engine/scene/SceneTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/TimeSystemImpl.h"
#include "engine/time/Tween.h"

namespace cp {

namespace {

// Trees in order of creation, so the last entry is the newest; each destructor removes its own.
std::vector<SceneTree*>& live_trees() {
    static std::vector<SceneTree*> trees;
    return trees;
}

void collect_lives(Node* node, std::vector<std::shared_ptr<NodeLife>>& out) {
    out.push_back(node->life());
    for (Node* c : node->get_children()) collect_lives(c, out);
}

}  // namespace

SceneTree::SceneTree(bool headless) : _headless(headless), _start(std::chrono::steady_clock::now()) {
    live_trees().push_back(this);
    _time = std::make_unique<TimeSystem>(*this);
    _root = std::make_unique<Node>("root");
    BusyScope busy(*this);
    _root->_enter_subtree(this);
}

SceneTree::~SceneTree() {
    _pending_scene.reset();
    {
        BusyScope busy(*this);
        _root->_propagate_exit();
        _root->_kill();
    }
    _root.reset();
    _graveyard.clear();
    // Released after the root and the graveyard, so the time system outlives the nodes the tree
    // holds.
    _time.reset();
    auto& trees = live_trees();
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
}

SceneTree* SceneTree::current() {
    auto& trees = live_trees();
    return trees.empty() ? nullptr : trees.back();
}

Node* SceneTree::add_global(std::string name, std::unique_ptr<Node> node) {
    if (!node) return nullptr;
    node->set_name(std::move(name));
    Node* scene = _current_scene.get();
    // Takes the current scene's index, which pushes the scene back by one; with no scene under the
    // root, -1 appends.
    int64_t index = (scene && scene->get_parent() == _root.get()) ? scene->get_index() : -1;
    Node* raw = node.get();
    _globals.emplace_back(raw);
    _root->add_child(std::move(node), index);
    return raw;
}

Node* SceneTree::get_global(std::string_view name) const {
    for (const auto& ref : _globals)
        if (Node* n = ref.get(); n && n->get_name() == name) return n;
    return nullptr;
}

void SceneTree::register_scene(std::string name, SceneFactory factory) {
    _scenes[std::move(name)] = std::move(factory);
}

bool SceneTree::has_scene(std::string_view name) const { return _scenes.find(name) != _scenes.end(); }

bool SceneTree::change_scene(std::string_view name) {
    if (!has_scene(name)) {
        log_warning("change_scene: unknown scene " + std::string(name));
        return false;
    }
    // Replaces an earlier request, and a scene node held by that request is destroyed with it. A
    // factory is not called until the change is applied.
    _pending_scene = PendingScene{nullptr, std::string(name)};
    return true;
}

void SceneTree::change_scene_to(std::unique_ptr<Node> scene, std::string name) {
    _pending_scene = PendingScene{std::move(scene), std::move(name)};
}

void SceneTree::_apply_scene_change() {
    if (!_pending_scene) return;
    // The request is taken out before any callback runs, so a change asked for during the swap is
    // kept for the next frame.
    PendingScene pending = std::move(*_pending_scene);
    _pending_scene.reset();
    if (Node* old = _current_scene.get()) old->free();
    _current_scene.reset();
    _current_scene_name.clear();
    std::unique_ptr<Node> scene = std::move(pending.node);
    if (!scene) {
        auto it = _scenes.find(pending.name);
        if (it != _scenes.end() && it->second) scene = it->second();
    }
    if (!scene) {
        log_warning("change_scene: the scene could not be made: " + pending.name);
        return;
    }
    if (scene->get_name().empty()) scene->set_name(pending.name.empty() ? "Scene" : pending.name);
    // Set before it enters, so its own _ready already sees itself as current.
    _current_scene = scene.get();
    _current_scene_name = pending.name;
    _root->add_child(std::move(scene));
}

void SceneTree::_bury(std::unique_ptr<Node> node) {
    if (_busy > 0)
        _graveyard.push_back(std::move(node));
    else
        node.reset();
}

void SceneTree::_flush_graveyard() {
    while (!_graveyard.empty()) {
        // Moved to a local list first, so a destructor that buries or flushes more nodes does not
        // touch the vector being cleared.
        auto dead = std::move(_graveyard);
        _graveyard.clear();
        dead.clear();
    }
}

// Stored as a weak handle, so a node freed by other means before the flush is simply skipped.
void SceneTree::_queue_free(Node* node) { _free_queue.emplace_back(node); }

void SceneTree::_flush_queued_frees() {
    // Freeing can queue more (an _exit_tree that queues a sibling); those go too.
    while (!_free_queue.empty()) {
        auto queue = std::move(_free_queue);
        _free_queue.clear();
        for (auto& ref : queue)
            if (Node* n = ref.get()) n->free();
    }
}

void SceneTree::_process_tree(double delta) {
    std::vector<std::shared_ptr<NodeLife>> order;
    // The order is fixed before the first callback: nodes added during the pass wait for the next
    // frame, and those freed or removed are skipped.
    collect_lives(_root.get(), order);
    for (auto& life : order) {
        Node* n = life->node;
        if (n && n->_tree == this && n->_process_on) n->_process(delta);
    }
}

void SceneTree::frame(double real_delta) {
    // The negated comparison also catches NaN. A negative, NaN or infinite delta becomes 0, and
    // the frame still runs.
    if (!(real_delta >= 0) || !std::isfinite(real_delta)) real_delta = 0;
    double scale = time_scale >= 0 && std::isfinite(time_scale) ? time_scale : 0.0;
    double scaled = real_delta * scale;
    BusyScope busy(*this);
    ++_frame_count;
    _virtual_seconds += real_delta;

    // Taken as a batch, so events queued by these handlers wait for the next frame.
    auto events = std::move(_input_queue);
    _input_queue.clear();
    for (auto& e : events) _dispatch(e);

    _process_tree(scaled);
    _time->step(scaled, real_delta);
    _flush_queued_frees();
    _apply_scene_change();
    run_layout_hook();
    if (_has_running_tweens()) _needs_redraw = true;
}

// A running tween animates something on screen, even one driving a plain
// callback rather than a property setter.
bool SceneTree::_has_running_tweens() const {
    for (const auto& running : _time->impl().tweens)
        if (running.tween && running.tween->is_running()) return true;
    return false;
}

void SceneTree::advance(double seconds) {
    constexpr double EPS = 1e-9;
    double left = seconds;
    while (left > EPS) {
        double dt = std::min(left, FRAME_SECONDS);
        // Folds a tiny rounding remainder into this frame rather than running an extra one. For
        // 0.04 seconds the frames are 1/60, 1/60 and about 0.0067.
        if (left - dt < EPS) dt = left;
        frame(dt);
        left -= dt;
    }
}

double SceneTree::run_until_idle(double limit) {
    double used = 0;
    int zero_frames = 0;
    while (used < limit) {
        double dt = FRAME_SECONDS;
        if (!_time->has_frame_waiters()) {
            std::optional<double> next = _time->next_event_in(time_scale);
            if (!next || !std::isfinite(*next)) break;
            // An event 0.005 seconds away gets a frame of exactly that length; one a second away
            // is approached in steps of 1/60.
            dt = std::clamp(*next, 0.0, FRAME_SECONDS);
        }
        dt = std::min(dt, limit - used);
        // Something due now is handled by a zero-length frame; one that stays
        // due forever would spin, so give up after many in a row.
        if (dt <= 0 && ++zero_frames > 1000) {
            log_warning("run_until_idle: an event stays due without being handled");
            break;
        }
        if (dt > 0) zero_frames = 0;
        frame(dt);
        used += dt;
    }
    return used;
}

uint64_t SceneTree::ticks_msec() const {
    // The small addition offsets rounding in the summed deltas: 49.9999999999 ms counts as 50,
    // where plain truncation would give 49.
    if (_headless) return static_cast<uint64_t>(_virtual_seconds * 1000.0 + 1e-6);
    auto elapsed = std::chrono::steady_clock::now() - _start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

namespace {
// One hook serves all trees, and null means no layout step.
void (*g_layout_hook)() = nullptr;
}

void SceneTree::set_layout_hook(void (*hook)()) { g_layout_hook = hook; }
void SceneTree::run_layout_hook() {
    if (g_layout_hook) g_layout_hook();
}

void SceneTree::walk_draw(const std::function<void(const DrawItem&)>& visitor) {
    run_layout_hook();
    BusyScope busy(*this);
    std::vector<DrawItem> items = CanvasWalk::collect(_root.get());
    CanvasWalk::sort_for_drawing(items);
    std::vector<std::shared_ptr<NodeLife>> lives;
    lives.reserve(items.size());
    // The items hold raw pointers, so their control blocks are gathered before the first visit. An
    // item freed by the visitor is then skipped, and the open scope keeps its memory until the
    // walk ends.
    for (auto& d : items) lives.push_back(d.item->life());
    for (size_t i = 0; i < items.size(); ++i)
        if (lives[i]->alive()) visitor(items[i]);
}

}  // namespace cp
