/*
 * Checks how a battle is built from a save. The tests write values with write_save, load_game_data
 * reads and repairs them into the core, and init_battle then prepares both decks, hit points,
 * field effects and opening hands as a task that has to be run. Loading must come before the
 * set-up, which works from the loaded pet, level and deck. Random parts are tested by running many
 * seeds and checking either fixed limits or counts within a few standard deviations. Smaller tests
 * call the deck plan, the start effects, the redraw choice and the skin roll directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BattleFixture.h"

namespace cp {
namespace {

class LoadTest : public BattleFixture {};

// Keeps the order of the names, which the tests rely on when they check results by index.
Array deck_of(std::initializer_list<const char*> names) {
    Array deck;
    for (const char* n : names) deck.push_back(CardDatabase::get_card_by_name(n));
    return deck;
}

// Deck, level, souls, affection and skin are stored under keys that contain the pet id, so the id
// written here and the 2 in the keys must match.
TEST_F(LoadTest, ReadsThePlayerSide) {
    write_save([](ConfigFile& cfg) {
        cfg.set_value("player", "pet_id", 2);
        cfg.set_value("player", "points", 345);
        cfg.set_value("pets", "deck_2", deck_of({"守护", "爪击"}));
        cfg.set_value("pets", "pet_2_level", 12);
        cfg.set_value("pets", "pet_2_souls", 3);
        cfg.set_value("pets", "pet_2_affection", 60);
        cfg.set_value("pets", "pet_2_skin", 1);
    });
    core.load_game_data();
    EXPECT_EQ(core.player.pet_id, 2);
    EXPECT_EQ(core.player.pet_name, "何木子");
    EXPECT_EQ(core.player.deck.size(), 2) << "a deck of 2 stays";
    EXPECT_EQ(core.player_pet_level, 12);
    EXPECT_EQ(core.player_money, 345);
    EXPECT_EQ(core.player.souls, 3);
    // Level 12 gives a cap of 8. Together with 7, 9 and 17 for levels 1, 25 and 100 in the tests
    // below, the caps fit 7 plus a tenth of the level rounded down.
    EXPECT_EQ(core.player.souls_max, 8);
    EXPECT_EQ(core.player_affection, 60);
    EXPECT_EQ(core.player.cached_skin_idx, 1);
}

// Without a save the core must still be able to start a battle: pet 0, level 1, no money and a
// full deck of 18, with no record that carries a card_type.
TEST_F(LoadTest, MissingSaveGivesDefaultsAndARandomDeck) {
    core.load_game_data();
    EXPECT_EQ(core.player.pet_id, 0);
    EXPECT_EQ(core.player_pet_level, 1);
    EXPECT_EQ(core.player_money, 0);
    ASSERT_EQ(core.player.deck.size(), 18);
    for (const Variant& v : core.player.deck) EXPECT_FALSE(v.as_dict().has("card_type"));
}

// Each value is damaged in its own way, and loading has to end with usable numbers instead of
// failing: levels are held between 1 and 100, and oversized counts must not overflow.
TEST_F(LoadTest, DamagedValuesAreRepaired) {
    write_save([](ConfigFile& cfg) {
        cfg.set_value("player", "pet_id", 1);
        // Far beyond the range of a 64-bit integer, where a plain cast would be undefined
        // behaviour in C++; the load has to stop at INT64_MAX.
        cfg.set_value("player", "points", 1e300);
        // Only the first entry is a record. One card is too few to keep, so a deck of 18 takes its
        // place, while the deck of 2 in the test above stays.
        cfg.set_value("pets", "deck_1", Array{CardDatabase::get_card_by_name("守护"), 7, "x", Array{}});
        cfg.set_value("pets", "pet_1_level", 500);
        // The souls of pet 1 are worked out from its wins, so the largest possible count checks
        // that the sum ends at the cap of 17 and does not wrap round.
        cfg.set_value("pets", "pet_1_wins", INT64_MAX);
    });
    core.load_game_data();
    EXPECT_EQ(core.player.deck.size(), 18) << "non-records are skipped, leaving one card";
    EXPECT_EQ(core.player_pet_level, 100);
    EXPECT_EQ(core.player_money, INT64_MAX) << "the points as they are, the real read saturating";
    EXPECT_EQ(core.player.souls_max, 17);
    EXPECT_EQ(core.player.souls, 17);

    write_save([](ConfigFile& cfg) { cfg.set_value("pets", "pet_1_level", -4); });
    core.load_game_data();
    EXPECT_EQ(core.player_pet_level, 1);
}

// The expected souls fit one plus a tenth of the wins, held to the cap: 47 wins give 5, 130 would
// give 14 and stop at 9, and 0 gives 1.
TEST_F(LoadTest, SoulsOfTheSoulPetComeFromItsWins) {
    struct Case {
        int64_t level, wins, max, souls;
    } cases[] = {{25, 47, 9, 5}, {25, 130, 9, 9}, {1, 0, 7, 1}};
    for (const Case& c : cases) {
        write_save([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", 1);
            cfg.set_value("pets", "pet_1_level", c.level);
            cfg.set_value("pets", "pet_1_wins", c.wins);
            // A saved count is present as well, and the rows expecting 9 and 1 show that the wins
            // decide and not this 5.
            cfg.set_value("pets", "pet_1_souls", 5);
        });
        core.load_game_data();
        EXPECT_EQ(core.player.souls_max, c.max);
        EXPECT_EQ(core.player.souls, c.souls);
    }
}

// Covers four kinds of saved card: a known name with old values, an unknown upgraded name, a
// renamed card and a talent. An unknown name is resolved through base_name and level, where level
// 0 leads to the name ending in a minus and level 2 to the one ending in a plus.
TEST_F(LoadTest, DeckIsRepairedAgainstTheCatalogue) {
    Dictionary stale = CardDatabase::get_card_by_name("爪击+");
    stale.set("level", 1);  // an old save's 爪击+ was the middle level
    // The catalogue has to replace this damage, while the consumable flag set next belongs to the
    // saved card and has to survive the refresh.
    stale.set("damage", 999);
    stale.set("consumable", true);
    Dictionary unknown{{"name", "爪击++"}, {"base_name", "爪击"}, {"level", 2}, {"damage", 7}};
    // Unknown names keep their saved fields; a renamed one takes the
    // catalogue's text unless its own text is an active or passive one.
    unknown.set("description", "被动\n旧的说明");
    Dictionary renamed{{"name", "旧守护"}, {"base_name", "守护"}, {"level", 0}, {"description", "旧的说明"}};
    // Works on a deep copy, so that the custom texture does not end up in the record handed out by
    // get_talents.
    Dictionary talent = CardDatabase::get_talents(3)[0].as_dict().duplicate(true);
    talent.set("front_texture", "assets/cards/custom.png");
    write_save([&](ConfigFile& cfg) {
        cfg.set_value("player", "pet_id", 0);
        cfg.set_value("pets", "deck_0", Array{stale, unknown, renamed, talent});
    });
    core.load_game_data();
    const Array& deck = core.player.deck;
    Dictionary refreshed = deck[0].as_dict();
    EXPECT_EQ(refreshed.get_string("name"), "爪击+");
    EXPECT_EQ(refreshed.get_int("level", -1), 2);
    EXPECT_NE(refreshed.get_int("damage", 0), 999);
    EXPECT_TRUE(refreshed.get_bool("consumable", false));
    EXPECT_EQ(deck[1].as_dict().get_string("name"), "爪击+");
    EXPECT_EQ(deck[1].as_dict().get_int("damage", 0), 7);
    EXPECT_EQ(deck[1].as_dict().get_string("description"), "被动\n旧的说明");
    EXPECT_EQ(deck[2].as_dict().get_string("name"), "守护-");
    EXPECT_EQ(deck[2].as_dict().get_string("description"),
              CardDatabase::get_card_by_name("守护-").get_string("description"));
    EXPECT_EQ(deck[3].as_dict().get_string("front_texture"), "assets/cards/custom.png");
}

// The weights and level caps are indexed by quality, 0 to 4, with purple last. A level of -1 goes
// with a purple limit of 0. Purple opens with the pulls: 20 allow a single card at level 0, and
// 120 allow level 1 with a limit of 99, more than a deck of 18 can hold. An empty deck gets the
// same weights as a white one.
TEST(EnemyDeckPlan, WeightsAndCaps) {
    Array white = deck_of({"守护-"});
    Array none;
    struct Case {
        const char* what;
        int64_t level, pulls;
        Array deck;
        std::vector<double> weights;
        std::vector<int> levels;
        int64_t purple_limit;
    } cases[] = {
        {"new player", 1, 0, white, {0.72, 0.28, 0, 0, 0}, {0, 0, 0, 0, -1}, 0},
        {"no countable card counts one white", 30, 300, none, {0.72, 0.28, 0, 0, 0}, {2, 2, 2, 2, 2}, 99},
        {"purple at 20 pulls", 3, 20, white, {0.72, 0.28, 0, 0, 0}, {1, 1, 1, 1, 0}, 1},
        {"purple level 1", 15, 120, white, {0.72, 0.28, 0, 0, 0}, {2, 2, 2, 2, 1}, 99},
    };
    for (const Case& c : cases) {
        BattleCore::EnemyDeckPlan plan = BattleCore::_plan_enemy_deck(c.level, c.pulls, c.deck);
        for (int q = 0; q < 5; ++q) {
            EXPECT_NEAR(plan.q_weights[q], c.weights[q], 1e-9) << c.what << " q" << q;
            EXPECT_EQ(plan.max_level_by_q[q], c.levels[q]) << c.what << " q" << q;
        }
        EXPECT_EQ(plan.purple_count_limit, c.purple_limit) << c.what;
    }
}

TEST(EnemyDeckPlan, MainQualityFollowsThePlayersDeckWithinTheLevelCap) {
    // Builds records with only a name and a texture, since the quality is taken from the number in
    // the cost_ file name.
    auto deck_of_quality = [](int q, int n) {
        Array deck;
        for (int i = 0; i < n; ++i)
            deck.push_back(
                Dictionary{{"name", "x"}, {"front_texture", "assets/cards/cost_" + std::to_string(q) + ".png"}});
        return deck;
    };
    Array purple = deck_of_quality(4, 18);
    // With main quality 4 the weight is split between that quality and the one below it, 0.93 and
    // 0.07.
    BattleCore::EnemyDeckPlan top = BattleCore::_plan_enemy_deck(14, 0, purple);
    EXPECT_EQ(top.main_q, 4);
    EXPECT_NEAR(top.q_weights[3], 0.07, 1e-9);
    EXPECT_NEAR(top.q_weights[4], 0.93, 1e-9);
    // The same purple deck at level 7 meets a cap of 2, so the player's cards cannot pull the
    // enemy above what the level allows.
    BattleCore::EnemyDeckPlan low = BattleCore::_plan_enemy_deck(7, 0, purple);
    EXPECT_EQ(low.enemy_q_cap, 2);
    EXPECT_EQ(low.main_q, 2);
    Array mixed = deck_of_quality(0, 15);
    mixed.append_array(deck_of_quality(3, 4));  // 4 of 19 is above 20 %
    EXPECT_EQ(BattleCore::_plan_enemy_deck(15, 0, mixed).main_q, 3);
    mixed = deck_of_quality(0, 17);
    mixed.append_array(deck_of_quality(3, 3));  // 3 of 20 is below
    EXPECT_EQ(BattleCore::_plan_enemy_deck(15, 0, mixed).main_q, 0);
}

// Shared by the tests that need a complete battle built from a save.
class SetupTest : public BattleFixture {
protected:
    // An ordinary function and not a coroutine: the save is written and loaded before it returns,
    // and the caller has to run the returned task before looking at the battle. Pulls and wins
    // default to 0, which keeps field effects out unless a test asks for them.
    Task<> set_up(int64_t pet, int64_t level, Array deck, int64_t pulls = 0, int64_t wins = 0) {
        write_save([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", pet);
            cfg.set_value("pets", "deck_" + std::to_string(pet), deck);
            cfg.set_value("pets", "pet_" + std::to_string(pet) + "_level", level);
            cfg.set_value("gacha", "total_pulls", pulls);
            cfg.set_value("stats", "wins", wins);
        });
        core.load_game_data();
        return core.init_battle();
    }
    // Uses 18 copies, the full deck size, so the loaded deck is kept and the expected pile sizes
    // can be worked out.
    static Array full_deck(const char* name) {
        Array deck;
        for (int i = 0; i < 18; ++i) deck.push_back(CardDatabase::get_card_by_name(name));
        return deck;
    }
};

// Pet 0 belongs to the player, so an arena enemy must be another pet, up to number 5. Its hit
// points are compared with the database because the pet is random, whereas the player's can be
// given as a number.
TEST_F(SetupTest, ArenaBattleIsReadyForItsFirstTurn) {
    Task<> t = set_up(0, 10, full_deck("守护"));
    run(t);
    EXPECT_NE(core.enemy.pet_id, 0);
    EXPECT_LE(core.enemy.pet_id, 5);
    EXPECT_EQ(core.enemy.pet_name, PetDatabase::get_pet_name(core.enemy.pet_id));
    EXPECT_EQ(core.player.max_hp, 85);  // 35 + 9 x 5 + 1 x 5
    EXPECT_EQ(core.player.hp, 85);
    EXPECT_EQ(core.enemy.max_hp, PetDatabase::get_max_hp(core.enemy.pet_id, 10));
    EXPECT_EQ(core.player.hand.size(), 3u);
    EXPECT_EQ(core.enemy.hand.size(), 3u);
    // The opening hand of 3 comes out of the 18 cards, while total_cards still counts the whole
    // deck.
    EXPECT_EQ(core.player.draw_pile.size(), 15);
    EXPECT_EQ(core.player.total_cards, 18);
    EXPECT_EQ(core.player.mana, 3);
    EXPECT_EQ(core.enemy.mana_cap, 3);
    EXPECT_EQ(core.turn_count, 1);
    EXPECT_TRUE(core.active_field_buffs.empty()) << "no field effects before 10 wins";
    EXPECT_EQ(view.count("reset_equip_slots"), 1);
    EXPECT_EQ(view.count("pause_frames:2"), 1);
    EXPECT_DOUBLE_EQ(view.paused_seconds, 1.5);
}

// The enemy deck is random, so each row is run with 40 seeds and every ordinary card is held to
// the limits of its row. A null player_card selects the purple deck built below.
TEST_F(SetupTest, EnemyDeckGenerationLimitsOverManySeeds) {
    struct Case {
        const char* what;
        int64_t level, pulls;
        const char* player_card;
        int max_level, max_quality, max_purple;
    } cases[] = {
        {"new player", 1, 0, "守护-", 0, 1, 0},
        {"purple main quality, one purple allowed", 14, 30, nullptr, 1, 4, 1},
        {"no purple below 20 pulls", 14, 10, nullptr, 1, 3, 0},
    };
    Array purple_deck;
    for (const Variant& v : CardDatabase::ALL_CARDS())
        if (CardDatabase::get_card_quality(v.as_dict()) == 4 && !v.as_dict().has("card_type"))
            purple_deck.push_back(v.as_dict());
    // Without this stop an empty list would be saved as the deck, and the purple rows would no
    // longer test an enemy facing purple cards.
    ASSERT_FALSE(purple_deck.empty());
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // Seeding before the set-up makes each battle repeatable, so a failure can be
            // reproduced from its seed.
            rng.seed(seed);
            Task<> t = set_up(3, c.level, c.player_card ? full_deck(c.player_card) : purple_deck, c.pulls);
            run(t);
            int purple = 0;
            for (const Variant& v : core.enemy.deck) {
                Dictionary card = v.as_dict();
                // Cards with a card_type and talents are skipped, because the quality and level
                // limits are checked for ordinary cards only.
                if (card.has("card_type") || card.get_bool("is_talent", false)) continue;
                int q = CardDatabase::get_card_quality(card);
                EXPECT_LE(q, c.max_quality) << c.what;
                EXPECT_LE(card.get_int("level", 0), c.max_level) << c.what;
                EXPECT_EQ(card.get_int("use_money", 0), 0) << c.what;
                if (q == 4) ++purple;
            }
            EXPECT_LE(purple, c.max_purple) << c.what;
            EXPECT_LE(core.enemy.deck.size(), 18) << c.what;
            // In the row that allows one purple card the deck may end up shorter than 18, so only
            // the upper bound applies there. The other rows must fill the deck exactly.
            if (c.max_purple != 1) {
                EXPECT_EQ(core.enemy.deck.size(), 18) << c.what;
            }
        }
    }
}

// Talents must come first and in the order get_talents gives them, since they are compared index
// by index. The enemy pet differs between seeds, so its talents are looked up again after each
// battle.
TEST_F(SetupTest, EnemyDeckStartsWithItsTalentsAndSpareAnImmunePetFreezeCards) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        rng.seed(seed);
        Task<> t = set_up(0, 20, full_deck("守护"), 300);
        run(t);
        Array talents = CardDatabase::get_talents(core.enemy.pet_id);
        for (int64_t i = 0; i < talents.size(); ++i)
            EXPECT_EQ(core.enemy.deck[i].as_dict().get_string("name"), talents[i].as_dict().get_string("name"));
        for (const Variant& v : core.enemy.deck) {
            Dictionary card = v.as_dict();
            // Only a freeze card without damage is ruled out; one that also deals damage may stay.
            EXPECT_FALSE(card.get_int("effect", 0) == CardDatabase::FREEZE && card.get_int("damage", 0) == 0)
                << card.get_string("name");
            // A missing exclusive_pet reads as -1 and means the card suits every pet, so only
            // values from 0 up are compared with the enemy.
            int64_t exclusive = card.get_int("exclusive_pet", -1);
            EXPECT_TRUE(exclusive < 0 || exclusive == core.enemy.pet_id);
        }
    }
}

// Ten wins is exactly the threshold. Over 200 battles the test checks the limit of two effects,
// that none is repeated, the announcement in the log and the relative frequency of the three
// types.
TEST_F(SetupTest, ArenaFieldEffectsNeedTenWinsAndComeOneOrTwo) {
    std::map<std::string, int> types;
    int with_effects = 0;
    const int battles = 200;
    for (uint64_t seed = 1; seed <= battles; ++seed) {
        rng.seed(seed);
        duel();
        // Clears the log after the new duel, so the announcement found below was written by this
        // set-up and not by the battle before it.
        view.clear();
        Task<> t = set_up(0, 16, full_deck("守护"), 0, 10);
        run(t);
        int64_t n = core.active_field_buffs.size();
        EXPECT_LE(n, 2);
        if (n == 0) continue;
        ++with_effects;
        std::string names;
        std::set<int64_t> ids;
        for (const Variant& v : core.active_field_buffs) {
            Dictionary row = v.as_dict();
            ids.insert(row.get_int("id", 0));
            types[row.get_string("type")] += 1;
            // Joins the names in the order of the active list; the log line has to give them in
            // the same order and with the same separator.
            names += (names.empty() ? "" : ", ") + row.get_string("name");
        }
        EXPECT_EQ(ids.size(), size_t(n)) << "no effect twice";
        EXPECT_TRUE(logged("本局场地效果：" + names));
    }
    // Level 16 rolls effects with chance 0.85: 170 of 200, one standard deviation about 5.
    EXPECT_GE(with_effects, 155);
    // The bounds lie 15 either side of 170, about three standard deviations. A change to the
    // chance or to the order of random draws can move the count.
    EXPECT_LE(with_effects, 185);
    EXPECT_GT(types["positive"], types["neutral"]);
    EXPECT_GT(types["neutral"], types["negative"]);

    write_save([](ConfigFile& cfg) {
        cfg.set_value("stats", "wins", 0);
        cfg.set_value("achievements", "万象流转", true);
    });
    int unlocked = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        rng.seed(seed);
        // Loads directly instead of through set_up, which would write its own wins, deck and level
        // into the save for each seed.
        core.load_game_data();
        Task<> t = core.init_battle();
        run(t);
        unlocked += !core.active_field_buffs.empty();
    }
    EXPECT_GT(unlocked, 0) << "the achievement opens them too";
}

// The start effects are applied by hand to a duel with 31 hit points for the player and 40 for the
// enemy. The odd number makes the rounding visible.
class StartEffectsTest : public BattleFixture {
protected:
    void SetUp() override { duel(0, 2, 31, 40); }
};

// Halving changes only the current hit points, 31 to 15, and keeps the maximum. Doubling raises
// both enemy values from 40 to 80.
TEST_F(StartEffectsTest, HalvedPlayerAndDoubledEnemy) {
    fields({35, 44});
    core._apply_field_buff_on_start();
    EXPECT_EQ(core.player.hp, 15);
    EXPECT_EQ(core.player.max_hp, 31);
    EXPECT_EQ(core.enemy.max_hp, 80);
    EXPECT_EQ(core.enemy.hp, 80);
    EXPECT_EQ(logs(), (std::vector<std::string>{"场地效果：玩家血量减半", "场地效果：敌方血量翻倍"}));
    // Half of 1 would round down to 0 and kill the player at the start, so the result has to stay
    // at 1.
    core.player.hp = 1;
    core._apply_field_buff_on_start();
    EXPECT_EQ(core.player.hp, 1);
}

// Field 33 lowers each card to its weakest level and field 32 keeps one copy of each kind. The
// same pile is used three times, so the filter must return a new array and leave the pile and its
// records as they were.
TEST_F(StartEffectsTest, DeckFiltersKeepOneLowestCopyPerKind) {
    Array pile = deck_of({"守护+", "守护", "爪击", "守护-"});
    pile.push_back(CardDatabase::get_talents(0)[0]);
    pile.push_back(7);
    fields({33});
    Array degraded = core._apply_deck_negative_buffs(pile);
    // Six entries become five because the number 7 is not a record; the talent passes through.
    ASSERT_EQ(degraded.size(), 5);
    EXPECT_EQ(degraded[0].as_dict().get_string("name"), "守护-");
    EXPECT_EQ(degraded[2].as_dict().get_string("name"), "爪击-");
    fields({32});
    Array unique = core._apply_deck_negative_buffs(pile);
    // The three levels of 守护 count as one kind, leaving 守护, 爪击 and the talent. The first copy
    // stays at its own level, and only both fields together turn it into 守护-.
    ASSERT_EQ(unique.size(), 3);
    EXPECT_EQ(unique[0].as_dict().get_string("name"), "守护+");
    fields({32, 33});
    Array both = core._apply_deck_negative_buffs(pile);
    ASSERT_EQ(both.size(), 3);
    EXPECT_EQ(both[0].as_dict().get_string("name"), "守护-");
}

class FieldSetupTest : public SetupTest {};

TEST_F(FieldSetupTest, SetUpUnderChosenFieldEffects) {
    // Field effects are rolled by the set-up: find a seed that rolls the one wanted.
    auto find_seed_with = [&](int64_t id) -> bool {
        // On success the core is left in the battle of the first matching seed, and the checks
        // after the call read that state. The upper bound turns an effect that never comes up into
        // a failure instead of an endless loop.
        for (uint64_t seed = 1; seed <= 3000; ++seed) {
            rng.seed(seed);
            view.clear();
            Task<> t = set_up(4, 16, full_deck("守护"), 0, 10);
            run(t);
            if (core._has_field_buff(id)) return true;
        }
        return false;
    };
    ASSERT_TRUE(find_seed_with(12));
    // Field 12 starts the battle at turn 10, so the mana cap and the growth of the turns passed
    // over must already be in place.
    EXPECT_EQ(core.turn_count, 10);
    EXPECT_EQ(core.player.mana_cap, 10);
    EXPECT_EQ(core.player.permanent_attack, 2) << "the growth of turns 5 and 10";
    EXPECT_EQ(core.player.vulnerable, 2);

    ASSERT_TRUE(find_seed_with(33));
    // Lowering levels removes no cards, so both counts stay at 18; field 32 would have merged
    // equal cards.
    EXPECT_TRUE(logged("负面场地效果：牌库 18→18 / 18→18"));
}

// The callback plays the part of the player and has to be installed before the redraw starts. The
// marks run 1, 2, 1, 2, because the second card is marked and then unmarked, so two cards are
// redrawn and the hint for one card appears twice.
TEST_F(SetupTest, RedrawChoiceOfFieldEffect25) {
    Array deck;
    for (int i = 0; i < 10; ++i) deck.push_back(plain(1, {{"name", "牌" + std::to_string(i)}}));
    core.player.draw_pile = deck;
    for (int i = 0; i < 3; ++i) run(core.draw_card(true));
    view.on_recycle_dialog = [&] {
        core._toggle_recycle_mark(core.player.hand[0]);
        core._toggle_recycle_mark(core.player.hand[1]);
        core._toggle_recycle_mark(core.player.hand[1]);
        core._toggle_recycle_mark(core.player.hand[2]);
        core._finish_recycle(false);
    };
    run(core._start_recycle_ui());
    EXPECT_EQ(core.player.hand.size(), 3u);
    // Drawing 3 of 10 cards leaves 7. The two redrawn cards go back and two others come out, so
    // the hand and the pile keep their sizes.
    EXPECT_EQ(core.player.draw_pile.size(), 7);
    EXPECT_TRUE(logged("微观调控：重抽了 2 张手牌"));
    EXPECT_EQ(view.count("overflow_hint:选择要重抽的卡牌（已选 1 张）"), 2);
    EXPECT_FALSE(core._fb_recycle_active);

    view.on_recycle_dialog = [&] {
        core._toggle_recycle_mark(core.player.hand[0]);
        // Passing true skips the redraw even though a card is marked, so the pile still holds 7.
        core._finish_recycle(true);
    };
    run(core._start_recycle_ui());
    EXPECT_TRUE(logged("微观调控：跳过了重抽"));
    EXPECT_EQ(core.player.draw_pile.size(), 7);

    view.clear();
    view.has_overflow_panel = false;
    run(core._start_recycle_ui());
    EXPECT_TRUE(view.log_lines.empty()) << "no panel, no redraw and no log";
}

// Plays whole rounds from open_battle on. The first turn adds one card to the opening hand of 3,
// which gives the 4 checked here.
TEST_F(SetupTest, TurnsAlternateFromASave) {
    write_save([](ConfigFile& cfg) {
        cfg.set_value("player", "pet_id", 2);
        cfg.set_value("pets", "deck_2", full_deck("爪击"));
    });
    Task<> opening = core.open_battle();
    run(opening);
    EXPECT_EQ(services.calls.front(), "play_scene_bgm:battle");
    EXPECT_TRUE(core.is_player_turn);
    EXPECT_TRUE(core.turn_active);
    EXPECT_EQ(core.player.hand.size(), 4u);
    // The player plays nothing and only sheds cards when the hand is full.
    for (int64_t turn = 2; turn <= 6 && !core.battle_over; ++turn) {
        core._on_end_turn_pressed();
        while (core.is_overflowing) {
            // Picks the first live card that is not a skill and leaves the loop at once, since one
            // card is shed per pass. The surrounding loop repeats while the hand is still too
            // full.
            for (const CardHandle& c : core.player.hand)
                if (c.is_live() && !c.card_data().get_bool("is_skill", false)) {
                    core._on_overflow_hand_clicked(c);
                    break;
                }
            run(core._on_discard_zone_pressed());
            core._on_finish_overflow();
        }
        // Lets the enemy's turn run to its end and the next player turn begin, so turn_count has
        // gone up by one for the whole round.
        tree.run_until_idle();
        // The idle player may lose during the enemy's turn, and the turn checks no longer apply
        // once the battle is over.
        if (core.battle_over) break;
        EXPECT_EQ(core.turn_count, turn);
        EXPECT_TRUE(core.is_player_turn);
        EXPECT_TRUE(core.turn_active);
    }
    EXPECT_EQ(core.full_battle_log[0].turn, 1);
}

// The hand-off is written first and set_up then adds its own keys to the save, so the tower
// section has to survive the second write. The assertion on the active flag stops the test early
// if it did not.
TEST_F(SetupTest, TowerBossHitPointsAttackAndSlimeArmour) {
    write_save([](ConfigFile& cfg) {
        cfg.set_value("pending_battle", "mode", "star_tower");
        cfg.set_value("pending_battle", "boss_id", 6);
        cfg.set_value("pending_battle", "hp_bonus", 0.8);
        cfg.set_value("pending_battle", "atk_bonus", 2);
        cfg.set_value("pending_battle", "field_rule", "none");
    });
    Task<> t = set_up(0, 10, full_deck("守护"));
    run(t);
    ASSERT_TRUE(core.star_tower._star_tower_active) << "the tower hand-off was not read";
    EXPECT_EQ(core.enemy.pet_id, 6);
    // The product is 93.6, and the fraction is dropped.
    EXPECT_EQ(core.enemy.max_hp, 93);  // 20 + 9 x 3 + 1 x 5 = 52, times 1.8
    EXPECT_EQ(core.enemy.hp, 93);
    EXPECT_EQ(core.enemy.permanent_attack, 2);
    EXPECT_EQ(core.enemy.temp_defense, 2);
    EXPECT_TRUE(logged("敌方米粒特性：+2 护甲"));
}

// Pet 3 has only skin 0 unlocked and so has to return 0 each time. Pet 4 also has skin 2, which
// should appear in about 200 of 400 rolls; the bounds allow three standard deviations.
TEST_F(SetupTest, EnemySkinIsOneOfThePlayersUnlockedSkinsHalfTheTime) {
    write_save([](ConfigFile& cfg) {
        cfg.set_value("pets", "skins_unlocked", Dictionary{{3, Array{0}}, {4, Array{0, 2}}});
    });
    int shown = 0;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(core._roll_enemy_skin(3), 0);
        int64_t skin = core._roll_enemy_skin(4);
        EXPECT_TRUE(skin == 0 || skin == 2);
        shown += skin == 2;
    }
    EXPECT_GE(shown, 170);  // half of 400, one standard deviation 10
    EXPECT_LE(shown, 230);
    // No load_game_data follows, so the roll reads the save itself. Text in place of the
    // dictionary has to fall back to skin 0.
    write_save([](ConfigFile& cfg) { cfg.set_value("pets", "skins_unlocked", "broken"); });
    EXPECT_EQ(core._roll_enemy_skin(4), 0);
}

}  // namespace
}  // namespace cp
