/*
 * Starts one-shot sounds and keeps an entry for each in `_active` until it ends. play branches on
 * the engine mode: without a decoder it only checks the file, in silent mode it decodes to learn
 * the length, and otherwise it plays the chunk on a mixer channel. Entries without a chunk run on
 * `remaining`, and the others are judged by asking the mixer. update has to be called regularly,
 * since it counts the silent clock down and frees finished chunks.
 */
#include "engine/audio/SoundEffects.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/SampleGain.h"
#include "engine/core/Log.h"

namespace cp {

// The engine is held by reference and consulted on each play, so it must outlive this object's
// use.
SoundEffects::SoundEffects(AudioEngine& engine) : _engine(engine) {}

SoundEffects::~SoundEffects() { stop_all(); }

void SoundEffects::_warn_once(const char* what, const std::string& path) {
    // insert reports true only for a path not seen before. Both kinds of warning share the set, so
    // a path warned about as missing stays quiet if it later fails to decode.
    if (_warned.insert(path).second) log_warning(what + path);
}

bool SoundEffects::_readable(const std::string& path, std::string& bytes) {
    AudioLoad read = _engine.read_asset(path, bytes);
    if (read == AudioLoad::MISSING) {
        // An empty result means the engine wants no warning for this file; the sound still counts
        // as unreadable.
        if (std::string shown = _engine.missing_file_warning_path(path); !shown.empty())
            _warn_once("音效文件不存在：", shown);
        return false;
    }
    if (read != AudioLoad::OK || detect_audio_format(bytes) == AudioFormat::UNKNOWN) {
        _warn_once("音效加载失败：", path);
        return false;
    }
    return true;
}

Mix_Chunk* SoundEffects::_decode(const std::string& path) {
    std::string bytes;
    if (!_readable(path, bytes)) return nullptr;
    // SDL reads straight from `bytes` without copying, so the string must stay alive until
    // decoding is done. SDL_TRUE makes the loader close `rw`, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, SDL_TRUE) : nullptr;
    if (!chunk) _warn_once("音效加载失败：", path);
    return chunk;
}

double SoundEffects::_length_of(const Mix_Chunk* chunk) const {
    // A frame is one sample for every channel. 16-bit stereo gives 16 / 8 * 2 = 4 bytes, so 176400
    // bytes at 44100 Hz last one second.
    int frame_bytes = SDL_AUDIO_BITSIZE(_engine.sample_format()) / 8 * _engine.channel_count();
    if (frame_bytes <= 0 || _engine.sample_rate() <= 0) return 0.0;
    return static_cast<double>(chunk->alen) / frame_bytes / _engine.sample_rate();
}

int64_t SoundEffects::play(const std::string& path, double volume_db) {
    if (_engine.mode() == AudioMode::NONE) {
        // No decoder to ask: a readable file of a known format counts as a
        // sound that ends at the next frame.
        std::string bytes;
        if (!_readable(path, bytes)) return 0;
        // The tiny positive time keeps is_playing true until update next subtracts a normal frame
        // time.
        _active.push_back({_next_id, nullptr, -1, 1e-9});
        return _next_id++;
    }
    Mix_Chunk* chunk = _decode(path);
    if (!chunk) return 0;
    if (_engine.mode() == AudioMode::SILENT) {
        double length = _length_of(chunk);
        Mix_FreeChunk(chunk);
        _active.push_back({_next_id, nullptr, -1, length});
        return _next_id++;
    }
    double gain = db_to_linear(volume_db);
    if (gain > 1.0) {
        // Every play decodes a chunk of its own, so overwriting the samples cannot add up gain
        // over repeated plays. The gain is now in the samples, hence the full chunk volume.
        apply_gain(chunk->abuf, chunk->alen, _engine.sample_format(), gain);
        Mix_VolumeChunk(chunk, MIX_MAX_VOLUME);
    } else {
        Mix_VolumeChunk(chunk, mixer_volume_for_db(volume_db));
    }
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // The chunk has no entry in `_active` yet, so nothing else would free it.
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return 0;
    }
    _active.push_back({_next_id, chunk, channel, _length_of(chunk)});
    return _next_id++;
}

bool SoundEffects::is_playing(int64_t id) const {
    return std::any_of(_active.begin(), _active.end(), [&](const Active& a) { return a.id == id && !_finished(a); });
}

// A channel that now holds another chunk has finished ours and was reused.
bool SoundEffects::_finished(const Active& a) const {
    if (!a.chunk) return a.remaining <= 0.0;
    // The mixer keeps naming a channel's last chunk after it ends, so both tests are needed. Our
    // chunk stays allocated while its entry exists, so no newer chunk can have the same address.
    return Mix_Playing(a.channel) == 0 || Mix_GetChunk(a.channel) != a.chunk;
}

void SoundEffects::update(double real_delta) {
    for (Active& a : _active)
        if (!a.chunk) a.remaining -= real_delta;
    // remove_if applies the predicate exactly once per entry, so each finished chunk is freed
    // once.
    auto done = std::remove_if(_active.begin(), _active.end(), [&](const Active& a) {
        if (!_finished(a)) return false;
        if (a.chunk) Mix_FreeChunk(a.chunk);
        return true;
    });
    _active.erase(done, _active.end());
}

void SoundEffects::stop_all() {
    for (const Active& a : _active) {
        if (!a.chunk) continue;
        // A finished sound's channel may already carry another sound, which halting it would cut
        // off.
        if (!_finished(a)) Mix_HaltChannel(a.channel);
        Mix_FreeChunk(a.chunk);
    }
    _active.clear();
}

}  // namespace cp
