// SoundEffects: short one-shot sounds (clicks, hits), several at once, each
// with its own level in dB relative to the recording. Each sound frees its
// decoded samples by itself once it has finished.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;

namespace cp {

class SoundEffects {
public:
    static constexpr int CHANNELS = 16;

    explicit SoundEffects(AudioEngine& engine);
    ~SoundEffects();
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // Plays a sound once; returns its id, or 0 when it cannot play (missing
    // or undecodable file, every channel busy). A missing or broken file is
    // warned about once per path, so a button's click does not flood the log.
    int64_t play(const std::string& path, double volume_db = 0.0);
    bool is_playing(int64_t id) const;
    int active_count() const { return static_cast<int>(_active.size()); }
    void stop_all();

    void update(double real_delta);

private:
    struct Active {
        int64_t id;
        Mix_Chunk* chunk;  // owned; only with a real device
        int channel;
        double remaining;  // seconds left, on the silent clock
    };
    Mix_Chunk* _decode(const std::string& path);
    bool _readable(const std::string& path, std::string& bytes);
    void _warn_once(const char* what, const std::string& path);
    double _length_of(const Mix_Chunk* chunk) const;
    bool _finished(const Active& a) const;

    AudioEngine& _engine;
    std::vector<Active> _active;
    int64_t _next_id = 1;
    std::set<std::string> _warned;
};

}  // namespace cp
