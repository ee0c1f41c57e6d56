/*
 * Keeps two tracks, the one in the stream and one loaded to follow it, and play() moves the second
 * into the first's place. The mixer is told to start, halt or change volume only in DEVICE mode;
 * in the other modes a flag alone stands for playing. Elapsed time comes from update() in every
 * mode, not from the mixer.
 */
#include "engine/audio/MusicStream.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/SampleGain.h"

namespace cp {

namespace {

Mix_MusicType music_type(AudioFormat f) {
    switch (f) {
        case AudioFormat::WAV:
            return MUS_WAV;
        case AudioFormat::OGG:
            return MUS_OGG;
        case AudioFormat::MP3:
            return MUS_MP3;
        case AudioFormat::FLAC:
            return MUS_FLAC;
        case AudioFormat::UNKNOWN:
            break;
    }
    return MUS_NONE;
}

}  // namespace

// The decoder streams from `bytes`, so they live as long as the music does.
struct MusicStream::Track {
    std::string path;
    std::string bytes;
    Mix_Music* music = nullptr;
    // Runs before the members are destroyed, so the decoder is gone by the time its bytes are
    // released.
    ~Track() {
        if (music) Mix_FreeMusic(music);
    }
};

MusicStream::MusicStream(AudioEngine& engine) : _engine(engine) {}

MusicStream::~MusicStream() {
    stop();
    _next.reset();
    _current.reset();
}

AudioLoad MusicStream::load(const std::string& path) {
    auto track = std::make_unique<Track>();
    track->path = path;
    AudioLoad read = _engine.read_asset(path, track->bytes);
    if (read != AudioLoad::OK) return read;
    AudioFormat format = detect_audio_format(track->bytes);
    if (format == AudioFormat::UNKNOWN) return AudioLoad::FAILED;
    if (_engine.mode() != AudioMode::NONE) {
        // The memory isn't copied. The track is on the heap, so moving its pointer into _next and
        // then _current leaves the bytes where they are. SDL_TRUE hands rw to the mixer to close.
        SDL_RWops* rw = SDL_RWFromConstMem(track->bytes.data(), static_cast<int>(track->bytes.size()));
        track->music = rw ? Mix_LoadMUSType_RW(rw, music_type(format), SDL_TRUE) : nullptr;
        if (!track->music) return AudioLoad::FAILED;
    }
    _next = std::move(track);
    return AudioLoad::OK;
}

bool MusicStream::play() {
    if (_next) {
        // Halts the old track before the assignment below frees it.
        stop();
        _current = std::move(_next);
    }
    if (!_current) return false;
    _elapsed = 0.0;
    _playing = true;
    if (_engine.mode() == AudioMode::DEVICE) {
        // Set before the start, so the first samples already have the right level.
        Mix_VolumeMusic(mixer_volume_for_db(_volume_db));
        _playing = Mix_PlayMusic(_current->music, -1) == 0;
    }
    return _playing;
}

AudioLoad MusicStream::play(const std::string& path) {
    AudioLoad result = load(path);
    if (result == AudioLoad::OK) play();
    return result;
}

// Keeps the current track, so a later play() starts it again from the beginning.
void MusicStream::stop() {
    if (_playing && _engine.mode() == AudioMode::DEVICE) Mix_HaltMusic();
    _playing = false;
}

bool MusicStream::is_playing() const {
    if (!_playing) return false;
    return _engine.mode() != AudioMode::DEVICE || Mix_PlayingMusic() != 0;
}

void MusicStream::set_volume_db(double db) {
    _volume_db = db;
    if (_engine.mode() == AudioMode::DEVICE) Mix_VolumeMusic(mixer_volume_for_db(db));
}

const std::string& MusicStream::current_path() const {
    // Static, so the returned reference stays valid when there is no current track.
    static const std::string none;
    return _current ? _current->path : none;
}

void MusicStream::update(double real_delta) {
    if (is_playing()) _elapsed += real_delta;
}

}  // namespace cp
