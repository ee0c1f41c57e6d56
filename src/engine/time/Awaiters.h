// What a Task can co_await, apart from other tasks and tweens:
//   co_await wait(0.4);            scaled game time (time_scale applies)
//   co_await wait_real(0.2);       real time
//   co_await next_frame();         the next frame
//   co_await wait_frames(3);       the third frame from now
//   co_await wait_until([&] { return done; });   checked once a frame
//   auto v = co_await wait_signal(node->some_signal);  the emitted value(s)
// A signal wait yields nothing for Signal<>, the value for Signal<T>, a tuple
// for more; when the signal's node is freed first it yields default values.
// Wakes happen inside the time system's step: a signal emitted outside a frame
// resumes its waiters in the next frame's step.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/scene/Signal.h"
#include "engine/time/TaskPromiseBase.h"

namespace cp {

struct WaitSeconds {
    double seconds = 0.0;
    bool real = false;
};
struct WaitFrames {
    int frames = 1;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
template <class... Args>
struct SignalWait {
    Signal<Args...>* signal = nullptr;
};

inline WaitSeconds wait(double seconds) { return {seconds, false}; }
inline WaitSeconds wait_real(double seconds) { return {seconds, true}; }
inline WaitFrames next_frame() { return {1}; }
inline WaitFrames wait_frames(int n) { return {n}; }
inline WaitUntil wait_until(std::function<bool()> predicate) { return {std::move(predicate)}; }
template <class... Args>
SignalWait<Args...> wait_signal(Signal<Args...>& signal) {
    return {&signal};
}

namespace detail {

// Shared shape of the awaiters: the promise's suspend bookkeeping around the
// registration, and a resume that is only counted when a suspension happened.
class AwaiterBase : public PendingWait {
protected:
    explicit AwaiterBase(TaskPromiseBase& p) : _p(p) {}
    bool suspend() {
        _suspended = true;
        return _p.begin_suspend(this);
    }
    void resumed() {
        if (_suspended) _p.end_suspend();
    }
    bool has_time() const { return _p.time() != nullptr; }
    TimeSystem& time() const { return *_p.time(); }

    TaskPromiseBase& _p;
    bool _suspended = false;
};

// An awaiter woken by someone else (a tween, another task): it holds a parked
// slot that the waker turns ready.
class ParkedAwaiter : public AwaiterBase {
public:
    void wake() { make_ready(time(), _ticket); }
    // Used when the waker resumes the task itself (symmetric transfer).
    std::coroutine_handle<> take_over() {
        release(time(), _ticket);
        _p.clear_pending();
        return _p.handle();
    }

protected:
    using AwaiterBase::AwaiterBase;
    bool park_now() {
        if (!suspend()) return false;
        _ticket = park(time(), &_p);
        return true;
    }
    void unpark() { release(time(), _ticket); }

    WaitTicket _ticket;
};

class TimeAwaiter : public AwaiterBase {
public:
    TimeAwaiter(TaskPromiseBase& p, WaitSeconds w) : AwaiterBase(p), _w(w) {}
    bool await_ready() const { return !has_time(); }
    void await_suspend(std::coroutine_handle<>) {
        if (suspend()) _ticket = add_time_wait(time(), &_p, _w.seconds, _w.real);
    }
    void await_resume() { resumed(); }
    void cancel() override { release(time(), _ticket); }

private:
    WaitSeconds _w;
    WaitTicket _ticket;
};

class FrameAwaiter : public AwaiterBase {
public:
    FrameAwaiter(TaskPromiseBase& p, int frames, std::function<bool()> until)
        : AwaiterBase(p), _frames(frames), _until(std::move(until)) {}
    bool await_ready() const {
        if (!has_time()) return true;
        return _until ? _until() : _frames <= 0;
    }
    void await_suspend(std::coroutine_handle<>) {
        if (suspend()) _ticket = add_frame_wait(time(), &_p, _frames, std::move(_until));
    }
    void await_resume() { resumed(); }
    void cancel() override { release(time(), _ticket); }

private:
    int _frames;
    std::function<bool()> _until;
    WaitTicket _ticket;
};

template <class... Args>
class SignalAwaiter : public AwaiterBase {
    using Values = std::tuple<std::decay_t<Args>...>;
    struct Link {
        TimeSystem* time = nullptr;
        WaitTicket ticket;
        bool done = false;
        std::optional<Values> values;
    };
    // Owned only by the connection's handler, so its destruction tells that
    // the connection is gone: emitted and cut, or the signal destroyed.
    struct Guard {
        std::shared_ptr<Link> link;
        ~Guard() {
            if (link->done) return;
            link->done = true;
            make_ready(*link->time, link->ticket);
        }
        void fire(Args... args) {
            if (link->done) return;
            link->done = true;
            link->values.emplace(args...);
            make_ready(*link->time, link->ticket);
        }
    };

public:
    SignalAwaiter(TaskPromiseBase& p, Signal<Args...>* signal) : AwaiterBase(p), _signal(signal) {}
    bool await_ready() const { return !_signal || !has_time(); }
    void await_suspend(std::coroutine_handle<>) {
        if (!suspend()) return;
        _link = std::make_shared<Link>();
        _link->time = &time();
        _link->ticket = park(time(), &_p);
        auto guard = std::make_shared<Guard>();
        guard->link = _link;
        // One-shot and owned by the waiting task's owner: the connection never
        // outlives the wait for long, and the signal is never touched again
        // from here (it may be gone by the time the task is cancelled).
        ConnectOptions opts;
        opts.owner = _p.owner_node();
        opts.one_shot = true;
        _signal->connect(opts, [guard](Args... args) { guard->fire(args...); });
    }
    auto await_resume() {
        resumed();
        if constexpr (sizeof...(Args) == 0) {
            return;
        } else if constexpr (sizeof...(Args) == 1) {
            using V = std::tuple_element_t<0, Values>;
            return (_link && _link->values) ? std::get<0>(std::move(*_link->values)) : V{};
        } else {
            return (_link && _link->values) ? std::move(*_link->values) : Values{};
        }
    }
    void cancel() override {
        _link->done = true;
        release(time(), _link->ticket);
    }

private:
    Signal<Args...>* _signal;
    std::shared_ptr<Link> _link;
};

inline TimeAwaiter awaiter_for(TaskPromiseBase& p, WaitSeconds w) { return TimeAwaiter(p, w); }
inline FrameAwaiter awaiter_for(TaskPromiseBase& p, WaitFrames w) { return FrameAwaiter(p, w.frames, nullptr); }
inline FrameAwaiter awaiter_for(TaskPromiseBase& p, WaitUntil w) { return FrameAwaiter(p, 0, std::move(w.predicate)); }
template <class... Args>
SignalAwaiter<Args...> awaiter_for(TaskPromiseBase& p, SignalWait<Args...> w) {
    return SignalAwaiter<Args...>(p, w.signal);
}

}  // namespace detail
}  // namespace cp
