/*
 * Builds the music panel's rows from the track list and the audio service's unlock state.
 */
#include "game/deck/core/MusicChoice.h"

#include "game/services/core/GlobalAudio.h"

namespace cp {

std::vector<MusicRow> MusicChoice::rows(const GlobalAudio& audio) {
    std::vector<MusicRow> out;
    for (std::string_view id : MUSIC_ORDER) {
        const MusicTrack* track = GlobalAudio::find_track(id);
        // An id without a track gets no row.
        if (!track) continue;
        MusicRow row;
        row.id = id;
        row.playable = audio.is_music_unlocked(row.id);
        if (row.playable) {
            row.title = track->name;
            row.desc = track->desc;
            // Set for playable tracks only, so a locked row never shows as chosen.
            row.chosen = audio.selected_generic_id() == row.id;
        } else {
            // The real title and description stay hidden until the track is unlocked.
            row.title = "？？？";
            row.desc = "未解锁";
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::string MusicChoice::mute_switch_text(bool muted) { return muted ? "🔇 音乐已关" : "🔊 音乐开"; }

}  // namespace cp
