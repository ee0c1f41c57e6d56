/*
 * Runs GlobalAudio's music choices through EngineMusicPlayer into a real AudioEngine and checks
 * the path, volume and playing state of the engine's stream. The songs are tiny WAV files written
 * to a temporary folder, which the engine takes as its root, so "assets/audio/x" is read from
 * "audio/x" there.
 */
#include "game/services/EngineMusicPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Log.h"
#include "game/services/core/GlobalAudio.h"

using namespace cp;
namespace fs = std::filesystem;

namespace {

// A tenth of a second of silence as a mono 8 kHz 8-bit WAV.
std::string tiny_wav() {
    const uint32_t frames = 800;
    std::string s = "RIFF";
    // Appends the low n bytes of v, lowest first, the byte order WAV uses.
    auto le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    le(36 + frames, 4);
    s += "WAVEfmt ";
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(8000, 4);
    le(8000, 4);
    le(1, 2);
    le(8, 2);
    s += "data";
    le(frames, 4);
    // 8-bit WAV samples are unsigned, so silence is 128 and not 0.
    s.append(frames, static_cast<char>(128));
    return s;
}

}  // namespace

TEST(EngineMusicPlayer, TheMusicRulesDriveTheEngineStream) {
    // Must be set before the engine is made, so that SDL picks its dummy driver and needs no sound
    // device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path root = fs::temp_directory_path() / ("cardpet_music_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "audio");
    std::ofstream(root / "audio/为你而唱伴奏.mp3", std::ios::binary) << tiny_wav();
    std::ofstream(root / "audio/renjian_xinghuo.mp3.ogg", std::ios::binary) << tiny_wav();
    std::vector<std::string> warnings;
    LogSink old = set_log_sink([&](std::string_view, std::string_view m) { warnings.emplace_back(m); });
    {
        // The engine and its users live in this block, so they are gone before the log sink is
        // restored and the folder removed.
        AudioEngine engine(root.string());
        EngineMusicPlayer player(engine);
        auto save = SaveStore::in_memory();
        GlobalAudio audio(*save, player);
        audio.start();
        EXPECT_TRUE(engine.music().is_playing());
        EXPECT_EQ(engine.music().current_path(), "assets/audio/为你而唱伴奏.mp3");
        EXPECT_DOUBLE_EQ(engine.music().volume_db(), -6.0);

        audio.set_generic_bgm("renjian");  // content decides the decoder, not ".ogg"
        EXPECT_EQ(engine.music().current_path(), "assets/audio/renjian_xinghuo.mp3.ogg");

        audio.play_scene_bgm("shop");  // no file
        EXPECT_EQ(warnings.back(), "音乐文件不存在：" + (root / "audio/商店曲.mp3").string());
        // A missing file costs a warning; the previous song stays on.
        EXPECT_EQ(engine.music().current_path(), "assets/audio/renjian_xinghuo.mp3.ogg");
        EXPECT_TRUE(engine.music().is_playing());

        audio.set_music_muted(true);
        engine.update(1.0);
        // Muting turns the volume down to -80 dB and leaves the stream playing.
        EXPECT_DOUBLE_EQ(engine.music().volume_db(), -80.0);
        EXPECT_TRUE(engine.music().is_playing());
    }
    set_log_sink(old);
    fs::remove_all(root);
}
