// GameContext: how every screen reaches what the game owns for the whole run:
// the store of save_data.cfg, the store of daily_quests.cfg, the wall clock,
// the random generator and the audio output (null: no sound). It is the
// global node "GameContext", made first by install_services, so a screen
// opened by name finds it through its tree. Screens hand these on to their
// rules by reference; nothing here is a copy.
#pragma once

#include "engine/scene/Node.h"
#include "game/services/Services.h"

namespace cp {

class GameContext : public Node {
public:
    static constexpr const char* GLOBAL_NAME = "GameContext";

    explicit GameContext(const ServiceContext& context);

    // The context of this tree, or of the tree `node` is in; null before the
    // services are installed (or for a node outside any tree).
    static GameContext* get(const SceneTree* tree);
    static GameContext* of(const Node* node);

    SaveStore& save() const { return _context.save; }
    SaveStore& daily() const { return _context.daily; }
    Clock& clock() const { return _context.clock; }
    Rng& rng() const { return _context.rng; }
    AudioEngine* audio() const { return _context.audio; }
    const ServiceContext& services() const { return _context; }

private:
    ServiceContext _context;
};

}  // namespace cp
