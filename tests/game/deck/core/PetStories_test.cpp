/*
 * Checks the pet stories, what reading them unlocks, and the rows of the music chooser. open_pet()
 * prepares the save and opens the screen; stories then decides from the affection held in pets
 * which rows are open. Showing a story saves its read flag, which drives the red dot, and may also
 * unlock a track, seen through audio, or a skin, seen through pets.
 */
#include "game/deck/core/PetStories.h"

#include "PetTrainingFixture.h"
#include "game/data/PetDatabase.h"
#include "game/deck/core/MusicChoice.h"

namespace cp {
namespace {

class PetStoriesTest : public test::PetTrainingTest {
protected:
    // The affection goes into the save, so it must be written before open() loads it.
    void open_pet(int64_t pet, int64_t affection) {
        first_run(pet);
        set_pet(pet, "affection", affection);
        open();
    }
    std::vector<std::string> row_texts() {
        std::vector<std::string> out;
        for (const StoryRow& r : stories.rows()) out.push_back(r.text);
        return out;
    }
    // The expected text comes from the catalogue, so a rewording of a story does not break the
    // tests.
    std::string story(int64_t pet, int i) { return PetDatabase::get_pet(pet).get_array("stories")[i].as_string(); }
};

TEST_F(PetStoriesTest, StoriesOpenAtTheirThresholds) {
    open_pet(0, 0);
    struct Case {
        int64_t affection;
        std::vector<std::string> rows;
        bool dot;
    };
    const std::string L30 = "???（好感度30解锁）", L60 = "???（好感度60解锁）", L100 = "???（好感度100解锁）";
    // The values sit on both sides of each threshold: 29 and 30, 59 and 60, 99 and 100. Nothing is
    // read in this test, so the dot is on from the first open story, at 30.
    const Case cases[] = {
        {29, {L30, L60, L100}, false},
        {30, {"档案一", L60, L100}, true},
        {59, {"档案一", L60, L100}, true},
        {60, {"档案一", "档案二", L100}, true},
        {99, {"档案一", "档案二", L100}, true},
        {100, {"档案一", "档案二", "档案三"}, true},
        {150, {"档案一", "档案二", "档案三"}, true},
    };
    for (const Case& c : cases) {
        // Changed in memory only; rows() works from the current value, so no reopening is needed.
        pets.pet_affection[0] = c.affection;
        EXPECT_EQ(row_texts(), c.rows) << c.affection;
        EXPECT_EQ(stories.has_new_story(), c.dot) << c.affection;
    }
    // -1 selects no pet. The affection is still 150 here, so the empty result comes from the
    // selection alone.
    pets.selected_pet_id = -1;
    EXPECT_TRUE(stories.rows().empty());
    EXPECT_FALSE(stories.has_new_story());
}

TEST_F(PetStoriesTest, ReadingMarksTheStoryAndTheRedDotFollows) {
    open_pet(0, 60);
    StoryPage page = stories._show_story_in_panel(0);
    EXPECT_EQ(page.title, "档案一");
    EXPECT_EQ(page.text, story(0, 0));
    EXPECT_EQ(saved().get_value("stories", "pet_0_read"), Variant(Array{true, false, false}));
    // The second story is open and unread: the dot stays.
    EXPECT_TRUE(stories.has_new_story());
    stories._show_story_in_panel(1);
    // The third story is unread too, but it is locked at 60 and so does not count for the dot.
    EXPECT_FALSE(stories.has_new_story());
    // A locked story cannot be opened.
    EXPECT_TRUE(stories._show_story_in_panel(2).title.empty());
    EXPECT_EQ(saved().get_value("stories", "pet_0_read"), Variant(Array{true, true, false}));
    // Pet 0's third story unlocks nothing.
    pets.pet_affection[0] = 100;
    EXPECT_EQ(stories._show_story_in_panel(2).text, story(0, 2));
}

TEST_F(PetStoriesTest, PetTwosSecondStoryUnlocksTheHiddenTrackOnce) {
    open_pet(2, 60);
    // The hidden track is the last row, listed from the start but not playable.
    std::vector<MusicRow> before = MusicChoice::rows(audio);
    EXPECT_FALSE(before.back().playable);
    const std::string line = "\n\n\n——\n已解锁曲目：人间星火";
    EXPECT_EQ(stories._show_story_in_panel(1).text, story(2, 1) + line);
    EXPECT_TRUE(saved().get_bool("music", "unlocked_renjian"));
    // Again: the line again.
    EXPECT_EQ(stories._show_story_in_panel(1).text, story(2, 1) + line);
    EXPECT_TRUE(MusicChoice::rows(audio).back().playable);
}

TEST_F(PetStoriesTest, ThirdStoryAddsTheStorySkin) {
    open_pet(1, 100);
    // Affection 100 alone does not give the skin; the story has to be read.
    EXPECT_FALSE(pets.is_skin_unlocked(1, 1));
    StoryPage page = stories._show_story_in_panel(2);
    EXPECT_EQ(page.title, "档案三");
    EXPECT_EQ(page.text, story(1, 2) + "\n\n\n——\n已解锁皮肤：「梦中的相遇」");
    // The save held no skin list before, yet the default skin 0 is written along with the new one.
    EXPECT_EQ(saved().get_dict("pets", "skins_unlocked").get(int64_t{1}), Variant(Array{0, 1}));
    // Read again once the skin is there: the same line, the list unchanged.
    EXPECT_EQ(stories._show_story_in_panel(2).text, page.text);
    EXPECT_EQ(pets.pet_skins_unlocked[1], (std::vector<int64_t>{0, 1}));
}

TEST_F(PetStoriesTest, MusicRowsForANewSaveAndTheSwitch) {
    struct Row {
        const char* title;
        bool playable, chosen;
    };
    // The rows depend on audio alone, which the fixture has already started on an empty save, so
    // no pet is opened.
    std::vector<MusicRow> rows = MusicChoice::rows(audio);
    ASSERT_EQ(rows.size(), 4u);
    const Row expected[] = {{"为你而唱", true, true},
                            {"商店曲", true, false},
                            {"希望是一种必要的宿命", true, false},
                            {"？？？", false, false}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].title, expected[i].title) << i;
        EXPECT_EQ(rows[i].playable, expected[i].playable) << i;
        EXPECT_EQ(rows[i].chosen, expected[i].chosen) << i;
    }
    EXPECT_EQ(rows[3].desc, "未解锁");
    EXPECT_EQ(rows[0].desc, "轻快的日常旋律");
    // "battle" is the id behind the third row; the choice moves there and leaves the first.
    audio.set_generic_bgm("battle");
    EXPECT_TRUE(MusicChoice::rows(audio)[2].chosen);
    EXPECT_FALSE(MusicChoice::rows(audio)[0].chosen);
    EXPECT_EQ(MusicChoice::mute_switch_text(false), "🔊 音乐开");
    EXPECT_EQ(MusicChoice::mute_switch_text(true), "🔇 音乐已关");
}

}  // namespace
}  // namespace cp
