/*
 * Makes its own _life the thread's current owner slot and puts the saved slot back on destruction.
 */
#include "engine/time/TaskOwnerScope.h"

#include "engine/scene/Node.h"
#include "engine/time/TaskPromiseBase.h"

namespace cp {

TaskOwnerScope::TaskOwnerScope(const Node* owner) : _saved(detail::current_owner_slot()) {
    if (owner) _life = owner->life();
    detail::set_current_owner_slot(&_life);
}

TaskOwnerScope::~TaskOwnerScope() { detail::set_current_owner_slot(_saved); }

}  // namespace cp
