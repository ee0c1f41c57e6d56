// The screen is only a view: one seeded duel played once on the screen by
// presses and once headless through the core's entry points (the recording
// view taking the same time on the game clock) ends with the same full log,
// the same state and the same written save.
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "engine/scene/Node.h"
#include "engine/time/TaskOwnerScope.h"
#include "game/battle/core/RecordingBattleServices.h"
#include "game/battle/core/RecordingBattleView.h"

namespace cp {
namespace {

using Target = BattleCore::PressTarget;

std::string digest(const BattleCore& core) {
    std::string out = "turn " + std::to_string(core.turn_count) + " | " + core.result_text;
    for (bool is_player : {true, false}) {
        const Side& s = core.side(is_player);
        out += "\n" + s.pet_name + " hp " + std::to_string(s.hp) + "/" + std::to_string(s.max_hp) + " mana " +
               std::to_string(s.mana) + "/" + std::to_string(s.mana_cap) + " piles " +
               std::to_string(s.draw_pile.size()) + "/" + std::to_string(s.discard_pile.size()) + " hand";
        for (const CardHandle& c : s.hand)
            if (c.is_live()) out += " " + c.card_data().get_string("name");
    }
    out += "\ndamage " + std::to_string(core.battle_total_damage) + " heal " + std::to_string(core.battle_total_heal);
    return out;
}

std::string full_log(const BattleCore& core) {
    std::string out;
    for (const BattleCore::LogEntry& e : core.full_battle_log) out += std::to_string(e.turn) + " " + e.text + "\n";
    return out;
}

// The same duel without a screen: the headless tree, the recording view
// taking the flights' and pauses' time, and the player's choices of the
// fixture made through the core.
struct HeadlessRun {
    SceneTree tree{true};
    Node* owner = tree.get_root()->add_child(std::make_unique<Node>("Battle"));
    std::unique_ptr<SaveStore> store = SaveStore::in_memory("save_data.cfg");
    Rng rng;
    RecordingBattleView view;
    RecordingBattleServices services;
    BattleCore core{view, services, *store, rng};

    HeadlessRun(const std::string& save_text, uint64_t seed) : rng(seed) {
        view.virtual_time = true;
        store->update([&](ConfigFile& cfg) { cfg.parse(save_text); });
    }
    template <class F>
    void act(F&& f) {
        TaskOwnerScope scope(*owner);
        f();
        tree.run_until_idle(600.0);
    }
    void play(int max_turns) {
        act([&] { core.open_battle(); });
        for (int turn = 0; turn < max_turns && !core.battle_over; ++turn) play_turn();
    }
    void play_turn() {
        std::set<int64_t> tried;
        for (int i = 0; i < 12 && BattleScreenFixture::can_act(core); ++i) {
            CardHandle card = BattleScreenFixture::next_card(core, tried);
            if (!card) break;
            tried.insert(card.id());
            // On the screen the press of a tap on a card reaches the board first.
            act([&] { core.press_target(Target::ELSEWHERE); });
            act([&] { core._on_card_clicked(card); });
            if (core.selected_card != card) continue;
            act([&] { core.press_target(BattleScreenFixture::target_for(card.card_data())); });
        }
        if (!BattleScreenFixture::can_act(core)) return;
        act([&] { core.press_target(Target::ELSEWHERE); });
        act([&] { core._on_end_turn_pressed(); });
        for (int guard = 0; guard < 40 && core.is_overflowing && !core.battle_over; ++guard) {
            if (core._count_non_skill_cards(true) <= core._get_max_hand_size(true)) {
                act([&] { core._on_finish_overflow(); });
                break;
            }
            CardHandle last;
            for (const CardHandle& c : core.player.hand)
                if (c.is_live() && !c.card_data().get_bool("is_skill", false)) last = c;
            act([&] { core._on_overflow_hand_clicked(last); });
            act([&] { core._on_discard_zone_pressed(); });
        }
    }
};

class BattleRecordingTest : public BattleScreenFixture {};

TEST_F(BattleRecordingTest, TheScreenAndTheRecordingViewPlayTheSameDuel) {
    write_fixed_save(2, 20);
    start();
    std::string save_before = read_save().encode_to_text();

    RecordingBattleServices screen_services;
    Battle* battle = open_battle(&screen_services);
    ASSERT_TRUE(play_until_over(battle));
    advance(1.0);
    const BattleCore& on_screen = *battle->core();

    HeadlessRun headless(save_before, Battle::seed_from_clock(clock.unix_time()));
    headless.play(120);
    ASSERT_TRUE(headless.core.battle_over);

    EXPECT_EQ(full_log(on_screen), full_log(headless.core));
    EXPECT_EQ(digest(on_screen), digest(headless.core));
    EXPECT_EQ(read_save().encode_to_text(), headless.store->load().encode_to_text());
    EXPECT_EQ(screen_services.calls, headless.services.calls);
    auto unlocked = [](const RecordingBattleServices& s) {
        std::vector<std::string> names;
        for (const auto& u : s.unlocks) names.push_back(u.name);
        return names;
    };
    EXPECT_EQ(unlocked(screen_services), unlocked(headless.services));
    EXPECT_GT(on_screen.turn_count, 2);
    EXPECT_GT(on_screen.full_battle_log.size(), 20);  // a duel of some length
}

}  // namespace
}  // namespace cp
