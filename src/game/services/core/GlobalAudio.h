// GlobalAudio: the background music rules. One looping track at a time,
// chosen by the type of the screen that shows ("shop", "battle", or any
// other for the player's chosen generic track), a mute switch that keeps
// the track playing at -80 dB, and the unlock flags of hidden tracks. The
// choice and the mute switch live in the save's music section.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/save/SaveStore.h"
#include "game/services/core/MusicPlayer.h"

namespace cp {

struct MusicTrack {
    std::string_view id;
    std::string_view name;
    std::string_view path;
    std::string_view desc;
    bool hidden;
    double volume_db;
};

inline constexpr std::array<MusicTrack, 4> MUSIC_DB = {{
    {"weini", "为你而唱", "assets/audio/为你而唱伴奏.mp3", "轻快的日常旋律", false, -6.0},
    {"shop", "商店曲", "assets/audio/商店曲.mp3", "市集喧闹的小调", false, -2.0},
    {"battle", "希望是一种必要的宿命", "assets/audio/希望是一种必要的宿命降音版1.mp3", "战场上的激昂节拍", false, -2.0},
    {"renjian", "人间星火", "assets/audio/renjian_xinghuo.mp3.ogg", "当生命化作数据消散，世界称之为一场星火", true,
     -6.0},
}};

inline constexpr std::array<std::string_view, 4> MUSIC_ORDER = {"weini", "shop", "battle", "renjian"};

class GlobalAudio {
public:
    static constexpr double MUTED_DB = -80.0;
    static constexpr double DEFAULT_DB = -6.0;

    GlobalAudio(SaveStore& save, MusicPlayer& player);

    // Once at game start: the player at -6 dB, the saved choice and mute
    // switch, then the generic track.
    void start();

    void play_scene_bgm(const std::string& scene_type);
    void set_generic_bgm(const std::string& music_id);
    bool is_music_unlocked(const std::string& music_id) const;
    void unlock_music(const std::string& music_id);
    void set_music_muted(bool muted);

    static const MusicTrack* find_track(std::string_view music_id);

    const std::string& current_music_id() const { return _current_music_id; }
    const std::string& selected_generic_id() const { return _selected_generic_id; }
    const std::string& current_scene_type() const { return _current_scene_type; }
    bool music_muted() const { return _music_muted; }

private:
    void _play_music(const std::string& music_id);
    void _apply_volume();
    void _save_state();

    SaveStore& _save;
    MusicPlayer& _player;
    std::string _current_music_id;
    std::string _selected_generic_id = "weini";
    std::string _current_scene_type = "generic";
    bool _music_muted = false;
};

}  // namespace cp
