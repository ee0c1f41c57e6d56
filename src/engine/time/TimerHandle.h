// TimerHandle: a callback timer started by TimeSystem::create_timer. Copies
// share the timer; dropping every copy does not stop it (its owner node's
// death or cancel() does).
#pragma once

#include <memory>

namespace cp {

namespace detail {
struct TimerState;
}

class TimerHandle {
public:
    TimerHandle() = default;
    void cancel();
    // False once a one-shot timer has fired, after cancel(), or when its owner was freed.
    bool is_active() const;
    // Seconds on the timer's own clock (scaled or real) until it fires next; 0 when inactive.
    double time_left() const;

private:
    friend class TimeSystem;
    explicit TimerHandle(std::shared_ptr<detail::TimerState> s) : _state(std::move(s)) {}
    std::shared_ptr<detail::TimerState> _state;
};

}  // namespace cp
