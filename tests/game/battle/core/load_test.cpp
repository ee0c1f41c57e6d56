// Saved cards the catalogue does not know keep their own fields in the
// duel: their numbers are read in range, so that no saved number makes the
// duel's sums overflow or its loops over a count run away, while every card
// the game itself hands out keeps its numbers exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DuelBot.h"
#include "game/data/CardNumbers.h"
#include "game/player/core/CardDex.h"
#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyRewards.h"
#include "game/shop/core/ShopCatalog.h"

namespace cp {
namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
constexpr char TEST_CARD[] = "试验卡";

TEST(SavedCardNumbers, EveryCardTheGameHandsOutKeepsItsNumbers) {
    struct Source {
        const char* name;
        Array cards;
    };
    std::vector<Source> sources = {
        {"catalogue cards and items", CardDatabase::ALL_CARDS()},
        {"heart demons", CardDatabase::HEART_DEMON_CARDS()},
        {"starter cards", daily::starter_cards()},
        {"sign-in cards", DailyQuests::signin_card_pool(7)},
        {"sign-in purple cards", DailyQuests::signin_purple_cards()},
        {"achievement cards", player::CardDex::RANDOM_CARD_POOL()},
        {"gacha cards", ShopCatalog::get().card_data_by_name.values()},
    };
    for (const auto& [pet, talents] : CardDatabase::PET_TALENTS()) sources.push_back({"talents", talents.as_array()});
    Array offers;
    for (const Variant& offer : ShopCatalog::get().item_pool_full)
        if (offer.as_dict().has("full_data")) offers.push_back(offer.as_dict().get_dict("full_data"));
    sources.push_back({"shop offers", offers});

    for (const Source& source : sources) {
        ASSERT_FALSE(source.cards.empty()) << source.name;
        for (const Variant& v : source.cards) {
            Dictionary card = v.as_dict().duplicate(true);
            CardNumbers::bound(card);
            EXPECT_EQ(card, v.as_dict()) << source.name << ": " << v.as_dict().get_string(CardKey::name);
        }
    }
}

// A card unknown to the catalogue, as a hand-edited save holds it: its
// numbers come into range, a number in range and every other field stay.
TEST(SavedCardNumbers, AnUnknownCardIsLoadedWithItsNumbersInRange) {
    Dictionary saved{{CardKey::name, TEST_CARD},
                     {CardKey::cost, MIN},
                     {CardKey::damage, 7},
                     {CardKey::draw, 1e300},
                     {CardKey::heal_percent, std::nan("")},
                     {CardKey::max_hp_percent, 2},
                     {CardKey::level, 0.5},
                     {CardKey::short_desc, "抽很多"},
                     {CardKey::prayer, Dictionary{{CardKey::Prayer::turns, MAX}, {CardKey::Prayer::value, -1}}}};
    std::unique_ptr<SaveStore> store = SaveStore::in_memory("save_data.cfg");
    store->update([&](ConfigFile& cfg) { cfg.set_value("pets", "deck_0", Array{saved, saved.duplicate(true)}); });
    SilentBattleView view;
    RecordingBattleServices services;
    Rng rng(7);
    BattleCore core{view, services, *store, rng};
    core.load_game_data();

    ASSERT_EQ(core.player.deck.size(), 2);
    Dictionary card = core.player.deck[0].as_dict();
    EXPECT_EQ(card.get(CardKey::cost), Variant(0));
    EXPECT_EQ(card.get(CardKey::damage), Variant(7));
    EXPECT_EQ(card.get(CardKey::draw), Variant(CardNumbers::COUNT_MAX));
    EXPECT_EQ(card.get(CardKey::heal_percent), Variant(0.0)) << "not a number is the bottom of the range";
    EXPECT_EQ(card.get(CardKey::max_hp_percent), Variant(1.0)) << "a share is at most the whole";
    EXPECT_EQ(card.get(CardKey::level), Variant(0.5)) << "a real in range is read by its whole part, as it is";
    EXPECT_EQ(card.get_string(CardKey::short_desc), "抽很多");
    Dictionary prayer = card.get_dict(CardKey::prayer);
    EXPECT_EQ(prayer.get(CardKey::Prayer::turns), Variant(CardNumbers::COUNT_MAX));
    EXPECT_EQ(prayer.get(CardKey::Prayer::value), Variant(0));
}

// Each number of a card the duel reads, on a card unknown to the catalogue
// that holds it: the first record of the catalogue with the key (so the
// card is of the kind that uses it), or a plain attack for the keys the
// duel writes itself. `priced` marks the keys a card is paid by: at the top
// of their range it cannot be played.
struct NumberCase {
    const char* key;
    bool in_prayer = false;
    bool priced = false;
};

const NumberCase NUMBER_CASES[] = {
    {CardKey::cost, false, true},
    {CardKey::_orig_cost, false, true},
    {CardKey::base_cost, false, true},
    {CardKey::skill_cost},
    {CardKey::use_money},
    {CardKey::damage},
    {CardKey::damage_per_10_levels},
    {CardKey::heal},
    {CardKey::heal_per_5_levels},
    {CardKey::boost},
    {CardKey::attack_bonus},
    {CardKey::defense_bonus},
    {CardKey::hp_bonus},
    {CardKey::mana_bonus},
    {CardKey::next_mana_bonus},
    {CardKey::overdraw},
    {CardKey::enemy_mana_penalty},
    {CardKey::enemy_mana_up},
    {CardKey::damage_percent_enemy_max},
    {CardKey::damage_percent_enemy_current},
    {CardKey::damage_percent_self_current},
    {CardKey::max_hp_percent},
    {CardKey::heal_percent},
    {CardKey::heal_percent_current},
    {CardKey::draw},
    {CardKey::enemy_draw},
    {CardKey::discard_count},
    {CardKey::heart_count},
    {CardKey::duplicate},
    {CardKey::freeze_turns},
    {CardKey::cold_stacks},
    {CardKey::poison_stacks},
    {CardKey::gain_barrier},
    {CardKey::level},
    {CardKey::Prayer::turns, true},
    {CardKey::Prayer::value, true},
};

// The card a case plays, with its number set to `value`.
Dictionary card_for(const NumberCase& c, const Variant& value) {
    const char* holds = c.in_prayer ? CardKey::prayer : c.key;
    Dictionary card{{CardKey::cost, 0}, {CardKey::damage, 1}, {CardKey::cost_reduce_low_hp, true}};
    Array catalogue = CardDatabase::ALL_CARDS().duplicate();
    catalogue.append_array(CardDatabase::HEART_DEMON_CARDS());
    for (const auto& [pet, talents] : CardDatabase::PET_TALENTS()) catalogue.append_array(talents.as_array());
    for (const Variant& v : catalogue) {
        if (!v.as_dict().has(Variant(holds))) continue;
        card = v.as_dict().duplicate(true);
        break;
    }
    card.set(CardKey::name, TEST_CARD);
    // Paid for on the first turns; but a heart demon acts when it is still
    // held at the turn's end, so that one is never paid for.
    card.set(CardKey::cost, card.get_bool(CardKey::is_heart_demon, false) ? 99 : 0);
    card.erase(CardKey::exclusive_pet);
    // A kind and a level would rename the card to the catalogue's name of
    // that level, as older saves are repaired.
    card.erase(std::string_view(c.key) == CardKey::level ? CardKey::base_name : CardKey::level);
    if (c.in_prayer)
        card.get_dict(CardKey::prayer).set(Variant(c.key), value);
    else
        card.set(Variant(c.key), value);
    return card;
}

// The values a hand-edited number may hold.
const Variant VALUES[] = {Variant(MIN), Variant(MAX), Variant(-1), Variant(1e300), Variant(std::nan(""))};

// Counts the log lines that name the card, such as its equipping.
class WatchingView : public SilentBattleView {
public:
    void show_log_line(const std::string& line) override { mentions += line.find(TEST_CARD) != std::string::npos; }
    int64_t mentions = 0;
};

class SavedCardNumberDuel : public ::testing::TestWithParam<NumberCase> {};

// A deck of that one card, played by the bot for two turns: the test build
// aborts on an overflow, a runaway count would never finish, and the duel
// goes on to the player's next turn or its end.
TEST_P(SavedCardNumberDuel, PlaysWithoutOverflowOrRunawayCounts) {
    QuietLog quiet;
    for (const Variant& value : VALUES) {
        SCOPED_TRACE(std::string(GetParam().key) + " = " + value.to_string());
        HeadlessDuel<WatchingView> duel(11);
        Array deck;
        for (int i = 0; i < 18; ++i) deck.push_back(card_for(GetParam(), value));
        duel.store->update([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", 4);
            cfg.set_value("player", "points", 5000);
            cfg.set_value("pets", "pet_4_level", 50);
            cfg.set_value("pets", "deck_4", deck);
            cfg.set_value("stats", "wins", 0);  // no field effects
            cfg.erase_section("pending_battle");
        });
        duel.play(2);
        EXPECT_FALSE(duel.stuck);
        EXPECT_TRUE(duel.core.battle_over) << "ended, or fled after two turns";
        bool paid_out_of_reach = GetParam().priced && value.as_int() > 0;
        if (!paid_out_of_reach) {
            int64_t paid = std::count(duel.services.calls.begin(), duel.services.calls.end(),
                                      std::string("report_use_card:") + TEST_CARD);
            EXPECT_GT(paid + duel.view.mentions, 0) << "the card was played or worn";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachNumber, SavedCardNumberDuel, ::testing::ValuesIn(NUMBER_CASES),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                             return std::string(info.param.in_prayer ? "prayer_" : "") +
                                    (info.param.key[0] == '_' ? info.param.key + 1 : info.param.key);
                         });

}  // namespace
}  // namespace cp
