// Timer: a node that emits `timeout` after `wait_time` seconds of scaled game
// time, once (`one_shot`) or every period. With `autostart` it starts when it
// becomes ready. It stops when freed; a stopped or finished one-shot timer
// can be started again.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Signal.h"
#include "engine/time/TimerHandle.h"

namespace cp {

class Timer : public Node {
public:
    using Node::Node;

    double wait_time = 1.0;
    bool one_shot = false;
    bool autostart = false;
    Signal<> timeout;

    // Restarts the countdown; a positive `seconds` becomes the new wait_time.
    void start(double seconds = -1.0);
    void stop();
    bool is_stopped() const { return !_handle.is_active(); }
    double get_time_left() const { return _handle.time_left(); }

    void _ready() override;

private:
    TimerHandle _handle;
};

}  // namespace cp
