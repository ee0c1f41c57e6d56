/*
 * Turns saved pull records into the rows of the records popup. rows walks the list from its end,
 * brings each entry to one common results form, applies the filter and then builds badge, pity
 * text and chips. It keeps no state, and entries that are not dictionaries are skipped.
 */
#include "game/shop/core/GachaRecords.h"

#include "game/shop/core/ShopText.h"

namespace cp::gacha_records {

namespace {

// An entry's results; the older form (name, type, pulls) as one result.
Array results_of(const Dictionary& entry) {
    Variant results = entry.get(Variant("results"));
    if (results.is_array() && !results.as_array().empty()) return results.as_array();
    // An entry with neither results nor a name still gets a row under 全部, just without chips.
    if (!entry.has("name")) return Array();
    return Array{Dictionary{{"name", entry.get("name")},
                            {"type", entry.get("type", "")},
                            {"star", 0},
                            {"is_up", false},
                            {"pity", entry.get("pulls", 0)}}};
}

bool has_character(const Array& results) {
    for (const Variant& r : results)
        if (r.is_dict() && r.as_dict().get_string("type") == "角色") return true;
    return false;
}

BadgeClass badge_of(std::string_view pull_type) {
    if (pull_type == "单抽") return BadgeClass::SINGLE;
    if (pull_type == "十连") return BadgeClass::TEN;
    if (pull_type == "十连券") return BadgeClass::TICKET;
    return BadgeClass::OTHER;
}

}  // namespace

RecordChip make_result_chip(const Dictionary& result) {
    std::string name = result.get_string("name", "?");
    bool character = result.get_string("type") == "角色";
    // The order of the tests decides the class: a character goes by is_up whatever its star, and
    // skill equipment is recognised before the star is looked at.
    if (character && result.get_bool("is_up", false)) return {shop_text::join({"★", name}), ChipClass::RATE_UP};
    if (character) return {shop_text::join({"歪", name}), ChipClass::OFF_RATE};
    if (result.get_bool("has_skill", false)) return {name, ChipClass::SKILL_EQUIP};
    static constexpr ChipClass BY_STAR[] = {ChipClass::STAR1, ChipClass::STAR1, ChipClass::STAR2,
                                            ChipClass::STAR3, ChipClass::STAR4, ChipClass::STAR5};
    int64_t star = result.get_int("star", 0);
    // Stars come from saved data, so both ends are caught before the table is indexed: 0 or less
    // gives STAR1, 5 or more gives STAR5.
    return {name, star >= 5 ? ChipClass::STAR5 : star <= 0 ? ChipClass::STAR1 : BY_STAR[star]};
}

std::vector<RecordRow> rows(const Array& records, std::string_view filter) {
    std::vector<RecordRow> out;
    // The limit counts rows that passed the filter, not entries walked, so a rare kind is searched
    // for through the whole list. The signed index lets an empty list end the loop at once.
    for (int64_t i = records.size() - 1; i >= 0 && out.size() < MAX_SHOWN; --i) {
        if (!records[i].is_dict()) continue;
        Dictionary entry = records[i].as_dict();
        std::string pull_type = entry.get_string("pull_type", "未知");
        Array results = results_of(entry);
        // Apart from the two special filters, the filter text must equal the pull type exactly.
        bool shown = filter == "全部" || (filter == "只看角色" ? has_character(results) : pull_type == filter);
        if (!shown) continue;
        RecordRow row{pull_type,
                      badge_of(pull_type),
                      shop_text::join({"保底 ", shop_text::num(entry.get_int("pity_end", 0)), "/",
                                       shop_text::num(entry.get_int("target", 80))}),
                      {}};
        for (const Variant& r : results)
            if (r.is_dict()) row.chips.push_back(make_result_chip(r.as_dict()));
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace cp::gacha_records
