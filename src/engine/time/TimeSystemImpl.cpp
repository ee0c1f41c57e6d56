/*
 * Holds the tables behind the time system: slots reached through generation-checked tickets, a
 * heap of due times per clock, the frame waits, and one record per owner with its tasks, timers
 * and tweens. A timed or frame wait takes a slot and leaves its ticket in a heap or list; resume
 * frees the slot, then continues the task. Tickets left over from freed slots are not searched
 * for, as lookup rejects them. When an owner dies, its record is taken out of the map and
 * everything on it is ended; shutdown does this for the remaining owners.
 */
#include "engine/time/TimeSystemImpl.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/Tween.h"

namespace cp {

using detail::OwnerRecord;
using detail::TaskPromiseBase;
using detail::TimerState;
using detail::WaitTicket;

namespace {

// Lists that know each member's position, for O(1) removal.
template <class T>
void indexed_add(std::vector<T*>& list, T* item, OwnerRecord* rec) {
    item->record = rec;
    item->record_index = list.size();
    list.push_back(item);
}

template <class T>
void indexed_remove(std::vector<T*>& list, T* item) {
    size_t i = item->record_index;
    if (i >= list.size() || list[i] != item) return;
    // The last item fills the gap, so order is not kept: removing B from A, B, C, D leaves A, D,
    // C.
    list[i] = list.back();
    list[i]->record_index = i;
    list.pop_back();
    item->record = nullptr;
}

}  // namespace

// --- slots ---

WaitTicket TimeSystemImpl::alloc(SlotKind kind, TaskPromiseBase* task) {
    uint32_t index;
    if (!free_slots.empty()) {
        index = free_slots.back();
        free_slots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& s = slots[index];
    s.kind = kind;
    s.task = task;
    s.queued = false;
    // The generation is the one free_slot raised, so tickets from the slot's earlier use stay
    // stale.
    return {index, s.gen};
}

TimeSystemImpl::Slot* TimeSystemImpl::lookup(WaitTicket t) {
    if (t.slot >= slots.size()) return nullptr;
    Slot& s = slots[t.slot];
    return (s.gen == t.gen && s.kind != SlotKind::FREE) ? &s : nullptr;
}

void TimeSystemImpl::free_slot(WaitTicket t) {
    Slot* s = lookup(t);
    if (!s) return;
    // Undoes the increment made in add_time_wait or add_timer, so it has to read kind and timer
    // before they are cleared below.
    if (s->kind == SlotKind::TIME_WAIT || (s->kind == SlotKind::TIMER && s->timer && !s->timer->repeat))
        --live_oneshots;
    // A slot freed at generation 4 is reused at 5, and queued tickets that still say 4 find
    // nothing.
    ++s->gen;
    s->kind = SlotKind::FREE;
    s->task = nullptr;
    s->queued = false;
    s->timer.reset();
    free_slots.push_back(t.slot);
}

void TimeSystemImpl::release(WaitTicket t) { free_slot(t); }

void TimeSystemImpl::make_ready(WaitTicket t) {
    Slot* s = lookup(t);
    // A second wake before the task has resumed must not queue its ticket twice.
    if (!s || s->queued) return;
    s->queued = true;
    ready.push_back(t);
}

void TimeSystemImpl::push_heap_entry(bool real, double due, uint64_t added_step, WaitTicket t) {
    auto& heap = real ? real_heap : scaled_heap;
    heap.push_back({due, next_seq++, added_step, t});
    std::push_heap(heap.begin(), heap.end(), HeapEntry::later);
}

WaitTicket TimeSystemImpl::add_time_wait(TaskPromiseBase* task, double seconds, bool real) {
    WaitTicket t = alloc(SlotKind::TIME_WAIT, task);
    ++live_oneshots;
    double now = real ? real_now : scaled_now;
    // A negative wait is due at once, but the step stamp still holds it back until a later step.
    push_heap_entry(real, now + std::max(0.0, seconds), step_index, t);
    return t;
}

WaitTicket TimeSystemImpl::add_frame_wait(TaskPromiseBase* task, int frames, std::function<bool()> until) {
    WaitTicket t = alloc(SlotKind::FRAME_WAIT, task);
    frame_waits.push_back({t, std::max(1, frames), step_index, std::move(until)});
    return t;
}

void TimeSystemImpl::resume(WaitTicket t) {
    Slot* s = lookup(t);
    if (!s || !s->task) return;
    TaskPromiseBase* task = s->task;
    // Freed before the task runs, since the body may take a new slot for its next wait, or finish
    // and destroy its frame.
    free_slot(t);
    task->resume_from_wait();
}

// --- owners ---

std::shared_ptr<NodeLife> TimeSystemImpl::resolve_owner(const Node* explicit_owner) {
    if (explicit_owner) return explicit_owner->life();
    // An owner that has died is passed over in favour of the root.
    if (auto* slot = detail::current_owner_slot(); slot && *slot && (*slot)->alive()) return *slot;
    Node* root = tree.get_root();
    return root ? root->life() : nullptr;
}

OwnerRecord* TimeSystemImpl::record_for(const std::shared_ptr<NodeLife>& life) {
    // Remembers the last record found, which spares the map search for a run of calls with one
    // owner. The pointer goes into owners, so whoever erases a record must reset it, as
    // on_owner_freed and shutdown do.
    if (last_owner && life.get() == last_owner) return last_record;
    auto it = owners.find(life.get());
    if (it != owners.end()) {
        last_owner = life.get();
        last_record = it->second.get();
        return last_record;
    }
    auto rec = std::make_unique<OwnerRecord>();
    // Sharing the NodeLife keeps its address, which is the map key, from being reused while the
    // record exists.
    rec->life = life;
    const NodeLife* key = life.get();
    rec->listener = life->add_free_listener([this, key] { on_owner_freed(key); });
    OwnerRecord* raw = rec.get();
    owners.emplace(key, std::move(rec));
    last_owner = key;
    last_record = raw;
    return raw;
}

void TimeSystemImpl::on_owner_freed(const NodeLife* life) {
    if (life == last_owner) {
        last_owner = nullptr;
        last_record = nullptr;
    }
    auto it = owners.find(life);
    if (it == owners.end()) return;
    // Taken out of the map before anything is ended, so code run by the teardown cannot find this
    // record again.
    std::unique_ptr<OwnerRecord> rec = std::move(it->second);
    owners.erase(it);
    rec->listener = 0;  // consumed: the node is running its listeners now
    destroy_record(std::move(rec));
}

// Tasks first, so that tasks of this owner waiting on its tweens are gone
// before the tweens wake their awaiters.
void TimeSystemImpl::destroy_record(std::unique_ptr<OwnerRecord> rec) {
    if (rec->listener)
        if (auto& life = rec->life; life) life->remove_free_listener(rec->listener);
    // Each list is moved out and its members' record pointers cleared before any of them ends. A
    // task destroyed in the loop then skips detach_task and does not change the list being walked.
    auto tasks = std::move(rec->tasks);
    for (auto* t : tasks) t->record = nullptr;
    for (auto* t : tasks) t->kill();
    auto timers = std::move(rec->timers);
    for (auto* t : timers) t->record = nullptr;
    for (auto* t : timers) end_timer(*t);
    auto tws = std::move(rec->tweens);
    for (auto* t : tws) t->record = nullptr;
    for (auto* t : tws) t->stop_unfinished();
}

void TimeSystemImpl::attach_task(TaskPromiseBase* task) {
    OwnerRecord* rec = record_for(task->owner());
    indexed_add(rec->tasks, task, rec);
}

void TimeSystemImpl::detach_task(TaskPromiseBase* task) {
    if (auto* rec = static_cast<OwnerRecord*>(task->record)) indexed_remove(rec->tasks, task);
}

void TimeSystemImpl::flush_graveyard() {
    while (!graveyard.empty()) {
        TaskPromiseBase* t = graveyard.back();
        graveyard.pop_back();
        t->destroy_unfinished();
    }
}

// --- timers ---

std::shared_ptr<TimerState> TimeSystemImpl::add_timer(const std::shared_ptr<NodeLife>& owner, double seconds,
                                                      bool repeat, bool real, std::function<void()> cb) {
    auto t = std::make_shared<TimerState>();
    // Without a live owner the timer gets no slot and no heap entry, so it never fires.
    if (!owner || !owner->alive()) return t;
    constexpr double MIN_PERIOD = 1e-3;
    t->sys = this;
    t->callback = std::move(cb);
    t->owner = owner;
    t->repeat = repeat;
    t->real = real;
    // A repeating period of zero would put the timer back at the same due time and keep fire_due
    // looping, hence the minimum.
    t->period = repeat ? std::max(MIN_PERIOD, seconds) : std::max(0.0, seconds);
    t->due = (real ? real_now : scaled_now) + t->period;
    t->ticket = alloc(SlotKind::TIMER, nullptr);
    slots[t->ticket.slot].timer = t;
    if (!repeat) ++live_oneshots;
    OwnerRecord* rec = record_for(owner);
    indexed_add(rec->timers, t.get(), rec);
    push_heap_entry(real, t->due, step_index, t->ticket);
    return t;
}

void TimeSystemImpl::end_timer(TimerState& t) {
    // sys also marks the timer as live: it is cleared on the first call, so ending a timer twice
    // frees its slot once.
    if (!t.sys) return;
    t.sys = nullptr;
    t.callback = nullptr;
    if (auto* rec = static_cast<OwnerRecord*>(t.record)) indexed_remove(rec->timers, &t);
    free_slot(t.ticket);
}

// --- tweens ---

void TimeSystemImpl::add_tween(const std::shared_ptr<Tween>& tween, const std::shared_ptr<NodeLife>& owner) {
    if (!owner || !owner->alive()) {
        tween->stop_unfinished();
        return;
    }
    OwnerRecord* rec = record_for(owner);
    // The record keeps a bare pointer for teardown, while the entry in tweens is what step_tweens
    // advances.
    indexed_add(rec->tweens, tween.get(), rec);
    tweens.push_back({tween, step_index});
}

void TimeSystemImpl::detach_tween(Tween* tween) {
    if (auto* rec = static_cast<OwnerRecord*>(tween->record)) indexed_remove(rec->tweens, tween);
}

void TimeSystemImpl::shutdown() {
    while (!owners.empty()) {
        // Fetched afresh each turn, because destroying a record runs task destructors that may
        // change the map.
        auto it = owners.begin();
        std::unique_ptr<OwnerRecord> rec = std::move(it->second);
        owners.erase(it);
        last_owner = nullptr;
        last_record = nullptr;
        destroy_record(std::move(rec));
        flush_graveyard();
    }
    flush_graveyard();
    for (auto& rt : tweens) rt.tween->detach_system();
    tweens.clear();
    for (auto& s : slots)
        if (s.timer) s.timer->sys = nullptr;
    slots.clear();
    ready.clear();
    frame_waits.clear();
}

}  // namespace cp
