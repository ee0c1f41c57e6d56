// CardTags: how the deck builder classifies a card record: its filter tags
// (攻击, 防御, 控制, 增益, 装备, 天赋, 专武, 其他) and its place in the
// collection's sort order. Both read only the record, with missing numbers
// as 0, missing flags as false and a missing effect as NONE.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

class CardTags {
public:
    static std::vector<std::string> _get_card_tags(const Dictionary& card);
    static bool has_tag(const Dictionary& card, std::string_view tag);

    static bool _is_attack_card(const Dictionary& card);
    static bool _is_defense_card(const Dictionary& card);
    static bool _is_control_card(const Dictionary& card);
    static bool _is_buff_card(const Dictionary& card);

    // Smaller first: talents 0, exclusive cards 1, faces cost_0..cost_4 2..6,
    // any other face 100 + djb2(face file name) % 100, no face 999.
    static int64_t _get_sort_order(const Dictionary& card);
    // The quality 0..4 of a face cost_0.png..cost_4.png; -1 for any other face or none.
    static int face_quality(const Dictionary& card);
    // The published djb2 string hash over the code points, in 32-bit unsigned arithmetic.
    static uint32_t djb2(std::string_view text);
    // Whether `a` stands before `b` in the collection view: sort order, then
    // family (base_name, else name), then level, then name.
    static bool sorts_before(const Dictionary& a, const Dictionary& b);
};

}  // namespace cp
