/*
 * Runs the audio engine end to end on SDL's dummy driver, with small WAV files generated into a
 * temporary folder that serves as the asset root. The fixture builds a new engine for each test
 * and collects its log messages in a list, so tests can check what was reported as well as what
 * was played. Playback time moves through fixed update steps instead of sleeping, which makes the
 * end of a sound predictable. Music and one-shot sounds are reached through the same engine and
 * share its path and missing-file rules.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/MusicStream.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"

using namespace cp;
namespace fs = std::filesystem;

namespace {

// Appends the low n bytes of v, lowest first, whatever the host's byte order: 0x0400 with n = 2
// gives 00 04. n must not exceed 4, since a 32-bit value can't be shifted further.
void put_le(std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
std::string wav(double seconds, int rate = 22050) {
    uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus 2 bytes per sample. At 0.2 s that is 4410 samples and 36 +
    // 8820 = 8856.
    put_le(s, 36 + frames * 2, 4);
    s += "WAVEfmt ";
    put_le(s, 16, 4);
    put_le(s, 1, 2);  // PCM
    put_le(s, 1, 2);  // mono
    put_le(s, rate, 4);
    put_le(s, rate * 2, 4);
    put_le(s, 2, 2);
    put_le(s, 16, 2);
    s += "data";
    put_le(s, frames * 2, 4);
    // The sign flips every 50 samples, between -1024 (0xFC00) and 1024, about 1/32 of full scale.
    for (uint32_t i = 0; i < frames; ++i) put_le(s, (i / 50) % 2 ? 0x0400 : 0xFC00, 2);
    return s;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the engine is built, because SDL looks at this variable when audio
        // starts. The last argument lets it override a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        root = fs::temp_directory_path() / ("cardpet_audio_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "audio");
        // Installed before the engine, so messages from its construction land in the list too;
        // tests that count warnings therefore clear it first.
        old_sink = set_log_sink([this](std::string_view, std::string_view m) { warnings.emplace_back(m); });
        engine = std::make_unique<AudioEngine>(root.string());
    }
    void TearDown() override {
        // The engine goes first, while the sink and the files it may use still exist. The sink
        // captures this fixture, so it has to be replaced before the fixture is destroyed.
        engine.reset();
        set_log_sink(old_sink);
        fs::remove_all(root);
    }
    // The path is relative to the root, without the "assets/" prefix. The temporary stream closes
    // at the end of the statement, so the content is on disk before the engine reads it.
    void write(const std::string& rel, const std::string& content) {
        std::ofstream(root / rel, std::ios::binary) << content;
    }
    // Rounds to whole 0.05 s steps (0.1 s is 2 updates), so a quotient just under a whole number
    // doesn't lose a step.
    void run_for(double seconds) {
        for (long i = std::lround(seconds / 0.05); i > 0; --i) engine->update(0.05);
    }

    fs::path root;
    LogSink old_sink;
    std::vector<std::string> warnings;
    std::unique_ptr<AudioEngine> engine;
};

}  // namespace

TEST_F(AudioEngineTest, DummyDriverIsSilentButDecodes) { EXPECT_EQ(engine->mode(), AudioMode::SILENT); }

// A missing file is told once, by the file it would be.
TEST_F(AudioEngineTest, MissingFilesAreReportedAndPlayNothing) {
    // Some file must exist under the root: with none at all, missing files go unreported and the
    // warning expected below would not appear.
    write("audio/other.wav", wav(0.1));
    EXPECT_EQ(engine->music().load("assets/audio/none.mp3"), AudioLoad::MISSING);
    EXPECT_FALSE(engine->music().play());
    EXPECT_FALSE(engine->music().is_playing());
    warnings.clear();
    EXPECT_EQ(engine->sounds().play("assets/audio/none.wav"), 0);
    EXPECT_EQ(engine->sounds().play("assets/audio/none.wav"), 0);
    EXPECT_EQ(engine->sounds().active_count(), 0);
    EXPECT_EQ(warnings, (std::vector<std::string>{"音效文件不存在：" + (root / "audio/none.wav").string()}));
}

TEST_F(AudioEngineTest, MissingFilesOfAnAssetFolderWithNoFilesAreNotTold) {
    warnings.clear();
    EXPECT_EQ(engine->sounds().play("assets/audio/none.wav"), 0);
    EXPECT_EQ(engine->missing_file_warning_path("audio/none.wav"), "");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioEngineTest, PathsLeavingTheAssetRootAreRefusedWithOneWarning) {
    write("audio/ok.wav", wav(0.1));
    for (std::string bad : {"../outside.wav", "assets/../../x.wav", "/etc/hostname", "audio/../../x.wav"}) {
        // Cleared for each path, so that every refusal has to produce its own single warning.
        warnings.clear();
        EXPECT_EQ(engine->music().load(bad), AudioLoad::MISSING) << bad;
        EXPECT_EQ(warnings.size(), 1u) << bad;
    }
    warnings.clear();
    EXPECT_EQ(engine->music().load("assets/audio/ok.wav"), AudioLoad::OK);
    EXPECT_EQ(engine->music().load("audio/ok.wav"), AudioLoad::OK);  // the prefix is optional
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioEngineTest, FormatComesFromTheContentNotTheName) {
    write("audio/song.mp3.ogg", wav(0.2));          // really a WAV
    write("audio/fake.ogg", "OggS but no stream");  // Ogg magic, broken body
    write("audio/text.mp3", "just some text");
    EXPECT_EQ(engine->music().load("assets/audio/song.mp3.ogg"), AudioLoad::OK);
    // FAILED means the file was found but could not be decoded, while MISSING covers absent and
    // refused paths. Sound effects report either case as handle 0.
    EXPECT_EQ(engine->music().load("assets/audio/fake.ogg"), AudioLoad::FAILED);
    EXPECT_EQ(engine->music().load("assets/audio/text.mp3"), AudioLoad::FAILED);
    EXPECT_NE(engine->sounds().play("assets/audio/song.mp3.ogg"), 0);
    EXPECT_EQ(engine->sounds().play("assets/audio/text.mp3"), 0);
}

TEST_F(AudioEngineTest, MusicSwitchesTracksAndAFailedLoadKeepsTheCurrentOne) {
    write("audio/a.wav", wav(0.3));
    write("audio/b.wav", wav(0.3));
    // The RIFF and WAVE tags are in their proper places, but no chunks follow, so there is nothing
    // to decode.
    write("audio/broken.wav", "RIFF....WAVE but nothing else");
    MusicStream& music = engine->music();
    ASSERT_EQ(music.play("assets/audio/a.wav"), AudioLoad::OK);
    run_for(1.0);  // loops past its end
    EXPECT_TRUE(music.is_playing());
    EXPECT_EQ(music.current_path(), "assets/audio/a.wav");

    EXPECT_EQ(music.play("assets/audio/broken.wav"), AudioLoad::FAILED);
    EXPECT_TRUE(music.is_playing());
    EXPECT_EQ(music.current_path(), "assets/audio/a.wav");

    ASSERT_EQ(music.play("assets/audio/b.wav"), AudioLoad::OK);
    EXPECT_EQ(music.current_path(), "assets/audio/b.wav");
    // Track a had already run for a second, so this shows that the count restarts with the new
    // track.
    EXPECT_DOUBLE_EQ(music.elapsed(), 0.0);
    // Stopping keeps the track loaded, which is why play() without a path succeeds here but fails
    // when nothing was ever loaded.
    music.stop();
    EXPECT_FALSE(music.is_playing());
    EXPECT_TRUE(music.play());  // restarts the same track
    EXPECT_TRUE(music.is_playing());
}

TEST_F(AudioEngineTest, VolumeIsKeptInDecibelsAndMutingKeepsPlaying) {
    write("audio/a.wav", wav(0.3));
    MusicStream& music = engine->music();
    EXPECT_DOUBLE_EQ(music.volume_db(), -6.0);
    ASSERT_EQ(music.play("assets/audio/a.wav"), AudioLoad::OK);
    music.set_volume_db(-80.0);
    run_for(0.5);
    EXPECT_DOUBLE_EQ(music.volume_db(), -80.0);
    EXPECT_TRUE(music.is_playing());
    music.set_volume_db(-2.0);
    // Reading the level back from a 128-step mixer volume would give about -1.97 (102/128), so the
    // exact match needs the decibels themselves to be kept.
    EXPECT_DOUBLE_EQ(music.volume_db(), -2.0);
    EXPECT_TRUE(music.is_playing());
}

TEST_F(AudioEngineTest, OneShotsEndOnTimeAndFreeThemselves) {
    write("audio/short.wav", wav(0.2));
    write("audio/long.wav", wav(0.6));
    SoundEffects& sounds = engine->sounds();
    int64_t a = sounds.play("assets/audio/short.wav");
    int64_t b = sounds.play("assets/audio/long.wav", 6.0);  // louder than recorded
    int64_t c = sounds.play("assets/audio/short.wav", -10.0);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_NE(c, 0);
    EXPECT_EQ(sounds.active_count(), 3);
    // The checks fall at 0.1, 0.3 and 0.7 s, each at least two update steps away from the ends at
    // 0.2 and 0.6 s, so step rounding can't decide the result.
    run_for(0.1);
    EXPECT_TRUE(sounds.is_playing(a));
    run_for(0.2);
    EXPECT_FALSE(sounds.is_playing(a));
    EXPECT_FALSE(sounds.is_playing(c));
    EXPECT_TRUE(sounds.is_playing(b));
    EXPECT_EQ(sounds.active_count(), 1);
    run_for(0.4);
    EXPECT_FALSE(sounds.is_playing(b));
    EXPECT_EQ(sounds.active_count(), 0);
}
