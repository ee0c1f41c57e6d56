// CollectionFilter: what the collection view shows. The type filter, the
// star filter and the search text pick copies of the collection (the deck
// is never filtered); the picked copies are grouped into one stack per name
// and the stacks put in the view's sort order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

struct CardStack {
    Dictionary card;  // the stack's first copy in collection order (its tile shows it)
    int64_t count = 0;
    std::string name() const { return card.get_string("name"); }
};

class CollectionFilter {
public:
    static constexpr std::array<const char*, 8> TYPE_FILTERS = {"全部", "攻击", "防御", "控制",
                                                                "增益", "装备", "天赋", "专武"};
    static constexpr std::array<const char*, 4> STAR_FILTERS = {"全部星级", "-后缀", "无后缀", "+后缀"};

    std::string collection_filter = "全部";
    std::string star_filter = "全部星级";
    std::string search_text;

    bool passes(const Dictionary& card) const;
    // The stacks of the copies that pass, in the view's order.
    std::vector<CardStack> build_stacks(const Array& collection) const;

    // Lower case as the search compares (ASCII letters; other text has no case here).
    static std::string to_lower(std::string_view text);
};

}  // namespace cp
