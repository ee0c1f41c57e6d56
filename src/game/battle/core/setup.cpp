// BattleCore: the set-up of a duel, from the loaded player side to the
// first turn: the enemy, both decks and HP, every reset, the field effects,
// mana, the opening hands and the redraw choice of field effect 25.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"

namespace cp {

// The player load and the set-up read the save as it is when the screen
// opens, from one load; only the tower's hand-off is consumed by a write.
Task<> BattleCore::open_battle() {
    ConfigFile saved = save.load();
    load_game_data(saved);
    services.play_scene_bgm("battle");
    co_await init_battle(saved);
    // The turn loop starts only once the set-up has finished, the redraw choice included.
    _turn_loop = run_turn_loop();
}

Task<> BattleCore::init_battle() {
    ConfigFile saved = save.load();
    co_await init_battle(saved);
}

// `saved` outlives the set-up: the caller waits for it.
Task<> BattleCore::init_battle(const ConfigFile& saved) {
    // The order below matters: the enemy must be known before its deck, HP and souls, and the
    // field effects before the deck filters, mana and first turn number.
    _facts_by_record.clear();
    _reset_battle_statistics();
    star_tower._load_star_tower_config(saved);
    _choose_enemy_pet(saved);
    view.update_pet_names();
    update_portrait(true);
    update_portrait(false);
    _generate_enemy_deck(saved);
    _set_hit_points();
    _reset_turn_state();
    // Has to follow _reset_turn_state, which sets permanent_attack to 0.
    if (star_tower._st_atk_bonus > 0) enemy.permanent_attack = star_tower._st_atk_bonus;
    _set_enemy_souls(saved);
    update_hp_display();
    view.update_mana_display();
    view.update_enemy_mana_display();
    view.update_buff_display(true);
    view.update_buff_display(false);
    _choose_field_buffs(saved);
    _apply_deck_filters();
    // Counted after the deck filters and before the opening draws, so the totals cover the whole
    // filtered deck.
    player.total_cards = player.draw_pile.size();
    enemy.total_cards = enemy.draw_pile.size();
    _set_starting_mana();
    view.update_field_buff_label(_field_buff_label_text());
    co_await view.pause_frames(2);
    co_await _deal_opening_hands();
    view.update_pile_labels();
    view.reset_equip_slots();
    // Field effect 12 starts the duel at turn 10. _grant_skipped_periodic_growth reads this
    // number, so it must be set first.
    turn_count = _has_field_buff(12) ? 10 : 1;
    _grant_skipped_periodic_growth();
    view.update_turn_label(turn_count);
    _grant_enemy_slime_armor();
    view.update_buff_display(true);
    view.update_buff_display(false);
    update_hp_display();
    view.update_field_buff_label(_field_buff_label_text());
    // Comes last because the choice needs the dealt opening hand.
    if (_has_field_buff(25)) co_await _start_recycle_ui();
}

void BattleCore::_reset_battle_statistics() {
    battle_turn_bonus = 0.0;
    current_turn_played = false;
    battle_total_heal = 0;
    battle_single_damage = 0;
}

// In the star tower the boss is fixed; elsewhere the enemy is a random pet without the "not_gacha"
// tag, and not the player's own if there is another.
void BattleCore::_choose_enemy_pet(const ConfigFile& saved) {
    _particle_easter_egg = false;
    if (star_tower._star_tower_active) {
        enemy.pet_id = star_tower._st_boss_id;
        if (enemy.pet_id == 6 && player.pet_id == 6 && rng.randf() < 0.1) _particle_easter_egg = true;
    } else {
        std::vector<int64_t> candidates;
        for (int64_t id : PetDatabase::get_all_ids())
            if (!PetDatabase::has_tag(id, "not_gacha")) candidates.push_back(id);
        int64_t pick = candidates[rng.randi_range(0, int64_t(candidates.size()) - 1)];
        // Rolls again until the pet differs from the player's. The size check prevents an endless
        // loop when the only candidate is that same pet.
        while (pick == player.pet_id && candidates.size() > 1)
            pick = candidates[rng.randi_range(0, int64_t(candidates.size()) - 1)];
        enemy.pet_id = pick;
    }
    enemy.pet_name = _particle_easter_egg ? "粒子" : PetDatabase::get_pet_name(enemy.pet_id);
    if (_particle_easter_egg) _unlock_easter_egg_achievement();
    // Needs the enemy's pet_id, so it follows the choice. The skin comes from those the player has
    // unlocked for that pet.
    enemy.cached_skin_idx = _roll_enemy_skin(enemy.pet_id, saved);
}

// Written straight into the save (not through the unlock service), once.
void BattleCore::_unlock_easter_egg_achievement() {
    if (save.load().get_bool("achievements", "是你呀", false)) return;
    save.update([](ConfigFile& cfg) {
        cfg.set_value("achievements", "是你呀", true);
        cfg.set_value("achievement_new", "是你呀", true);
    });
}

void BattleCore::_set_hit_points() {
    player.max_hp = PetDatabase::get_max_hp(player.pet_id, player_pet_level);
    player.hp = player.max_hp;
    // The enemy has no level of its own: its HP follows the player's pet level.
    enemy.max_hp = PetDatabase::get_max_hp(enemy.pet_id, player_pet_level);
    // The tower bonus is a fraction and the result is cut to a whole number: 45 HP with a bonus of
    // 0.15 gives 51.75, so 51. The current HP is set afterwards to start full.
    if (star_tower._star_tower_active)
        enemy.max_hp = static_cast<int64_t>(enemy.max_hp * (1.0 + star_tower._st_hp_bonus));
    enemy.hp = enemy.max_hp;
}

void BattleCore::_reset_turn_state() {
    for (bool is_player : {true, false}) {
        Side& s = side(is_player);
        // The usual starting cap; _set_starting_mana later raises it to 10 under field effect 11
        // or 12.
        s.mana_cap = 3;
        // Keeps _begin_player_turn from raising turn_count while it is set, so the duel's first
        // turn keeps the number chosen at set-up.
        s.first_turn = true;
        // Walks a copy of the hand, so the loop stays valid even if destroying a card changes
        // s.hand.
        for (const CardHandle& c : std::vector<CardHandle>(s.hand)) _destroy_card(c);
        s.hand.clear();
        _reset_status(is_player);
        _reset_remaining_side_state(is_player);
        // The draw pile is a duplicate, so drawing and discarding during the duel leave the side's
        // deck whole.
        s.draw_pile = s.deck.duplicate();
        rng.shuffle(s.draw_pile);
        s.discard_pile.clear();
        // The deck's cards pass through the discard pile before the first
        // reshuffle: its room is made once, not card by card.
        s.discard_pile.items().reserve(static_cast<size_t>(s.draw_pile.size()));
    }
    // The old selection may point to a card destroyed above.
    selected_card = CardHandle();
    turn_active = true;
    is_overflowing = false;
    view.show_overflow_panel(false);
    view.set_discard_zone_enabled(false);
    enemy_silence_abort = false;
    prayer_list.clear();
    ach_enemy_dodge_streak = ach_player_dodge_streak = ach_enemy_dodge_fail_streak = 0;
    ach_stealth_streak = ach_turn_heal = ach_self_hp_loss = 0;
}

void BattleCore::_reset_remaining_side_state(bool is_player) {
    Side& s = side(is_player);
    s.weapon_data = Dictionary();
    s.equip_data = Dictionary();
    s.weapon_skill_used = s.equip_skill_used = false;
    s.heavy_stacks = s.vulnerable = s.stored_mana = 0;
    s.regen_amount = s.regen_turns = 0;
    s.mana_penalty_next = 0;
    s.temp_attack_boost = s.temp_attack_turns = 0;
    s.extra_draw_next = 0;
    s.permanent_attack = 0;
    s.snake_record_hp = s.snake_turns_left = 0;
    s.glasses_bonus = 0;
    s.corroded = s.got_hit = s.snake_active = s.skip_next_turn = false;
    s.immune_locked = s.stealth_locked = s.reflect_locked = false;
    s.mirror_synced_immune = s.mirror_synced_stealth = s.mirror_synced_reflect = false;
    s.next_damage_mult = 1.0;
    // The mirror amounts must go back to 0 together with the statuses they copy. _resonance_sync
    // subtracts them first, so a leftover 3 would take 3 off a status in the new duel.
    s.mirror_damage_boost = s.mirror_permanent_attack = s.mirror_equip_attack = 0;
    s.mirror_temp_defense = s.mirror_equip_defense = s.mirror_cost_down = s.mirror_cost_up = 0;
    s.mirror_burn_stacks = s.mirror_poison_stacks = s.mirror_parasite_stacks = s.mirror_cold_stacks = 0;
    s.mirror_vulnerable = s.mirror_heavy_stacks = 0;
    // 1.0 means that no factor has been copied. _resonance_sync divides by this value, so 0 must
    // not stand here.
    s.mirror_next_damage_mult = 1.0;
    s.field_buff_tracker = Dictionary();
    s.death_cause.clear();
}

// An enemy pet 1 gathers its souls from the player's own pet 1.
void BattleCore::_set_enemy_souls(const ConfigFile& saved) {
    if (!PetDatabase::has_tag(enemy.pet_id, "soul_stack")) {
        enemy.souls = 1;
        enemy.souls_max = 7;
        return;
    }
    // The cap grows by 1 for 10 levels: level 34 gives 7 + 3 = 10. The saved souls are held
    // between 0 and that cap, and a save without the entry counts as 1.
    enemy.souls_max = 7 + save_keys::pet_level(saved, 1) / 10;
    enemy.souls = std::clamp<int64_t>(saved.get_int("pets", "pet_1_souls", 1), 0, enemy.souls_max);
}

// Both sides start with full mana, at the cap of 3 from the reset or at 10 under field effect 11
// or 12.
void BattleCore::_set_starting_mana() {
    bool full = _has_field_buff(12) || _has_field_buff(11);
    for (bool is_player : {true, false}) {
        Side& s = side(is_player);
        if (full) s.mana_cap = 10;
        s.mana = s.mana_cap;
    }
}

Task<> BattleCore::_deal_opening_hands() {
    for (bool is_player : {true, false}) {
        for (int64_t i = 0; i < START_HAND_COUNT; ++i) {
            co_await draw_card(is_player, true);
            co_await view.pause(0.25);
        }
    }
}

// A battle that starts at turn 10 hands out the growth of the turns skipped.
void BattleCore::_grant_skipped_periodic_growth() {
    if (turn_count <= 1) return;
    // Five turns make one step, so a start at turn 10 gives 2 steps. A start at turn 1 has already
    // returned above.
    int64_t growth = turn_count / 5;
    for (bool is_player : {true, false}) {
        Side& s = side(is_player);
        if (!PetDatabase::has_tag(s.pet_id, "periodic_growth")) continue;
        s.permanent_attack += growth;
        s.vulnerable += growth;
        // The 5% is cut to a whole number before it is multiplied: with 90 max HP a step is 4, not
        // 4.5, and two steps ask for 8, not 9.
        _raise_hp_to_cap(is_player, growth * static_cast<int64_t>(s.max_hp * 0.05));
    }
}

void BattleCore::_grant_enemy_slime_armor() {
    if (enemy.pet_id != 6 || enemy.hp <= 0 || _has_field_buff(55)) return;
    // The armour grows with the player's pet level: at level 45 it is 2 + 2 = 4. Field effect 55
    // cancels the trait.
    int64_t amount = 2 + player_pet_level / 20;
    _gain_armor(false, amount);
    show_battle_log(cat("敌方", enemy.pet_name, "特性：+", amount, " 护甲"));
}

Task<> BattleCore::_start_recycle_ui() {
    // Set before the dialog opens: it sends hand taps to the marking and makes press_target refuse
    // plays while the choice is open.
    _fb_recycle_active = true;
    _fb_recycle_selected.clear();
    deselect_card();
    bool opened = co_await view.run_recycle_dialog("选择要重抽的卡牌（已选 0 张）");
    // Without a dialog nobody can choose, so the opening hand stays as dealt.
    if (!opened) {
        _fb_recycle_active = false;
        _fb_recycle_selected.clear();
        co_return;
    }
    // A dialog that closed without an answer counts as "跳过".
    if (_fb_recycle_active) _finish_recycle(true);
    for (const CardHandle& c : player.hand)
        if (c.is_live()) view.show_card_selected(c, false);
    selected_card = CardHandle();
    arrange_hand(true);

    // The live marked cards are copied out so the shared list can be emptied before the draws,
    // which wait and let other code run.
    std::vector<CardHandle> picked;
    for (const CardHandle& c : _fb_recycle_selected)
        if (c.is_live()) picked.push_back(c);
    _fb_recycle_selected.clear();
    if (picked.empty()) {
        show_battle_log("微观调控：跳过了重抽");
        co_return;
    }
    // The marked cards all return to the pile before the shuffle and the first new draw, so a card
    // given back can be drawn again. Its record is read before the card is destroyed.
    for (const CardHandle& c : picked) {
        player.draw_pile.push_back(c.card_data());
        _destroy_card(c);
    }
    rng.shuffle(player.draw_pile);
    view.update_pile_labels();
    arrange_hand(true);
    // Draws as many cards as were given back. The handles in picked belong to destroyed cards by
    // now; only their number is used.
    for (size_t i = 0; i < picked.size(); ++i) {
        co_await draw_card(true, true);
        co_await view.pause(0.2);
    }
    view.update_pile_labels();
    arrange_hand(true);
    show_battle_log(cat("微观调控：重抽了 ", picked.size(), " 张手牌"));
}

void BattleCore::_toggle_recycle_mark(const CardHandle& card) {
    if (!_fb_recycle_active || !card.is_live() || !card.is_player_card()) return;
    auto it = std::find(_fb_recycle_selected.begin(), _fb_recycle_selected.end(), card);
    // Holds the state after the tap: a card not yet in the list becomes marked. Both the card's
    // look and the count in the hint follow from it.
    bool marked = it == _fb_recycle_selected.end();
    if (marked)
        _fb_recycle_selected.push_back(card);
    else
        _fb_recycle_selected.erase(it);
    view.show_card_selected(card, marked);
    view.set_overflow_hint(cat("选择要重抽的卡牌（已选 ", _fb_recycle_selected.size(), " 张）"));
    arrange_hand(true);
}

// Only closes the choice; the redraw itself happens in _start_recycle_ui once the dialog returns.
// Skipping drops the marks, which leaves nothing to redraw, and a second call does nothing.
void BattleCore::_finish_recycle(bool skip) {
    if (!_fb_recycle_active) return;
    if (skip) _fb_recycle_selected.clear();
    _fb_recycle_active = false;
}

}  // namespace cp
