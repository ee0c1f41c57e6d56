/*
 * Advances the two clocks in a fixed order of phases and works out how far a caller may jump to
 * the next event. step fires heap entries, then tweens, then frame waits, and drains the ready
 * queue in between, so tasks woken by one phase run before the next one starts. Entries stamped
 * with the current step_index are held back for a later step. The free functions at the end pass
 * the awaiters' registrations on to TimeSystemImpl.
 */
#include "engine/time/TimeSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/time/TimeSystemImpl.h"
#include "engine/time/Tween.h"

namespace cp {

using detail::TimerState;
using detail::WaitTicket;

namespace {

// Due times are compared with this slack so that sixty 1/60 s frames make a second.
constexpr double EPS = 1e-9;
constexpr double INF = std::numeric_limits<double>::infinity();

Node* node_of(const std::shared_ptr<NodeLife>& life) { return life && life->alive() ? life->node : nullptr; }

}  // namespace

TimeSystem::TimeSystem(SceneTree& tree) : _impl(std::make_unique<TimeSystemImpl>(tree)) {}

// Ends tasks, timers and tweens while _impl is still there, since their teardown can call back
// into it.
TimeSystem::~TimeSystem() { _impl->shutdown(); }

double TimeSystem::scaled_time() const { return _impl->scaled_now; }
double TimeSystem::real_time() const { return _impl->real_now; }

void TimeSystem::step(double scaled_delta, double real_delta) {
    TimeSystemImpl& s = *_impl;
    SceneTree::BusyScope busy(s.tree);
    s.in_step = true;
    ++s.step_index;
    s.scaled_now += std::max(0.0, scaled_delta);
    s.real_now += std::max(0.0, real_delta);
    s.drain_ready();
    s.fire_due(false);
    s.drain_ready();
    s.fire_due(true);
    s.drain_ready();
    s.step_tweens(scaled_delta, real_delta);
    s.drain_ready();
    s.step_frame_waits();
    // Destroying a buried frame can make the tasks that awaited it ready, and running those can
    // bury more frames, so both are repeated until nothing is left.
    do {
        s.drain_ready();
        s.flush_graveyard();
    } while (!s.ready.empty());
    s.in_step = false;
}

std::optional<double> TimeSystem::next_event_in(double time_scale) const {
    TimeSystemImpl& s = *_impl;
    // Woken tasks and buried frames need a step right away, whatever the clocks say.
    if (!s.ready.empty() || !s.graveyard.empty()) return 0.0;
    bool busy = s.live_oneshots > 0;
    double best = INF;
    // At scale 0.5 a scaled wait of 2 s is 4 real seconds away; at scale 0 the scaled clock stands
    // still and it never comes due.
    auto scaled_to_real = [&](double dt) { return time_scale > 0.0 ? dt / time_scale : INF; };
    for (auto& rt : s.tweens) {
        if (!rt.tween->is_running()) continue;
        busy = busy || !rt.tween->is_endless();
        double dt = rt.tween->time_to_next_event();
        best = std::min(best, rt.tween->ignores_time_scale() ? dt : scaled_to_real(dt));
    }
    for (bool real : {false, true}) {
        auto& heap = real ? s.real_heap : s.scaled_heap;
        // Freeing a slot leaves its heap entry behind. Stale entries at the front are dropped
        // here, or the caller would be told to stop for an event that no longer exists.
        while (!heap.empty() && !s.lookup(heap.front().ticket)) {
            std::pop_heap(heap.begin(), heap.end(), TimeSystemImpl::HeapEntry::later);
            heap.pop_back();
        }
        if (heap.empty()) continue;
        double dt = heap.front().due - (real ? s.real_now : s.scaled_now);
        best = std::min(best, real ? dt : scaled_to_real(dt));
    }
    // A scaled wait at scale 0 also ends here: it counts as busy, but best stays infinite.
    if (!busy || best == INF) return std::nullopt;
    return std::max(0.0, best);
}

bool TimeSystem::has_frame_waiters() const { return !_impl->frame_waits.empty(); }

TimerHandle TimeSystem::create_timer(Node* owner, double seconds, bool repeat, bool real_time,
                                     std::function<void()> callback) {
    auto life = _impl->resolve_owner(owner);
    return TimerHandle(_impl->add_timer(life, seconds, repeat, real_time, std::move(callback)));
}

std::shared_ptr<Tween> TimeSystem::create_tween(Node* owner) {
    auto life = _impl->resolve_owner(owner);
    auto tween = Tween::make(_impl.get(), life);
    _impl->add_tween(tween, life);
    return tween;
}

// --- step phases ---

void TimeSystemImpl::drain_ready() {
    while (!ready.empty()) {
        scratch_ready.clear();
        // Resumed tasks may make others ready, which would grow the list during the loop. Each
        // batch is therefore swapped out, and newcomers form the next batch.
        scratch_ready.swap(ready);
        for (WaitTicket t : scratch_ready) resume(t);
    }
    scratch_ready.clear();
}

// Pops every entry due by now. Entries added during this step wait for the
// next one; a repeating timer keeps its place so a long jump catches up.
void TimeSystemImpl::fire_due(bool real) {
    auto& heap = real ? real_heap : scaled_heap;
    const double now = real ? real_now : scaled_now;
    std::vector<HeapEntry> deferred;
    while (!heap.empty() && heap.front().due <= now + EPS) {
        std::pop_heap(heap.begin(), heap.end(), HeapEntry::later);
        HeapEntry e = heap.back();
        heap.pop_back();
        Slot* slot = lookup(e.ticket);
        if (!slot) continue;
        if (e.added_step >= step_index) {
            // Set aside until the loop is over; pushed back at once, the entry would be popped
            // again without end.
            deferred.push_back(e);
            continue;
        }
        if (slot->kind == SlotKind::TIME_WAIT) {
            resume(e.ticket);
            continue;
        }
        // The local pointer keeps the TimerState alive when the callback cancels the timer and its
        // slot lets go of it.
        if (std::shared_ptr<TimerState> timer = slot->timer) fire_timer(*timer, e);
    }
    for (auto& e : deferred) {
        heap.push_back(e);
        std::push_heap(heap.begin(), heap.end(), HeapEntry::later);
    }
}

// A repeating timer is put back before its callback runs, so the callback may
// cancel it; a one-shot one has ended by then.
void TimeSystemImpl::fire_timer(TimerState& timer, const HeapEntry& e) {
    std::function<void()> cb;
    if (timer.repeat) {
        // Copied, because a callback that cancels its timer clears timer.callback while it is
        // still running.
        cb = timer.callback;
        timer.due += timer.period;
        // The old added_step lets the entry fire again in this same step while it is overdue. With
        // due 1.0, period 0.5 and the clock at 2.0, it fires for 1.0, 1.5 and 2.0.
        push_heap_entry(timer.real, timer.due, e.added_step, e.ticket);
    } else {
        // Moved out before end_timer clears the callback.
        cb = std::move(timer.callback);
        end_timer(timer);
    }
    TaskOwnerScope scope(node_of(timer.owner));
    if (cb) cb();
}

void TimeSystemImpl::step_tweens(double scaled_delta, double real_delta) {
    // Tweens added by advance may move the vector's elements, so the count is fixed here and each
    // entry is copied. Finished ones are erased after the loop, which keeps the indices valid.
    const size_t n = tweens.size();
    for (size_t i = 0; i < n; ++i) {
        RunningTween rt = tweens[i];
        if (rt.added_step >= step_index || !rt.tween->is_running()) continue;
        rt.tween->advance(rt.tween->ignores_time_scale() ? real_delta : scaled_delta);
    }
    std::erase_if(tweens, [](const RunningTween& rt) { return !rt.tween->is_running(); });
}

void TimeSystemImpl::step_frame_waits() {
    if (frame_waits.empty()) return;
    scratch_frames.clear();
    scratch_frames.swap(frame_waits);  // predicates may add new waits meanwhile
    scratch_kept.clear();
    scratch_wake.clear();
    for (auto& f : scratch_frames) {
        if (!lookup(f.ticket)) continue;
        bool done = false;
        // A wait for 3 frames registered in step 5 is left alone in that step, counts down in
        // steps 6 and 7, and ends in step 8. A predicate is likewise first asked in step 6.
        if (f.added_step < step_index) done = f.until ? f.until() : --f.frames_left <= 0;
        if (done)
            scratch_wake.push_back(f.ticket);
        else
            scratch_kept.push_back(std::move(f));
    }
    // Waits added by predicates go behind the older ones, which keeps the order of registration.
    for (auto& f : frame_waits) scratch_kept.push_back(std::move(f));
    frame_waits.swap(scratch_kept);
    scratch_kept.clear();
    scratch_frames.clear();
    // Tasks resume only once frame_waits is whole again, because they may register their next wait
    // in it.
    for (WaitTicket t : scratch_wake) resume(t);
    scratch_wake.clear();
}

// --- entry points for the awaiters ---

namespace detail {

WaitTicket add_time_wait(TimeSystem& time, TaskPromiseBase* task, double seconds, bool real) {
    return time.impl().add_time_wait(task, seconds, real);
}
WaitTicket add_frame_wait(TimeSystem& time, TaskPromiseBase* task, int frames, std::function<bool()> until) {
    return time.impl().add_frame_wait(task, frames, std::move(until));
}
WaitTicket park(TimeSystem& time, TaskPromiseBase* task) {
    // A parked slot is in no heap and no frame list, so the passing of time alone does not wake
    // its task.
    return time.impl().alloc(TimeSystemImpl::SlotKind::PARKED, task);
}
void make_ready(TimeSystem& time, WaitTicket ticket) { time.impl().make_ready(ticket); }
void release(TimeSystem& time, WaitTicket ticket) { time.impl().release(ticket); }

}  // namespace detail
}  // namespace cp
