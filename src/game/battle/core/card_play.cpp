// BattleCore: one card the player plays from the hand onto a hero. The play
// checks its limits, pays, runs the field-effect hooks of every play,
// prepares damage and healing, hands the special effects to their own
// branches and resolves every other card through the general path.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <unordered_map>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/HitColors.h"
#include "game/battle/core/LogText.h"
#include "game/battle/core/PlayContext.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

using namespace hit_colors;

using Effect = CardDatabase::Effect;

}  // namespace

// The turn is closed to everything else while the play resolves, so the same
// card cannot be played twice and the turn cannot end under it.
Task<> BattleCore::play_card(CardHandle card) {
    if (_play_resolving) {
        show_battle_log(PLAY_BUSY_TEXT);
        return Task<>::finished();
    }
    bool was_active = turn_active;
    _play_resolving = true;
    turn_active = false;
    view.set_end_turn_enabled(false);
    // Everything up to the payment takes no time; only a card that goes on
    // (a skill, or a card paid for) resolves across waits, in a task.
    std::optional<PlayContext> ctx;
    PlayStart start = _begin_play(card, ctx);
    if (start == PlayStart::STOPPED) {
        _end_play(was_active);
        return Task<>::finished();
    }
    return _go_on_with_play(std::move(card), start, std::move(ctx), was_active);
}

Task<> BattleCore::_go_on_with_play(CardHandle card, PlayStart start, std::optional<PlayContext> ctx, bool was_active) {
    if (start == PlayStart::SKILL)
        co_await execute_skill(card);
    else
        co_await _resolve_play(*ctx);
    _end_play(was_active);
}

// The play is over: the turn goes on if it was going on before.
void BattleCore::_end_play(bool was_active) {
    _play_resolving = false;
    if (was_active && is_player_turn && !battle_over) {
        turn_active = true;
        if (!is_overflowing) view.set_end_turn_enabled(true);
    }
}

// The checks of a play, in their order, up to the mana check; a card that
// passes them has its context filled in for the payment.
BattleCore::PlayStart BattleCore::_begin_play(const CardHandle& card, std::optional<PlayContext>& ctx) {
    current_turn_played = true;
    if (_refused_by_play_limit()) return PlayStart::STOPPED;
    if (card.facts().equipment) return PlayStart::STOPPED;
    if (card.facts().skill) return PlayStart::SKILL;
    _release_selection(card);
    // Read in place: most plays that get here are refused for their cost,
    // and only a paid one keeps the record in its context.
    static const Dictionary no_record;
    const Dictionary& data = card ? card.record() : no_record;
    if (_refused_paid_points_card(data)) return PlayStart::STOPPED;
    int64_t cost = _play_cost(true, card);
    if (player.mana < cost) {
        show_battle_log(FixedLogLine("行动力不足"));
        return PlayStart::STOPPED;
    }
    ctx.emplace(
        PlayContext{.card = card, .data = card.card_data(), .name = data.get_string(CardKey::name), .cost = cost});
    return PlayStart::PAID;
}

Task<> BattleCore::_resolve_play(PlayContext& ctx) {
    CardHandle card = ctx.card;
    // 连锁反应: every third card played draws one.
    if (_count_play()) {
        co_await draw_card(true, true);
        show_battle_log("连锁反应：额外抽1张");
    }
    _pay_for_play(ctx);
    _remove_from_hand(card);
    view.show_card_selected(card, false);
    _update_dynamic_costs_in_hand(true);
    _after_payment_hooks(ctx);
    _prepare_amounts(ctx);
    if (card.facts().heart_demon) {
        co_await play_heart_demon(card, true);
        co_return;
    }
    bool special = co_await _try_special_effects(ctx);
    if (special) co_return;
    co_await _general_resolution(ctx);
}

bool BattleCore::_refused_by_play_limit() {
    const std::bitset<128>& fb = _field_buff_ids();
    if (fb.test(20) && player._fb_cards_this_turn >= 2) {
        show_battle_log("无尽能源：本回合已达出牌上限（2张）");
        return true;
    }
    if (fb.test(55) && player._fb_cards_this_turn >= 3) {
        show_battle_log("泥沼：本回合已达出牌上限（3张）");
        return true;
    }
    return false;
}

void BattleCore::_release_selection(const CardHandle& card) {
    if (selected_card == card) {
        deselect_card();
    } else {
        view.show_card_selected(card, false);
        selected_card = CardHandle();
    }
}

bool BattleCore::_refused_paid_points_card(const Dictionary& card) {
    if (card.get_int(CardKey::use_money, 0) <= 0) return false;
    if (player_pet_level >= 100) {
        show_battle_log("已经满级，无需再使用有钱任性");
        return true;
    }
    if (player_money < 100) {
        show_battle_log(cat("金钱不足！当前拥有：", player_money));
        return true;
    }
    return false;
}

// What a card of the side's costs now. Field effect 15 makes the first card
// of a turn free; the enemy spends that free card here, the player when the
// play is paid for (a card the player cannot afford leaves it unspent).
int64_t BattleCore::_play_cost(bool is_player, const CardHandle& card) {
    Side& s = side(is_player);
    int64_t cost = _get_dynamic_cost(card, is_player);
    if (card.facts().cost_reduce_low_hp && s.hp < s.max_hp * 0.2) cost = std::max<int64_t>(0, cost - 2);
    if (_has_field_buff(15) && !s._fb_turn_played) {
        if (cost > 0)
            show_battle_log(cat(is_player ? "" : "敌方", "首卡免费：本回合第一张卡费用全免（原费 ", cost, "）"));
        cost = 0;
        if (!is_player) s._fb_turn_played = true;
    }
    return cost;
}

// True when field effect 14 draws a card for this one.
bool BattleCore::_count_play() {
    player._fb_cards_this_turn += 1;
    player._fb_cards_played += 1;
    return _has_field_buff(14) && player._fb_cards_played % 3 == 0;
}

// Only a play that is paid for reaches the daily card-use report.
void BattleCore::_pay_for_play(PlayContext& ctx) {
    player._fb_turn_played = true;
    player.mana -= ctx.cost;
    view.update_mana_display();
    services.report_use_card(ctx.data);
    const std::bitset<128>& fb = _field_buff_ids();
    if (fb.test(47) && player._fb_cards_this_turn % 2 == 0 && player.mana > 0) {
        player.mana -= 1;
        view.update_mana_display();
        show_battle_log(cat("疲惫感：本回合已出 ", player._fb_cards_this_turn, " 张，-1 行动力"));
    }
    if (fb.test(53)) player._fb_tower_spent += ctx.cost;
}

// Field effects come and go only with the battle's set-up: the ids are
// read once for all the hooks.
void BattleCore::_after_payment_hooks(PlayContext& ctx) {
    const std::bitset<128>& fb = _field_buff_ids();
    if (fb.test(42) && ctx.card.facts().effect != Effect::NONE) {
        player._fb_skill_cost_bonus += 1;
        show_battle_log(cat("状态反噬：手牌费用 +1（当前 +", player._fb_skill_cost_bonus, "）"));
        _update_dynamic_costs_in_hand(true);
    }
    if (fb.test(50) && !player.field_buff_tracker.get_bool("buff50_used", false)) {
        player.field_buff_tracker.set("buff50_used", true);
        _convert_random_hand_to_heart_demon(true);
    }
    if (fb.test(41) && ctx.cost > 0) {
        player.hp = std::max<int64_t>(1, player.hp - ctx.cost);
        _label_at_hero(true, cat("-", ctx.cost));
        show_battle_log(cat("耗卡反噬：受到 ", ctx.cost, " 点固定伤害"));
        update_hp_display();
    }
    if (fb.test(38)) {
        std::string kind = CardDatabase::get_kind_key(ctx.data);
        if (!kind.empty()) player._fb_same_card_count.set(kind, player._fb_same_card_count.get_int(kind, 0) + 1);
    }
    if (fb.test(27) && !player._fb_derived_this_turn) {
        player._fb_derived_this_turn = true;
        _derive_lower_level_card(true, ctx.data);
    }
}

// 备用方案: a copy of the first catalogue card of the same kind one level
// lower joins the side's hand.
void BattleCore::_derive_lower_level_card(bool is_player, const Dictionary& card) {
    std::string base = card.get_string(CardKey::base_name);
    int64_t level = card.get_int(CardKey::level, -1);
    if (base.empty() || level <= 0) return;
    Dictionary lower = CardDatabase::get_card_by_base_and_level(base, static_cast<int>(level - 1));
    if (lower.empty()) return;
    _add_card_to_hand(is_player, lower);
    show_battle_log(cat(is_player ? "" : "敌方", "备用方案：获得衍生卡「", lower.get_string(CardKey::name), "」"));
}

// A card that costs its owner a share of the current HP; it never kills.
void BattleCore::_self_damage(bool is_player, const Dictionary& card) {
    double share = card.get_float(CardKey::damage_percent_self_current, 0.0);
    if (share <= 0) return;
    Side& s = side(is_player);
    int64_t loss = static_cast<int64_t>(std::ceil(s.hp * share));
    if (loss >= s.hp) loss = std::max<int64_t>(0, s.hp - 1);
    if (loss <= 0) return;
    s.hp -= loss;
    if (is_player) ach_self_hp_loss += loss;
    _label_at_hero(is_player, signed_num('-', loss));
    show_battle_log(cat(s.pet_name, " 以自身为基，损失 ", loss, " 点生命"));
    update_hp_display();
}

void BattleCore::_prepare_amounts(PlayContext& ctx) {
    const Dictionary& d = ctx.data;
    // The printed numbers come from the card's facts, read when it entered the hand.
    const CardFacts& f = ctx.card.facts();
    ctx.dmg = _get_dynamic_damage(ctx.card, true);
    _self_damage(true, d);
    ctx.effect = f.effect;
    ctx.heal = f.heal;
    ctx.draw = f.draw;
    ctx.boost = f.boost;
    ctx.consumable = f.consumable || f.heart_demon;
    ctx.tripling_enemy = PetDatabase::has_tag(enemy.pet_id, "debuff_x3");
    ctx.heal_boosted = PetDatabase::has_tag(player.pet_id, "heal_boost_10");
    if (ctx.effect == Effect::REFLECT) player.reflect = true;
    _prepare_heal(ctx);
    if (d.get_string(CardKey::damage_formula) == "3 + 5%_current_hp")
        ctx.dmg = 3 + static_cast<int64_t>(player.hp * 0.05);
    if (d.get_bool(CardKey::heal_based_on_mana, false)) {
        if (ctx.heal_boosted)
            ctx.heal = std::min(static_cast<int64_t>(player.mana * 0.08 * player.max_hp),
                                static_cast<int64_t>(player.max_hp * 0.4));
        else
            ctx.heal = player.mana;
        player.mana = 0;
        view.update_mana_display();
    }
    if (d.get_bool(CardKey::heal_based_on_souls, false)) ctx.heal = 3 * player.souls;
    if (d.get_bool(CardKey::draw_based_on_souls, false)) ctx.draw = std::min<int64_t>(player.souls, 7);
}

void BattleCore::_prepare_heal(PlayContext& ctx) {
    const Dictionary& d = ctx.data;
    int64_t per_5 = d.get_int(CardKey::heal_per_5_levels, 0);
    if (per_5 > 0) ctx.heal += player_pet_level / 5 * per_5;
    const CardFacts& f = ctx.card.facts();
    if (f.heal_percent > 0)
        ctx.heal = f.heal + std::max<int64_t>(1, static_cast<int64_t>(player.max_hp * f.heal_percent));
    double of_current = d.get_float(CardKey::heal_percent_current, 0.0);
    if (of_current > 0) ctx.heal += std::max<int64_t>(1, static_cast<int64_t>(player.hp * of_current));
}

Task<> BattleCore::_general_resolution(PlayContext& ctx) {
    ctx.dmg = _apply_attack_modifiers(ctx);
    bool at_enemy = _aims_at_enemy(ctx.card);
    ViewPoint target = ViewPoint::hero(!at_enemy);
    co_await view.fly_card(ctx.card, target, 0.3);
    bool dodged = co_await _check_dodge_player(ctx.card, target);
    if (dodged) co_return;
    if (ctx.data.get_bool(CardKey::apply_corrode, false)) {
        enemy.corroded = true;
        show_battle_log("敌方被腐蚀，禁疗/禁盾一回合");
    }
    std::string log_text = cat(player.pet_name, " 使用了 ", ctx.name, "！");
    for (int64_t i = 0; i < ctx.draw; ++i) co_await draw_card(true, true);
    if (!_resolve_amount(ctx, log_text)) co_return;
    int64_t barrier = ctx.data.get_int(CardKey::gain_barrier, 0);
    if (barrier > 0) {
        player.barrier += barrier;
        show_battle_log(cat(player.pet_name, " 获得了 ", barrier, " 层屏障"));
    }
    update_hp_display();
    if (ctx.boost > 0) player.damage_boost += ctx.boost;
    if (ctx.data.has(CardKey::prayer)) _hang_prayer(true, ctx.data);
    _apply_play_debuffs(ctx);
    co_await _end_general_play(ctx);
}

// Steps 1 to 6 of the general path: the attack bonus, multiplier and heavy
// stacks for attacks, the tower factor for every card, the first attack.
int64_t BattleCore::_apply_attack_modifiers(PlayContext& ctx) {
    int64_t dmg = ctx.dmg;
    if (is_attack_card(ctx.card)) {
        dmg += _spend_attack_bonus(true, true);
        dmg = _apply_multiplier_and_heavy(true, dmg);
    }
    ctx.dmg = _apply_tower_factor(true, dmg);
    _apply_first_attack_effects(ctx);
    return ctx.dmg;
}

void BattleCore::_apply_first_attack_effects(PlayContext& ctx) {
    if (!is_attack_card(ctx.card) || player._fb_first_attack_done) return;
    const std::bitset<128>& fb = _field_buff_ids();
    if (fb.test(29)) {
        if (ctx.dmg < 50) {
            ctx.dmg = static_cast<int64_t>(ctx.dmg * 1.1);
            show_battle_log("狭路相逢：首攻伤害 ×1.10");
        } else {
            ctx.dmg = static_cast<int64_t>(ctx.dmg * 1.02);
            show_battle_log("狭路相逢：首攻伤害 ×1.02");
        }
        player._fb_first_attack_done = true;
    } else if (fb.test(43)) {
        ctx.dmg = static_cast<int64_t>(ctx.dmg * 0.75);
        show_battle_log("首攻削弱：首攻伤害 ×0.75");
        player._fb_first_attack_done = true;
    }
}

// Exactly one of hit, armour or heal. False when an immune enemy ended the play.
bool BattleCore::_resolve_amount(PlayContext& ctx, const std::string& log_text) {
    if (ctx.dmg > 0) {
        HitArmour hit = _hit_armour(false, ctx.dmg);
        if (_enemy_immunity_guard(ctx.card, true, false)) return false;
        int64_t dealt = _land_hit(ctx, ctx.dmg, hit);
        if (hit.through <= 0)
            show_battle_log(cat(log_text, " 护甲抵挡！恢复 ", hit.armour - ctx.dmg, " 生命"));
        else if (dealt > 0)
            show_battle_log(cat(log_text, " 造成 ", dealt, " 点伤害！"));
    } else if (is_shield_card(ctx.card)) {
        int64_t armour = _gain_armor(true, ctx.heal);
        if (armour > 0) show_battle_log(cat(log_text, " 获得 ", armour, " 点临时护甲！"));
    } else if (ctx.heal > 0) {
        int64_t amount = ctx.heal_boosted ? static_cast<int64_t>(ctx.heal * 1.1) : ctx.heal;
        int64_t healed = _gain_heal(true, amount);
        if (healed > 0) {
            _record_player_heal(healed);
            _label_at_hero(true, cat("+", healed));
            show_battle_log(cat(log_text, " 回复 ", healed, " 点生命！"));
        } else if (_has_field_buff(36)) {
            show_battle_log("治疗封锁：你无法回复生命");
        }
    }
    return true;
}

// The card's prayer joins the list for its owner (the enemy's play logs a
// line of its own).
void BattleCore::_hang_prayer(bool is_player, const Dictionary& card) {
    Dictionary prayer = card.get_dict(CardKey::prayer);
    prayer_list.push_back(Dictionary{{"owner", is_player ? 0 : 1},
                                     {"turns_left", prayer.get_int(CardKey::Prayer::turns, 1)},
                                     {"effect", prayer.get_string(CardKey::Prayer::effect, "armor")},
                                     {"value", prayer.get_int(CardKey::Prayer::value, 0)},
                                     {"name", card.get_string(CardKey::name)}});
    if (is_player) show_battle_log(cat("祷告已悬挂：「", card.get_string(CardKey::name), "」"));
}

// The statuses a general play lays, by effect code; debuffs on the enemy are
// tripled against the tripling pet (m = 3), then passed through the debuff rules.
void BattleCore::_apply_play_debuffs(PlayContext& ctx) {
    using Status = void (*)(BattleCore&, const PlayContext&, int64_t m);
    static const std::unordered_map<int64_t, Status> STATUSES{
        {Effect::FREEZE, [](BattleCore& c, const PlayContext& p, int64_t) { c._freeze_after_hit(p); }},
        {Effect::COST_UP,
         [](BattleCore& c, const PlayContext&, int64_t m) { c.enemy.cost_up += c._apply_debuff_reduction(false, m); }},
        {Effect::COST_DOWN, [](BattleCore& c, const PlayContext&, int64_t) { c.player.cost_down += 1; }},
        {Effect::IMMUNE, [](BattleCore& c, const PlayContext&, int64_t) { c.player.immune = true; }},
        {Effect::STEALTH, [](BattleCore& c, const PlayContext&, int64_t) { c.player.stealth = true; }},
        {Effect::REFLECT, [](BattleCore& c, const PlayContext&, int64_t) { c.player.reflect = true; }},
        {Effect::BURN, [](BattleCore& c, const PlayContext&,
                          int64_t m) { c.enemy.burn_stacks += c._apply_debuff_reduction(false, 2 * m); }},
        {Effect::COLD,
         [](BattleCore& c, const PlayContext& p, int64_t m) {
             int64_t cold = c._apply_cold_reduction(false, p.data.get_int(CardKey::cold_stacks, 1) * m);
             c.enemy.cold_stacks += c._apply_debuff_reduction(false, cold);
         }},
        {Effect::POISON,
         [](BattleCore& c, const PlayContext& p, int64_t m) {
             c.enemy.poison_stacks += c._apply_debuff_reduction(false, p.data.get_int(CardKey::poison_stacks, 1) * m);
         }},
        {Effect::PARASITE, [](BattleCore& c, const PlayContext&,
                              int64_t m) { c.enemy.parasite_stacks += c._apply_debuff_reduction(false, m); }},
    };
    auto found = STATUSES.find(ctx.effect);
    if (found != STATUSES.end()) found->second(*this, ctx, ctx.tripling_enemy ? 3 : 1);
}

// A freezing attack freezes for one turn, except the freeze-immune pet.
void BattleCore::_freeze_after_hit(const PlayContext& ctx) {
    if (ctx.dmg <= 0) return;
    if (PetDatabase::has_tag(enemy.pet_id, "immune_freeze")) {
        show_battle_log("乌鹞免疫冰冻");
        return;
    }
    enemy.frozen = true;
    enemy.frozen_turns = 1;
}

Task<> BattleCore::_end_general_play(PlayContext& ctx) {
    bool at_enemy = _aims_at_enemy(ctx.card);
    view.update_buff_display(true);
    view.update_buff_display(false);
    view.shake_hero(!is_attack_card(ctx.card));
    view.spawn_hit_particles(ViewPoint::hero(!at_enemy), at_enemy ? WHITE : GREEN);
    co_await view.pause(0.3);
    CardHandle card = ctx.card;
    card.free();
    if (ctx.consumable) {
        view.card_to_pile(card, ViewPoint::graveyard(), 0.3);
    } else {
        player.discard_pile.push_back(ctx.data);
        view.card_to_pile(card, ViewPoint::discard_zone(true), 0.3);
    }
    view.update_pile_labels();
    arrange_hand(true);
    _resonance_sync_both();
    check_game_over();
}

}  // namespace cp
