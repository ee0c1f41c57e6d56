/*
 * Turns the compact tables of the content files into nested dictionaries and arrays. Lines,
 * choices and branches are the leaves, make_event gathers the nodes that hold them into a graph,
 * and make_god joins the finished events with menu texts and portraits. Nothing here checks that a
 * mood has a portrait or that a next id names a node, so the content files must keep those names
 * in step.
 */
#include "game/data/GodDatabase_builders.h"

namespace cp::god_content {

Dictionary points(int64_t amount) { return Dictionary{{"type", "points"}, {"amount", amount}}; }

Dictionary line(std::string_view text, std::string_view mood) { return Dictionary{{"text", text}, {"portrait", mood}}; }

Dictionary line(std::string_view text, std::string_view mood, const Dictionary& effect) {
    return Dictionary{{"text", text}, {"portrait", mood}, {"effect", effect}};
}

Dictionary choice(std::string_view text, std::string_view next) { return Dictionary{{"text", text}, {"next", next}}; }

Dictionary branch(std::string_view next, int64_t weight) { return Dictionary{{"next", next}, {"weight", weight}}; }

Dictionary boosted_branch(std::string_view next, int64_t weight, int64_t affection_boost_max) {
    return Dictionary{{"next", next}, {"weight", weight}, {"affection_boost_max", affection_boost_max}};
}

// The order of these tests is the key order of the record and follows the fields of NodeShape. The
// two numbers are optional so that a written zero differs from no value: affection = 0 yields a
// key, while an empty text yields none.
Dictionary make_node(const NodeShape& shape) {
    Dictionary node;
    if (!shape.random_branch.empty()) node.set("random_branch", shape.random_branch);
    if (!shape.effect.empty()) node.set("effect", shape.effect);
    if (shape.affection) node.set("affection", *shape.affection);
    if (!shape.portrait.empty()) node.set("portrait", shape.portrait);
    if (!shape.text.empty()) node.set("text", shape.text);
    if (!shape.random_pool.empty()) node.set("random_pool", shape.random_pool);
    if (!shape.random_pool_high.empty()) node.set("random_pool_high", shape.random_pool_high);
    if (shape.high_affection) node.set("high_affection", *shape.high_affection);
    if (!shape.text_pool.empty()) node.set("text_pool", shape.text_pool);
    if (!shape.choices.empty()) node.set("choices", shape.choices);
    if (!shape.next.empty()) node.set("next", shape.next);
    if (shape.end) node.set("end", true);
    return node;
}

Dictionary make_event(std::string_view id, NodeList nodes) {
    Dictionary graph;
    // The list only refers to temporaries of the caller's expression, so each shape is turned into
    // a dictionary here, before the call returns.
    for (const auto& [node_id, shape] : nodes) graph.set(node_id, make_node(shape));
    return Dictionary{{"id", id}, {"nodes", graph}};
}

Dictionary make_portraits(std::string_view god_id, std::initializer_list<std::string_view> moods,
                          std::initializer_list<std::string_view> share_normal) {
    const std::string base = "assets/pets/" + std::string(god_id);
    Dictionary portraits;
    for (std::string_view mood : moods) {
        bool normal_picture = mood == "normal";
        for (std::string_view shared : share_normal) normal_picture = normal_picture || mood == shared;
        portraits.set(mood, normal_picture ? base + ".png" : base + "_" + std::string(mood) + ".png");
    }
    return portraits;
}

// Splits each info into two tables under the same event id. The ids must repeat those inside
// event_pool, because the pool is stored as given and not compared with them.
Dictionary make_god(std::string_view name, const Dictionary& portraits, const Array& random_lines,
                    const Array& event_pool, std::initializer_list<EventInfo> infos) {
    Dictionary meta;
    Dictionary hints;
    for (const EventInfo& info : infos) {
        meta.set(info.id, Dictionary{{"name", info.name}, {"icon", info.icon}});
        hints.set(info.id, info.hint);
    }
    return Dictionary{
        {"name", name},       {"portraits", portraits}, {"random_lines", random_lines}, {"event_pool", event_pool},
        {"event_meta", meta}, {"event_hint", hints}};
}

}  // namespace cp::god_content
