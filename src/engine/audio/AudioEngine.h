// AudioEngine: the game's audio output. It opens SDL's audio subsystem and
// the mixer, resolves sound paths inside the asset root, and owns the one
// music stream and the one-shot sounds. Without a usable device (CI, or
// SDL_AUDIODRIVER=dummy) files are still read and decoded, so a broken file
// is still reported, but nothing is sent to the speakers: playing state is
// kept on the engine's own clock, which update() advances every frame.
// One instance per process at a time (the mixer is a process-wide device).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cp {

class MusicStream;
class SoundEffects;

enum class AudioLoad { OK, MISSING, FAILED };

enum class AudioMode {
    DEVICE,  // a real device: sound is heard
    SILENT,  // the mixer runs on SDL's dummy driver: decoding works, nothing plays
    NONE,    // no mixer at all: files are only checked for a known format
};

class AudioEngine {
public:
    explicit AudioEngine(std::string asset_root);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    AudioMode mode() const { return _mode; }
    const std::string& asset_root() const { return _root; }

    // The file a game path names: relative to the asset root, where a leading
    // "assets/" names the root itself. A path that would leave the root
    // (absolute, or with a ".." part) is refused with one warning.
    std::optional<std::string> resolve_path(std::string_view path) const;
    // Reads a whole asset file: MISSING when absent or refused.
    AudioLoad read_asset(std::string_view path, std::string& bytes) const;
    // The file a game path names, as warnings show it (the path itself when
    // refused); empty when a missing file is worth no warning because the
    // asset root holds no files at all (the game says so once at start).
    std::string missing_file_warning_path(std::string_view path) const;

    // Once per frame with real (unscaled) seconds: frees finished sounds and
    // advances the silent clock.
    void update(double real_delta);

    MusicStream& music() { return *_music; }
    SoundEffects& sounds() { return *_sounds; }

    // The mixer's output: sample rate, channel count, SDL sample format.
    int sample_rate() const { return _rate; }
    int channel_count() const { return _channels; }
    uint16_t sample_format() const { return _format; }

private:
    bool _open_mixer();
    void _open();

    std::string _root;
    mutable std::optional<bool> _root_has_files;  // looked at on the first missing file
    AudioMode _mode = AudioMode::NONE;
    bool _subsystem = false;      // SDL_InitSubSystem succeeded
    bool _direct_driver = false;  // SDL_AudioInit was called by us
    int _rate = 0;
    int _channels = 0;
    uint16_t _format = 0;
    std::unique_ptr<MusicStream> _music;
    std::unique_ptr<SoundEffects> _sounds;
};

}  // namespace cp
