// Small builders that let the god content files write their records as
// tables. Every builder emits its keys in one fixed order, so the records
// list their fields the same way wherever they are read or written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Variant.h"

namespace cp::god_content {

// One node of a dialogue event. Fields left at their defaults are not
// written: an empty string, an empty list or an empty effect means "absent".
struct NodeShape {
    Array random_branch{};
    Dictionary effect{};
    std::optional<int64_t> affection{};
    std::string portrait{};
    std::string text{};
    Array random_pool{};
    Array random_pool_high{};
    std::optional<int64_t> high_affection{};
    Array text_pool{};
    Array choices{};
    std::string next{};
    bool end = false;
};

// Menu name, icon and teaser of one event, kept beside its graph.
struct EventInfo {
    std::string_view id;
    std::string_view name;
    std::string_view icon;
    std::string_view hint;
};

using NodeList = std::initializer_list<std::pair<std::string_view, NodeShape>>;

Dictionary points(int64_t amount);
Dictionary line(std::string_view text, std::string_view mood);
Dictionary line(std::string_view text, std::string_view mood, const Dictionary& effect);
Dictionary choice(std::string_view text, std::string_view next);
Dictionary branch(std::string_view next, int64_t weight);
Dictionary boosted_branch(std::string_view next, int64_t weight, int64_t affection_boost_max);

Dictionary make_node(const NodeShape& shape);
Dictionary make_event(std::string_view id, NodeList nodes);

// "normal" is assets/pets/<god>.png, any other mood assets/pets/<god>_<mood>.png;
// moods listed in `share_normal` reuse the normal picture.
Dictionary make_portraits(std::string_view god_id, std::initializer_list<std::string_view> moods,
                          std::initializer_list<std::string_view> share_normal = {});

Dictionary make_god(std::string_view name, const Dictionary& portraits, const Array& random_lines,
                    const Array& event_pool, std::initializer_list<EventInfo> infos);

// One god record each, written in its own content file.
Dictionary build_speed();
Dictionary build_duidui();
Dictionary build_qiandai();

}  // namespace cp::god_content
