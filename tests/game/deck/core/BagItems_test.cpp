/*
 * Checks how bag items change a pet: the preview shown before use, the ways of using a selected
 * item, and what reaches the save afterwards. A test writes save values, opens the screen, selects
 * an item and then calls one of the use methods. The pets and items objects work on shared state,
 * so a level, experience, affection or bag count changed through items is read back through pets.
 * Reading messages() also empties it, so a check on it covers just what happened since the
 * previous read.
 */
#include "game/deck/core/BagItems.h"

#include <limits>

#include "PetTrainingFixture.h"

namespace cp {
namespace {

// Puts the usual set-up steps on top of PetTrainingTest, from which the pets, items, quests and
// stories objects are inherited.
class BagItemsTest : public test::PetTrainingTest {
protected:
    // Pet `pet` selected with the given level, experience and affection.
    void open_pet(int64_t pet, int64_t level, int64_t exp = 0, int64_t affection = 0) {
        // The values are written before open() so that the opened screen starts from them. Bag
        // counts written earlier still survive first_run, which the test with the big saved
        // numbers relies on.
        first_run(pet);
        set_pet(pet, "level", level);
        set_pet(pet, "exp", exp);
        set_pet(pet, "affection", affection);
        open();
        // Drops whatever opening reported, so that a test's first messages() check sees only its
        // own actions.
        messages();
    }
    // The name must be one the lookup finds, because the result is dereferenced at once.
    const ItemData& item(const char* name) { return *BagItems::_get_item_data(name); }
    void select(const char* name, int64_t count) {
        // The count goes straight into the pets object, so later saved_int checks on the bag show
        // what using the item wrote. It has to be set before the selection.
        pets.bag[name] = count;
        items._on_item_selected(name);
    }
    bool feed_task_done() { return quests.is_task_done("feed_pet"); }
};

TEST_F(BagItemsTest, ExperienceItemPreviewFollowsTheLevelUps) {
    open_pet(0, 1);
    struct Case {
        int64_t count;
        const char* to_level;
        const char* to_exp;
    };
    // 50 each; the levels ask 100, 150, 220.
    for (Case c : {Case{1, "Lv.1", "经验 50/100"}, Case{3, "Lv.2", "经验 50/150"}, Case{9, "Lv.3", "经验 200/220"}}) {
        // Nine copies give 450: 100 lifts the pet to level 2 and 150 to level 3, which leaves 200
        // of the 220 asked next. Three copies give 150, so 50 is left at level 2.
        QuantityPreview p = items.preview(item("哎呀哎呀草"), c.count);
        EXPECT_EQ(p.main.before, "Lv.1");
        EXPECT_EQ(p.main.after, c.to_level) << c.count;
        EXPECT_EQ(p.second.before, "经验 0/100");
        EXPECT_EQ(p.second.after, c.to_exp) << c.count;
    }
    // Near the cap the preview stops at 100 and shows the capped requirement.
    pets.pet_levels[0] = 99;
    // 2000 copies give 100000 experience. The step from 99 to 100 takes 53500 of it, and the
    // remaining 46500 is shown against 999999.
    QuantityPreview p = items.preview(item("哎呀哎呀草"), 2000);
    EXPECT_EQ(p.main.after, "Lv.100");
    EXPECT_EQ(p.second.after, "经验 46500/999999");
}

TEST_F(BagItemsTest, LevelAndAffectionPreviews) {
    open_pet(0, 98, 30, 97);
    // Five copies would lead to 103, so the level is cut at 100. A level item leaves the
    // experience alone, hence the fixed text in the second row instead of numbers.
    QuantityPreview level = items.preview(item("白䓘"), 5);
    EXPECT_EQ(level.main.before, "Lv.98");
    EXPECT_EQ(level.main.after, "Lv.100");
    EXPECT_EQ(level.second.before, "经验 30/52000");
    EXPECT_EQ(level.second.after, "经验保留不变");
    // Each copy adds 3, so 97 becomes 103: affection, unlike the level, does not stop at 100.
    QuantityPreview affection = items.preview(item("不返之甜"), 2);
    EXPECT_EQ(affection.main.before, "好感 97");
    EXPECT_EQ(affection.main.after, "好感 103");
    EXPECT_TRUE(affection.second.before.empty() && affection.second.after.empty());

    // The dialog's texts: two rows, or one when the second is empty.
    EXPECT_EQ(level.text(), "Lv.98  ────→  Lv.100\n经验 30/52000  ────→  经验保留不变");
    EXPECT_EQ(affection.text(), "好感 97  ────→  好感 103");
    EXPECT_EQ(BagItems::quantity_info(item("不返之甜"), 4), "不返之甜   ·   拥有 4 个\n使用后增加3点好感度");
    EXPECT_EQ(BagItems::quantity_text(3), "× 3");
}

TEST_F(BagItemsTest, UsingAChosenCountAddsExperienceOnly) {
    open_pet(0, 1);
    select("哎呀哎呀草", 3);
    // With several copies the call uses nothing yet. It only asks for the dialog, and the chosen
    // count then goes to _do_use_item.
    EXPECT_EQ(items._on_use_item(), BagItems::UseAction::QUANTITY_DIALOG);
    items._do_use_item(item("哎呀哎呀草"), 3);
    // The 150 gained is more than the 100 level 1 asks, yet the level stays until _on_level_up is
    // called. The preview, in contrast, already counts the level-ups.
    EXPECT_EQ(pets.level_of(0), 1);
    EXPECT_EQ(pets.exp_of(0), 150);
    EXPECT_EQ(saved_int("pets", "pet_0_exp"), 150);
    EXPECT_EQ(saved_int("bag", "哎呀哎呀草"), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(feed_task_done());
    // Paying 100 for level 2 leaves 50 of the next 150.
    pets._on_level_up();
    EXPECT_EQ(pets.info().exp_text, "50 / 150");
    // The last copy used leaves the item selected with both buttons off.
    ItemPanel panel = items.item_panel();
    EXPECT_TRUE(panel.shown);
    EXPECT_FALSE(panel.use_enabled);
    EXPECT_FALSE(panel.use_all_enabled);
    EXPECT_EQ(items.bag_texts()[0], "哎呀哎呀草 x0");
}

// Saved numbers of any size are kept as they are and the sums on them stop
// at the int64 limit: using items never cuts what the save holds.
TEST_F(BagItemsTest, BigSavedCountsAndExperienceAreKeptAndSaturate) {
    constexpr int64_t BIG = 1'000'000'000'000'000;
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    set_bag("哎呀哎呀草", BIG);
    set_bag("逢留果", MAX);
    // A real far beyond the int64 range has to read as the int64 limit, not wrap or turn into
    // zero.
    edit([](ConfigFile& c) { c.set_value("bag", "不返之甜", 1e300); });
    open_pet(0, 5, BIG, MAX - 1);
    // Selecting with the count just loaded keeps the bag at its saved size.
    select("哎呀哎呀草", pets.bag_count("哎呀哎呀草"));
    items._do_use_item(item("哎呀哎呀草"), 2);
    EXPECT_EQ(saved_int("bag", "哎呀哎呀草"), BIG - 2);
    EXPECT_EQ(saved_int("pets", "pet_0_exp"), BIG + 100);
    EXPECT_EQ(saved_int("bag", "逢留果"), MAX);
    EXPECT_EQ(saved_int("bag", "不返之甜"), MAX);

    EXPECT_EQ(items.preview(item("哎呀哎呀草"), MAX).main.after, "Lv.100");
    // Both three times MAX and its sum with the affection already held would overflow, so the
    // result has to stop at MAX.
    EXPECT_EQ(items.preview(item("不返之甜"), MAX).main.after, "好感 " + std::to_string(MAX));
    select("不返之甜", MAX);
    items._on_use_all_items();
    // The affection had room for one more point, but the whole stack is still used up and the bag
    // ends at 0.
    EXPECT_EQ(pets.affection_of(0), MAX);
    EXPECT_EQ(saved_int("pets", "pet_0_affection"), MAX);
    EXPECT_EQ(saved_int("bag", "不返之甜"), 0);
}

TEST_F(BagItemsTest, SingleCopyIsUsedWithoutTheDialog) {
    open_pet(0, 1);
    select("逢留果", 1);
    ItemPanel panel = items.item_panel();
    EXPECT_TRUE(panel.use_enabled);
    // One copy leaves only the single-use button on, and using it skips the quantity dialog.
    EXPECT_FALSE(panel.use_all_enabled);
    EXPECT_EQ(items._on_use_item(), BagItems::UseAction::USED);
    EXPECT_EQ(pets.affection_of(0), 1);
    EXPECT_EQ(pets.bag_count("逢留果"), 0);
}

TEST_F(BagItemsTest, LevelCapBlocksExperienceAndLevelItems) {
    open_pet(0, 100);
    for (const char* name : {"白䓘", "哎呀哎呀草"}) {
        select(name, 4);
        ItemPanel panel = items.item_panel();
        EXPECT_FALSE(panel.use_enabled) << name;
        EXPECT_FALSE(panel.use_all_enabled) << name;
    }
    // The cap concerns level and experience only, so an affection item stays usable at level 100.
    select("逢留果", 4);
    EXPECT_TRUE(items.item_panel().use_enabled);

    // A level-up to 100 does not refresh the panel, so the refusals can still show.
    items._do_use_item(item("哎呀哎呀草"), 1);
    items._do_use_item(item("白䓘"), 1);
    items._on_item_selected("哎呀哎呀草");
    // Using all of an experience item is refused with the level item's wording, so the last two
    // expected messages are the same.
    items._on_use_all_items();
    EXPECT_EQ(messages(), (std::vector<std::string>{"已满级，经验道具无法使用", "已满级，无法使用升级道具",
                                                    "已满级，无法使用升级道具"}));
    // A refusal comes before any copy is taken and before the feeding task is marked as done.
    EXPECT_EQ(pets.bag_count("哎呀哎呀草"), 4);
    EXPECT_EQ(pets.bag_count("白䓘"), 4);
    EXPECT_FALSE(feed_task_done());
}

TEST_F(BagItemsTest, UseAllMessages) {
    open_pet(0, 98);
    select("白䓘", 5);
    // One copy is worth one level, so two of the five bring the pet from 98 to 100 and three stay
    // in the bag.
    items._on_use_all_items();
    EXPECT_EQ(pets.level_of(0), 100);
    EXPECT_EQ(pets.bag_count("白䓘"), 3);
    EXPECT_EQ(saved_int("bag", "白䓘"), 3);
    EXPECT_EQ(messages(), std::vector<std::string>{"已使用 2 个，剩余 3 个保留（已达上限）"});

    select("哎呀哎呀草", 4);
    items._on_use_all_items();
    EXPECT_EQ(messages(), std::vector<std::string>{"已满级，无法使用升级道具"});

    select("逢留果", 50);
    items._on_use_all_items();
    EXPECT_EQ(messages(), std::vector<std::string>{"已使用全部 50 个"});
    EXPECT_EQ(pets.affection_of(0), 50);
    EXPECT_TRUE(stories.has_new_story());

    select("乌迦尔之泉", 3);
    items._on_use_all_items();
    EXPECT_EQ(messages(), std::vector<std::string>{"泉水请单独使用"});
    // Using all is refused for this item, and a plain use opens its selector. Neither call takes a
    // copy, so all three remain.
    EXPECT_EQ(items._on_use_item(), BagItems::UseAction::SPRING_SELECTOR);
    EXPECT_EQ(pets.bag_count("乌迦尔之泉"), 3);
}

TEST_F(BagItemsTest, NothingToUseWithoutSelectionOrCopies) {
    open_pet(0, 1);
    EXPECT_EQ(items._on_use_item(), BagItems::UseAction::NONE);
    // An item selected with no copies behaves like no selection: both use calls do nothing and
    // stay silent.
    select("逢留果", 0);
    EXPECT_EQ(items._on_use_item(), BagItems::UseAction::NONE);
    items._on_use_all_items();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(pets.affection_of(0), 0);
}

TEST_F(BagItemsTest, FullAffectionRewardsTheFirstTimeOnly) {
    // Both pets start just under 100, so one item takes each over the line: 98 + 3 for pet 1 and
    // 99 + 1 for pet 0.
    edit([](ConfigFile& c) {
        c.set_value("player", "pet_id", 1);
        c.set_value("pets", "unlocked", Array{0, 1});
        c.set_value("pets", "pet_1_affection", 98);
        c.set_value("pets", "pet_0_affection", 99);
        c.set_value("bag", "不返之甜", 1);
        c.set_value("bag", "逢留果", 2);
    });
    open();
    items._on_item_selected("不返之甜");
    EXPECT_EQ(items._on_use_item(), BagItems::UseAction::USED);
    EXPECT_EQ(pets.affection_of(1), 101);
    // 1 - 1 used + 3 from the screen + 3 from the achievement's reward.
    EXPECT_EQ(pets.bag_count("不返之甜"), 6);
    EXPECT_EQ(saved_int("bag", "不返之甜"), 6);
    EXPECT_EQ(saved_int("stats", "max_affection_pets"), 1);
    EXPECT_TRUE(saved().get_bool("achievements", "至死不渝"));
    EXPECT_TRUE(pets.is_skin_unlocked(1, 1));
    // The saved dictionary is keyed by the pet number as an integer, and skin 0 stays listed
    // beside the new one.
    EXPECT_EQ(saved().get_dict("pets", "skins_unlocked").get(int64_t{1}), Variant(Array{0, 1}));
    EXPECT_EQ(messages(), std::vector<std::string>{"好感度满！解锁皮肤：「梦中的相遇」"});

    // Past full affection nothing more comes.
    items._on_item_selected("逢留果");
    // Pet 1 already stands at 101, so this use does not cross 100 again and must not count or
    // reward a second time.
    items._do_use_item(item("逢留果"), 1);
    EXPECT_EQ(saved_int("stats", "max_affection_pets"), 1);
    EXPECT_TRUE(messages().empty());

    // A second pet counts, gets no cakes and (pet 0) no skin.
    pets._on_pet_selected(0);
    items._on_item_selected("逢留果");
    items._do_use_item(item("逢留果"), 1);
    // Reaching exactly 100 is enough to count.
    EXPECT_EQ(pets.affection_of(0), 100);
    EXPECT_EQ(saved_int("stats", "max_affection_pets"), 2);
    EXPECT_EQ(pets.bag_count("不返之甜"), 6);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace cp
