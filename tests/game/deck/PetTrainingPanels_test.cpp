// The pet screen's music, story and skin panels, driven through the screen
// with the real music service (silent audio) and a real save folder.
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"
#include "game/data/CardDatabase.h"
#include "game/deck/PetTraining.h"
#include "game/deck/core/PetProgress.h"
#include "game/services/MusicService.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/Toast.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

// Puts a prepared save on disk, opens the pet screen on it and works the panels by presses, then
// compares three records of the outcome: the widgets' captions, the music service and the save
// file read back. The tests start from open_pet, because the save has to be in place before the
// screen opens. Row buttons share names such as UseBtn, so button_in finds them by their row and
// press_button taps the result. After a press the tests look the widgets up again instead of
// keeping old pointers.
class PetTrainingPanelsTest : public test::ScreenFixture {
protected:
    // Pets 0, 1 and 2 are unlocked whichever one is asked for, so pass a pet from that range. The
    // callback runs last inside the same update and can therefore add keys or replace the ones set
    // here. For example, open_pet(2, 60) stores pet_id 2 and pet_2_affection 60.
    void open_pet(int64_t pet, int64_t affection, const std::function<void(ConfigFile&)>& more = {}) {
        save_store().update([&](ConfigFile& c) {
            c.set_value("player", "pet_id", pet);
            c.set_value("pets", "unlocked", Array{0, 1, 2});
            c.set_value("pets", "pet_" + std::to_string(pet) + "_affection", affection);
            // Calling an empty std::function throws, and the default argument is an empty one.
            if (more) more(c);
        });
        open_as<PetTraining>("PetTraining");
        advance(0.05);
    }
    GlobalAudio& audio() { return *MusicService::get(&tree()); }
    // A button inside an open panel: pressed where a player would press it.
    Button* button_in(const char* holder, const char* button) {
        // Searching below the holder keeps equal names apart: MusicRow_shop and MusicRow_battle
        // both contain a UseBtn. The result is null when the holder is not found, or when the
        // child is absent or no Button.
        Node* box = find(holder);
        return box ? dynamic_cast<Button*>(box->find_child(button)) : nullptr;
    }
    // Taps the button's centre through the input path instead of calling its handler, so a covered
    // or disabled button cannot pass. A null button returns false without a message of its own,
    // which is why callers wrap the call in ASSERT_TRUE.
    bool press_button(Button* b) {
        if (!b) return false;
        std::string why = why_not_pressable(b);
        // Comparing with the empty string prints the obstacle in the failure text. EXPECT does not
        // leave the function, so the return below is still needed to avoid the tap.
        EXPECT_EQ(why, "") << b->get_name();
        if (!why.empty()) return false;
        tap(b->get_global_rect().center());
        advance(0.05);
        return true;
    }
    std::string title_of(const char* panel) { return find<ModalPanel>(panel)->get_title()->get_text(); }
    // Presence of the node is what counts here, not its visibility.
    bool red_dot() { return find<Button>("StoryBtn")->find_child("RedDot") != nullptr; }
    std::string last_toast() {
        // Stays empty when no toast is among the scene's direct children; with several, the last
        // in child order wins.
        std::string last;
        for (Node* n : scene()->get_children())
            if (auto* t = dynamic_cast<Toast*>(n)) last = t->get_label()->get_text();
        return last;
    }
};

TEST_F(PetTrainingPanelsTest, MusicRowsChoiceAndSwitch) {
    open_pet(0, 0);
    ASSERT_TRUE(press("MusicBtn"));
    EXPECT_EQ(title_of("MusicPanel"), "音乐");
    Button* weini = button_in("MusicRow_weini", "UseBtn");
    ASSERT_NE(weini, nullptr);
    EXPECT_EQ(weini->get_text(), "使用中");
    EXPECT_TRUE(weini->is_disabled());
    EXPECT_EQ(button_in("MusicRow_shop", "UseBtn")->get_text(), "使用");
    EXPECT_EQ(button_in("MusicRow_battle", "UseBtn")->get_text(), "使用");
    // A locked track still has its row, with the title masked and a lock in place of the use
    // button.
    Node* hidden = find("MusicRow_renjian");
    EXPECT_EQ(dynamic_cast<Label*>(hidden->find_child("Title"))->get_text(), "？？？");
    EXPECT_EQ(dynamic_cast<Label*>(hidden->find_child("Desc"))->get_text(), "未解锁");
    EXPECT_EQ(dynamic_cast<Label*>(hidden->find_child("Lock"))->get_text(), "🔒");
    EXPECT_EQ(hidden->find_child("UseBtn"), nullptr);
    screenshot("pet_training_music.png", "PetTraining", "music panel on a new save");

    ASSERT_TRUE(press_button(button_in("MusicRow_shop", "UseBtn")));
    // The choice has to reach the selection, the track now playing and the save file; a change to
    // only one of them fails here.
    EXPECT_EQ(audio().selected_generic_id(), "shop");
    EXPECT_EQ(audio().current_music_id(), "shop");
    EXPECT_EQ(read_save().get_string("music", "selected_generic"), "shop");
    EXPECT_EQ(button_in("MusicRow_shop", "UseBtn")->get_text(), "使用中");
    EXPECT_EQ(button_in("MusicRow_weini", "UseBtn")->get_text(), "使用");

    ASSERT_TRUE(press("MusicSwitch"));
    EXPECT_EQ(find<Button>("MusicSwitch")->get_text(), "🔇 音乐已关");
    // Muting is kept apart from the selection and is saved as well.
    EXPECT_TRUE(audio().music_muted());
    EXPECT_TRUE(read_save().get_bool("music", "muted"));
    advance(0.4);  // the switch's press bounce
    ASSERT_TRUE(press("MusicSwitch"));
    EXPECT_EQ(find<Button>("MusicSwitch")->get_text(), "🔊 音乐开");
    EXPECT_FALSE(audio().music_muted());

    // Any mouse button on the backdrop hides the panel and changes nothing.
    pointer_down({10, 10}, test::Pointer::MOUSE, MOUSE_BUTTON_RIGHT);
    pointer_up({10, 10}, test::Pointer::MOUSE, MOUSE_BUTTON_RIGHT);
    advance(0.05);
    // The optional lookup is used because absence is the expected result.
    EXPECT_EQ(find_optional("MusicPanel"), nullptr);
    EXPECT_EQ(audio().selected_generic_id(), "shop");
}

TEST_F(PetTrainingPanelsTest, StoriesOpenReadAndUnlockTheTrack) {
    // Affection 60 opens the first two stories and leaves the third, which asks for 100, locked.
    open_pet(2, 60);
    EXPECT_TRUE(red_dot());
    ASSERT_TRUE(press("StoryBtn"));
    EXPECT_EQ(title_of("StoryPanel"), "档案");
    EXPECT_EQ(find<Button>("Story0")->get_text(), "档案一");
    EXPECT_EQ(find<Button>("Story1")->get_text(), "档案二");
    EXPECT_EQ(find<Button>("Story2")->get_text(), "???（好感度100解锁）");
    EXPECT_TRUE(find<Button>("Story2")->is_disabled());
    EXPECT_EQ(find<Button>("StoryBottomBtn")->get_text(), "关闭");

    ASSERT_TRUE(press("Story1"));
    EXPECT_EQ(title_of("StoryPanel"), "档案二");
    EXPECT_EQ(find<Button>("StoryBottomBtn")->get_text(), "返回");
    // Reading this story saves the track's unlock at once, before the panel is closed.
    EXPECT_TRUE(read_save().get_bool("music", "unlocked_renjian"));
    // Read flags go by story position, so reading the second one first gives false, true, false.
    EXPECT_EQ(read_save().get_value("stories", "pet_2_read"), Variant(Array{false, true, false}));
    // The first story is still unread.
    EXPECT_TRUE(red_dot());
    // The line is looked for exactly two levels below the scroll container. Wrapping the labels in
    // one more container would hide them from this search.
    bool unlock_line = false;
    for (Node* n : find<ModalPanel>("StoryPanel")->get_scroll()->get_children())
        for (Node* p : n->get_children())
            if (auto* l = dynamic_cast<Label*>(p)) unlock_line |= l->get_text() == "已解锁曲目：人间星火";
    EXPECT_TRUE(unlock_line);
    screenshot("pet_training_story.png", "PetTraining", "pet 2's second story with its unlock line");

    // One button serves both views: it goes back to the list from a story and closes the panel
    // from the list.
    ASSERT_TRUE(press("StoryBottomBtn"));
    EXPECT_EQ(title_of("StoryPanel"), "档案");
    EXPECT_EQ(find<Button>("StoryBottomBtn")->get_text(), "关闭");
    // Time for the press bounce to finish before the next press.
    advance(0.4);
    ASSERT_TRUE(press("Story0"));
    // Both open stories are read now. The third is unread too, but a locked story does not light
    // the dot.
    EXPECT_FALSE(red_dot());
    // The backdrop hides the panel from the story view; the next opening shows the list.
    tap({10, 10});
    advance(0.05);
    EXPECT_EQ(find_optional("StoryPanel"), nullptr);
    ASSERT_TRUE(press("StoryBtn"));
    EXPECT_EQ(title_of("StoryPanel"), "档案");
    EXPECT_TRUE(find<Button>("Story0")->is_visible());
    // Closes the list so that the music button behind it can be pressed.
    tap({10, 10});
    advance(0.05);

    // The track is playable from the music panel's next opening.
    ASSERT_TRUE(press("MusicBtn"));
    // Unlocked but not in use: reading the story does not switch the music over.
    EXPECT_EQ(button_in("MusicRow_renjian", "UseBtn")->get_text(), "使用");
}

TEST_F(PetTrainingPanelsTest, ChoosingASkinChangesThePictureAndTheTalentFaces) {
    open_pet(1, 10, [](ConfigFile& c) {
        // Unlocked skins are stored per pet: key 1 is the pet, the array holds its skin numbers.
        c.set_value("pets", "skins_unlocked", Dictionary{{1, Array{0, 1}}});
        c.set_value("pets", "deck_1", Array{CardDatabase::get_card_by_name("相依")});
        // Two cards with different outcomes: the first gets the skin's face, the second must keep
        // its own.
        c.set_value("pets", "collection_1",
                    Array{CardDatabase::get_card_by_name("亡语"), CardDatabase::get_card_by_name("虚空裂隙")});
    });
    ASSERT_TRUE(press("SkinBtn"));
    EXPECT_EQ(title_of("SkinPanel"), "皮肤");
    EXPECT_EQ(dynamic_cast<Label*>(find("SkinBox0")->find_child("SkinName"))->get_text(), "默认（使用中）");
    EXPECT_EQ(button_in("SkinBox0", "SkinUseBtn")->get_text(), "使用中");
    EXPECT_TRUE(button_in("SkinBox0", "SkinUseBtn")->is_disabled());
    EXPECT_EQ(button_in("SkinBox1", "SkinUseBtn")->get_text(), "使用");
    screenshot("pet_training_skins.png", "PetTraining", "pet 1's skins, the default worn");

    ASSERT_TRUE(press_button(button_in("SkinBox1", "SkinUseBtn")));
    EXPECT_EQ(last_toast(), "皮肤已更换！");
    EXPECT_EQ(button_in("SkinBox1", "SkinUseBtn")->get_text(), "使用中");
    EXPECT_EQ(dynamic_cast<Label*>(find("SkinBox1")->find_child("SkinName"))->get_text(), "梦中的相遇（使用中）");
    // Choosing a skin leaves the panel open, with the captions already updated.
    EXPECT_NE(find_optional("SkinPanel"), nullptr);
    ConfigFile saved = read_save();
    EXPECT_EQ(saved.get_int("pets", "pet_1_skin"), 1);
    const std::string face = "assets/cards/talent_undead_skin_1.png";
    // Saved cards carry their own front_texture, so a skin change has to rewrite the entries in
    // the deck and in the collection. Updating one list alone would leave the same talent with two
    // faces.
    EXPECT_EQ(saved.get_array("pets", "deck_1")[0].as_dict().get_string("front_texture"), face);
    Array collection = saved.get_array("pets", "collection_1");
    EXPECT_EQ(collection[0].as_dict().get_string("front_texture"), face);
    EXPECT_EQ(collection[1].as_dict().get_string("front_texture"), "assets/cards/talent_space.png");

    tap({10, 10});
    advance(0.05);
    EXPECT_EQ(find_optional("SkinPanel"), nullptr);
    // Taken from the running screen's progress object, not from the file, so the live state must
    // have followed the save.
    EXPECT_EQ(dynamic_cast<PetTraining*>(scene())->progress()->info().avatar,
              "assets/pets/skins/avatars/pet_1_skin_1_avatar.png");
}

}  // namespace
}  // namespace cp
