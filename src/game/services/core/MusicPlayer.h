// MusicPlayer: what the music rules need of an audio player, so they run
// headless in tests with a fake and in the game over the engine's stream.
#pragma once

#include <string>

namespace cp {

enum class MusicLoad { OK, MISSING, FAILED };

class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    // Reads and decodes a track and keeps it ready; what plays goes on.
    virtual MusicLoad load(const std::string& path) = 0;
    virtual void stop() = 0;
    // Switches to the track last loaded and plays it from its beginning,
    // looping at its end.
    virtual void play_loaded() = 0;
    virtual void set_volume_db(double db) = 0;
    virtual bool is_playing() const = 0;
    // The file a track path names, as a warning shows it; empty when a
    // missing file is worth no warning (no assets at all, said once at start).
    virtual std::string warning_path(const std::string& path) const { return path; }
};

}  // namespace cp
