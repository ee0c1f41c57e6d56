// UiStats: counters of the widgets' expensive work, so tests and benchmarks
// can check that an unchanged screen lays out and measures nothing.
#pragma once

#include <cstdint>

namespace cp {

struct UiStats {
    uint64_t text_layouts = 0;     // texts measured and broken into lines
    uint64_t layout_passes = 0;    // rounds of the layout pass that placed something
    uint64_t controls_placed = 0;  // controls whose children were placed again
};

// The process's counters (main thread only); reset by assigning {}.
UiStats& ui_stats();

}  // namespace cp
