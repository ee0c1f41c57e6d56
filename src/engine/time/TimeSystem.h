// TimeSystem: every timer, tween and suspended coroutine wait of one
// SceneTree. The tree steps it once a frame after _process; headless runs use
// next_event_in() to jump straight to the next thing that will happen.
//
// Within a step: clocks advance, then due waits and timers fire (scaled, then
// real), then tweens advance, then frame waits (next_frame, wait_until) are
// checked; tasks woken by signals, tween ends or freed sources resume in the
// same step. Anything registered during a step first counts in the next one,
// so a zero wait still lets a frame pass. Same inputs give the same outputs.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/time/TimerHandle.h"

namespace cp {

class Node;
class SceneTree;
class Tween;
struct TimeSystemImpl;

class TimeSystem {
public:
    explicit TimeSystem(SceneTree& tree);
    ~TimeSystem();
    TimeSystem(const TimeSystem&) = delete;
    TimeSystem& operator=(const TimeSystem&) = delete;

    // One frame: scaled timers/tweens/waits advance by scaled_delta, real-time
    // ones by real_delta; expired waits resume, finished tweens emit.
    void step(double scaled_delta, double real_delta);

    // Real seconds until the next thing happens (a timer or wait fires, a
    // tween step begins or ends, a woken task resumes), given the current time
    // scale; nullopt when nothing is pending but repeating timers and endless
    // tweens (idle). While something else is pending those still count, so a
    // headless jump never skips over them.
    std::optional<double> next_event_in(double time_scale) const;
    // True while something waits for the next frame (next_frame, wait_frames(n),
    // wait_until): a headless jump must then go frame by frame.
    bool has_frame_waiters() const;

    // Seconds of scaled and real time since the tree started.
    double scaled_time() const;
    double real_time() const;

    // Calls `callback` after `seconds` (then every `seconds` when `repeat`;
    // periods below 1 ms count as 1 ms), on the real clock when `real_time`,
    // else on the scaled one. The timer belongs to `owner` (null: the current
    // task's owner or the root) and is cancelled when it is freed. Tasks the
    // callback starts belong to the same owner.
    TimerHandle create_timer(Node* owner, double seconds, bool repeat, bool real_time, std::function<void()> callback);
    // A new tween bound to `owner` (null: the current task's owner or the
    // root); it starts advancing in the next step.
    std::shared_ptr<Tween> create_tween(Node* owner);

    TimeSystemImpl& impl() { return *_impl; }

private:
    std::unique_ptr<TimeSystemImpl> _impl;
};

}  // namespace cp
