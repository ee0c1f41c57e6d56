// The untyped half of every Task coroutine: who owns it, which time system
// wakes it, what it is waiting for, and the bookkeeping that lets the owner's
// death destroy it safely. Engine code only; game code uses Task<T>.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/time/FramePool.h"

namespace cp {

class Node;
struct NodeLife;
class TimeSystem;

namespace detail {

// A registration in the time system (a slot), checked by generation so a
// stale ticket never wakes anything.
struct WaitTicket {
    static constexpr uint32_t NONE = UINT32_MAX;
    uint32_t slot = NONE;
    uint32_t gen = 0;
};

// Whatever a suspended task is registered with (a clock, a tween, a signal,
// another task). cancel() unregisters it; it runs right before the task's
// frame is destroyed, while the awaiter still exists.
class PendingWait {
public:
    virtual void cancel() = 0;

protected:
    ~PendingWait() = default;
};

class TaskPromiseBase {
public:
    TaskPromiseBase();  // owned by the running task's owner, a TaskOwnerScope's node, or the root
    explicit TaskPromiseBase(const Node& owner);
    ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    // Coroutine frames come from the frame pool.
    static void* operator new(std::size_t n) { return pool_allocate(n); }
    static void operator delete(void* p, std::size_t n) noexcept { pool_free(p, n); }

    TimeSystem* time() const { return _time; }
    const std::shared_ptr<NodeLife>& owner() const { return _owner; }
    Node* owner_node() const;  // null once freed
    std::coroutine_handle<> handle() const { return _handle; }

    // The body starts (initial suspend) or ends (final suspend).
    void body_started();
    void body_ended();
    // An awaiter is about to suspend the body. False when the frame must not
    // wait because its owner was freed while it ran: it has been buried and
    // is destroyed at the next safe point; the awaiter then registers nothing.
    bool begin_suspend(PendingWait* wait);
    // The body continues after a suspension.
    void end_suspend();

    // Engine side: the time system wakes or kills the frame.
    void resume_from_wait();
    void clear_pending() { _pending = nullptr; }
    // Owner freed: destroys a suspended frame at once; a running one is marked
    // and buried at its next suspension.
    void kill();
    // Destroys a frame that is not running, reporting it unfinished.
    void destroy_unfinished();
    bool is_running() const { return _running; }

    // Position in the owner's list, kept by the time system.
    size_t record_index = 0;
    void* record = nullptr;

protected:
    void set_handle(std::coroutine_handle<> h) { _handle = h; }
    // The frame dies before finishing: awaiters of this task get the default result.
    virtual void report_cancelled() = 0;

private:
    void attach();
    void enter();
    void leave();

    std::shared_ptr<NodeLife> _owner;
    TimeSystem* _time = nullptr;
    std::coroutine_handle<> _handle;
    PendingWait* _pending = nullptr;
    // The owner slot that is current while the body runs (its own owner, or a
    // TaskOwnerScope opened inside the body) and the one to restore on leaving.
    const std::shared_ptr<NodeLife>* _active = nullptr;
    const std::shared_ptr<NodeLife>* _saved = nullptr;
    bool _running = false;
    bool _doomed = false;
};

// The owner that a task created now would get (null: none set).
const std::shared_ptr<NodeLife>* current_owner_slot();
void set_current_owner_slot(const std::shared_ptr<NodeLife>* slot);

// Narrow entry points into the time system for the awaiters.
WaitTicket add_time_wait(TimeSystem& time, TaskPromiseBase* task, double seconds, bool real);
WaitTicket add_frame_wait(TimeSystem& time, TaskPromiseBase* task, int frames, std::function<bool()> until);
WaitTicket park(TimeSystem& time, TaskPromiseBase* task);  // woken later by make_ready
void make_ready(TimeSystem& time, WaitTicket ticket);      // resumes in the current or next step
void release(TimeSystem& time, WaitTicket ticket);

}  // namespace detail
}  // namespace cp
