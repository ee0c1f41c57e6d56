// BattleCore: what a card the enemy has chosen and paid for does. The first
// matching branch of the table acts and ends with its tail (feedback, pause,
// pile, refresh, soul-chain sync). The enemy plays the same records as the
// player, but its resolution differs from the player's in several points
// that are part of the game (freeze lengths, discards that vanish, heals
// from a share of HP with no minimum, no game-over test per card).
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/EnemyPlay.h"
#include "game/battle/core/HitColors.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

using namespace hit_colors;

using Effect = CardDatabase::Effect;

// `name` is the record's name.
bool is_special(const Dictionary& d, std::string_view name) {
    return d.get_bool(CardKey::heal_based_on_souls, false) || d.get_bool(CardKey::damage_based_on_souls, false) ||
           d.get_bool(CardKey::heal_based_on_mana, false) || name == "生死一念";
}

}  // namespace

Task<> BattleCore::_enemy_play_card(CardHandle card) {
    if (card.facts().heart_demon) {
        co_await play_heart_demon(card, false);
        view.update_buff_display(true);
        view.update_buff_display(false);
        co_await view.pause(0.25);
        co_return;
    }
    std::string name = card.record().get_string(CardKey::name);
    if (is_special(card.record(), name)) {
        co_await _enemy_special_branch(card);
        co_return;
    }
    // The card, its record and its name move into the play.
    ViewPoint target = ViewPoint::hero(_aims_at_enemy(card));
    Dictionary data = card.card_data();
    EnemyPlay play{std::move(card), std::move(data), std::move(name), target, ""};
    play.p = cat(enemy.pet_name, " 使用了 ", play.name, "！");
    view.reveal_card(play.card);
    co_await view.fly_card(play.card, play.target, 0.3);
    // Awaited into a variable: GCC 12 mishandles a co_return in an if whose
    // condition awaits a task.
    bool dodged = co_await _check_dodge_enemy(play.data, play.card, play.target);
    if (dodged) co_return;
    if (play.data.get_bool(CardKey::apply_corrode, false)) player.corroded = true;
    const CardFacts& facts = play.card.facts();

    using Run = Task<> (BattleCore::*)(EnemyPlay);
    struct Branch {
        bool (*matches)(const CardFacts&);
        Run run;
    };
    static const Branch BRANCHES[] = {
        {[](const CardFacts& f) { return f.effect == Effect::COPY_CARD; }, &BattleCore::_enemy_copy_branch},
        {[](const CardFacts& f) { return f.effect == Effect::RANDOM_HEART; }, &BattleCore::_enemy_random_heart},
        {[](const CardFacts& f) { return f.effect == Effect::HEAVY; }, &BattleCore::_enemy_heavy},
        {[](const CardFacts& f) { return f.discard_all; }, &BattleCore::_enemy_discard_all},
        {[](const CardFacts& f) { return f.effect == Effect::DISCARD; }, &BattleCore::_enemy_discard},
        {[](const CardFacts& f) { return f.effect == Effect::FREEZE && f.damage == 0; }, &BattleCore::_enemy_freeze},
        {[](const CardFacts& f) { return f.enemy_draw; }, &BattleCore::_enemy_forced_draw},
        {[](const CardFacts& f) {
             return f.attack || f.effect == Effect::DAMAGE_BY_HAND || f.effect == Effect::MAX_HP_DAMAGE;
         },
         &BattleCore::_enemy_attack},
        {[](const CardFacts& f) { return f.effect == Effect::RANDOM_BUFF; }, &BattleCore::_enemy_random_buff},
        {[](const CardFacts&) { return true; }, &BattleCore::_enemy_general},
    };
    for (const Branch& b : BRANCHES) {
        if (!b.matches(facts)) continue;
        co_await (this->*b.run)(std::move(play));
        co_return;
    }
}

// The four talents with soul, mana and prayer rules of their own.
Task<> BattleCore::_enemy_special_branch(CardHandle card) {
    Dictionary data = card.card_data();
    bool took_effect = co_await _enemy_play_special_card(data, card);
    if (took_effect) _enemy_put_away(card, data, false);
    view.update_pile_labels();
    update_hp_display();
    view.update_enemy_mana_display();
    arrange_hand(false);
    view.update_buff_display(true);
    view.update_buff_display(false);
}

// A played card leaves the table: onto the enemy's discard pile, or, for a
// consumable card unless `pile_always`, to the graveyard and no pile.
void BattleCore::_enemy_put_away(CardHandle card, const Dictionary& data, bool pile_always) {
    card.free();
    if (!pile_always && data.get_bool(CardKey::consumable, false)) {
        view.card_to_pile(card, ViewPoint::graveyard(), 0.3);
        return;
    }
    enemy.discard_pile.push_back(data);
    view.card_to_pile(card, ViewPoint::discard_zone(false), 0.3);
}

Task<> BattleCore::_enemy_tail(EnemyPlay play, EnemyTail tail) {
    view.shake_hero(tail.at_player);
    view.spawn_hit_particles(play.target, tail.at_player ? WHITE : GREEN);
    co_await view.pause(0.25);
    _enemy_put_away(play.card, play.data, tail.pile_always);
    _enemy_after_play_refresh();
    if (tail.sync) _resonance_sync_both();
}

void BattleCore::_enemy_after_play_refresh() {
    view.update_pile_labels();
    update_hp_display();
    view.update_enemy_mana_display();
    arrange_hand(false);
    view.update_buff_display(true);
    view.update_buff_display(false);
}

Task<> BattleCore::_enemy_copy_branch(EnemyPlay play) {
    enemy_copy_card(play.data, play.target);
    show_battle_log(cat(enemy.pet_name, " 使用了偷师学艺"));
    co_await _enemy_tail(std::move(play), {});
}

Task<> BattleCore::_enemy_random_heart(EnemyPlay play) {
    int64_t count = play.data.get_int(CardKey::heart_count, 1);
    bool both = play.data.get_bool(CardKey::both, true);
    const Array& demons = CardDatabase::HEART_DEMON_CARDS();
    for (int64_t i = 0; i < count && !demons.empty(); ++i) {
        Dictionary row = rng.pick_random(demons).as_dict();
        if (both) _add_card_to_hand(false, row.duplicate(true));
        _add_card_to_hand(true, row.duplicate(true));
    }
    show_battle_log(cat(play.p, (both ? "双方各获得 " : "你获得 "), count, " 张心魔卡"));
    co_await _enemy_tail(std::move(play), {});
}

// One stack only, whatever the card says: it lasts until the end of the
// player's next turn.
Task<> BattleCore::_enemy_heavy(EnemyPlay play) {
    player.heavy_stacks = 1;
    show_battle_log(cat(play.p, "玩家本回合伤害-1，护甲获得-1"));
    co_await _enemy_tail(std::move(play), {true, true, false});
}

Task<> BattleCore::_enemy_discard_all(EnemyPlay play) {
    int64_t discarded = _enemy_random_discard(static_cast<int64_t>(player.hand.size()));
    int64_t cold =
        _apply_debuff_reduction(true, _apply_cold_reduction(true, play.data.get_int(CardKey::cold_stacks, 2)));
    player.cold_stacks += cold;
    _enemy_tingchao_backlash(discarded);
    show_battle_log(cat(play.p, "玩家弃了 ", discarded, " 张牌，+", cold, " 寒冷"));
    co_await _enemy_tail(std::move(play), {});
}

Task<> BattleCore::_enemy_discard(EnemyPlay play) {
    int64_t discarded = _enemy_random_discard(play.data.get_int(CardKey::discard_count, 1));
    _enemy_tingchao_backlash(discarded);
    show_battle_log(cat(play.p, "玩家丢弃了 ", discarded, " 张手牌"));
    co_await _enemy_tail(std::move(play), {});
}

// Always one turn, also against an immune player; a pet that cannot be
// frozen earns its achievement instead.
Task<> BattleCore::_enemy_freeze(EnemyPlay play) {
    if (PetDatabase::has_tag(player.pet_id, "immune_freeze")) {
        show_battle_log("乌鹞免疫冰冻");
        services.unlock_achievement("专业对口");
    } else {
        player.frozen = true;
        player.frozen_turns = 1;
        show_battle_log(cat(play.p, "你被冻结了"));
    }
    co_await _enemy_tail(std::move(play), {});
}

Task<> BattleCore::_enemy_forced_draw(EnemyPlay play) {
    int64_t draws = play.data.get_int(CardKey::enemy_draw, 0);
    for (int64_t i = 0; i < draws && !battle_over; ++i) co_await draw_card(true, true);
    int64_t penalty = play.data.get_int(CardKey::enemy_mana_penalty, 0);
    if (_enemy_turn_values.is_player_feather) penalty *= 3;
    penalty = _apply_debuff_reduction(true, penalty);
    player.mana_penalty_next += penalty;
    show_battle_log(cat(play.p, "玩家下回合行动力-", penalty));
    co_await _enemy_tail(std::move(play), {});
}

// Picks among the player's cards other than skill cards; what is picked
// goes to the discard pile at once, without a flight and without effect.
int64_t BattleCore::_enemy_random_discard(int64_t picks) {
    // The pool is counted, then the picked card found in the hand: no list
    // of the pool is made.
    auto in_pool = [](const CardHandle& c) { return c.is_live() && !c.facts().skill; };
    int64_t discarded = 0;
    for (int64_t i = 0; i < picks; ++i) {
        int64_t pool = std::count_if(player.hand.begin(), player.hand.end(), in_pool);
        if (pool == 0) break;
        int64_t pick = rng.randi_range(0, pool - 1);
        auto it = std::find_if(player.hand.begin(), player.hand.end(),
                               [&](const CardHandle& c) { return in_pool(c) && pick-- == 0; });
        CardHandle card = *it;  // a copy: taking it out changes the hand
        player.discard_pile.push_back(card.card_data());
        _destroy_card(card);
        discarded += 1;
    }
    arrange_hand(true);
    return discarded;
}

void BattleCore::_enemy_tingchao_backlash(int64_t discarded) {
    if (discarded < 1 || !_is_named(enemy.weapon_data, "听潮") ||
        !_has_passive_skill_card(false, "weapon"))
        return;
    int64_t per = 1 + player_pet_level / 10;
    int64_t dealt = deal_damage_to_player(per * discarded);
    if (dealt <= 0) return;
    _label_at_hero(true, signed_num('-', dealt));
    show_battle_log(cat("敌方听潮反噬：", discarded, " 张弃牌 × ", per, " = ", dealt, " 伤害"));
}

Task<> BattleCore::_enemy_random_buff(EnemyPlay play) {
    if (rng.randi() % 2 == 0) {
        int64_t a = rng.randi_range(3, 9);
        enemy.damage_boost += a;
        enemy.temp_attack_boost = a;
        enemy.temp_attack_turns = 2;
        show_battle_log(cat(enemy.pet_name, " 使用了随遇而安，攻击力+", a, "（持续2回合）"));
    } else {
        int64_t h = rng.randi_range(8, 28);
        if (PetDatabase::has_tag(enemy.pet_id, "heal_boost_10")) h = static_cast<int64_t>(h * 1.1);
        int64_t healed = _gain_heal(false, h);
        if (healed > 0) {
            _label_at_hero(false, signed_num('+', healed));
            show_battle_log(cat(enemy.pet_name, " 使用了随遇而安，回复", healed, "血"));
        }
    }
    update_hp_display();
    co_await _enemy_tail(std::move(play), {false, false, true});
}

// Heals, shields, boosts, draws, the one-use flags, cost-down, overdraw and
// every card without a branch of its own.
Task<> BattleCore::_enemy_general(EnemyPlay play) {
    const Dictionary& d = play.data;
    // The printed heal, share and shield, as the card's facts hold them.
    const CardFacts& f = play.card.facts();
    int64_t heal = f.heal;
    double percent = f.heal_percent;
    if (percent > 0) heal += static_cast<int64_t>(enemy.max_hp * percent);
    const bool shield = f.shield;
    bool heals_or_shields = heal > 0 || shield || percent > 0 || d.get_int(CardKey::gain_barrier, 0) > 0;
    if (enemy.corroded && heals_or_shields) {
        // The cost stays paid and the card is lost.
        show_battle_log("敌方被腐蚀，无法使用治疗或护盾！");
        _enemy_put_away(play.card, d, true);
        view.update_pile_labels();
        view.update_enemy_mana_display();
        arrange_hand(false);
        co_return;
    }
    if (shield)
        _enemy_shield(play, heal);
    else
        co_await _enemy_general_effects(play, heal);
    co_await _enemy_tail(std::move(play), {false, false, true});
}

void BattleCore::_enemy_shield(const EnemyPlay& play, int64_t heal) {
    if (_has_field_buff(37)) {
        show_battle_log("护甲封锁：敌方无法获得护甲");
        if (heal <= 0) return;
        int64_t healed = _gain_heal(false, heal);
        if (healed > 0) view.spawn_damage_label(play.target, signed_num('+', healed));
        return;
    }
    int64_t armour = _gain_armor(false, heal);
    if (armour > 0) show_battle_log(cat(play.p, "获得 ", armour, " 点临时护甲！"));
}

// `play` is the caller's, which awaits this before it goes on.
Task<> BattleCore::_enemy_general_effects(const EnemyPlay& play, int64_t heal) {
    const Dictionary& d = play.data;
    if (heal > 0) {
        if (PetDatabase::has_tag(enemy.pet_id, "heal_boost_10")) heal = static_cast<int64_t>(heal * 1.1);
        int64_t per_5 = d.get_int(CardKey::heal_per_5_levels, 0);
        if (per_5 > 0) heal += player_pet_level / 5 * per_5;
        int64_t healed = _gain_heal(false, heal);
        if (healed > 0) view.spawn_damage_label(play.target, signed_num('+', healed));
    }
    const CardFacts& f = play.card.facts();  // the printed boost, effect and draws
    if (f.boost > 0) enemy.damage_boost += f.boost;
    switch (f.effect) {
        case Effect::COST_DOWN:
            enemy.cost_down += 1;
            break;
        case Effect::IMMUNE:
            enemy.immune = true;
            break;
        case Effect::STEALTH:
            enemy.stealth = true;
            break;
        case Effect::REFLECT:
            enemy.reflect = true;
            break;
        case Effect::OVERDRAW: {
            int64_t v = d.get_int(CardKey::overdraw, 0);
            enemy.overdraw += v;
            enemy.mana += v;
            enemy.mana_penalty_next += v;
            break;
        }
        default:
            break;
    }
    for (int64_t i = 0; i < f.draw && !battle_over; ++i) co_await draw_card(false, true);
    // The log names the heal as adjusted, not the HP actually gained.
    show_battle_log(heal > 0 ? cat(play.p, " 回复 ", heal, " 点生命！") : play.p);
}

}  // namespace cp
