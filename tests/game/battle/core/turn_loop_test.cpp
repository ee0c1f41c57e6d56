// The turn loop: who runs the next turn, and a duel that goes on for a
// thousand turns without the player ever acting.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>

#include "BattleFixture.h"
#include "DuelBot.h"

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand because no sanitizer header is included.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace cp {
namespace {

// The sanitizer replaces the allocator, so glibc's own statistics would miss its blocks. Figures
// are comparable only within one build.
size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2 reports size_t fields, whereas those of the older mallinfo are int and can wrap on
    // a large heap.
    return mallinfo2().uordblks;
#endif
}

class TurnLoopTest : public BattleFixture {
protected:
    void SetUp() override {
        duel(2, 3);
        // Identical cards on both sides give the turns something to draw and keep chance in the
        // draw out of the tests.
        for (bool is_player : {true, false})
            for (int i = 0; i < 20; ++i) core.side(is_player).draw_pile.push_back(card("爪击"));
    }
};

TEST_F(TurnLoopTest, EndingTheTurnHandsTheDuelBackToTheLoop) {
    start_turn_loop();
    ASSERT_TRUE(core.is_player_turn && core.turn_active);
    int64_t enemy_hand = core._count_non_skill_cards(false);
    core._on_end_turn_pressed();
    EXPECT_TRUE(core.is_player_turn) << "the press settles the turn, nothing more";
    EXPECT_FALSE(core.turn_active);
    EXPECT_EQ(core._count_non_skill_cards(false), enemy_hand);
    // A single frame carries the duel through the whole enemy turn and into the player's turn 2.
    tree.advance(1.0 / 60.0);
    EXPECT_GT(view.count("set_hand_dimmed:on"), 0) << "the enemy's turn ran in the next frame";
    EXPECT_EQ(core.turn_count, 2);
    EXPECT_TRUE(core.is_player_turn && core.turn_active);
    EXPECT_FALSE(loop.done());
}

TEST_F(TurnLoopTest, TheEnemyMovesFirstUnderTheMire) {
    fields({55});
    start_turn_loop();
    auto dimmed = std::find(view.calls.begin(), view.calls.end(), "set_hand_dimmed:on");
    auto bright = std::find(view.calls.begin(), view.calls.end(), "set_hand_dimmed:off");
    // Both iterators point at first occurrences. If the hand were never dimmed, the first would be
    // end() and the check would fail. The enemy's opening turn does not raise turn_count.
    EXPECT_LT(dimmed, bright) << "the enemy's turn comes before the player's first";
    EXPECT_EQ(core.turn_count, 1);
    EXPECT_TRUE(core.is_player_turn && core.turn_active);
}

TEST_F(TurnLoopTest, TheLoopEndsWithTheBattle) {
    start_turn_loop();
    core._on_run_pressed();
    tree.run_until_idle(600.0);
    EXPECT_TRUE(loop.done()) << "fled during the player's turn";

    duel(2, 3);
    core.enemy.hp = 1;
    core.enemy.burn_stacks = 5;
    start_turn_loop();
    // Handing over the turn triggers the burn of 5 against 1 HP, so the loop has to stop inside
    // the enemy's turn start.
    end_turn();
    EXPECT_TRUE(core.battle_over) << "the enemy burnt at its turn start";
    EXPECT_TRUE(loop.done());
    EXPECT_EQ(core.turn_count, 1) << "no player turn after the end";
}

// Frozen again in every enemy turn, the player never acts: a thousand
// skipped turns run one after another, and neither the stack nor the memory
// grows with them (the full log, which keeps every line by design, is
// emptied as the duel goes, and both sides are healed so that nobody dies).
TEST(TurnLoop, AThousandFrozenTurnsRunInBoundedStackAndMemory) {
    QuietLog quiet;
    HeadlessDuel<SilentBattleView> duel(11);
    BattleCore& core = duel.core;
    TaskOwnerScope playing{*duel.owner};
    Task<> opening = core.open_battle();
    duel.tree.run_until_idle(600.0);
    ASSERT_TRUE(opening.done());
    core.active_field_buffs.clear();

    char top = 0;
    // Measures how far the stack has grown since the test's own frame, assuming it grows
    // downwards. The addresses are subtracted as integers because pointer arithmetic between
    // unrelated objects is undefined.
    auto depth_here = [&top] {
        char probe = 0;
        return static_cast<size_t>(reinterpret_cast<uintptr_t>(&top) - reinterpret_cast<uintptr_t>(&probe));
    };
    size_t deepest_early = 0, deepest_late = 0, heap_early = 0, heap_late = 0;
    // Runs at the view's pauses, from within the turn code, so it samples the depth the loop has
    // really reached.
    duel.view.on_pause = [&] {
        if (!core.is_player_turn) {
            core.player.frozen = true;
            core.player.frozen_turns = 1;
        }
        for (bool is_player : {true, false}) core.side(is_player).hp = core.side(is_player).max_hp;
        core.full_battle_log.clear();
        size_t& deepest = core.turn_count <= 100 ? deepest_early : deepest_late;
        deepest = std::max(deepest, depth_here());
        // Sampled once, at the first pause of turn 100, when start-up allocations are over. The
        // log was emptied just before, as it is for the late sample.
        if (core.turn_count == 100 && heap_early == 0) heap_early = heap_in_use();
        if (core.turn_count >= 1000 && !core.battle_over) {
            heap_late = heap_in_use();
            duel.flee();
        }
    };
    core._on_end_turn_pressed();
    duel.tree.run_until_idle(600.0);

    ASSERT_TRUE(core.battle_fled) << "stopped at turn " << core.turn_count << ": " << core.result_text;
    EXPECT_EQ(core.turn_count, 1000);
    EXPECT_TRUE(core._turn_loop.done());
    EXPECT_GT(deepest_early, 0u);
    // Over 900 further turns, 16 KiB allows about 18 bytes a turn, less than one nested call would
    // take.
    EXPECT_LE(deepest_late, deepest_early + 16 * 1024);
    // The same span allows about 291 bytes a turn. The allowance is added to the early figure
    // because subtracting unsigned sizes would wrap if the heap had shrunk.
    EXPECT_LT(heap_late, heap_early + 256 * 1024) << heap_early << " -> " << heap_late;
}

}  // namespace
}  // namespace cp
