// BattleScreenFixture: the duel screen in the headless game, with a fixed
// save and a player that acts only by pressing what a person would press:
// hand cards, the heroes and slots, the end-turn button, the discard zone.
// The same choices can be made through the core's entry points (for the
// headless run the screen is compared with), so the two runs meet the same
// refusals in the same order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/Battle.h"
#include "game/battle/Card.h"
#include "game/data/CardDatabase.h"
#include "game/ui/Toast.h"
#include "support/ScreenFixture.h"

namespace cp {

class BattleScreenFixture : public test::ScreenFixture {
public:
    using Target = BattleCore::PressTarget;

    // Pet 0 at level 5 with a deck of twelve plain attacks and six other
    // cards anyone may play; no wins, so an arena battle rolls no field effect.
    static Array fixed_deck() {
        Array attacks, others;
        for (const Variant& v : CardDatabase::ALL_CARDS()) {
            Dictionary c = v.as_dict();
            if (c.has("exclusive_pet") || c.get_bool("require_frozen", false) || c.has("card_type") ||
                c.get_int("use_money", 0) > 0)
                continue;
            (BattleCore::is_attack_card(c) ? attacks : others).push_back(c);
        }
        Array deck;
        for (int i = 0; i < 18; ++i) {
            const Array& pool = i < 12 ? attacks : others;
            deck.push_back(pool[(i * 7) % pool.size()].as_dict().duplicate(true));
        }
        return deck;
    }

    void write_fixed_save(int64_t pet = 0, int64_t level = 5) {
        save_store().update([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", pet);
            cfg.set_value("player", "points", 100);
            // A returning player's save: the main menu starts no new game over it.
            cfg.set_value("player", "last_main_menu_pet_id", pet);
            cfg.set_value("pets", "unlocked", Array{pet});
            cfg.set_value("pets", "pet_" + std::to_string(pet) + "_level", level);
            cfg.set_value("pets", "deck_" + std::to_string(pet), fixed_deck());
        });
    }

    // Opens the screen (through the registry, or built here with the given
    // services) and runs it until the player's first move.
    Battle* open_battle(BattleServices* services = nullptr) {
        start();
        Battle* battle = nullptr;
        if (services) {
            auto screen = std::make_unique<Battle>(services);
            battle = screen.get();
            tree().change_scene_to(std::move(screen), "Battle");
            tree().frame(SceneTree::FRAME_SECONDS);
        } else {
            battle = open_as<Battle>("Battle");
        }
        for (int i = 0; i < 1200 && battle && !battle->is_opening_done(); ++i) advance(1.0 / 60);
        settle(battle);
        return battle;
    }

    // Frames until nothing the player waits for moves: the play resolved and
    // every hand card landed (or the battle is over).
    void settle(Battle* battle, double limit = 10.0) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (!battle || !battle->core()) return;
            BattleCore& core = *battle->core();
            bool landed = true;
            for (Card* w : battle->hand_widgets(true)) landed = landed && w->state == Card::CardState::IN_HAND;
            if (core.battle_over || (!core._play_resolving && landed)) break;
            advance(1.0 / 60);
        }
        advance(0.12);  // past the cards' tap throttle
    }

    static bool can_act(const BattleCore& core) {
        return core.is_player_turn && core.turn_active && !core.battle_over && !core._play_resolving;
    }

    static Target target_for(const Dictionary& card) {
        if (BattleCore::is_equipment_card(card))
            return BattleCore::get_slot_type(card) == "weapon" ? Target::PLAYER_WEAPON_SLOT : Target::PLAYER_ARMOR_SLOT;
        return BattleCore::_aims_at_enemy(card) ? Target::ENEMY_HERO : Target::PLAYER_HERO;
    }

    // The next card the player tries: the first untried one it can pay for,
    // attacks first. Null when there is none.
    static CardHandle next_card(BattleCore& core, const std::set<int64_t>& tried) {
        CardHandle other;
        for (const CardHandle& c : core.player.hand) {
            Dictionary d = c.card_data();
            if (!c.is_live() || tried.count(c.id()) ||
                (d.get_bool("is_skill", false) && d.get_bool("is_passive", false)))
                continue;
            if (core._get_dynamic_cost(d, true) > core.player.mana) continue;
            if (BattleCore::is_attack_card(d)) return c;
            if (!other) other = c;
        }
        return other;
    }

    // One player turn as a person plays it on the screen.
    void play_turn_by_presses(Battle* battle, int max_tries = 12) {
        BattleCore& core = *battle->core();
        std::set<int64_t> tried;
        for (int i = 0; i < max_tries && can_act(core); ++i) {
            CardHandle card = next_card(core, tried);
            if (!card) break;
            tried.insert(card.id());
            Card* w = battle->card_widget(card);
            if (!w) continue;
            tap(w->get_global_rect().center());
            settle(battle);
            if (core.selected_card != card) continue;
            tap(target_point(battle, target_for(card.card_data())));
            settle(battle);
            answer_dialogs(battle);
        }
        if (!can_act(core)) return;
        press_button("EndTurnButton");
        for (int guard = 0; guard < 40 && core.is_overflowing && !core.battle_over; ++guard) {
            if (core._count_non_skill_cards(true) <= core._get_max_hand_size(true)) {
                press_button("FinishOverflowBtn");
                break;
            }
            Card* last = nullptr;
            for (Card* w : battle->hand_widgets(true))
                if (!w->card_data.get_bool("is_skill", false)) last = w;
            if (!last) break;
            tap(last->get_global_rect().center());
            settle(battle);
            press_button("PlayerDiscardZone");
            settle(battle);
        }
    }

    void answer_dialogs(Battle* battle) {
        BattleCore& core = *battle->core();
        for (int i = 0; i < 3 && core._zhenhun_choice_active; ++i) {
            press_button("ZhenhunCancelBtn");
            settle(battle);
        }
    }

    // Until the player can act again or the battle is over.
    void wait_for_player(Battle* battle, double limit = 180.0) {
        BattleCore& core = *battle->core();
        for (double t = 0; t < limit && !core.battle_over && !can_act(core); t += 0.1) advance(0.1);
        settle(battle);
    }

    // Whole turns until the result; false when it did not come.
    bool play_until_over(Battle* battle, int max_turns = 120) {
        BattleCore& core = *battle->core();
        for (int turn = 0; turn < max_turns && !core.battle_over; ++turn) {
            wait_for_player(battle);
            if (core.battle_over) break;
            play_turn_by_presses(battle);
            wait_for_player(battle);
        }
        return core.battle_over;
    }

    Vector2 target_point(Battle* battle, Target target) {
        const char* name = target == Target::ENEMY_HERO           ? "EnemyHero"
                           : target == Target::PLAYER_HERO        ? "PlayerHero"
                           : target == Target::PLAYER_WEAPON_SLOT ? "PlayerWeaponSlot"
                                                                  : "PlayerArmorSlot";
        (void)battle;
        return find<Control>(name)->get_global_rect().center();
    }

    // A press on a button in the common look, then the 0.32 s in which that
    // look ignores further presses.
    bool press_button(std::string_view name) {
        bool ok = press(name);
        advance(0.35);
        return ok;
    }

    std::string text(const char* path) { return find<Label>(path)->get_text(); }

    // The texts of the log column, oldest first.
    std::vector<std::string> log_column(Battle* battle) {
        std::vector<std::string> out;
        for (const NodeRef<Toast>& t : battle->battle_log_entries)
            if (Toast* toast = t.get()) out.push_back(toast->get_label()->get_text());
        return out;
    }
};

}  // namespace cp
