/*
 * Builds a sequence of step groups and plays it against the frame delta. advance() spends the
 * delta on the current group and carries what is left into the next group or loop, until a group
 * is still running. Steps can run user callbacks that kill the tween, so _running is tested again
 * after them. Each ending goes through end(), which leaves the system, wakes the awaiting tasks
 * and, for a normal end, emits the signal.
 */
#include "engine/time/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/time/TimeSystem.h"
#include "engine/time/TimeSystemImpl.h"

namespace cp {

TweenRef Tween::make(TimeSystemImpl* sys, const std::shared_ptr<NodeLife>& owner) {
    auto tween = std::make_shared<Tween>(Key{});
    tween->_sys = sys;
    tween->_owner = owner;
    // Without a system nothing would ever advance or end it, so it starts as ended and an await
    // does not park.
    if (!sys) tween->_running = false;
    return tween;
}

Tween::~Tween() {
    if (_sys) _sys->detach_tween(this);
}

template <class T>
T& Tween::append(std::unique_ptr<T> tweener) {
    // The first step always opens a group. In parallel mode, chain() makes the next step open a
    // new group, and the step after that joins it again. Both flags last for one step.
    bool join = !_groups.empty() && (_join_next || (_parallel_mode && !_split_next));
    _join_next = false;
    _split_next = false;
    if (!join) _groups.emplace_back();
    T& ref = *tweener;
    _groups.back().push_back(std::move(tweener));
    return ref;
}

PropertyTweener& Tween::tween_property(Node* target, std::string_view property, Variant final_value, double duration) {
    return append(
        std::make_unique<PropertyTweener>(*this, target, std::string(property), std::move(final_value), duration));
}

MethodTweener& Tween::tween_method(Node* target, std::function<void(double)> method, double from, double to,
                                   double duration) {
    return append(std::make_unique<MethodTweener>(*this, target, std::move(method), from, to, duration));
}

CallbackTweener& Tween::tween_callback(std::function<void()> callback) {
    return append(std::make_unique<CallbackTweener>(*this, std::move(callback)));
}

IntervalTweener& Tween::tween_interval(double seconds) {
    return append(std::make_unique<IntervalTweener>(*this, seconds));
}

Tween& Tween::set_parallel(bool parallel) {
    _parallel_mode = parallel;
    return *this;
}
Tween& Tween::parallel() {
    _join_next = true;
    return *this;
}
Tween& Tween::chain() {
    _split_next = true;
    _join_next = false;
    return *this;
}
Tween& Tween::set_loops(int loops) {
    // A negative count becomes 0, which means endless.
    _loops = std::max(0, loops);
    return *this;
}
Tween& Tween::set_trans(Trans trans) {
    _trans = trans;
    return *this;
}
Tween& Tween::set_ease(Ease ease) {
    _ease = ease;
    return *this;
}
Tween& Tween::set_ignore_time_scale(bool ignore) {
    _ignore_time_scale = ignore;
    return *this;
}

void Tween::kill() { end(false); }
void Tween::stop_unfinished() { end(false); }

void Tween::remove_waiter(detail::ParkedAwaiter* w) {
    auto it = std::find(_waiters.begin(), _waiters.end(), w);
    if (it != _waiters.end()) _waiters.erase(it);
}

void Tween::end(bool emit) {
    // A second ending does nothing, so `finished` is emitted at most once.
    if (!_running) return;
    _running = false;
    _finished = emit;
    if (_sys) _sys->detach_tween(this);
    _sys = nullptr;
    // The list is moved out first, so a change to _waiters during a wake cannot disturb this loop.
    // The flags are already set, so a resumed task reads the right result.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto* w : waiters) w->wake();
    if (emit) finished.emit();
}

void Tween::start_group(size_t index) {
    for (size_t i = 0; i < _groups[index].size(); ++i) _groups[index][i]->start();
}

// Every step of a parallel group gets the same delta; the group is done when
// all are, and hands on what the slowest left unused.
Tweener::Progress Tween::step_group(size_t index, double& delta) {
    TaskOwnerScope scope(_owner && _owner->alive() ? _owner->node : nullptr);
    bool all_done = true;
    double leftover = delta;
    // Indexed afresh each round, because a callback may add steps to this tween and make the
    // vectors reallocate.
    for (size_t i = 0; i < _groups[index].size(); ++i) {
        Tweener& tw = *_groups[index][i];
        if (tw.is_done()) continue;
        double d = delta;
        Tweener::Progress p = tw.step(d);
        // A callback ended the tween. The value returned hardly matters, as advance() looks at
        // _running first.
        if (!_running) return Tweener::Progress::RUNNING;
        if (p == Tweener::Progress::TARGET_LOST) return p;
        if (p == Tweener::Progress::RUNNING)
            all_done = false;
        else
            leftover = std::min(leftover, d);
    }
    delta = leftover;
    return all_done ? Tweener::Progress::DONE : Tweener::Progress::RUNNING;
}

// The sequence reached its end: true when another loop starts.
bool Tween::next_loop() {
    // With _loops at 3, the count restarts the sequence at 1 and 2 and ends it at 3.
    ++_loops_done;
    if (_loops != 0 && _loops_done >= _loops) return false;
    if (_loops == 0) {
        double length = 0.0;
        for (auto& g : _groups)
            for (auto& tw : g) length = std::max(length, tw->total_time());
        // Such a loop uses up no delta, so the while loop in advance() would never return.
        if (length <= 0.0) {
            log_warning("tween: an endless loop of zero length stops after one round");
            return false;
        }
    }
    _current = 0;
    start_group(0);
    return true;
}

void Tween::advance(double delta) {
    if (!_running) return;
    if (!_started) {
        _started = true;
        // An empty tween ends normally at its first advance, not at creation, which leaves the
        // caller time to add steps.
        if (_groups.empty()) {
            end(true);
            return;
        }
        start_group(0);
    }
    double rem = std::max(0.0, delta);
    // With groups of 0.1 s and 0.3 s and a delta of 0.25, the first leaves 0.15 and the second is
    // 0.15 s in by the time this returns.
    while (_running) {
        Tweener::Progress p = step_group(_current, rem);
        if (!_running) return;
        if (p == Tweener::Progress::TARGET_LOST) {
            stop_unfinished();
            return;
        }
        if (p == Tweener::Progress::RUNNING) return;
        if (++_current < _groups.size()) {
            start_group(_current);
            continue;
        }
        if (!next_loop()) {
            end(true);
            return;
        }
    }
}

double Tween::time_to_next_event() const {
    double best = std::numeric_limits<double>::infinity();
    if (!_running) return best;
    if (_groups.empty()) return 0.0;
    if (_current >= _groups.size()) return 0.0;
    // Finished steps answer infinity, so only those still pending in the current group count.
    for (auto& tw : _groups[_current]) best = std::min(best, tw->time_to_next_event());
    return best;
}

TweenRef create_tween(Node* owner) {
    SceneTree* tree = owner && owner->get_tree() ? owner->get_tree() : SceneTree::current();
    if (!tree) {
        log_warning("tween: no scene tree, the tween will not run");
        // An ended tween is returned instead of null, so callers can still add steps to it.
        return Tween::make(nullptr, nullptr);
    }
    return tree->time().create_tween(owner);
}

}  // namespace cp
