// Tween: a scripted animation bound to a node. Steps run one after another
// unless made parallel; a step's start value is read when the step begins, so
// chained moves follow each other. The tween stops, touching nothing, when its
// node or a node it animates is freed; kill() stops it too. `finished` is
// emitted only when it ends normally, but a task awaiting it resumes in every
// case: `bool played = co_await *tween;` is true when it played to its end.
//
//   auto tw = create_tween(this);
//   tw->tween_property(card, "position", target, 0.3);
//   tw->parallel().tween_property(card, "scale", Vector2(1, 1), 0.3);
//   tw->tween_callback([ref = NodeRef<Card>(card)] { if (ref) ref->settle(); });
//   co_await *tw;
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"
#include "engine/scene/Signal.h"
#include "engine/time/Awaiters.h"
#include "engine/time/Easing.h"
#include "engine/time/Tweener.h"

namespace cp {

class Node;
struct NodeLife;
struct TimeSystemImpl;
class Tween;
using TweenRef = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
    struct Key {};

public:
    explicit Tween(Key) {}
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    PropertyTweener& tween_property(Node* target, std::string_view property, Variant final_value, double duration);
    MethodTweener& tween_method(Node* target, std::function<void(double)> method, double from, double to,
                                double duration);
    CallbackTweener& tween_callback(std::function<void()> callback);
    IntervalTweener& tween_interval(double seconds);

    // Steps added from now on run together with the previous one (true) or after it (false).
    Tween& set_parallel(bool parallel = true);
    // The next step runs together with the previous one.
    Tween& parallel();
    // The next step starts after the current group, even in parallel mode.
    Tween& chain();
    // How many times the whole sequence runs; 0 runs it without end.
    Tween& set_loops(int loops = 0);
    // Defaults for steps that set none of their own, read when a step begins.
    Tween& set_trans(Trans trans);
    Tween& set_ease(Ease ease);
    // Runs on real time, unaffected by the tree's time_scale.
    Tween& set_ignore_time_scale(bool ignore = true);

    void kill();
    // From creation until it ends or is stopped.
    bool is_running() const { return _running; }
    // Played to its end (not killed or stopped by a freed node).
    bool is_finished() const { return _finished; }
    Trans get_trans() const { return _trans; }
    Ease get_ease() const { return _ease; }

    Signal<> finished;

    // --- engine side (TimeSystem) ---
    static TweenRef make(TimeSystemImpl* sys, const std::shared_ptr<NodeLife>& owner);
    bool ignores_time_scale() const { return _ignore_time_scale; }
    bool is_endless() const { return _loops == 0; }
    void advance(double delta);
    double time_to_next_event() const;  // tween-clock seconds until a step boundary
    void stop_unfinished();             // stops without emitting, waking awaiters
    void detach_system() { _sys = nullptr; }
    const std::shared_ptr<NodeLife>& owner() const { return _owner; }
    void add_waiter(detail::ParkedAwaiter* w) { _waiters.push_back(w); }
    void remove_waiter(detail::ParkedAwaiter* w);
    void* record = nullptr;
    size_t record_index = 0;

private:
    using Group = std::vector<std::unique_ptr<Tweener>>;
    template <class T>
    T& append(std::unique_ptr<T> tweener);
    void start_group(size_t index);
    Tweener::Progress step_group(size_t index, double& delta);
    bool next_loop();
    void end(bool emit);

    TimeSystemImpl* _sys = nullptr;
    std::shared_ptr<NodeLife> _owner;
    std::vector<Group> _groups;
    std::vector<detail::ParkedAwaiter*> _waiters;
    size_t _current = 0;
    int _loops = 1;
    int _loops_done = 0;
    Trans _trans = Trans::LINEAR;
    Ease _ease = Ease::IN_OUT;
    bool _parallel_mode = false;
    bool _join_next = false;
    bool _split_next = false;
    bool _started = false;
    bool _running = true;
    bool _finished = false;
    bool _ignore_time_scale = false;
};

// A tween bound to `owner`, on the owner's tree (or the current tree). Without
// any tree it never runs and awaiting it returns at once.
TweenRef create_tween(Node* owner);

namespace detail {

class TweenAwaiter : public ParkedAwaiter {
public:
    TweenAwaiter(TaskPromiseBase& p, TweenRef tween) : ParkedAwaiter(p), _tween(std::move(tween)) {}
    bool await_ready() const { return !_tween || !_tween->is_running() || !has_time(); }
    void await_suspend(std::coroutine_handle<>) {
        if (park_now()) _tween->add_waiter(this);
    }
    bool await_resume() {
        resumed();
        return _tween && _tween->is_finished();
    }
    void cancel() override {
        _tween->remove_waiter(this);
        unpark();
    }

private:
    TweenRef _tween;
};

inline TweenAwaiter awaiter_for(TaskPromiseBase& p, Tween& tween) { return TweenAwaiter(p, tween.shared_from_this()); }

}  // namespace detail
}  // namespace cp
