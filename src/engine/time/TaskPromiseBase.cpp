/*
 * Moves a task between running and suspended while keeping the thread's current owner slot in
 * step. enter installs the task's slot; leave remembers whichever slot is current by then and
 * restores the one before. The time system drives the frame through resume_from_wait, kill and
 * destroy_unfinished.
 */
#include "engine/time/TaskPromiseBase.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/TimeSystem.h"
#include "engine/time/TimeSystemImpl.h"

namespace cp {
namespace detail {

namespace {
thread_local const std::shared_ptr<NodeLife>* t_current_owner = nullptr;
}

const std::shared_ptr<NodeLife>* current_owner_slot() { return t_current_owner; }
void set_current_owner_slot(const std::shared_ptr<NodeLife>* slot) { t_current_owner = slot; }

TaskPromiseBase::TaskPromiseBase() {
    if (auto* slot = current_owner_slot(); slot && *slot) _owner = *slot;
    attach();
}

TaskPromiseBase::TaskPromiseBase(const Node& owner) : _owner(owner.life()) { attach(); }

// Without a tree there is no time system: the task still runs, and every
// wait in it completes at once.
void TaskPromiseBase::attach() {
    // Points at the member rather than at its value, so an owner resolved further down is seen as
    // well.
    _active = &_owner;
    Node* node = owner_node();
    SceneTree* tree = node && node->get_tree() ? node->get_tree() : SceneTree::current();
    if (!tree) return;
    _time = &tree->time();
    TimeSystemImpl& sys = _time->impl();
    if (!_owner) _owner = sys.resolve_owner(nullptr);
    if (!_owner || !_owner->alive()) {
        _doomed = true;
        return;
    }
    sys.attach_task(this);
}

TaskPromiseBase::~TaskPromiseBase() {
    if (record && _time) _time->impl().detach_task(this);
}

Node* TaskPromiseBase::owner_node() const { return _owner && _owner->alive() ? _owner->node : nullptr; }

void TaskPromiseBase::enter() {
    _saved = current_owner_slot();
    set_current_owner_slot(_active);
    _running = true;
}

void TaskPromiseBase::leave() {
    _active = current_owner_slot();
    set_current_owner_slot(_saved);
    _running = false;
}

void TaskPromiseBase::body_started() { enter(); }
void TaskPromiseBase::body_ended() { leave(); }

bool TaskPromiseBase::begin_suspend(PendingWait* wait) {
    leave();
    if (_doomed) {
        _time->impl().bury(this);
        return false;
    }
    _pending = wait;
    return true;
}

void TaskPromiseBase::end_suspend() { enter(); }

void TaskPromiseBase::resume_from_wait() {
    // Cleared first, because the resumed body may set a new wait, or finish and free this object.
    _pending = nullptr;
    _handle.resume();
}

void TaskPromiseBase::kill() {
    if (_running) {
        // Destroying the frame now would free it under the code it is executing.
        _doomed = true;
        return;
    }
    destroy_unfinished();
}

void TaskPromiseBase::destroy_unfinished() {
    if (PendingWait* w = _pending) {
        _pending = nullptr;
        w->cancel();
    }
    // The shared state is reached through the promise, so awaiters must be told before destroy
    // frees it.
    report_cancelled();
    _handle.destroy();
}

}  // namespace detail

}  // namespace cp
