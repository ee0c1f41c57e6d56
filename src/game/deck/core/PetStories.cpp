/*
 * Decides from the selected pet's affection which stories are open, and builds the list rows, the
 * red dot and the story page from that. Read flags live in PetProgress and are saved as soon as a
 * page is shown. Unlocks are granted while the page text is put together, so showing a story is
 * what triggers them.
 */
#include "game/deck/core/PetStories.h"

#include "game/deck/core/PetProgress.h"
#include "game/services/core/GlobalAudio.h"

namespace cp {

namespace {

// label() checks its index against STORY_THRESHOLDS, not against this table, so a further
// threshold needs a further numeral here.
constexpr const char* NUMERALS[] = {"一", "二", "三"};
constexpr const char* UNLOCK_LINE_HEAD = "\n\n\n——\n";

}  // namespace

std::string PetStories::label(int index) {
    if (index < 0 || index >= static_cast<int>(STORY_THRESHOLDS.size())) return "档案";
    return std::string("档案") + NUMERALS[index];
}

PetStories::PetStories(PetProgress& pets, GlobalAudio& audio) : _pets(pets), _audio(audio) {}

std::vector<StoryRow> PetStories::rows() const {
    std::vector<StoryRow> out;
    if (_pets.selected_pet_id < 0) return out;
    int64_t count = _pets._get_pet_data(_pets.selected_pet_id).get_array("stories").size();
    // The shorter of the pet's story list and the threshold table sets the number of rows.
    for (int i = 0; i < count && i < static_cast<int>(STORY_THRESHOLDS.size()); ++i) {
        if (is_opened(i)) {
            out.push_back({label(i), true});
        } else {
            out.push_back({"???（好感度" + std::to_string(STORY_THRESHOLDS[i]) + "解锁）", false});
        }
    }
    return out;
}

bool PetStories::is_opened(int index) const {
    if (_pets.selected_pet_id < 0 || index < 0 || index >= static_cast<int>(STORY_THRESHOLDS.size())) return false;
    // The threshold itself counts: affection 60 opens stories 0 and 1, 59 only story 0.
    return _pets.affection_of(_pets.selected_pet_id) >= STORY_THRESHOLDS[index];
}

bool PetStories::has_new_story() const {
    if (_pets.selected_pet_id < 0) return false;
    auto flags = _pets.read_stories.find(_pets.selected_pet_id);
    for (int i = 0; i < static_cast<int>(STORY_THRESHOLDS.size()); ++i) {
        // A pet without an entry in read_stories has read nothing yet.
        bool read = flags != _pets.read_stories.end() && flags->second[i];
        if (is_opened(i) && !read) return true;
    }
    return false;
}

StoryPage PetStories::_show_story_in_panel(int index) {
    // Also bounds the index to 0..2, which the flag array below relies on.
    if (!is_opened(index)) return {};
    int64_t id = _pets.selected_pet_id;
    Array stories = _pets._get_pet_data(id).get_array("stories");
    if (index >= stories.size()) return {};
    // try_emplace leaves existing flags alone and starts a new pet with all three false.
    auto [flags, created] = _pets.read_stories.try_emplace(id, std::array<bool, PetProgress::STORY_COUNT>{});
    flags->second[index] = true;
    _pets._save_save_data();

    StoryPage page{label(index), stories[index].to_string()};
    if (id == MUSIC_STORY_PET && index == MUSIC_STORY_INDEX) page.text += _unlock_music_line();
    if (index == 2) page.text += _unlock_skin_line();
    return page;
}

// The track unlocks once; the line shows at every reading.
std::string PetStories::_unlock_music_line() {
    if (!_audio.is_music_unlocked(STORY_MUSIC)) _audio.unlock_music(STORY_MUSIC);
    const MusicTrack* track = GlobalAudio::find_track(STORY_MUSIC);
    return std::string(UNLOCK_LINE_HEAD) + "已解锁曲目：" + std::string(track ? track->name : "");
}

std::string PetStories::_unlock_skin_line() {
    int64_t id = _pets.selected_pet_id;
    Dictionary pet = _pets._get_pet_data(id);
    int64_t skin = pet.get_int("story_skin", -1);
    Array skins = pet.get_array("skins");
    if (skin < 0 || skin >= skins.size()) return "";
    // Saved only when the skin is new; a second reading returns the same line without another
    // write.
    if (_pets.add_unlocked_skin(id, skin)) _pets._save_save_data();
    std::string name = skins[skin].is_dict() ? skins[skin].as_dict().get_string("name") : "";
    return std::string(UNLOCK_LINE_HEAD) + "已解锁皮肤：「" + name + "」";
}

}  // namespace cp
