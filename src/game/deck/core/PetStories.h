// PetStories: the selected pet's story archive. Its three stories open one
// by one as the pet's affection reaches 30, 60 and 100; reading one marks it
// read, and two kinds of story unlock something once: pet 2's second story a
// hidden music track, a pet's third story the pet's story skin. An opened
// story that is still unread puts a red dot on the story button.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cp {

class GlobalAudio;
class PetProgress;

inline constexpr std::array<int64_t, 3> STORY_THRESHOLDS = {30, 60, 100};

// One button of the list view.
struct StoryRow {
    std::string text;  // the label, or the locked text with its threshold
    bool opened = false;
};

// The detail view of an opened story.
struct StoryPage {
    std::string title;
    std::string text;  // the story, then the unlock line when there is one
};

class PetStories {
public:
    static constexpr int64_t MUSIC_STORY_PET = 2;
    static constexpr int MUSIC_STORY_INDEX = 1;
    static constexpr const char* STORY_MUSIC = "renjian";

    // "档案%s" with the story's numeral.
    static std::string label(int index);

    PetStories(PetProgress& pets, GlobalAudio& audio);

    std::vector<StoryRow> rows() const;  // empty with no pet selected
    bool is_opened(int index) const;
    // Whether the story button carries the red dot.
    bool has_new_story() const;
    // Marks the story read and grants its unlock once; the page to show.
    StoryPage _show_story_in_panel(int index);

private:
    std::string _unlock_music_line();
    std::string _unlock_skin_line();

    PetProgress& _pets;
    GlobalAudio& _audio;
};

}  // namespace cp
