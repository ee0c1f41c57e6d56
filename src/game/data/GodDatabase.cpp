/*
 * Answers questions about the gods from one catalogue held in memory. Every lookup by god id
 * starts at _find_record, and the narrower ones then read a single key of the record, so an
 * unknown id and a missing key end the same way, in a fallback value.
 */
#include "game/data/GodDatabase.h"

#include "game/data/GodDatabase_builders.h"

namespace cp {

const Array& GodDatabase::GOD_ORDER() {
    static const Array order{"speed", "duidui", "qiandai"};
    return order;
}

const Dictionary& GodDatabase::GOD_DATA() {
    static const Dictionary data{
        {"speed", god_content::build_speed()},
        {"duidui", god_content::build_duidui()},
        {"qiandai", god_content::build_qiandai()},
    };
    return data;
}

Dictionary GodDatabase::_find_record(std::string_view god_id) { return GOD_DATA().get_dict(Variant(god_id)); }

Dictionary GodDatabase::get_god(std::string_view god_id) { return _find_record(god_id); }

std::string GodDatabase::get_god_name(std::string_view god_id) {
    return _find_record(god_id).get_string("name", "???");
}

Dictionary GodDatabase::get_portraits(std::string_view god_id) { return _find_record(god_id).get_dict("portraits"); }

Array GodDatabase::get_random_lines(std::string_view god_id) { return _find_record(god_id).get_array("random_lines"); }

Array GodDatabase::get_event_pool(std::string_view god_id) { return _find_record(god_id).get_array("event_pool"); }

Dictionary GodDatabase::get_event_meta(std::string_view god_id) { return _find_record(god_id).get_dict("event_meta"); }

Dictionary GodDatabase::get_event_hint(std::string_view god_id) { return _find_record(god_id).get_dict("event_hint"); }

Array GodDatabase::get_all_god_ids() { return GOD_ORDER(); }

}  // namespace cp
