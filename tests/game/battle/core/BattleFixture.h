// BattleFixture: a duel in a few lines for rules tests. It owns a headless
// scene tree with a node that owns the duel's tasks, an in-memory save, a
// seeded Rng, the recording view and services, and the core itself.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/TaskOwnerScope.h"
#include "game/battle/core/BattleCore.h"
#include "game/battle/core/RecordingBattleServices.h"
#include "game/battle/core/RecordingBattleView.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

class BattleFixture : public ::testing::Test {
protected:
    SceneTree tree{true};
    Node* owner = tree.get_root()->add_child(std::make_unique<Node>("Battle"));
    TaskOwnerScope scope{*owner};
    std::unique_ptr<SaveStore> store = SaveStore::in_memory("save_data.cfg");
    Rng rng{20240601};
    RecordingBattleView view;
    RecordingBattleServices services;
    BattleCore core{view, services, *store, rng};

    // Both pets at full HP (or the HP given), 3 mana each, no field effects,
    // the player's turn; every other field at its start value. The set-up
    // itself is not run.
    void duel(int64_t player_pet = 0, int64_t enemy_pet = 2, int64_t player_hp = 30, int64_t enemy_hp = 30) {
        stop_turn_loop();
        core.active_field_buffs.clear();
        core.prayer_list.clear();
        core.selected_card = CardHandle();
        core.turn_count = 1;
        core.is_player_turn = core.turn_active = true;
        core.battle_over = core.is_overflowing = false;
        core.battle_total_damage = core.battle_total_heal = core.battle_single_damage = 0;
        for (bool is_player : {true, false}) {
            Side& s = core.side(is_player);
            s = Side();
            s.pet_id = is_player ? player_pet : enemy_pet;
            s.pet_name = PetDatabase::get_pet_name(s.pet_id);
            s.max_hp = s.hp = is_player ? player_hp : enemy_hp;
            s.mana = s.mana_cap = 3;
        }
    }

    void fields(std::initializer_list<int64_t> ids) {
        core.active_field_buffs.clear();
        for (int64_t id : ids) core.active_field_buffs.push_back(BattleCore::field_buff_pool()[id - 1]);
    }

    // A fresh copy of a catalogue card, with extra keys set.
    static Dictionary card(const std::string& name, std::initializer_list<Dictionary::Entry> extra = {}) {
        Dictionary c = CardDatabase::get_card_by_name(name);
        for (const auto& [k, v] : extra) c.set(k, v);
        return c;
    }
    static Dictionary plain(int64_t cost, std::initializer_list<Dictionary::Entry> extra = {}) {
        Dictionary c{{CardKey::name, "测试卡"}, {CardKey::cost, cost}, {CardKey::damage, 0}};
        for (const auto& [k, v] : extra) c.set(k, v);
        return c;
    }

    // Puts a card straight into a hand and returns its handle.
    CardHandle give(bool is_player, Dictionary record) {
        core._add_card_to_hand(is_player, record);
        return core.side(is_player).hand.back();
    }
    // The passive skill card that opens an item's passive.
    CardHandle give_passive(bool is_player, const std::string& slot_type) {
        return give(is_player, Dictionary{{CardKey::name, "被动技能"},
                                          {CardKey::is_skill, true},
                                          {CardKey::is_passive, true},
                                          {CardKey::slot_type, slot_type},
                                          {CardKey::cost, 0}});
    }
    void wear(bool is_player, const std::string& item) {
        Dictionary record = CardDatabase::get_card_by_name(item);
        if (record.get_string(CardKey::card_type) == "weapon")
            core.side(is_player).weapon_data = record;
        else
            core.side(is_player).equip_data = record;
    }

    void write_save(const std::function<void(ConfigFile&)>& change) { store->update(change); }

    // The duel's turn loop from the player's turn start, as open_battle
    // starts it, run until it waits for the player (unless `settle` is
    // false). It runs under a node of its own, so that setting up another
    // duel ends it.
    void start_turn_loop(bool settle = true) {
        stop_turn_loop();
        loop_owner = owner->add_child(std::make_unique<Node>("TurnLoop"));
        TaskOwnerScope in_loop{*loop_owner};
        loop = core.run_turn_loop();
        if (settle) tree.run_until_idle(600.0);
    }
    void stop_turn_loop() {
        if (loop_owner) loop_owner->free();
        loop_owner = nullptr;
    }
    // The end-turn button, then everything up to the next wait for the player.
    void end_turn() {
        core._on_end_turn_pressed();
        tree.run_until_idle(600.0);
    }
    Node* loop_owner = nullptr;
    Task<> loop;

    // Runs a task to its end in virtual time.
    template <class T>
    void run(const Task<T>& task, double limit = 600.0) {
        tree.run_until_idle(limit);
        ASSERT_TRUE(task.done());
    }

    std::vector<std::string> logs() const { return view.log_lines; }
    bool logged(const std::string& line) const { return view.has_log(line); }
};

}  // namespace cp
