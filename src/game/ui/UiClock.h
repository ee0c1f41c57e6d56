// The two clocks a widget rule can run on: real seconds (unaffected by the
// duel's speed setting) or game seconds (scaled by the tree's time_scale),
// both counted since the node's tree started. 0 outside a tree.
#pragma once

#include "engine/scene/SceneTree.h"

namespace cp {

inline double ui_seconds(const Node* node, bool real_time) {
    SceneTree* tree = node ? node->get_tree() : nullptr;
    if (!tree) return 0;
    return real_time ? tree->time().real_time() : tree->time().scaled_time();
}

}  // namespace cp
