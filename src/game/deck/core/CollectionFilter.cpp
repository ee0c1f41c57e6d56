/*
 * Filters the collection, groups the copies that pass by name and sorts the groups. build_stacks
 * drives it: passes tests each entry against the three filters, which must all agree, and CardTags
 * supplies both the tags and the final order.
 */
#include "game/deck/core/CollectionFilter.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "game/deck/core/CardTags.h"

namespace cp {

std::string CollectionFilter::to_lower(std::string_view text) {
    std::string out(text);
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so Chinese text comes through
    // unchanged.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool CollectionFilter::passes(const Dictionary& card) const {
    if (collection_filter != "全部" && !CardTags::has_tag(card, collection_filter)) return false;
    if (star_filter != "全部星级") {
        if (!card.has("level")) return false;
        // Levels must match exactly: "+后缀" wants 2, so a card of level 3 fails it.
        int64_t wanted = star_filter == "-后缀" ? 0 : star_filter == "无后缀" ? 1 : 2;
        if (card.get_int("level", -1) != wanted) return false;
    }
    if (!search_text.empty()) {
        std::string needle = to_lower(search_text);
        bool in_name = to_lower(card.get_string("name")).find(needle) != std::string::npos;
        bool in_family = to_lower(card.get_string("base_name")).find(needle) != std::string::npos;
        if (!in_name && !in_family) return false;
    }
    return true;
}

std::vector<CardStack> CollectionFilter::build_stacks(const Array& collection) const {
    std::vector<CardStack> stacks;
    // Read in place, names included: the records outlive the walk.
    std::unordered_map<std::string_view, size_t> index_of;
    // Declared outside the loop because index_of may keep a view into it.
    const Dictionary no_record;  // what an entry that is no record reads as
    for (const Variant& v : collection) {
        const Dictionary& card = v.dict_ptr() ? *v.dict_ptr() : no_record;
        if (!passes(card)) continue;
        // stacks.size() is the index a new stack is about to get. Names A, B, A give stack 0 with
        // count 2 and stack 1 with count 1.
        auto [it, added] = index_of.try_emplace(card.get_text("name"), stacks.size());
        if (added)
            stacks.push_back({card, 1});
        else
            ++stacks[it->second].count;
    }
    // Sorting must come last, as it moves the stacks away from the positions in index_of. Stacks
    // that tie keep their order of first appearance.
    std::stable_sort(stacks.begin(), stacks.end(),
                     [](const CardStack& a, const CardStack& b) { return CardTags::sorts_before(a.card, b.card); });
    return stacks;
}

}  // namespace cp
