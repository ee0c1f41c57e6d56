// LoreDatabase: the merchant's 23 lore entries (info_database) that the
// store sells after each offer refresh, and the 26 keys of section infos
// they unlock. An entry is {title, key, id, lines, options?}; an option is
// {text, cost, unlock_key?, next}, where next holds follow-up lines and at
// most one nested option set at its end. Lines may start with an
// expression tag ("[sly]"). Constant content, built once.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

class LoreDatabase {
public:
    static const Array& info_database();
    // The 23 entry keys in table order, then the unlock keys that are no
    // entry key ("关于影池", "关于影镜", "关于夙玖").
    static const std::vector<std::string_view>& all_info_keys();
};

}  // namespace cp
