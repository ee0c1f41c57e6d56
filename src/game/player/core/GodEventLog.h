// GodEventLog: the player page's log of the gods' dialogue events. For each
// god it lists the events of its pool with how often the player met them,
// and rebuilds a met event's whole dialogue from its node graph, with the
// pool lines the player has not seen yet hidden as "？？？". It only reads
// the save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "engine/core/Variant.h"

namespace cp::player {

struct GodLogRow {
    Dictionary event;  // the catalogue's event record
    std::string id;
    std::string name;  // "???" when the event has no name record
    std::string hint;
    bool seen = false;
    int64_t count = 0;
};

class GodEventLog {
public:
    // The god's events in pool order, filtered by the search text (matched
    // against the real names, also of events not met yet).
    static std::vector<GodLogRow> rows(const ConfigFile& cfg, std::string_view god_id, std::string_view search_text);

    // The whole text of an event as the log shows it.
    static std::string _generate_speed_event_text(const ConfigFile& cfg, std::string_view god_id,
                                                  const Dictionary& event);

    // The hint window's body for an event not met yet.
    static std::string hint_body(std::string_view hint);

    // Section title of a node reached by a random branch; empty when the
    // node has none.
    static std::string node_label(std::string_view node_id);
};

}  // namespace cp::player
