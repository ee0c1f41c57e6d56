/*
 * Brings up SDL audio and the mixer in the constructor and settles on one of three modes before
 * the music stream and the sound effects are built. Both get a reference to the engine; the music
 * stream loads its files through read_asset, which relies on resolve_path to stay inside the asset
 * root. The destructor goes in reverse: players first, then the mixer, then SDL's audio.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/MusicStream.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"

namespace cp {

namespace {

constexpr int MIX_RATE = 44100;
constexpr int MIX_CHUNK_FRAMES = 1024;

}  // namespace

AudioEngine::AudioEngine(std::string asset_root) : _root(std::move(asset_root)) {
    _open();
    _music = std::make_unique<MusicStream>(*this);
    _sounds = std::make_unique<SoundEffects>(*this);
}

AudioEngine::~AudioEngine() {
    // Reset by hand because members are destroyed only after this body, and the music has to be
    // freed while the mixer is still open.
    _sounds.reset();
    _music.reset();
    if (_mode != AudioMode::NONE) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // With both flags set, SDL_QuitSubSystem above already shuts the driver down; this covers the
    // case where only the direct start worked.
    if (_direct_driver && !_subsystem) SDL_AudioQuit();
}

bool AudioEngine::_open_mixer() {
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(MIX_RATE, MIX_DEFAULT_FORMAT, 2, MIX_CHUNK_FRAMES) != 0) {
        Mix_Quit();
        return false;
    }
    Mix_AllocateChannels(SoundEffects::CHANNELS);
    Uint16 format = 0;
    // Asks for the format in use, since the device may have opened with another rate or channel
    // count than requested.
    Mix_QuerySpec(&_rate, &format, &_channels);
    _format = format;
    return true;
}

// A real device first; failing that SDL's dummy driver, so that files are
// still decoded and checked; failing that no mixer at all. Never fatal.
void AudioEngine::_open() {
    _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (_subsystem && _open_mixer()) {
        const char* driver = SDL_GetCurrentAudioDriver();
        // The first attempt can land on the dummy driver too, when the environment selects it, and
        // then counts as silent.
        _mode = driver && std::strcmp(driver, "dummy") == 0 ? AudioMode::SILENT : AudioMode::DEVICE;
        return;
    }
    SDL_AudioQuit();
    _direct_driver = SDL_AudioInit("dummy") == 0;
    if (_direct_driver && _open_mixer()) {
        _mode = AudioMode::SILENT;
        log_warning("没有可用的音频设备，声音已关闭");
        return;
    }
    _mode = AudioMode::NONE;
    log_warning(std::string("音频无法初始化，声音已关闭：") + SDL_GetError());
}

std::optional<std::string> AudioEngine::resolve_path(std::string_view path) const {
    if (path.empty()) return std::nullopt;
    std::optional<std::string> full = resolve_asset_path(_root, path);
    if (!full) log_warning("拒绝读取资源目录之外的音频文件：" + std::string(path));
    return full;
}

AudioLoad AudioEngine::read_asset(std::string_view path, std::string& bytes) const {
    std::optional<std::string> file = resolve_path(path);
    std::error_code ec;
    // The error_code overload doesn't throw; a path that can't be examined counts as missing, as a
    // folder does, and bytes is left untouched.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return AudioLoad::MISSING;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return AudioLoad::FAILED;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? AudioLoad::FAILED : AudioLoad::OK;
}

std::string AudioEngine::missing_file_warning_path(std::string_view path) const {
    // Looked up once and kept: files added to an empty root later don't bring the warnings back.
    if (!_root_has_files) _root_has_files = asset_root_state(_root) == AssetRootState::FILLED;
    if (!*_root_has_files) return {};
    std::optional<std::string> rel = clean_asset_path(path);
    return rel ? resolve_asset_path(_root, *rel).value_or(std::string(path)) : std::string(path);
}

void AudioEngine::update(double real_delta) {
    _music->update(real_delta);
    _sounds->update(real_delta);
}

}  // namespace cp
