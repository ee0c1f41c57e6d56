/*
 * Translates the stream's load result into the music rules' own enum; a value matching no case
 * also ends as FAILED.
 */
#include "game/services/EngineMusicPlayer.h"

namespace cp {

MusicLoad EngineMusicPlayer::load(const std::string& path) {
    switch (_stream.load(path)) {
        case AudioLoad::OK:
            return MusicLoad::OK;
        case AudioLoad::MISSING:
            return MusicLoad::MISSING;
        case AudioLoad::FAILED:
            break;
    }
    return MusicLoad::FAILED;
}

}  // namespace cp
