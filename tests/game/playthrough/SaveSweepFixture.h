// SaveSweepFixture: a returning player's save, then every screen opened
// over it with its main buttons pressed as a player would: the sign-in and
// the daily panel, the batch claim, pulls and a purchase, items and a
// level-up, the deck builder's craft window, a tower challenge, a duel's
// first turn and its end. The sweeps set some keys of that save to bad
// values first and check that the walk neither crashes nor hangs (every wait
// is bounded in virtual time) and leaves files that still read.
#pragma once

#include <string_view>

#include "game/battle/BattleScreenFixture.h"

namespace cp {

class SaveSweepFixture : public BattleScreenFixture {
protected:
    // Pet 1 at level 30 with its deck, a collection, items, points, a ticket
    // and two achievements to claim; today's quests and yesterday's
    // sign-in, so that the start keeps the daily counts and the streak
    // instead of starting a new day at 0. With `tower_hand_off` the save
    // also holds the tower's hand-off to a boss duel, so that the duel reads
    // its keys.
    void write_returning_save(bool tower_hand_off) {
        clock.set_local(2026, 3, 10, 9);
        write_fixed_save(1, 30);
        save_store().update([](ConfigFile& cfg) {
            cfg.set_value("player", "points", 5000);
            cfg.set_value("player", "shop_first_visit", true);
            cfg.set_value("shop", "tickets", 1);
            cfg.set_value("pets", "pet_1_exp", 20000);
            cfg.set_value("pets", "unlocked", Array{0, 1});
            cfg.set_value("pets", "collection_1", fixed_deck());
            for (const char* item : {"哎呀哎呀草", "白䓘", "逢留果", "不返之甜"}) cfg.set_value("bag", item, 3);
            cfg.set_value("achievements", "初拥", true);
            cfg.set_value("achievements", "完美主义者", true);
        });
        if (tower_hand_off) {
            save_store().update([](ConfigFile& cfg) {
                cfg.set_value("pending_battle", "mode", "star_tower");
                cfg.set_value("pending_battle", "layer", 1);
                cfg.set_value("pending_battle", "boss_id", 6);
            });
        }
        daily_store().update([&](ConfigFile& cfg) {
            cfg.set_value("activity", "last_date", clock.local_date());
            cfg.set_value("signin", "last_sign_date", Clock::format_date(2026, 3, 9));
        });
    }

    // Presses the control when a player could (it may be hidden or disabled
    // by the save), then lets its bounce pass.
    void try_press(std::string_view name) {
        auto* control = find_optional<Control>(name);
        if (control && why_not_pressable(control).empty()) press(name);
        advance(0.4);
    }

    void visit_menu() {
        open("MainMenu");
        advance(0.5);
        try_press("DailyBtn");
        try_press("SignBtn");
    }
    void visit_player_home() {
        open("player_home");
        advance(0.2);
        try_press("AchBtn");
        try_press("TitleSubBtn2");
    }
    void visit_store() {
        open("game_store");
        advance(1.0);
        try_press("GachaNavButton");
        try_press("TenPullButton");
        advance(2.5);
        try_press("TicketPullButton");
        advance(2.5);
        try_press("ShopNavButton");
        advance(1.0);
        try_press("ShopPage/ShopGrid/Offer2/CardPadding/Content/BuyButton");
    }
    void visit_pet_training() {
        open("PetTraining");
        advance(0.3);
        try_press("BagItem_哎呀哎呀草");
        try_press("ItemUseAllBtn");
        try_press("BagItem_白䓘");
        try_press("ItemUseAllBtn");
        try_press("LevelUpBtn");
    }
    void visit_deck_builder() {
        open("DeckBuilder");
        advance(0.5);
        try_press("CraftBtn");
        try_press("CraftCloseBtn");
    }
    // With `start_challenge` the first layer's challenge is started, which
    // opens its duel; otherwise the layer's window is only looked at.
    void visit_star_tower(bool start_challenge) {
        open("StarTower");
        advance(0.3);
        try_press("LayerCard1");
        if (!start_challenge) return try_press("CancelButton");
        try_press("StartButton");
        wait_for_scene("Battle");
    }
    // The duel the tower started, or the tower's hand-off the save holds, or
    // an arena duel: the first turn by presses, then the enemy falls and the
    // result is written. False when no duel opened (the save let none start).
    bool visit_battle() {
        Battle* battle = dynamic_cast<Battle*>(scene());
        if (!battle) battle = open_battle();
        for (int i = 0; i < 1200 && battle && !battle->is_opening_done(); ++i) advance(1.0 / 60);
        if (!battle || !battle->core()) return false;
        BattleCore& core = *battle->core();
        wait_for_player(battle, 30.0);
        if (!core.battle_over) play_turn_by_presses(battle);
        wait_for_player(battle, 30.0);
        if (!core.battle_over) {
            core.enemy.hp = 0;
            core.check_game_over();
        }
        advance(1.0);
        return true;
    }

    // Every screen in turn, the duel last; false when no duel opened.
    bool visit_every_screen(bool start_challenge) {
        visit_menu();
        visit_player_home();
        visit_store();
        visit_pet_training();
        visit_deck_builder();
        visit_star_tower(start_challenge);
        return visit_battle();
    }
};

}  // namespace cp
