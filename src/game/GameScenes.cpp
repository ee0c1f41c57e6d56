/*
 * Connects scene names to factories that build each screen, and moves between screens by those
 * names. wipe_to hands the change to the Transition service when the tree has one.
 */
#include "game/GameScenes.h"

#include <memory>

#include "engine/scene/SceneTree.h"
#include "game/battle/Battle.h"
#include "game/battle/StarTower.h"
#include "game/deck/DeckBuilder.h"
#include "game/deck/PetTraining.h"
#include "game/menu/MainMenu.h"
#include "game/player/player_home.h"
#include "game/services/Transition.h"
#include "game/shop/store.h"

namespace cp {

void register_game_scenes(SceneTree& tree) {
    // The factory runs when the tree asks for the scene, so registering builds no screen.
    tree.register_scene("MainMenu", [] { return std::make_unique<MainMenu>(); });
    tree.register_scene("Battle", [] { return std::make_unique<Battle>(); });
    tree.register_scene("StarTower", [] { return std::make_unique<StarTower>(); });
    tree.register_scene("DeckBuilder", [] { return std::make_unique<DeckBuilder>(); });
    tree.register_scene("PetTraining", [] { return std::make_unique<PetTraining>(); });
    tree.register_scene("game_store", [] { return std::make_unique<store>(); });
    tree.register_scene("player_home", [] { return std::make_unique<player_home>(); });
}

void wipe_to(Node* from, std::string scene) {
    // A null node, or one outside a tree, makes the call do nothing.
    SceneTree* tree = from ? from->get_tree() : nullptr;
    if (!tree) return;
    Transition* wipe = Transition::get(tree);
    if (!wipe) {
        tree->change_scene(scene);
        return;
    }
    // Captures the tree and a copy of the name, not `from`, so the callback does not need that
    // node to be alive.
    wipe->play_transition([tree, scene] { tree->change_scene(scene); });
}

}  // namespace cp
