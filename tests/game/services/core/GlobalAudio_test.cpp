/*
 * Checks which track plays on which screen, at what volume, and what is written to the save.
 * GlobalAudio is given an in-memory store and a fake player that records loads, starts and volume,
 * while a log sink collects the warnings. Saved settings and scripted load results have to be in
 * place before start(), which reads the settings and begins the music.
 */
#include "game/services/core/GlobalAudio.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

using namespace cp;

namespace {

// Records what the music rules ask of the player.
class FakePlayer : public MusicPlayer {
public:
    // The outcome is scripted per path and is OK unless a test sets another. Only a successful
    // load is remembered, and `path` changes only in play_loaded(), so `path` is the track last
    // started and not one merely tried.
    MusicLoad load(const std::string& path) override {
        auto it = results.find(path);
        MusicLoad r = it == results.end() ? MusicLoad::OK : it->second;
        if (r == MusicLoad::OK) _loaded = path;
        return r;
    }
    void stop() override { playing = false; }
    void play_loaded() override {
        path = _loaded;
        playing = true;
        ++starts;
        // Keeps the volume as it was at the moment of starting. This shows that the level was set
        // before the track began, which the later value of `volume` could not prove.
        volume_at_start = volume;
    }
    void set_volume_db(double db) override { volume = db; }
    bool is_playing() const override { return playing; }

    std::map<std::string, MusicLoad> results;
    std::string path;
    bool playing = false;
    double volume = 0.0;
    double volume_at_start = 0.0;
    int starts = 0;

private:
    std::string _loaded;
};

const std::string WEINI = "assets/audio/为你而唱伴奏.mp3";
const std::string SHOP = "assets/audio/商店曲.mp3";
const std::string BATTLE = "assets/audio/希望是一种必要的宿命降音版1.mp3";
const std::string RENJIAN = "assets/audio/renjian_xinghuo.mp3.ogg";

class GlobalAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink refers to this fixture, so TearDown() has to put the old one back before the
        // fixture is gone.
        old_sink = set_log_sink([this](std::string_view, std::string_view m) { warnings.emplace_back(m); });
    }
    void TearDown() override { set_log_sink(old_sink); }
    GlobalAudio& start() {
        audio = std::make_unique<GlobalAudio>(*save, player);
        audio->start();
        return *audio;
    }

    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    FakePlayer player;
    // Declared after the store and the player it works with, so it is destroyed before them.
    std::unique_ptr<GlobalAudio> audio;
    LogSink old_sink;
    std::vector<std::string> warnings;
};

}  // namespace

TEST_F(GlobalAudioTest, StartPlaysTheGenericTrackAtItsLevel) {
    GlobalAudio& a = start();
    EXPECT_EQ(player.path, WEINI);
    EXPECT_EQ(player.starts, 1);
    EXPECT_DOUBLE_EQ(player.volume_at_start, -6.0);
    EXPECT_EQ(a.current_music_id(), "weini");
    EXPECT_EQ(a.current_scene_type(), "generic");
    EXPECT_TRUE(save->load().get_sections().empty());  // starting writes nothing
}

// Muting does not keep the track from starting: it starts at -80 dB.
TEST_F(GlobalAudioTest, StartReadsTheSavedChoiceAndMute) {
    save->update([](ConfigFile& c) {
        c.set_value("music", "selected_generic", "battle");
        c.set_value("music", "muted", true);
    });
    GlobalAudio& a = start();
    EXPECT_EQ(player.path, BATTLE);
    EXPECT_DOUBLE_EQ(player.volume_at_start, -80.0);
    EXPECT_TRUE(a.music_muted());
    EXPECT_EQ(a.selected_generic_id(), "battle");
}

TEST_F(GlobalAudioTest, SceneTypesSwitchTracksAndTheSameTrackRunsOn) {
    struct Step {
        const char* scene;
        std::string path;
        int starts;
        double volume;
    };
    // `starts` rises only when the track changes. start() has already begun the generic track, so
    // the first two steps stay at 1. The generic level is -6 dB, shop and battle use -2 dB. An
    // unlisted type such as "deck" plays the generic track but is still reported under its own
    // name.
    const Step steps[] = {
        {"generic", WEINI, 1, -6.0}, {"deck", WEINI, 1, -6.0},  // any other type is generic
        {"shop", SHOP, 2, -2.0},     {"shop", SHOP, 2, -2.0},   // no restart
        {"generic", WEINI, 3, -6.0}, {"battle", BATTLE, 4, -2.0}, {"generic", WEINI, 5, -6.0},
    };
    GlobalAudio& a = start();
    for (const Step& s : steps) {
        a.play_scene_bgm(s.scene);
        EXPECT_EQ(player.path, s.path) << s.scene;
        EXPECT_EQ(player.starts, s.starts) << s.scene;
        EXPECT_DOUBLE_EQ(player.volume, s.volume) << s.scene;
        EXPECT_EQ(a.current_scene_type(), s.scene);
    }
}

// Start-up and the choice make two starts. The duel wants the same file, so it runs on without a
// third.
TEST_F(GlobalAudioTest, TheBattleTrackAsGenericGoesOnIntoTheDuel) {
    GlobalAudio& a = start();
    a.set_generic_bgm("battle");
    EXPECT_EQ(player.path, BATTLE);
    EXPECT_EQ(player.starts, 2);
    a.play_scene_bgm("battle");
    EXPECT_EQ(player.starts, 2);
}

// On the shop screen the choice is only saved, and the next generic screen plays it.
TEST_F(GlobalAudioTest, ChoosingAGenericTrackAwayFromGenericScreensWaitsForThem) {
    GlobalAudio& a = start();
    a.play_scene_bgm("shop");
    a.set_generic_bgm("renjian");
    EXPECT_EQ(player.path, SHOP);
    EXPECT_EQ(save->load().get_string("music", "selected_generic"), "renjian");
    // With true as the default, this passes only if false was really stored: the choice and the
    // mute setting are written together.
    EXPECT_FALSE(save->load().get_bool("music", "muted", true));
    a.play_scene_bgm("generic");
    EXPECT_EQ(player.path, RENJIAN);
    EXPECT_DOUBLE_EQ(player.volume, -6.0);
}

// Unlike a change of screen, an explicit choice restarts the track even when it is the same one.
TEST_F(GlobalAudioTest, ChoosingTheTrackThatPlaysStartsItAgain) {
    GlobalAudio& a = start();
    a.set_generic_bgm("weini");
    EXPECT_EQ(player.starts, 2);
}

TEST_F(GlobalAudioTest, AnUnknownTrackChangesAndWritesNothing) {
    GlobalAudio& a = start();
    a.set_generic_bgm("nope");
    EXPECT_EQ(a.selected_generic_id(), "weini");
    EXPECT_EQ(player.starts, 1);
    EXPECT_TRUE(save->load().get_sections().empty());
}

TEST_F(GlobalAudioTest, MutingKeepsTheTrackPlayingAtMinus80) {
    GlobalAudio& a = start();
    a.set_music_muted(true);
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(player.starts, 1);
    EXPECT_DOUBLE_EQ(player.volume, -80.0);
    EXPECT_TRUE(save->load().get_bool("music", "muted"));
    EXPECT_EQ(save->load().get_string("music", "selected_generic"), "weini");

    // A track that begins while muted starts at -80 dB too. Unmuting then takes the level of the
    // current screen, -2 dB for the shop, and not the -6 dB from when it was muted.
    a.play_scene_bgm("shop");
    EXPECT_DOUBLE_EQ(player.volume_at_start, -80.0);
    a.set_music_muted(false);
    EXPECT_DOUBLE_EQ(player.volume, -2.0);
    EXPECT_EQ(player.starts, 2);
}

TEST_F(GlobalAudioTest, HiddenTracksUnlockThroughTheSave) {
    GlobalAudio& a = start();
    EXPECT_TRUE(a.is_music_unlocked("weini"));
    EXPECT_TRUE(a.is_music_unlocked("battle"));
    EXPECT_FALSE(a.is_music_unlocked("renjian"));
    EXPECT_FALSE(a.is_music_unlocked("nope"));
    // A track that is open from the start and an unknown id both leave the save untouched; only a
    // hidden track gets an entry.
    a.unlock_music("weini");
    a.unlock_music("nope");
    EXPECT_TRUE(save->load().get_sections().empty());
    a.unlock_music("renjian");
    EXPECT_TRUE(save->load().get_bool("music", "unlocked_renjian"));
    EXPECT_TRUE(a.is_music_unlocked("renjian"));
}

// The old track goes on because it is not stopped before the new one has loaded. The track id
// stays as well, so it still names what is heard.
TEST_F(GlobalAudioTest, MissingOrBrokenFilesWarnAndLeaveTheMusicAsItWas) {
    player.results[SHOP] = MusicLoad::MISSING;
    player.results[BATTLE] = MusicLoad::FAILED;
    GlobalAudio& a = start();
    a.play_scene_bgm("shop");
    a.play_scene_bgm("battle");
    EXPECT_EQ(warnings, (std::vector<std::string>{"音乐文件不存在：" + SHOP, "音乐加载失败：" + BATTLE}));
    EXPECT_EQ(player.path, WEINI);
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(a.current_music_id(), "weini");
}

// With an unknown id stored, a generic screen starts nothing and stops nothing: there is silence
// after start-up, and the shop track plays on after the shop.
TEST_F(GlobalAudioTest, AStoredUnknownGenericIdLeavesWhateverPlays) {
    save->update([](ConfigFile& c) { c.set_value("music", "selected_generic", "gone"); });
    GlobalAudio& a = start();
    EXPECT_EQ(player.starts, 0);
    a.play_scene_bgm("shop");
    a.play_scene_bgm("generic");
    EXPECT_EQ(player.path, SHOP);
    EXPECT_EQ(player.starts, 1);
}
