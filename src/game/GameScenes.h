// GameScenes: the game's scene registry. Every screen is registered under the
// name the wipes use (MainMenu, Battle, StarTower, DeckBuilder, PetTraining,
// game_store, player_home), one line each; a screen not built yet is a stub.
// wipe_to is how a screen leaves for another one.
#pragma once

#include <string>

namespace cp {

class Node;
class SceneTree;

void register_game_scenes(SceneTree& tree);

// Plays the scene-change wipe from `from`'s tree and changes to `scene` while
// the screen is covered; without the wipe service the scene changes at once.
void wipe_to(Node* from, std::string scene);

}  // namespace cp
