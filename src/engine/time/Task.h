// Task<T>: a waitable operation written as a C++20 coroutine. It starts at
// once and runs to its first co_await; the caller may co_await it (getting
// its value) or drop the handle and let it run on its own.
//
// Every task has an owner node: the node whose member coroutine it is (or
// the Node& passed as the first argument of a free coroutine), else the owner
// of the task running when it was created, else a TaskOwnerScope's node, else
// the tree's root. When the owner is freed, its suspended tasks are destroyed
// and never resume. A task waiting for a tween, timer, signal or task that
// goes away first is resumed as if it had finished (default values), since
// its own owner still lives: code after a co_await re-checks what it needs.
//
// Awaitables: see Awaiters.h (wait, wait_real, next_frame, wait_frames,
// wait_until, wait_signal), `co_await *tween` (Tween.h) and another Task.
// Exceptions must not escape a task body.
//
// GCC 12 miscompiles a co_await used directly as a condition inside a member
// coroutine (`if (co_await t) co_return;` crashes at final suspend under
// UBSan): take the value first, `bool done = co_await t; if (done) ...`.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/time/Awaiters.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/time/TaskPromiseBase.h"

namespace cp {

template <class T = void>
class Task;

namespace detail {

// What a task's handle and its awaiters share; outlives the frame.
struct TaskStateBase {
    bool done = false;
    bool cancelled = false;
    std::vector<ParkedAwaiter*> waiters;

    // Finished normally: the first waiter is returned to be resumed at once,
    // the others resume in the time system's step.
    std::coroutine_handle<> complete() {
        done = true;
        auto list = std::move(waiters);
        waiters.clear();
        if (list.empty()) return nullptr;
        for (size_t i = 1; i < list.size(); ++i) list[i]->wake();
        return list[0]->take_over();
    }
    void complete_cancelled() {
        done = true;
        cancelled = true;
        auto list = std::move(waiters);
        waiters.clear();
        for (auto* w : list) w->wake();
    }
    void remove_waiter(ParkedAwaiter* w) {
        for (size_t i = 0; i < waiters.size(); ++i)
            if (waiters[i] == w) {
                waiters.erase(waiters.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
};

template <class T>
struct TaskState : TaskStateBase {
    T value{};
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
class TaskAwaiter : public ParkedAwaiter {
public:
    TaskAwaiter(TaskPromiseBase& p, std::shared_ptr<TaskState<T>> state, bool take)
        : ParkedAwaiter(p), _state(std::move(state)), _take(take) {}
    bool await_ready() const { return !_state || _state->done || !has_time(); }
    void await_suspend(std::coroutine_handle<>) {
        if (park_now()) _state->waiters.push_back(this);
    }
    T await_resume() {
        resumed();
        if constexpr (!std::is_void_v<T>) {
            if (!_state || !_state->done) return T{};
            if (_take) return std::move(_state->value);
            return _state->value;
        }
    }
    void cancel() override {
        _state->remove_waiter(this);
        unpark();
    }

private:
    std::shared_ptr<TaskState<T>> _state;
    bool _take;
};

// A lambda coroutine's closure type is still incomplete inside its body, so
// completeness is checked before asking whether the type is a Node.
template <class T>
concept CompleteType = requires {
    sizeof(T);
};
template <class T>
concept NodeType = CompleteType<std::remove_cvref_t<T>> && std::derived_from<std::remove_cvref_t<T>, Node>;

template <class A>
concept TaskAwaitable = requires(TaskPromiseBase& p, A&& a) {
    awaiter_for(p, std::forward<A>(a));
};

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    TaskPromise() = default;
    // A member coroutine of a Node subclass (or a free coroutine whose first
    // parameter is a Node reference) is owned by that node.
    template <class Self, class... Rest>
    requires NodeType<Self>
    explicit TaskPromise(Self& self, Rest&...) : TaskPromiseBase(static_cast<const Node&>(self)) {}
    template <class First, class... Rest>
    requires(!NodeType<First>) explicit TaskPromise(First&, Rest&...) {}

    struct InitialAwaiter {
        TaskPromise* p;
        bool await_ready() noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept { p->body_started(); }
    };
    InitialAwaiter initial_suspend() noexcept { return {this}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromise& p = h.promise();
            p.body_ended();
            // The frame is about to go: its share of the state moves out
            // instead of being copied and then dropped with it.
            std::shared_ptr<TaskState<T>> state = std::move(p._state);
            h.destroy();
            std::coroutine_handle<> next = state->complete();
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { std::terminate(); }

    template <class A>
    requires TaskAwaitable<A>
    auto await_transform(A&& a) { return awaiter_for(static_cast<TaskPromiseBase&>(*this), std::forward<A>(a)); }

    std::shared_ptr<TaskState<T>> _state = std::allocate_shared<TaskState<T>>(PoolAllocator<TaskState<T>>());

protected:
    template <class P>
    void bind(std::coroutine_handle<P> h) {
        set_handle(h);
    }
    void report_cancelled() override { _state->complete_cancelled(); }
};

}  // namespace detail

template <class T>
class Task {
public:
    struct promise_type : detail::TaskPromise<T> {
        using detail::TaskPromise<T>::TaskPromise;
        Task get_return_object() {
            this->bind(std::coroutine_handle<promise_type>::from_promise(*this));
            return Task(this->_state);
        }
        void return_value(T v) { this->_state->value = std::move(v); }
    };

    Task() = default;
    // A task that has finished already with `value`, made without a
    // coroutine: what a function returning Task<T> gives when it had nothing
    // to wait for.
    static Task finished(T value) {
        auto s = std::allocate_shared<detail::TaskState<T>>(detail::PoolAllocator<detail::TaskState<T>>());
        s->value = std::move(value);
        s->done = true;
        return Task(std::move(s));
    }
    bool valid() const { return _state != nullptr; }
    bool done() const { return _state && _state->done; }
    // True when the task was destroyed before it finished (its owner was freed).
    bool was_cancelled() const { return _state && _state->cancelled; }
    // The returned value; the default value until the task has finished or when it was cancelled.
    const T& result() const {
        static const T empty{};
        return _state ? _state->value : empty;
    }

    std::shared_ptr<detail::TaskState<T>> state() const { return _state; }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : _state(std::move(s)) {}
    std::shared_ptr<detail::TaskState<T>> _state;
};

template <>
class Task<void> {
public:
    struct promise_type : detail::TaskPromise<void> {
        using detail::TaskPromise<void>::TaskPromise;
        Task get_return_object() {
            this->bind(std::coroutine_handle<promise_type>::from_promise(*this));
            return Task(this->_state);
        }
        void return_void() {}
    };

    Task() = default;
    bool valid() const { return _state != nullptr; }
    bool done() const { return _state && _state->done; }
    bool was_cancelled() const { return _state && _state->cancelled; }

    // A task that has finished already, made without a coroutine: what a
    // function returning Task<> gives when it had nothing to wait for. Every
    // such task shares one finished state, which nothing changes again.
    static Task finished() {
        thread_local const std::shared_ptr<detail::TaskState<void>> state = [] {
            auto s = std::make_shared<detail::TaskState<void>>();
            s->done = true;
            return s;
        }();
        return Task(state);
    }

    std::shared_ptr<detail::TaskState<void>> state() const { return _state; }

private:
    explicit Task(std::shared_ptr<detail::TaskState<void>> s) : _state(std::move(s)) {}
    std::shared_ptr<detail::TaskState<void>> _state;
};

namespace detail {

template <class T>
TaskAwaiter<T> awaiter_for(TaskPromiseBase& p, Task<T>& task) {
    return TaskAwaiter<T>(p, task.state(), false);
}
template <class T>
TaskAwaiter<T> awaiter_for(TaskPromiseBase& p, const Task<T>& task) {
    return TaskAwaiter<T>(p, task.state(), false);
}
template <class T>
TaskAwaiter<T> awaiter_for(TaskPromiseBase& p, Task<T>&& task) {
    return TaskAwaiter<T>(p, task.state(), true);
}

}  // namespace detail
}  // namespace cp
