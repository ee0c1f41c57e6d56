// MusicService: the global node "GlobalAudio". It owns the background music
// rules for the whole run over the engine's music stream (or a silent
// stand-in when the game runs without audio output), starts the generic
// track when it becomes ready, and moves the audio output on every frame by
// real time. Screens reach the rules through get(); null before install.
#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "game/services/core/GlobalAudio.h"
#include "game/services/core/MusicPlayer.h"

namespace cp {

class AudioEngine;
class SceneTree;

class MusicService : public Node {
public:
    static constexpr const char* GLOBAL_NAME = "GlobalAudio";

    // `audio` may be null: the rules then run against a player that plays nothing.
    MusicService(SaveStore& save, AudioEngine* audio);
    ~MusicService() override;

    static GlobalAudio* get(SceneTree* tree);
    GlobalAudio& rules() { return *_rules; }

    void _ready() override;
    void _process(double delta) override;

private:
    AudioEngine* _audio;
    std::unique_ptr<MusicPlayer> _player;
    std::unique_ptr<GlobalAudio> _rules;
    double _last_real = -1;
};

}  // namespace cp
