/*
 * Reads and ends a shared timer through its state, where a null sys means it is over.
 */
#include "engine/time/TimerHandle.h"

#include <algorithm>

#include "engine/time/TimeSystemImpl.h"

namespace cp {

void TimerHandle::cancel() {
    if (_state && _state->sys) _state->sys->end_timer(*_state);
}

bool TimerHandle::is_active() const { return _state && _state->sys; }

double TimerHandle::time_left() const {
    if (!is_active()) return 0.0;
    // With due 5.0 and this clock at 3.5, 1.5 remains.
    double now = _state->real ? _state->sys->real_now : _state->sys->scaled_now;
    return std::max(0.0, _state->due - now);
}

}  // namespace cp
