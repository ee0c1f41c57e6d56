// BattleCore: the special effects of the player's cards. Each is one small
// branch of the play, tried in a fixed order before the general path; the
// first that applies resolves the card completely.
#include <algorithm>
#include <cmath>

#include "engine/core/Saturating.h"
#include "game/battle/core/BattleCore.h"
#include "game/battle/core/BattleRewards.h"
#include "game/battle/core/HitColors.h"
#include "game/battle/core/LogText.h"
#include "game/battle/core/PlayContext.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

using namespace hit_colors;

// Takes the branch by value so that the coroutine's own frame keeps the task alive while it waits.
Task<bool> true_once_done(Task<> branch) {
    co_await branch;
    co_return true;
}

using Effect = CardDatabase::Effect;

}  // namespace

// True means a branch resolved the card, false that no row applied and the general path should
// run. The branches hold ctx by reference and read it after their waits, so the caller must keep
// it alive until the returned task is done.
Task<bool> BattleCore::_try_special_effects(PlayContext& ctx) {
    // What the card is comes from its facts; the record is read only for
    // the keys they do not hold.
    using Applies = bool (*)(const Dictionary&, const CardFacts&);
    using Branch = Task<> (BattleCore::*)(PlayContext&);
    struct Special {
        Applies applies;
        Branch resolve;
    };
    // Row order decides when a card fits several rows. OVERDRAW stands before the mana_bonus test
    // because an overdraw card may carry that key too: its own branch adds the bonus, while the
    // mana branch would ignore the overdraw.
    static const Special SPECIALS[] = {
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::RANDOM_HEART; },
         &BattleCore::_special_random_heart},
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::COPY_CARD; },
         &BattleCore::_special_copy_card},
        {[](const Dictionary&, const CardFacts& f) { return f.discard_all; }, &BattleCore::_special_discard_all},
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::DISCARD; },
         &BattleCore::_special_discard},
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::OVERDRAW; },
         &BattleCore::_special_overdraw},
        {[](const Dictionary& c, const CardFacts&) { return c.has(CardKey::mana_bonus); },
         &BattleCore::_special_mana_bonus},
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::MAX_HP_DAMAGE; },
         &BattleCore::_special_max_hp_damage},
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::DAMAGE_BY_HAND; },
         &BattleCore::_special_damage_by_hand},
        {[](const Dictionary&, const CardFacts& f) { return f.enemy_draw; }, &BattleCore::_special_enemy_draw},
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::FREEZE && f.damage == 0; },
         &BattleCore::_special_freeze},
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::HEAVY; }, &BattleCore::_special_heavy},
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::RANDOM_BUFF; },
         &BattleCore::_special_random_buff},
        {[](const Dictionary&, const CardFacts& f) { return f.effect == Effect::ANTI_EXECUTE; },
         &BattleCore::_special_anti_execute},
        {[](const Dictionary& c, const CardFacts&) { return c.get_int(CardKey::use_money, 0) > 0; },
         &BattleCore::_special_paid_points},
    };
    // Most cards are none of these: the answer is then a finished task, as
    // it is for a branch that took no time.
    const CardFacts& facts = ctx.card.facts();
    for (const Special& s : SPECIALS) {
        // The test runs on the card as it is now, and the loop leaves at the first match, so at
        // most one branch runs for a play.
        if (!s.applies(ctx.data, facts)) continue;
        Task<> branch = (this->*s.resolve)(ctx);
        if (branch.done()) return Task<bool>::finished(true);
        return true_once_done(std::move(branch));
    }
    return Task<bool>::finished(false);
}

// Shared opening of the branches. On true they return at once, before _end_special_branch;
// whatever a branch did ahead of this call stands even when the card is dodged.
Task<bool> BattleCore::_fly_and_check_dodge(PlayContext& ctx, bool at_enemy) {
    ViewPoint target = ViewPoint::hero(!at_enemy);
    co_await view.fly_card(ctx.card, target, 0.3);
    bool dodged = co_await _check_dodge_player(ctx.card, target);
    co_return dodged;
}

// Shared close of the branches. The card is discarded here and not earlier, so a branch that
// returns before this point does not discard it through this path.
Task<> BattleCore::_end_special_branch(PlayContext& ctx, bool at_enemy, bool sync) {
    view.shake_hero(!at_enemy);
    view.spawn_hit_particles(ViewPoint::hero(!at_enemy), at_enemy ? WHITE : GREEN);
    co_await view.pause(0.3);
    view.update_buff_display(true);
    view.update_buff_display(false);
    discard_after_play(ctx.card);
    if (sync) _resonance_sync_both();
}

Task<> BattleCore::_special_random_heart(PlayContext& ctx) {
    bool dodged = co_await _fly_and_check_dodge(ctx, true);
    if (dodged) co_return;
    int64_t count = ctx.data.get_int(CardKey::heart_count, 1);
    bool both = ctx.data.get_bool(CardKey::both, true);
    const Array& demons = CardDatabase::HEART_DEMON_CARDS();
    for (int64_t i = 0; i < count; ++i) {
        // Picked once per round, before the hands are served, so with `both` set the two sides get
        // the same card.
        Dictionary row = rng.pick_random(demons).as_dict();
        // Each hand gets its own copy, because _add_card_to_hand writes _orig_cost into the record
        // it is given, and the database row must not change.
        if (both) _add_card_to_hand(true, row.duplicate(true));
        _add_card_to_hand(false, row.duplicate(true));
    }
    std::string head = cat(player.pet_name, " 使用了 ", ctx.name, "！");
    show_battle_log(cat(head, (both ? "双方各获得 " : "敌方获得 "), count, " 张心魔卡"));
    co_await _end_special_branch(ctx, true, false);
}

Task<> BattleCore::_special_copy_card(PlayContext& ctx) {
    bool dodged = co_await _fly_and_check_dodge(ctx, true);
    if (dodged) co_return;
    copy_enemy_card(ctx.card, ViewPoint::hero(false));
    co_await _end_special_branch(ctx, true, false);
}

Task<> BattleCore::_special_discard_all(PlayContext& ctx) {
    if (_enemy_immunity_guard(ctx.card, false, false)) co_return;
    bool dodged = co_await _fly_and_check_dodge(ctx, true);
    if (dodged) co_return;
    // Counted before the discard, which empties the hand; the log line needs the number
    // afterwards.
    int64_t n = live_count(enemy.hand);
    discard_enemy_cards(n);
    // The equipment's halving comes first, then the field effects, and the order shows in the
    // rounding. A base of 3 is halved to 1 and doubled by field effect 51 to 2; doubling first
    // would give 6 and then 3.
    int64_t cold =
        _apply_debuff_reduction(false, _apply_cold_reduction(false, ctx.data.get_int(CardKey::cold_stacks, 2)));
    enemy.cold_stacks += cold;
    show_battle_log(cat(player.pet_name, " 使用了 ", ctx.name, "！敌方弃了 ", n, " 张牌，+", cold, " 寒冷"));
    co_await _end_special_branch(ctx, true, true);
}

Task<> BattleCore::_special_discard(PlayContext& ctx) {
    // Tested before the flight, so an immune enemy ends the play without a dodge roll or a
    // discard.
    if (_enemy_immunity_guard(ctx.card, true, true)) co_return;
    bool dodged = co_await _fly_and_check_dodge(ctx, true);
    if (dodged) co_return;
    discard_enemy_cards(ctx.data.get_int(CardKey::discard_count, 1));
    show_battle_log(cat(player.pet_name, " 使用了 ", ctx.name));
    co_await _end_special_branch(ctx, true, false);
}

// Mana now, the same amount less at the next refill; no ceiling applies.
Task<> BattleCore::_special_overdraw(PlayContext& ctx) {
    int64_t overdraw = ctx.data.get_int(CardKey::overdraw, 0);
    player.mana += overdraw;
    player.mana_penalty_next += overdraw;
    // The bonus is not part of the debt: an overdraw of 2 with a bonus of 1 gives 3 mana now and
    // takes 2 at the next refill.
    if (ctx.data.has(CardKey::mana_bonus)) player.mana += ctx.data.get_int(CardKey::mana_bonus, 0);
    view.update_mana_display();
    // The mana is already granted, so a dodge here only skips the log line and the shared close.
    bool dodged = co_await _fly_and_check_dodge(ctx, false);
    if (dodged) co_return;
    show_battle_log(cat(player.pet_name, " 使用了 ", ctx.name));
    co_await _end_special_branch(ctx, false, false);
}

// `next_mana_bonus` is only added up: no turn start reads it.
Task<> BattleCore::_special_mana_bonus(PlayContext& ctx) {
    player.mana += ctx.data.get_int(CardKey::mana_bonus, 0);
    player.next_mana_bonus += ctx.data.get_int(CardKey::next_mana_bonus, 0);
    view.update_mana_display();
    bool dodged = co_await _fly_and_check_dodge(ctx, false);
    if (dodged) co_return;
    show_battle_log(cat(player.pet_name, " 使用了 ", ctx.name));
    co_await _end_special_branch(ctx, false, false);
}

void BattleCore::_log_branch_hit(PlayContext& ctx, int64_t damage, const HitArmour& hit) {
    // _land_hit may report 0 although some damage got through the armour; in that case neither
    // line below is written.
    int64_t dealt = _land_hit(ctx, damage, hit);
    if (hit.through <= 0)
        show_battle_log("护甲抵挡！");
    else if (dealt > 0)
        show_battle_log(cat(player.pet_name, " 使用了 ", ctx.name, " 造成 ", dealt, " 伤害"));
    update_hp_display();
}

Task<> BattleCore::_special_max_hp_damage(PlayContext& ctx) {
    if (_enemy_immunity_guard(ctx.card, true, true)) co_return;
    double share = ctx.data.get_float(CardKey::max_hp_percent, 0.1);
    // Rounds up before any bonus is added: 10% of 85 is 8.5 and counts as 9.
    int64_t raw = static_cast<int64_t>(std::ceil(enemy.max_hp * share));
    // Comes after the immunity guard, so an immune enemy costs the player no bonus, but before the
    // dodge check, so a dodged card has still spent it.
    raw += _spend_attack_bonus(true, false);
    raw = _apply_tower_factor(true, _apply_multiplier_and_heavy(true, raw));
    // The armour's share is settled from the final amount before the flight, and the same result
    // is used when the hit lands. Any later change to raw would leave the two out of step.
    HitArmour hit = _hit_armour(false, raw);
    bool dodged = co_await _fly_and_check_dodge(ctx, true);
    if (dodged) co_return;
    _log_branch_hit(ctx, raw, hit);
    co_await _end_special_branch(ctx, true, true);
}

// The hand is counted after the card's own draws, which happen even when the
// card is dodged; immunity is tested late, after the bonus is spent.
Task<> BattleCore::_special_damage_by_hand(PlayContext& ctx) {
    ViewPoint target = ViewPoint::hero(false);
    co_await view.fly_card(ctx.card, target, 0.3);
    bool dodged = co_await _check_dodge_player(ctx.card, target);
    // draw_card puts each card in the hand before its flight is waited for, so these cards are in
    // the count below: two successful draws raise the base damage by 2, ahead of the bonus and
    // multiplier.
    for (int64_t i = 0; i < ctx.draw; ++i) co_await draw_card(true, true);
    if (dodged) co_return;
    int64_t raw = live_count(player.hand);
    raw += _spend_attack_bonus(true, false);
    raw = _apply_multiplier_and_heavy(true, raw);
    HitArmour hit = _hit_armour(false, raw);
    if (_enemy_immunity_guard(ctx.card, true, true)) co_return;
    _log_branch_hit(ctx, raw, hit);
    co_await _end_special_branch(ctx, true, true);
}

Task<> BattleCore::_special_enemy_draw(PlayContext& ctx) {
    if (_enemy_immunity_guard(ctx.card, false, false)) co_return;
    bool dodged = co_await _fly_and_check_dodge(ctx, true);
    if (dodged) co_return;
    int64_t draws = ctx.data.get_int(CardKey::enemy_draw, 0);
    for (int64_t i = 0; i < draws; ++i) co_await draw_card(false, true);
    // Tripled before the debuff rules. A penalty of 1 becomes 3, and field effect 21 halves that
    // to 1; halving first would keep the 1 and triple it to 3. A card without the key gives 0,
    // which stays 0.
    int64_t penalty = ctx.data.get_int(CardKey::enemy_mana_penalty, 0) * (ctx.tripling_enemy ? 3 : 1);
    enemy.mana_penalty_next += _apply_debuff_reduction(false, penalty);
    show_battle_log(cat(player.pet_name, " 使用了 ", ctx.name));
    co_await _end_special_branch(ctx, true, true);
}

Task<> BattleCore::_special_freeze(PlayContext& ctx) {
    if (_enemy_immunity_guard(ctx.card, false, false)) co_return;
    // This way out comes before the flight and never reaches the shared close, so it has to
    // discard the card itself.
    if (PetDatabase::has_tag(enemy.pet_id, "immune_freeze")) {
        show_battle_log("乌鹞免疫冰冻");
        discard_after_play(ctx.card);
        co_return;
    }
    bool dodged = co_await _fly_and_check_dodge(ctx, true);
    if (dodged) co_return;
    enemy.frozen = true;
    // Set, not added: freezing an enemy that is already frozen replaces the turns left with this
    // card's number.
    enemy.frozen_turns = ctx.data.get_int(CardKey::freeze_turns, 2);
    show_battle_log(cat(player.pet_name, " 使用了 ", ctx.name, "！敌方冻结"));
    co_await _end_special_branch(ctx, true, true);
}

Task<> BattleCore::_special_heavy(PlayContext& ctx) {
    bool dodged = co_await _fly_and_check_dodge(ctx, true);
    if (dodged) co_return;
    // Also set, not added, so playing it again does not deepen the effect.
    // _apply_heavy_defense_intercept asks only whether the count is above 0 and takes 1 off each
    // armour gain.
    enemy.heavy_stacks = 1;
    show_battle_log(cat(player.pet_name, " 使用了 ", ctx.name, "！敌方本回合伤害-1，护甲获得-1"));
    co_await _end_special_branch(ctx, true, true);
}

Task<> BattleCore::_special_random_buff(PlayContext& ctx) {
    // Parity picks the half, attack or healing. Both take effect before the flight, so a dodge
    // does not undo them.
    if (rng.randi() % 2 == 0) {
        int64_t added = 3 + rng.randi_range(0, 6);
        player.damage_boost += added;
        // The part that came from this card is kept beside the total in damage_boost, together
        // with its own turn count.
        player.temp_attack_boost = added;
        player.temp_attack_turns = 2;
        show_battle_log(cat(player.pet_name, " 使用了随遇而安，攻击力+", added, "（持续2回合）"));
    } else {
        int64_t amount = 8 + rng.randi_range(0, 20);
        // Raised before _gain_heal, so the healing lock and the recovery cap still apply to the
        // larger amount. The fraction is dropped: 15 becomes 16.
        if (ctx.heal_boosted) amount = static_cast<int64_t>(amount * 1.1);
        // This is the HP really gained, so the record and label leave out anything above the cap.
        // At the cap it is 0, and then only field effect 36 produces a line.
        int64_t healed = _gain_heal(true, amount);
        if (healed > 0) {
            _record_player_heal(healed);
            _label_at_hero(true, cat("+", healed));
            show_battle_log(cat(player.pet_name, " 使用了随遇而安，回复", healed, "血"));
        } else if (_has_field_buff(36)) {
            show_battle_log("治疗封锁：随遇而安的回血被阻止");
        }
    }
    update_hp_display();
    bool dodged = co_await _fly_and_check_dodge(ctx, false);
    if (dodged) co_return;
    co_await _end_special_branch(ctx, false, true);
}

// The regeneration is fixed; the card's own per-turn keys are not read.
Task<> BattleCore::_special_anti_execute(PlayContext& ctx) {
    // Amount and turns are both overwritten, so a second play starts the 3 turns afresh and does
    // not add to the 5.
    player.regen_amount = 5;
    player.regen_turns = 3;
    show_battle_log(cat(player.pet_name, " 使用了不死不灭！每回合恢复5血，持续3回合"));
    bool dodged = co_await _fly_and_check_dodge(ctx, false);
    if (dodged) co_return;
    co_await _end_special_branch(ctx, false, false);
}

// 有钱任性: 100 battle points become 50 pet experience, written to the save
// at once together with any levels gained.
Task<> BattleCore::_special_paid_points(PlayContext& ctx) {
    // Paid and saved before the card flies, so a dodge gives no points back and takes no
    // experience away.
    bool leveled = _grant_paid_points_experience();
    show_battle_log(cat(player.pet_name, " 获得了50经验！"));
    if (leveled) {
        update_hp_display();
        show_battle_log("升级回满血量！");
    }
    bool dodged = co_await _fly_and_check_dodge(ctx, false);
    if (dodged) co_return;
    co_await _end_special_branch(ctx, false, false);
}

bool BattleCore::_grant_paid_points_experience() {
    int64_t start_level = player_pet_level;
    // Saturating arithmetic stops at the limit of the type and does not wrap round.
    player_money = sat_sub(player_money, 100);
    std::string exp_key = cat("pet_", player.pet_id, "_exp");
    bool leveled = false;
    // Points, experience and level are written within one update, so they reach the save together.
    // The lambda sets `leveled` by reference, and the return below relies on it having run by
    // then.
    save.update([&](ConfigFile& cfg) {
        cfg.set_value("player", "points", player_money);
        show_battle_log(cat("花费100钱！剩余：", player_money));
        // The starting value comes from the save and not from player_pet_exp, which is then
        // brought into line with it.
        int64_t exp = sat_add(cfg.get_int("pets", exp_key, 0), 50);
        player_pet_exp = exp;
        int64_t lvl = start_level;
        // One grant can pass several levels: each takes its requirement off the experience, and
        // the next is tested with what remains. If 80 meets a requirement of 60, the level rises
        // and 20 carries over. At level 100 the loop stops and the experience just accumulates.
        while (lvl < 100 && exp >= BattleRewards::_battle_exp_req(lvl)) {
            exp -= BattleRewards::_battle_exp_req(lvl);
            lvl += 1;
            // The level just reached decides: arriving at 20 adds 10 to the maximum HP, arriving
            // at 21 adds 5.
            int64_t gain = lvl % 10 == 0 ? 10 : 5;
            player.max_hp += gain;
            show_battle_log(cat("升级了！现在是 ", lvl, " 级，血量上限+", gain));
        }
        if (lvl > start_level) {
            leveled = true;
            player_pet_level = lvl;
            player_pet_exp = exp;
            // Must follow the loop, so that the refill uses the maximum HP with every gain
            // included.
            player.hp = player.max_hp;
            cfg.set_value("pets", cat("pet_", player.pet_id, "_level"), lvl);
        }
        // Runs with or without a level gained: player_pet_exp holds the full sum if no level was
        // reached and the remainder otherwise.
        cfg.set_value("pets", exp_key, player_pet_exp);
    });
    return leveled;
}

}  // namespace cp
