// GodLog: what the save remembers of the gods' dialogue events, one section
// "god_log_<god id>" per god (seen_events, event_counts, seen_lines) and the
// gods' affection in section god_affection. The player page's god log reads
// these records. Every function works on an open copy of the save; callers
// write it through one SaveStore update. A stored value of the wrong type
// counts as empty and is replaced.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ConfigFile.h"

namespace cp {

class GodLog {
public:
    static constexpr const char* AFFECTION_SECTION = "god_affection";

    static std::string section_of(std::string_view god_id);

    // The event counts as seen once more: its id joins seen_events (once)
    // and its event_counts entry grows by 1. Nothing for an empty id.
    static void add_seen_event(ConfigFile& cfg, std::string_view god_id, std::string_view event_id);
    // The line `index` of a node joins seen_lines (once). Nothing when the
    // event id or the node id is empty.
    static void add_seen_line(ConfigFile& cfg, std::string_view god_id, std::string_view event_id,
                              std::string_view node_id, int64_t index);
    // Every event of the god's pool as seen, with every line of its nodes
    // (0 for a text, each index of a page list and of a random pool);
    // event_counts stays as it was.
    static void mark_event_pool_seen(ConfigFile& cfg, std::string_view god_id);

    static int64_t affection(const ConfigFile& cfg, std::string_view god_id);
    static void add_affection(ConfigFile& cfg, std::string_view god_id, int64_t amount);
};

}  // namespace cp
