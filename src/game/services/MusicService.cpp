#include "game/services/MusicService.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/SceneTree.h"
#include "game/services/EngineMusicPlayer.h"

namespace cp {

namespace {

// Stands in for the music stream when there is no audio output at all: every
// track "loads" and "plays", so the rules behave as they do with sound.
class SilentMusicPlayer : public MusicPlayer {
public:
    MusicLoad load(const std::string&) override { return MusicLoad::OK; }
    void stop() override { _playing = false; }
    void play_loaded() override { _playing = true; }
    void set_volume_db(double) override {}
    bool is_playing() const override { return _playing; }

private:
    bool _playing = false;
};

}  // namespace

MusicService::MusicService(SaveStore& save, AudioEngine* audio) : Node(GLOBAL_NAME), _audio(audio) {
    if (audio)
        _player = std::make_unique<EngineMusicPlayer>(*audio);
    else
        _player = std::make_unique<SilentMusicPlayer>();
    _rules = std::make_unique<GlobalAudio>(save, *_player);
}

MusicService::~MusicService() = default;

GlobalAudio* MusicService::get(SceneTree* tree) {
    auto* node = tree ? tree->get_global_as<MusicService>(GLOBAL_NAME) : nullptr;
    return node ? &node->rules() : nullptr;
}

void MusicService::_ready() { _rules->start(); }

// The audio clock (sound ends, the silent stream's position) follows real
// time, whatever the game's speed.
void MusicService::_process(double) {
    if (!_audio || !get_tree()) return;
    double now = get_tree()->time().real_time();
    if (_last_real >= 0) _audio->update(now - _last_real);
    _last_real = now;
}

}  // namespace cp
