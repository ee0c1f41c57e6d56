// GodDatabase: the three gods who now and then take the pet's place on the
// main menu: their names, portraits by mood, tap lines and dialogue events
// (small graphs of named nodes walked from "start"). The tables are built
// once on first use and never change afterwards; event ids and node ids are
// keys of the save's god logs.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Variant.h"

namespace cp {

class GodDatabase {
public:
    // Read-only tables. The handles are shared with the catalogue: callers
    // only read them, and copy anything they want to change.
    static const Dictionary& GOD_DATA();  // god id -> god record
    static const Array& GOD_ORDER();      // "speed", "duidui", "qiandai"

    // The catalogue's own values of a god record, or a new empty value when
    // the god id is unknown or the record lacks the key.
    static Dictionary get_god(std::string_view god_id);
    static std::string get_god_name(std::string_view god_id);   // "???" when unknown
    static Dictionary get_portraits(std::string_view god_id);   // mood -> picture path
    static Array get_random_lines(std::string_view god_id);     // entries with text and portrait
    static Array get_event_pool(std::string_view god_id);       // events with id and nodes
    static Dictionary get_event_meta(std::string_view god_id);  // event id -> {name, icon}
    static Dictionary get_event_hint(std::string_view god_id);  // event id -> teaser
    static Array get_all_god_ids();                             // GOD_ORDER

private:
    // The record itself, or a new empty one for an unknown id.
    static Dictionary _find_record(std::string_view god_id);
};

}  // namespace cp
