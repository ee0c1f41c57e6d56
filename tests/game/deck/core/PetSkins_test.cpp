/*
 * Checks the skin boxes and the change of skin on the pet screen over an in-memory save. The tests
 * write the save first and then call open(), since that is when pets loads it. skins works through
 * pets, so a choice shows in the boxes, in pets and in the saved card records.
 */
#include "game/deck/core/PetSkins.h"

#include "PetTrainingFixture.h"

namespace cp {
namespace {

using test::card;

std::vector<std::string> faces(const Array& list) { return test::field_of(list, "front_texture"); }

class PetSkinsTest : public test::PetTrainingTest {
protected:
    std::vector<std::string> buttons() {
        std::vector<std::string> out;
        // Text and enabled state go into one string, so a disabled "使用中" reads "使用中/off" and one
        // comparison covers both.
        for (const SkinBox& b : skins.boxes()) out.push_back(b.button_text + (b.button_enabled ? "" : "/off"));
        return out;
    }
};

TEST_F(PetSkinsTest, BoxesShowTheChosenUnlockedAndLockedSkins) {
    first_run(3);
    edit([](ConfigFile& c) { c.set_value("pets", "unlocked", Array{3, 4}); });
    open();
    std::vector<SkinBox> only = skins.boxes();
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].name_text, "默认（使用中）");
    EXPECT_TRUE(only[0].chosen);
    EXPECT_EQ(buttons(), std::vector<std::string>{"使用中/off"});

    // Pet 4 has a second skin but no unlocked list in the save, so its box is shown locked.
    pets._on_pet_selected(4);
    EXPECT_EQ(buttons(), (std::vector<std::string>{"使用中/off", "未解锁/off"}));
    EXPECT_EQ(skins.boxes()[1].name_text, "猕猴桃与她");
    // The refusal is silent: the skin stays 0 and no message is queued.
    EXPECT_FALSE(skins.choose_skin(1));
    EXPECT_EQ(pets.skin_of(4), 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PetSkinsTest, ChoosingASkinSyncsOnlyThisPetsTalentFaces) {
    const std::string SKIN0 = "assets/cards/talent_undead.png", SKIN1 = "assets/cards/talent_undead_skin_1.png";
    Dictionary other_talent = card("虚空裂隙");  // pet 0's talent, stored in pet 1's collection
    Dictionary plan_card = card("相依");
    first_run(1);
    edit([&](ConfigFile& c) {
        c.set_value("pets", "unlocked", Array{0, 1});
        c.set_value("pets", "skins_unlocked", Dictionary{{1, Array{0, 1}}});
        // Talent cards stand at 0 and 2 around a plain one, so the sync has to pick by card and
        // not repaint the list.
        c.set_value("pets", "deck_1", Array{card("相依"), card("爪击"), card("亡语")});
        c.set_value("pets", "collection_1", Array{card("亡语"), other_talent});
        c.set_value("pets", "deck_0", Array{card("虚空裂隙")});
        c.set_value("decks", "saved_decks_1", Array{Dictionary{{"name", "A"}, {"cards", Array{plan_card}}}});
    });
    // Taken after the edit and before the choice, as the reference for the lists that must not
    // change.
    ConfigFile before = saved();
    open();
    EXPECT_EQ(buttons(), (std::vector<std::string>{"使用中/off", "使用"}));
    ASSERT_TRUE(skins.choose_skin(1));
    EXPECT_EQ(messages(), std::vector<std::string>{"皮肤已更换！"});
    ConfigFile cfg = saved();
    EXPECT_EQ(faces(cfg.get_array("pets", "deck_1")),
              (std::vector<std::string>{SKIN1, "assets/cards/cost_0.png", SKIN1}));
    EXPECT_EQ(faces(cfg.get_array("pets", "collection_1")),
              (std::vector<std::string>{SKIN1, "assets/cards/talent_space.png"}));
    EXPECT_EQ(cfg.get_value("pets", "deck_0"), before.get_value("pets", "deck_0"));
    EXPECT_EQ(cfg.get_value("decks", "saved_decks_1"), before.get_value("decks", "saved_decks_1"));
    EXPECT_EQ(cfg.get_int("pets", "pet_1_skin"), 1);
    EXPECT_EQ(pets.info().avatar, "assets/pets/skins/avatars/pet_1_skin_1_avatar.png");
    EXPECT_EQ(buttons(), (std::vector<std::string>{"使用", "使用中/off"}));
    EXPECT_EQ(skins.boxes()[1].name_text, "梦中的相遇（使用中）");

    // Going back must also recognise talent cards that show SKIN1 by now.
    ASSERT_TRUE(skins.choose_skin(0));
    EXPECT_EQ(faces(saved().get_array("pets", "deck_1")),
              (std::vector<std::string>{SKIN0, "assets/cards/cost_0.png", SKIN0}));
}

}  // namespace
}  // namespace cp
