/*
 * Checks the text form of a deck and its import into a pet's store. A code is "D#" followed by two
 * base-62 digits for each card's catalogue id, with the digits ordered 0-9, A-Z, a-z. Encoding and
 * decoding are tested alone and then as a round trip. The last two tests feed decoded cards to
 * import_into, which fills the deck from owned copies and applies the limit of 18.
 */
#include "game/deck/core/DeckCode.h"

#include <gtest/gtest.h>

#include "engine/core/Rng.h"
#include "game/deck/core/DeckStoreFixture.h"

namespace cp::test {
namespace {

using Names = std::vector<std::string>;

// Ids run from 0 to 123 in this catalogue. An unknown name gives -1, and an id outside the range
// gives an empty name rather than a card.
TEST(DeckCode, IdsFollowTheCatalogue) {
    EXPECT_EQ(DeckCode::_get_card_id("爪击-"), 0);
    EXPECT_EQ(DeckCode::_get_card_id("守护+"), 5);
    EXPECT_EQ(DeckCode::_get_card_id("千里冰封+"), 89);
    EXPECT_EQ(DeckCode::_get_card_id("听潮"), 107);
    EXPECT_EQ(DeckCode::_get_card_id("虚空裂隙"), 108);
    EXPECT_EQ(DeckCode::_get_card_id("水之灵域"), 123);
    EXPECT_EQ(DeckCode::_get_card_id("债务负身"), -1) << "heart-demon cards have no id";
    EXPECT_EQ(DeckCode::_get_card_name_by_id(122), "水之环");
    EXPECT_EQ(DeckCode::_get_card_name_by_id(124), "");
    EXPECT_EQ(DeckCode::_get_card_name_by_id(-1), "");
    EXPECT_EQ(DeckCode::_find_card_by_name("亡语"), CardDatabase::get_card_by_name("亡语"));
    EXPECT_TRUE(DeckCode::_find_card_by_name("债务负身").empty());
}

TEST(DeckCode, Encode) {
    // Three kinds of entry that have no id: an unknown name, no name at all, and a value that is
    // not a dictionary. Encoding skips them, so a deck of nothing else still gives the bare
    // prefix, while an empty deck gives an empty text.
    Array unknown{Dictionary{{"name", "旧卡"}}, Dictionary{{"cost", 1}}, 7};
    Array with_unknown = cards({"爪击"});
    with_unknown.append_array(unknown);
    with_unknown.append_array(cards({"守护+"}));
    struct Case {
        Array deck;
        std::string code;
    } cases[] = {
        {cards({"爪击", "水之环"}), "D#011y"},
        {Array(), ""},
        {unknown, "D#"},
        {with_unknown, "D#0105"},
        {cards({"千里冰封+", "银匕首", "听潮", "虚空裂隙"}), "D#1R1S1j1k"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeckCode::_encode_deck_to_code(c.deck), c.code);
    std::string eighteen = DeckCode::_encode_deck_to_code(repeat("水之灵域", 18));
    // Two characters of prefix and two for each of 18 cards: 2 + 36 = 38. Id 123 is 1 * 62 + 61,
    // written "1z".
    EXPECT_EQ(eighteen.size(), 38u);
    EXPECT_EQ(eighteen.substr(0, 6), "D#1z1z");
}

// Space around the code is trimmed, but the prefix must match exactly, capital D included. A pair
// that names no card is dropped and the pairs after it still count, as in "D#01?!05". An odd
// number of digits refuses the whole code: "D#010" gives nothing, not one card.
TEST(DeckCode, Decode) {
    struct Case {
        std::string code;
        Names names;
    } cases[] = {
        {"D#011y", {"爪击", "水之环"}},
        {" \n\tD#011y\r\n ", {"爪击", "水之环"}},
        {"D#01?!05", {"爪击", "守护+"}},
        {"D#zz01", {"爪击"}},
        {"D#0101", {"爪击", "爪击"}},
        {"D#中文01", {"爪击"}},
        {"d#01", {}},
        {"D#", {}},
        {"D#010", {}},
        {"X#01", {}},
        {"#01", {}},
        {"", {}},
        {"D#zzzz", {}},
        {"D# 01", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names_of(DeckCode::_decode_deck_code(c.code)), c.names) << c.code;
    Array one = DeckCode::_decode_deck_code("D#1y");
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].as_dict(), CardDatabase::get_card_by_name("水之环")) << "a whole catalogue record";
    EXPECT_EQ(DeckCode::_decode_deck_code("D#" + std::string(40, '0')).size(), 20) << "no limit of 18";

    // Text from outside: too long, or not UTF-8, is no code.
    std::string huge = "D#" + std::string(1 << 20, '0');
    EXPECT_TRUE(DeckCode::_decode_deck_code(huge).empty());
    // Pairs of "11" are id 63, a real card, so every pair decodes. Adding two more digits keeps
    // the count even, which leaves the length as the only reason to refuse.
    std::string longest = "D#" + std::string(DeckCode::MAX_CODE_POINTS - 2, '1');
    EXPECT_EQ(DeckCode::_decode_deck_code(longest).size(), (DeckCode::MAX_CODE_POINTS - 2) / 2);
    EXPECT_TRUE(DeckCode::_decode_deck_code(longest + "11").empty());
    // The two bad bytes would make an ordinary bad pair; here the valid 01 before them is lost as
    // well.
    EXPECT_TRUE(DeckCode::_decode_deck_code("D#01\xff\xfe").empty());
    // The literal is split because "\0005" would be read as one octal escape and a 5. The length 8
    // is given because a plain C string would end at the NUL. The pairs are 01, NUL with 0, and
    // 05, so two cards remain.
    EXPECT_EQ(DeckCode::_decode_deck_code(std::string("D#01\0"
                                                      "005",
                                                      8))
                  .size(),
              2)
        << "NUL is no digit";
}

// Every id is tried alone first, then 200 random decks of 1 to 18 cards, repeats allowed. The
// fixed seed gives the same decks on each run, so a failure can be repeated.
TEST(DeckCode, EveryCatalogueDeckRoundTrips) {
    const int n = CardDatabase::get_indexed_card_count();
    for (int id = 0; id < n; ++id) {
        Array deck{CardDatabase::get_card_by_index(id)};
        EXPECT_EQ(names_of(DeckCode::_decode_deck_code(DeckCode::_encode_deck_to_code(deck))), names_of(deck)) << id;
    }
    Rng rng(99);
    for (int round = 0; round < 200; ++round) {
        Array deck;
        int64_t size = rng.randi_range(1, 18);
        for (int64_t i = 0; i < size; ++i)
            deck.push_back(CardDatabase::get_card_by_index(int(rng.randi_range(0, n - 1))));
        EXPECT_EQ(names_of(DeckCode::_decode_deck_code(DeckCode::_encode_deck_to_code(deck))), names_of(deck));
    }
}

TEST_F(DeckStoreTest, ImportTakesOwnedCopiesAndCountsTheMissing) {
    store_pet(0, cards({"爪击", "水之环", "迅捷"}), cards({"爪击"}));
    CardCollection& s = open(0);
    // The old deck goes back to the collection before cards are taken. 爪击 is then found and 水之环 is
    // not, which makes one missing.
    EXPECT_EQ(DeckCode::import_into(s, DeckCode::_decode_deck_code("D#011y")), "导入完成，缺 1 张卡");
    EXPECT_EQ(names_of(s.player_deck), (Names{"爪击"})) << "水之环 is pet 7's talent, never in pet 0's collection";

    // Three named, two owned (one was in the old deck).
    EXPECT_EQ(DeckCode::import_into(s, DeckCode::_decode_deck_code("D#010101")), "导入完成，缺 1 张卡");
    EXPECT_EQ(names_of(s.player_deck), (Names{"爪击", "爪击"}));

    EXPECT_EQ(DeckCode::import_into(
                  s, DeckCode::_decode_deck_code(DeckCode::_encode_deck_to_code(cards({"迅捷", "爪击", "虚空裂隙"})))),
              "导入成功！共 3 张");
    // 虚空裂隙 was in neither stored list, yet the import finds a copy: opening pet 0 supplies it.
    EXPECT_EQ(names_of(s.player_deck), (Names{"迅捷", "爪击", "虚空裂隙"}));
    // The import writes the new deck to the save itself; the test makes no separate save call.
    EXPECT_EQ(names_of(saved().get_array("pets", "deck_0")), names_of(s.player_deck));

    // All unowned: the deck is empty and its cards are back in the collection.
    EXPECT_EQ(DeckCode::import_into(s, DeckCode::_decode_deck_code("D#1R1R")), "导入完成，缺 2 张卡");
    EXPECT_TRUE(s.player_deck.empty());
    EXPECT_EQ(s.count_in_collection("爪击"), 2);
}

TEST_F(DeckStoreTest, ImportStopsAtEighteenWithoutCountingTheRest) {
    store_pet(0, repeat("爪击", 25));
    CardCollection& s = open(0);
    // 18 爪击 then two 千里冰封, which are not owned but come after the limit.
    std::string code = "D#";
    for (int i = 0; i < 18; ++i) code += "01";
    code += "1Q1Q";
    // "1Q" is 62 + 26 = 88, 千里冰封. Both copies come after the deck is full, so the message reports
    // success and 25 - 18 = 7 爪击 stay behind.
    EXPECT_EQ(DeckCode::import_into(s, DeckCode::_decode_deck_code(code)), "导入成功！共 18 张");
    EXPECT_EQ(s.player_deck.size(), 18);
    EXPECT_EQ(s.count_in_collection("爪击"), 7);
}

}  // namespace
}  // namespace cp::test
