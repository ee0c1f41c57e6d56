// EngineMusicPlayer: binds the music rules to the engine's music stream.
#pragma once

#include "engine/audio/MusicStream.h"
#include "game/services/core/MusicPlayer.h"

namespace cp {

// Playback calls go straight to the stream, while the warning path comes from the engine itself.
// Both are borrowed references, so the engine must outlive this player.
class EngineMusicPlayer : public MusicPlayer {
public:
    // The stream is fetched once here and used for the player's whole life.
    explicit EngineMusicPlayer(AudioEngine& engine) : _engine(engine), _stream(engine.music()) {}

    MusicLoad load(const std::string& path) override;
    void stop() override { _stream.stop(); }
    void play_loaded() override { _stream.play(); }
    void set_volume_db(double db) override { _stream.set_volume_db(db); }
    bool is_playing() const override { return _stream.is_playing(); }
    std::string warning_path(const std::string& path) const override { return _engine.missing_file_warning_path(path); }

private:
    AudioEngine& _engine;
    MusicStream& _stream;
};

}  // namespace cp
