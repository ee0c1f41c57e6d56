/*
 * Checks how a pet's card lists are loaded, completed, saved and moved. Opening a store reads the
 * save, grants starter cards when they are due, cuts the deck to 18, syncs the talent cards and
 * writes the file, and only then repairs the copies in memory. Memory and file can therefore
 * differ until the next save, and several tests compare the two. The fixture's open, edit and
 * saved helpers share one save, which a test replaces when it needs a fresh start. The last tests
 * hand the saved deck to a duel and open a damaged file on disk.
 */
#include "game/deck/core/CardCollection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/RecordingBattleServices.h"
#include "game/battle/core/RecordingBattleView.h"
#include "game/deck/core/DeckStoreFixture.h"
#include "support/TempDir.h"

namespace cp::test {
namespace {

using Names = std::vector<std::string>;

TEST_F(DeckStoreTest, MissingSaveCreatesTheStarterStoreOfThePet) {
    // Pet 0 starts with its two talents, its own card 点了 and eight copies of basic cards.
    CardCollection& s = open(0);
    const Names starter = {"虚空裂隙", "相位转移", "点了",  "爪击-", "爪击-", "爪击-",
                           "爪击-",    "守护-",    "守护-", "舔伤-", "舔伤-"};
    EXPECT_EQ(names_of(s.player_collection), starter);
    EXPECT_TRUE(s.player_deck.empty());

    ConfigFile f = saved();
    // The defaults passed here differ from the expected values, so a key that was not written
    // fails the check instead of passing by its default.
    EXPECT_EQ(f.get_int("player", "points", -1), 0);
    EXPECT_EQ(f.get_int("player", "pet_id", -1), 0);
    EXPECT_EQ(names_of(f.get_array("pets", "collection_0")), starter);
    EXPECT_TRUE(f.get_array("pets", "deck_0").empty());
    EXPECT_TRUE(f.get_value("decks", "saved_decks_0").is_array());
    EXPECT_EQ(f.get_int("decks", "current_index_0", 0), -1);
    EXPECT_TRUE(f.get_bool("pets", "initial_cards_granted_0", false));
    // The eleven copies carry six different names: three single cards and three basics held
    // several times.
    EXPECT_EQ(f.get_int("stats", "owned_card_types", -1), 6);
    EXPECT_EQ(f.get_int("stats", "owned_cards", -1), 6);
}

TEST_F(DeckStoreTest, StarterCollectionSizesPerPet) {
    const int64_t expected[8] = {11, 11, 12, 11, 12, 11, 13, 14};
    for (int64_t pet = 0; pet < 8; ++pet) {
        // A new store per round keeps the previous pet's saved data out of the next one.
        save = SaveStore::in_memory();
        EXPECT_EQ(open(pet).player_collection.size(), expected[pet]) << "pet " << pet;
        // Even the largest starter set stays below the 18 cards a deck can hold.
        EXPECT_LT(CardCollection::_generate_initial_collection(pet).size(), 18);
    }
    save = SaveStore::in_memory();
    EXPECT_EQ(names_of(open(2).player_collection), (Names{"叶绿素", "招蜂引蝶", "木之星纹", "爪击", "爪击", "爪击+",
                                                          "爪击+", "守护", "守护+", "舔伤", "舔伤+", "自然纹理"}));
}

TEST_F(DeckStoreTest, FirstOpeningKeepsShopCopiesFirstAndGrantsOnce) {
    edit([](ConfigFile& c) {
        c.set_value("player", "points", 70);
        // These two copies exist before the starter cards were granted, so the grant has to add to
        // the list and not replace it.
        c.set_value("pets", "collection_3", cards({"板砖", "迅捷-"}));
    });
    CardCollection& s = open(3);
    EXPECT_EQ(s.player_points, 70);
    Names got = names_of(s.player_collection);
    // The two copies already there plus pet 3's eleven starter cards.
    ASSERT_EQ(got.size(), 13u);
    EXPECT_EQ(got[0], "板砖");
    EXPECT_EQ(got[1], "迅捷-");
    EXPECT_EQ(got[2], "吞噬");
    EXPECT_TRUE(saved().get_bool("pets", "initial_cards_granted_3", false));

    // The flag written by the first opening stops a second grant, so the size stays at 13.
    EXPECT_EQ(open(3).player_collection.size(), 13);
}

TEST_F(DeckStoreTest, GrantedPetWithoutCollectionKeyGetsTheStarterAgain) {
    // The flag alone does not block the grant: when the collection key is absent, the eleven
    // starter cards are given and saved again.
    edit([](ConfigFile& c) { c.set_value("pets", "initial_cards_granted_5", true); });
    EXPECT_EQ(open(5).player_collection.size(), 11);
    EXPECT_EQ(saved_list("pets", "collection_5").size(), 11);
}

TEST_F(DeckStoreTest, NonListValuesReadAsEmpty) {
    edit([](ConfigFile& c) {
        // The key exists but holds no list, which reads as an empty collection. With the flag set
        // below, this is not taken for a missing key, so no starter set follows.
        c.set_value("pets", "collection_0", "broken");
        c.set_value("pets", "deck_0", 5);
        c.set_value("decks", "saved_decks_0", Dictionary{{"a", 1}});
        c.set_value("pets", "initial_cards_granted_0", true);
    });
    CardCollection& s = open(0);
    // These three do not come from the save: the repair adds the pet's missing talents and its own
    // card.
    EXPECT_EQ(names_of(s.player_collection), (Names{"虚空裂隙", "相位转移", "点了"}));
    EXPECT_TRUE(s.player_deck.empty());
    EXPECT_TRUE(s.saved_decks.empty());
    EXPECT_TRUE(saved().get_value("pets", "deck_0").is_array());
}

// The copies are told apart by base_cost (0..24), so the test sees where
// each one ends up: the first 18 stay in the deck in their order, the other
// seven follow the collection's own cards, in their order too.
TEST_F(DeckStoreTest, LongDeckKeepsEighteenAndMovesTheRestToTheCollectionInOrder) {
    Array deck = tagged("爪击", 25);
    // The collection already holds the pet's talents and its own card, so the repair adds nothing
    // and the expected positions hold.
    store_pet(0, cards({"点了", "虚空裂隙", "相位转移"}), deck);
    CardCollection& s = open(0);
    auto costs = [](const Array& list) {
        std::vector<int64_t> out;
        for (const Variant& v : list) out.push_back(v.as_dict().get_int("base_cost", -1));
        return out;
    };
    // -1 stands for the three cards stored without a base_cost. The numbers after it are the seven
    // copies cut from the end of the deck of 25.
    std::vector<int64_t> kept(18), moved = {-1, -1, -1, 18, 19, 20, 21, 22, 23, 24};
    for (int i = 0; i < 18; ++i) kept[i] = i;
    EXPECT_EQ(costs(s.player_deck), kept);
    EXPECT_EQ(costs(s.player_collection), moved);
    EXPECT_EQ(names_of(s.player_collection),
              (Names{"点了", "虚空裂隙", "相位转移", "爪击", "爪击", "爪击", "爪击", "爪击", "爪击", "爪击"}));
    EXPECT_EQ(costs(saved_list("pets", "deck_0")), kept);
    EXPECT_EQ(costs(saved_list("pets", "collection_0")), moved);
}

TEST_F(DeckStoreTest, RepairMakesStaleCopiesWholeAndCarriesFourFields) {
    Dictionary stale{{"name", "爪击-"},    {"damage", 999},      {"consumable", true},      {"base_cost", 9},
                     {"is_talent", false}, {"talent_pet_id", 4}, {"front_texture", "x.png"}};
    Dictionary unknown{{"name", "旧卡"}, {"cost", 3}};
    store_pet(0, Array{stale, unknown}, Array{Dictionary{{"name", "守护"}}});
    CardCollection& s = open(0);

    Dictionary fixed = s.player_collection[0].as_dict();
    Dictionary expected = CardDatabase::get_card_by_name("爪击-");
    // Values from the catalogue win over stale ones, so the damage of 999 and the old picture are
    // gone. The four carried fields are checked separately below.
    for (const auto& [key, value] : expected.entries()) EXPECT_EQ(fixed.get(key), value) << key.to_string();
    EXPECT_EQ(fixed.get("consumable"), Variant(true));
    EXPECT_EQ(fixed.get("base_cost"), Variant(9));
    EXPECT_EQ(fixed.get("is_talent"), Variant(false));
    EXPECT_EQ(fixed.get("talent_pet_id"), Variant(4));
    // A card the catalogue does not know is kept exactly as it was, not dropped.
    EXPECT_EQ(s.player_collection[1].as_dict(), unknown);
    // A record holding nothing but a name is filled up to the whole catalogue card.
    EXPECT_EQ(s.player_deck[0].as_dict(), CardDatabase::get_card_by_name("守护"));
}

// The save at opening comes after the talent sync and before the repair:
// the file gets the synced copies (a stale copy stays stale until the next
// save) and the owned-card count over them and over the other pets' lists.
TEST_F(DeckStoreTest, OpeningSavesTheSyncedCopiesAndCountsTheirNames) {
    Dictionary stale{{"name", "爪击-"}, {"damage", 999}};
    Dictionary stripped_talent{{"name", "虚空裂隙"}, {"is_talent", true}};
    store_pet(0, Array{stale, stripped_talent, CardDatabase::get_card_by_name("守护")}, cards({"点了"}));
    // Pet 3's deck repeats 守护, which must not raise the count a second time.
    edit([](ConfigFile& c) { c.set_value("pets", "deck_3", cards({"舔伤", "守护"})); });
    CardCollection& s = open(0);

    Array stored = saved_list("pets", "collection_0");
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].as_dict(), stale);
    // The sync ran before the save, so the file already holds the full talent record, while the
    // ordinary stale card next to it is still untouched.
    EXPECT_EQ(stored[1].as_dict(), CardDatabase::get_talents(0)[0].as_dict());
    EXPECT_EQ(s.player_collection[0].as_dict(), CardDatabase::get_card_by_name("爪击-"));
    // 爪击-, 虚空裂隙, 守护, 点了 and pet 3's 舔伤; the talent the repair adds comes later.
    EXPECT_EQ(saved().get_int("stats", "owned_cards", 0), 5);
}

// Copies of one card that carry different values (a real's sign included)
// each keep their own after the repair, though equal copies share a record.
TEST_F(DeckStoreTest, RepairedCopiesKeepWhatEachCarries) {
    Array coll = tagged("爪击", 3);
    coll.append_array(repeat("爪击", 2));
    // 0.0 and -0.0 compare equal, so sharing repaired records by plain comparison alone would give
    // one copy the sign of the other.
    for (double cost : {0.0, -0.0}) {
        Dictionary c = CardDatabase::get_card_by_name("爪击");
        c.set("base_cost", cost);
        coll.push_back(c);
    }
    Dictionary consumed = CardDatabase::get_card_by_name("爪击");
    consumed.set("consumable", true);
    coll.push_back(consumed);
    store_pet(0, coll);
    CardCollection& s = open(0);

    // Eight copies were stored, and the repair may append the pet's missing cards after them. The
    // fixed positions below are therefore valid only for the first eight.
    ASSERT_GE(s.player_collection.size(), 8);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.player_collection[i].as_dict().get("base_cost"), Variant(i)) << i;
    for (int i = 3; i < 5; ++i) EXPECT_EQ(s.player_collection[i].as_dict(), CardDatabase::get_card_by_name("爪击"));
    EXPECT_FALSE(std::signbit(s.player_collection[5].as_dict().get_float("base_cost", 1)));
    EXPECT_TRUE(std::signbit(s.player_collection[6].as_dict().get_float("base_cost", 1)));
    EXPECT_TRUE(s.player_collection[7].as_dict().get_bool("consumable", false));
    // The plain copy must not pick up the field from the consumed copy of the same card.
    EXPECT_FALSE(s.player_collection[3].as_dict().has("consumable"));
}

// The talent sync makes the repair's lists as it walks; lists changed in
// between are repaired as they are, and a change the sync's save did not
// see stays out of the file until the next save.
TEST_F(DeckStoreTest, RepairReadsListsChangedSinceTheSync) {
    store_pet(0, cards({"爪击", "守护"}));
    CardCollection& s = open(0);
    s._sync_talent_cards_from_template();
    // The move happens between sync and repair and changes memory only. A repair that worked from
    // the lists remembered by the sync would undo it.
    ASSERT_EQ(s.move_into_deck("爪击"), CardCollection::MoveResult::MOVED);
    s._repair_cards();
    EXPECT_EQ(names_of(s.player_deck), (Names{"爪击"}));
    EXPECT_EQ(s.count_in_collection("爪击"), 0);
    // The file still shows the state the sync saved: the card in the collection and an empty deck.
    EXPECT_EQ(names_of(saved_list("pets", "collection_0")).front(), "爪击");
    EXPECT_TRUE(saved_list("pets", "deck_0").empty());
}

TEST_F(DeckStoreTest, TalentsAndExclusivesBelongToThePet) {
    // Pet 1's talent and pet 3's bell lie in pet 0's collection; pet 0's own
    // exclusive card is only in the deck; one of its talents is missing.
    Dictionary stripped_talent{{"name", "虚空裂隙"}, {"is_talent", true}, {"talent_pet_id", 0}};
    store_pet(0,
              Array{stripped_talent, CardDatabase::get_card_by_name("亡语"), CardDatabase::get_card_by_name("镇魂铃")},
              cards({"点了", "亡语"}));
    CardCollection& s = open(0);
    // Cards of other pets leave the collection, and the missing talent 相位转移 is added.
    EXPECT_EQ(names_of(s.player_collection), (Names{"虚空裂隙", "相位转移"}));
    // The deck keeps 亡语 even though it is pet 1's. Having 点了 here also counts as owning it, so no
    // second copy appears in the collection.
    EXPECT_EQ(names_of(s.player_deck), (Names{"点了", "亡语"}));
    // The text was not in the stored record, so it shows that the talent was filled in from its
    // template.
    EXPECT_EQ(s.player_collection[0].as_dict().get_string("short_desc"), "当前生命5%+3伤");
}

TEST_F(DeckStoreTest, TalentFacesFollowTheChosenSkin) {
    store_pet(0, cards({"虚空裂隙", "爪击"}), cards({"相位转移"}));
    // The skin is read when the store opens, so it has to be in the save first.
    edit([](ConfigFile& c) { c.set_value("pets", "pet_0_skin", 1); });
    CardCollection& s = open(0);
    const char* face = "assets/cards/talent_space_skin_1.png";
    EXPECT_EQ(s.player_collection[0].as_dict().get_string("front_texture"), face);
    EXPECT_EQ(s.player_deck[0].as_dict().get_string("front_texture"), face);
    // An ordinary card keeps its usual picture whatever skin is chosen.
    EXPECT_EQ(s.player_collection[1].as_dict().get_string("front_texture"), "assets/cards/cost_0.png");

    // A skin without its own picture falls back to skin 0's.
    edit([](ConfigFile& c) { c.set_value("pets", "pet_0_skin", 7); });
    EXPECT_EQ(open(0).player_deck[0].as_dict().get_string("front_texture"), "assets/cards/talent_space.png");
}

TEST_F(DeckStoreTest, FullCardGrantReachesEveryPetOnce) {
    store_pet(0, Array());
    edit([](ConfigFile& c) {
        c.set_value("player", "grant_all_cards_pending", true);
        // A value that is no list must not stop the grant: pet 6 is still expected to end with 99
        // cards.
        c.set_value("pets", "collection_6", "not a list");
    });
    CardCollection& s = open(0);
    EXPECT_EQ(s.take_notices(), (std::vector<std::string>{"已获得全部卡牌！"}));
    // 98 common cards and 点了, then the two talents the repair adds.
    EXPECT_EQ(s.player_collection.size(), 101);
    ConfigFile f = saved();
    EXPECT_FALSE(f.get_bool("player", "grant_all_cards_pending", true));
    // The talents the repair added reach the file at the next save.
    const int64_t per_pet[8] = {99, 99, 100, 99, 100, 99, 99, 99};
    for (int pet = 0; pet < 8; ++pet)
        EXPECT_EQ(f.get_array("pets", "collection_" + std::to_string(pet)).size(), per_pet[pet]) << pet;

    CardCollection& again = open(0);
    EXPECT_TRUE(again.take_notices().empty());
    // The second opening loads the list without a new grant, so the total stays at 101 instead of
    // growing by another full set.
    EXPECT_EQ(again.player_collection.size(), 101);
}

TEST_F(DeckStoreTest, OwnedCardCountSkipsNonRecordsAndNamelessRecords) {
    // The count is taken from the passed ConfigFile alone, so no store has to be opened.
    ConfigFile cfg;
    cfg.set_value("pets", "collection_0",
                  Array{CardDatabase::get_card_by_name("爪击-"), CardDatabase::get_card_by_name("爪击-"), 42,
                        Dictionary{{"cost", 1}}, Dictionary{{"name", ""}}});
    // 爪击- also lies in pet 0's collection. Names are counted, not copies, so it adds nothing here.
    cfg.set_value("pets", "deck_3", cards({"守护", "爪击-"}));
    cfg.set_value("pets", "collection_9", cards({"板砖"}));  // not a pet of the catalogue
    cfg.set_value("pets", "deck_1", "broken");
    EXPECT_EQ(CardCollection::count_owned_cards(cfg), 3);
}

TEST_F(DeckStoreTest, OwnedCardCountIsWrittenOnlyWhenDue) {
    CardCollection& s = open(0);
    // 77 is a marker no real count would give here: as long as it is still in the file, the count
    // was not rewritten.
    edit([](ConfigFile& c) { c.set_value("stats", "owned_cards", 77); });
    s.player_collection.pop_back();
    s.save_game_data();
    EXPECT_EQ(saved().get_int("stats", "owned_cards", 0), 77);
    s._owned_cards_dirty = true;
    s.save_game_data();
    // The removed card was one of two 舔伤-, so its name is still owned and the count remains 6.
    EXPECT_EQ(saved().get_int("stats", "owned_cards", 0), 6);
    EXPECT_FALSE(s._owned_cards_dirty);
}

TEST_F(DeckStoreTest, SaveKeepsWhatOthersWrote) {
    CardCollection& s = open(0);
    // These edits come after the store has loaded. Saving must therefore work on the current file
    // and not write back what it read at opening.
    edit([](ConfigFile& c) {
        c.set_value("achievements", "勤勉", true);
        c.set_value("pets", "collection_4", cards({"板砖"}));
    });
    s.player_points = 12;
    s.save_game_data();
    ConfigFile f = saved();
    EXPECT_TRUE(f.get_bool("achievements", "勤勉", false));
    EXPECT_EQ(names_of(f.get_array("pets", "collection_4")), (Names{"板砖"}));
    EXPECT_EQ(f.get_int("player", "points", 0), 12);
}

TEST_F(DeckStoreTest, DelayedSaveIsAskedOncePerBurst) {
    CardCollection& s = open(0);
    EXPECT_TRUE(s._mark_save());
    // False means a save is already waiting, so the caller has no need to schedule another.
    EXPECT_FALSE(s._mark_save());
    s.player_points = 5;
    s.flush_pending_save();
    EXPECT_EQ(saved().get_int("player", "points", 0), 5);
    s.player_points = 6;
    s.flush_pending_save();  // nothing waits any more
    EXPECT_EQ(saved().get_int("player", "points", 0), 5);
    // The flush cleared the waiting state, so the next change asks for a save again.
    EXPECT_TRUE(s._mark_save());
}

TEST_F(DeckStoreTest, MovesBetweenDeckAndCollection) {
    Array deck;
    for (const char* n : {"爪击-", "爪击", "爪击+", "守护-", "守护", "守护+", "舔伤-", "舔伤", "舔伤+", "迅捷"})
        deck.push_back(CardDatabase::get_card_by_name(n));
    store_pet(0, cards({"点了", "虚空裂隙", "相位转移", "守护", "守护"}), deck);
    CardCollection& s = open(0);

    // The argument is a position in the deck, not a card name: 3 is 守护-, and the later cards move
    // up by one.
    EXPECT_TRUE(s.move_out_of_deck(3));
    EXPECT_EQ(names_of(s.player_deck),
              (Names{"爪击-", "爪击", "爪击+", "守护", "守护+", "舔伤-", "舔伤", "舔伤+", "迅捷"}));
    EXPECT_EQ(names_of(s.player_collection).back(), "守护-");
    // Nine cards are left, so 8 is the last valid position and both 9 and -1 are refused.
    EXPECT_FALSE(s.move_out_of_deck(9));
    EXPECT_FALSE(s.move_out_of_deck(-1));

    // Names are matched exactly, so the 守护- that has just come back is not counted as 守护.
    EXPECT_EQ(s.count_in_collection("守护"), 2);
    EXPECT_EQ(s.move_into_deck("守护"), CardCollection::MoveResult::MOVED);
    EXPECT_EQ(names_of(s.player_deck).back(), "守护");
    EXPECT_EQ(s.count_in_collection("守护"), 1);
    EXPECT_EQ(s.move_into_deck("千里冰封"), CardCollection::MoveResult::NOT_FOUND);

    while (s.player_deck.size() < 18) s.player_deck.push_back(CardDatabase::get_card_by_name("爪击"));
    int64_t before = s.player_collection.size();
    // The collection still has a 守护, so the refusal comes from the full deck alone, and the card
    // must not leave the collection.
    EXPECT_EQ(s.move_into_deck("守护"), CardCollection::MoveResult::DECK_FULL);
    EXPECT_EQ(s.player_collection.size(), before);
    EXPECT_EQ(s.player_deck.size(), 18);
}

TEST_F(DeckStoreTest, ProgressCountsFamiliesAndCommonEquipment) {
    EXPECT_EQ(CardCollection::catalogue_family_count(), 38);
    // The four are 爪击, 板砖, 守护 and 银匕首. Two levels of 爪击 are one family, and 点了 and the talent 虚空裂隙
    // do not count.
    store_pet(0, cards({"爪击-", "爪击+", "板砖", "点了"}), cards({"守护", "银匕首", "虚空裂隙"}));
    EXPECT_EQ(open(0).owned_family_count(), 4);

    Array all;
    // The default of 2 also picks cards that have no level, which gives one card per family. The
    // deep copies leave the shared catalogue records alone.
    for (const Variant& v : CardDatabase::ALL_CARDS())
        if (v.as_dict().get_int("level", 2) == 2) all.push_back(v.as_dict().duplicate(true));
    store_pet(0, all);
    EXPECT_EQ(open(0).owned_family_count(), 38);
}

// The duel builds its draw pile from the deck the store saved.
TEST_F(DeckStoreTest, TheNextDuelUsesTheSavedDeck) {
    Array coll = repeat("爪击", 10);
    coll.append_array(repeat("守护+", 10));
    store_pet(1, coll);
    edit([](ConfigFile& c) { c.set_value("pets", "pet_1_skin", 1); });
    CardCollection& s = open(1);
    for (int i = 0; i < 9; ++i) s.move_into_deck("爪击");
    for (int i = 0; i < 8; ++i) s.move_into_deck("守护+");
    // This talent was not in the stored collection: the repair added it at opening. It is the 18th
    // card after 9 and 8 copies, so it lands at index 17.
    s.move_into_deck("亡语");
    s._owned_cards_dirty = true;
    ASSERT_TRUE(s.save_game_data());

    RecordingBattleView view;
    RecordingBattleServices services;
    Rng rng(5);
    BattleCore core(view, services, *save, rng);
    core.load_game_data();
    // The names are compared in order, so loading must not shuffle the deck.
    EXPECT_EQ(names_of(core.player.deck), names_of(s.player_deck));
    // The talent's picture follows pet 1's chosen skin, so the duel must show the same face as the
    // store.
    EXPECT_EQ(core.player.deck[17].as_dict().get_string("front_texture"),
              s.player_deck[17].as_dict().get_string("front_texture"));
}

// A save that cannot be read is never written over: the store moves it
// aside, the player is told, and a new save starts beside it.
TEST(DeckStoreFiles, DamagedSaveIsKeptAndReported) {
    TempDir dir("deck-store");
    const std::filesystem::path file = dir.path() / SAVE_FILE;
    const std::string garbage = "[player]\npoints=12\npets=[{\n";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the store reads them.
    std::ofstream(file) << garbage;

    SaveStore save(dir.path().string(), SAVE_FILE);
    CardCollection s(save);
    s.load_game_data();
    std::vector<std::string> notices = s.take_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("已损坏"), std::string::npos);

    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // The new save lies in the same directory, so only names with the damaged marker are
        // looked at.
        if (entry.path().filename().string().find(".damaged-") == std::string::npos) continue;
        ++damaged;
        std::ifstream in(entry.path());
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(bytes.str(), garbage);
    }
    EXPECT_EQ(damaged, 1);
    ConfigFile now;
    // The original path must now hold a readable save with the eleven starter cards of pet 0.
    ASSERT_EQ(now.load(file.string()), OK);
    EXPECT_EQ(now.get_array("pets", "collection_0").size(), 11);
}

}  // namespace
}  // namespace cp::test
