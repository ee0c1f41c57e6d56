/*
 * Runs a node's countdown through a single handle, ending the previous timer before it creates the
 * next.
 */
#include "engine/time/Timer.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/TimeSystem.h"

namespace cp {

void Timer::start(double seconds) {
    if (seconds > 0.0) wait_time = seconds;
    // The old timer must be cancelled here: overwriting its handle would leave it running and
    // emitting.
    stop();
    SceneTree* tree = get_tree() ? get_tree() : SceneTree::current();
    if (!tree) {
        log_warning("Timer \"" + get_name() + "\" started without a scene tree");
        return;
    }
    _handle = tree->time().create_timer(this, wait_time, !one_shot, false, [this] { timeout.emit(); });
}

void Timer::stop() { _handle.cancel(); }

void Timer::_ready() {
    if (autostart) start();
}

}  // namespace cp
