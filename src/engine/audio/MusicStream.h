// MusicStream: the one looping background music stream. A track is read and
// decoded first (load) without disturbing what plays, so a broken file
// leaves the current music running; play() then switches over and starts
// the new track from its beginning. The level is in dB; -80 dB and below is
// silent while the track keeps playing, so raising the level resumes it
// where it is.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace cp {

class MusicStream {
public:
    static constexpr double DEFAULT_DB = -6.0;

    explicit MusicStream(AudioEngine& engine);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Reads and decodes a track and keeps it ready for play().
    AudioLoad load(const std::string& path);
    // Switches to the track last loaded, if any, and plays the current track
    // from its beginning, looping. False when there is nothing to play.
    bool play();
    // load() then play() when the load succeeded.
    AudioLoad play(const std::string& path);
    void stop();
    bool is_playing() const;

    void set_volume_db(double db);
    double volume_db() const { return _volume_db; }
    // The path of the track in the stream (empty before the first play).
    const std::string& current_path() const;
    // Seconds since the current track started (it loops, so this only grows).
    double elapsed() const { return _elapsed; }

    void update(double real_delta);

private:
    struct Track;
    AudioEngine& _engine;
    std::unique_ptr<Track> _current;
    std::unique_ptr<Track> _next;
    double _volume_db = DEFAULT_DB;
    bool _playing = false;
    double _elapsed = 0.0;
};

}  // namespace cp
