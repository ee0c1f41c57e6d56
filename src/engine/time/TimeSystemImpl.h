// Inside of the TimeSystem: the clocks, the slot pool behind every pending
// wait and timer, the queues that wake them, the running tweens, and the
// per-owner records that let a freed node take its tasks, timers and tweens
// with it at once. Engine code only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/time/TaskPromiseBase.h"

namespace cp {

class SceneTree;
class Tween;
struct NodeLife;
struct TimeSystemImpl;

namespace detail {

// A callback timer; the handle and the slot share it.
struct TimerState {
    TimeSystemImpl* sys = nullptr;  // null once the timer ended or the system is gone
    std::function<void()> callback;
    std::shared_ptr<NodeLife> owner;
    double period = 0.0;
    double due = 0.0;
    bool repeat = false;
    bool real = false;
    WaitTicket ticket;
    void* record = nullptr;
    size_t record_index = 0;
};

// Everything one node owns here.
struct OwnerRecord {
    std::shared_ptr<NodeLife> life;
    uint64_t listener = 0;
    std::vector<TaskPromiseBase*> tasks;
    std::vector<TimerState*> timers;
    std::vector<Tween*> tweens;
};

}  // namespace detail

struct TimeSystemImpl {
    enum class SlotKind : uint8_t { FREE, PARKED, TIME_WAIT, FRAME_WAIT, TIMER };
    struct Slot {
        uint32_t gen = 0;
        SlotKind kind = SlotKind::FREE;
        bool queued = false;  // in the ready queue
        detail::TaskPromiseBase* task = nullptr;
        std::shared_ptr<detail::TimerState> timer;
    };
    struct HeapEntry {
        double due;
        uint64_t seq;
        uint64_t added_step;
        detail::WaitTicket ticket;
        // Heap order: the earliest due first, ties in registration order.
        static bool later(const HeapEntry& a, const HeapEntry& b) {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct FrameWait {
        detail::WaitTicket ticket;
        int frames_left;
        uint64_t added_step;
        std::function<bool()> until;
    };
    struct RunningTween {
        std::shared_ptr<Tween> tween;
        uint64_t added_step;
    };

    explicit TimeSystemImpl(SceneTree& t) : tree(t) {}

    SceneTree& tree;
    double scaled_now = 0.0;
    double real_now = 0.0;
    uint64_t step_index = 0;  // the step running now, or the last one
    bool in_step = false;
    uint64_t next_seq = 0;
    size_t live_oneshots = 0;  // time waits and one-shot timers: what keeps a headless run going

    std::vector<Slot> slots;
    std::vector<uint32_t> free_slots;
    std::vector<HeapEntry> scaled_heap, real_heap;
    std::vector<FrameWait> frame_waits;
    std::vector<detail::WaitTicket> ready;
    std::vector<RunningTween> tweens;
    std::vector<detail::TaskPromiseBase*> graveyard;
    std::unordered_map<const NodeLife*, std::unique_ptr<detail::OwnerRecord>> owners;
    // The record found last: a duel starts most of its tasks for one owner.
    const NodeLife* last_owner = nullptr;
    detail::OwnerRecord* last_record = nullptr;
    // Reused between steps so a busy frame allocates nothing.
    std::vector<detail::WaitTicket> scratch_ready, scratch_wake;
    std::vector<FrameWait> scratch_frames, scratch_kept;

    // --- slots ---
    detail::WaitTicket alloc(SlotKind kind, detail::TaskPromiseBase* task);
    Slot* lookup(detail::WaitTicket t);
    void free_slot(detail::WaitTicket t);
    void release(detail::WaitTicket t);  // cancels whatever the slot is
    void make_ready(detail::WaitTicket t);
    detail::WaitTicket add_time_wait(detail::TaskPromiseBase* task, double seconds, bool real);
    detail::WaitTicket add_frame_wait(detail::TaskPromiseBase* task, int frames, std::function<bool()> until);
    void push_heap_entry(bool real, double due, uint64_t added_step, detail::WaitTicket t);

    // --- owners ---
    std::shared_ptr<NodeLife> resolve_owner(const Node* explicit_owner);
    detail::OwnerRecord* record_for(const std::shared_ptr<NodeLife>& life);
    void on_owner_freed(const NodeLife* life);
    void destroy_record(std::unique_ptr<detail::OwnerRecord> rec);
    void attach_task(detail::TaskPromiseBase* task);
    void detach_task(detail::TaskPromiseBase* task);
    void bury(detail::TaskPromiseBase* task) { graveyard.push_back(task); }
    void flush_graveyard();

    // --- timers ---
    std::shared_ptr<detail::TimerState> add_timer(const std::shared_ptr<NodeLife>& owner, double seconds, bool repeat,
                                                  bool real, std::function<void()> cb);
    void end_timer(detail::TimerState& t);  // detaches and frees its slot

    // --- tweens ---
    void add_tween(const std::shared_ptr<Tween>& tween, const std::shared_ptr<NodeLife>& owner);
    void detach_tween(Tween* tween);

    // --- the step ---
    void drain_ready();
    void fire_due(bool real);
    void fire_timer(detail::TimerState& timer, const HeapEntry& e);
    void step_tweens(double scaled_delta, double real_delta);
    void step_frame_waits();
    void resume(detail::WaitTicket t);
    void shutdown();
};

}  // namespace cp
