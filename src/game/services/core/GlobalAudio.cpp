/*
 * Decides which track plays and how loud, and leaves decoding and output to the MusicPlayer. A
 * screen change or a new choice is resolved to a track id, and the track is loaded and started
 * only if the id is in the table. The player's choice and the mute switch are held in memory and
 * written to the save whenever a setter changes them. start must run first, since it reads them
 * back.
 */
#include "game/services/core/GlobalAudio.h"

#include "engine/core/Log.h"

namespace cp {

// Both objects are held by reference and must outlive this one.
GlobalAudio::GlobalAudio(SaveStore& save, MusicPlayer& player) : _save(save), _player(player) {}

const MusicTrack* GlobalAudio::find_track(std::string_view music_id) {
    for (const MusicTrack& t : MUSIC_DB)
        if (t.id == music_id) return &t;
    return nullptr;
}

void GlobalAudio::start() {
    _player.set_volume_db(DEFAULT_DB);
    ConfigFile cfg = _save.load();
    // The stored id is kept as it is: an unknown one leaves generic screens
    // with whatever played before.
    _selected_generic_id = cfg.get_string("music", "selected_generic", "weini");
    _music_muted = cfg.get_bool("music", "muted", false);
    // Comes after the choice and the mute switch are read, because both shape how this first track
    // starts.
    play_scene_bgm("generic");
}

void GlobalAudio::play_scene_bgm(const std::string& scene_type) {
    std::string target = _selected_generic_id;
    // For these two screens the screen type is also the track id in MUSIC_DB, so renaming either
    // one breaks the match.
    if (scene_type == "shop" || scene_type == "battle") target = scene_type;
    // Recorded before the early return below, so the screen is up to date even when the music does
    // not change.
    _current_scene_type = scene_type;
    // The same track runs on across a change of screen.
    if (target == _current_music_id && _player.is_playing()) return;
    _play_music(target);
}

void GlobalAudio::set_generic_bgm(const std::string& music_id) {
    // An unknown id is dropped before it can reach the save.
    if (!find_track(music_id)) return;
    _selected_generic_id = music_id;
    _save_state();
    if (_current_scene_type == "generic") _play_music(music_id);
}

bool GlobalAudio::is_music_unlocked(const std::string& music_id) const {
    const MusicTrack* track = find_track(music_id);
    if (!track) return false;
    if (!track->hidden) return true;
    // Each hidden track has a flag of its own, such as unlocked_renjian.
    return _save.load().get_bool("music", "unlocked_" + music_id, false);
}

void GlobalAudio::unlock_music(const std::string& music_id) {
    const MusicTrack* track = find_track(music_id);
    // Tracks that are not hidden count as unlocked without a flag, so none is written for them.
    if (!track || !track->hidden) return;
    _save.update([&](ConfigFile& cfg) { cfg.set_value("music", "unlocked_" + music_id, true); });
}

void GlobalAudio::set_music_muted(bool muted) {
    _music_muted = muted;
    _save_state();
    _apply_volume();
}

void GlobalAudio::_play_music(const std::string& music_id) {
    const MusicTrack* track = find_track(music_id);
    if (!track) return;
    std::string path(track->path);
    // Loading comes before stop, so when it fails the old track plays on and _current_music_id
    // still names it.
    MusicLoad loaded = _player.load(path);
    if (loaded == MusicLoad::MISSING) {
        if (std::string shown = _player.warning_path(path); !shown.empty()) log_warning("音乐文件不存在：" + shown);
        return;
    }
    if (loaded == MusicLoad::FAILED) {
        log_warning("音乐加载失败：" + _player.warning_path(path));
        return;
    }
    _player.stop();
    // Set before _apply_volume, which looks up the new track's volume by this id.
    _current_music_id = music_id;
    _apply_volume();
    _player.play_loaded();
}

// Muting keeps the track running inaudibly so unmuting resumes it.
void GlobalAudio::_apply_volume() {
    if (_music_muted) {
        _player.set_volume_db(MUTED_DB);
        return;
    }
    const MusicTrack* track = find_track(_current_music_id);
    // Before any track has started the id is empty and matches no row, so the default volume
    // applies.
    _player.set_volume_db(track ? track->volume_db : DEFAULT_DB);
}

void GlobalAudio::_save_state() {
    _save.update([&](ConfigFile& cfg) {
        cfg.set_value("music", "selected_generic", _selected_generic_id);
        cfg.set_value("music", "muted", _music_muted);
    });
}

}  // namespace cp
