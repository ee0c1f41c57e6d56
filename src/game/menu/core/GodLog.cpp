/*
 * Edits the gods' records inside a ConfigFile the caller has open; nothing here saves it. Each
 * change reads a whole list or dictionary from the god's section, alters it and sets it back under
 * the same key. Single events and lines are logged as they are seen, while the pool function fills
 * in everything at once from GodDatabase. Lists take a value only once, so repeated logging
 * changes just the event counts.
 */
#include "game/menu/core/GodLog.h"

#include "engine/core/Saturating.h"
#include "game/data/GodDatabase.h"

namespace cp {

namespace {

void add_once(Array& list, const Variant& value) {
    if (!list.has(value)) list.push_back(value);
}

// A pool's indices 0..n-1 join the list, each once.
void add_pool_indices(Array& list, const Dictionary& node, const char* pool_key) {
    // A missing key or a value that is no array adds nothing, so callers may ask for both pool
    // kinds on any node.
    const Variant* pool = node.getptr(Variant(pool_key));
    if (!pool || !pool->is_array()) return;
    for (int64_t i = 0; i < pool->as_array().size(); ++i) add_once(list, i);
}

}  // namespace

std::string GodLog::section_of(std::string_view god_id) { return "god_log_" + std::string(god_id); }

void GodLog::add_seen_event(ConfigFile& cfg, std::string_view god_id, std::string_view event_id) {
    if (event_id.empty()) return;
    std::string section = section_of(god_id);
    Array seen = cfg.get_array(section, "seen_events");
    add_once(seen, event_id);
    Dictionary counts = cfg.get_dict(section, "event_counts");
    // A first sighting counts from 0 to 1; sat_add stands in for a plain +, whose signed overflow
    // is undefined.
    counts.set(Variant(event_id), sat_add(counts.get_int(Variant(event_id), 0), 1));
    cfg.set_value(section, "seen_events", seen);
    cfg.set_value(section, "event_counts", counts);
}

void GodLog::add_seen_line(ConfigFile& cfg, std::string_view god_id, std::string_view event_id,
                           std::string_view node_id, int64_t index) {
    if (event_id.empty() || node_id.empty()) return;
    std::string section = section_of(god_id);
    Dictionary lines = cfg.get_dict(section, "seen_lines");
    Dictionary event = lines.get_dict(Variant(event_id));
    Array indices = event.get_array(Variant(node_id));
    add_once(indices, index);
    // Stored back from the inside out: indices into the event, event into the lines, lines into
    // the section. Index 2 of node "n" in event "e" ends as {"e": {"n": [2]}}.
    event.set(Variant(node_id), indices);
    lines.set(Variant(event_id), event);
    cfg.set_value(section, "seen_lines", lines);
}

void GodLog::mark_event_pool_seen(ConfigFile& cfg, std::string_view god_id) {
    std::string section = section_of(god_id);
    Array seen = cfg.get_array(section, "seen_events");
    Dictionary counts = cfg.get_dict(section, "event_counts");
    Dictionary lines = cfg.get_dict(section, "seen_lines");
    for (const Variant& ev : GodDatabase::get_event_pool(god_id)) {
        Dictionary event = ev.as_dict();
        std::string id = event.get_string("id");
        // The id is the key of every record, so an event without one cannot be logged.
        if (id.empty()) continue;
        add_once(seen, id);
        Dictionary event_lines = lines.get_dict(Variant(id));
        for (const auto& [node_id, value] : event.get_dict("nodes")) {
            if (!value.is_dict()) continue;
            Dictionary node = value.as_dict();
            Array indices = event_lines.get_array(node_id);
            // A text shares index 0 with the first entry of a pool; a node that has both still
            // logs 0 once.
            if (node.has("text")) add_once(indices, int64_t{0});
            add_pool_indices(indices, node, "text_pool");
            add_pool_indices(indices, node, "random_pool");
            // Nodes without lines get no entry of their own.
            if (!indices.empty()) event_lines.set(node_id, indices);
        }
        lines.set(Variant(id), event_lines);
    }
    cfg.set_value(section, "seen_events", seen);
    cfg.set_value(section, "event_counts", counts);
    cfg.set_value(section, "seen_lines", lines);
}

int64_t GodLog::affection(const ConfigFile& cfg, std::string_view god_id) {
    return cfg.get_int(AFFECTION_SECTION, god_id, 0);
}

void GodLog::add_affection(ConfigFile& cfg, std::string_view god_id, int64_t amount) {
    cfg.set_value(AFFECTION_SECTION, god_id, sat_add(affection(cfg, god_id), amount));
}

}  // namespace cp
