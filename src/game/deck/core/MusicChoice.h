// MusicChoice: the music panel's rows over the music service. Every track
// of the service's list order is one row: playable tracks with their title
// and description, a hidden track that is still locked as a locked row. The
// choice and the mute switch belong to the service, which stores them.
#pragma once

#include <string>
#include <vector>

namespace cp {

class GlobalAudio;

struct MusicRow {
    std::string id;
    std::string title;  // gold when playable, grey when locked
    std::string desc;
    bool playable = false;
    bool chosen = false;  // the generic track: "使用中", disabled
};

class MusicChoice {
public:
    static std::vector<MusicRow> rows(const GlobalAudio& audio);
    // The switch reads what the music is now.
    static std::string mute_switch_text(bool muted);
};

}  // namespace cp
