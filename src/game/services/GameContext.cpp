/*
 * Looks the context node up by its global name; a null node, a null tree or a failed lookup gives
 * null.
 */
#include "game/services/GameContext.h"

#include "engine/scene/SceneTree.h"

namespace cp {

GameContext::GameContext(const ServiceContext& context) : Node(GLOBAL_NAME), _context(context) {}

GameContext* GameContext::get(const SceneTree* tree) {
    return tree ? tree->get_global_as<GameContext>(GLOBAL_NAME) : nullptr;
}

GameContext* GameContext::of(const Node* node) { return node ? get(node->get_tree()) : nullptr; }

}  // namespace cp
