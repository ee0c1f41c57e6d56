// BattleCore: heart-demon cards (心魔). Played from the hand one costs HP and
// does nothing else; discarded from an over-full hand, or still held when
// its holder's turn ends, it is forced to act against its holder. Also the
// turning of a hand card into a heart demon, and the enemy's choice of
// which heart demons to get rid of by playing them. Every trigger stops
// once the battle is over.
#include <algorithm>
#include <unordered_map>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/HitColors.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

using namespace hit_colors;

using Effect = CardDatabase::Effect;

}  // namespace

Task<> BattleCore::play_heart_demon(CardHandle card, bool is_player) {
    Side& s = side(is_player);
    if (is_player && is_player_turn) current_turn_played = true;
    int64_t price = std::max<int64_t>(1, static_cast<int64_t>(s.max_hp * 0.03));
    int64_t lost = _apply_direct_hp_loss(is_player, price);
    if (is_player) ach_self_hp_loss += lost;
    if (lost > 0) _label_at_hero(is_player, cat("-", lost));
    update_hp_display();
    _remove_from_hand(card);
    view.show_card_selected(card, false);
    show_battle_log(
        cat(s.pet_name, " 打出了心魔「", card.card_data().get_string(CardKey::name), "」，扣", price, "血"));
    view.reveal_card(card);
    co_await view.fly_card(card, ViewPoint::hero(is_player), 0.3);
    if (battle_over) co_return _drop_card_widget(card);
    view.shake_hero(is_player);
    view.spawn_hit_particles(ViewPoint::hero(is_player), RED);
    co_await view.pause(0.3);
    if (battle_over) co_return _drop_card_widget(card);
    co_await view.fly_card(card, ViewPoint::graveyard(), 0.3);
    _drop_card_widget(card);
    if (battle_over) co_return;
    view.update_pile_labels();
    arrange_hand(is_player);
    _resonance_sync_both();
    check_game_over();
}

bool BattleCore::_holds_heart_demon(bool is_player) const {
    const std::vector<CardHandle>& hand = side(is_player).hand;
    return std::any_of(hand.begin(), hand.end(),
                       [](const CardHandle& c) { return c.is_live() && c.facts().heart_demon; });
}

Task<> BattleCore::_trigger_all_hand_heart_demons(bool is_player) {
    std::vector<CardHandle> demons;
    for (const CardHandle& c : side(is_player).hand)
        if (c.is_live() && c.facts().heart_demon) demons.push_back(c);
    for (const CardHandle& c : demons) {
        if (battle_over) co_return;
        if (!c.is_live()) continue;
        if (selected_card == c) deselect_card();
        _remove_from_hand(c);
        co_await _trigger_heart_demon_passive(c, is_player, "回合结束");
    }
}

// The card has already left its holder's hand. When the effect ends the
// battle during the hand-limit discard, that mode closes with it so the
// result panel can be pressed.
Task<> BattleCore::_trigger_heart_demon_passive(CardHandle card, bool is_player, std::string reason) {
    Dictionary data = card.card_data();
    if (!data.get_bool(CardKey::is_heart_demon, false)) co_return;
    _remove_from_hand(card);
    if (battle_over) co_return _drop_card_widget(card);
    show_battle_log(
        cat(side(is_player).pet_name, " 的心魔「", data.get_string(CardKey::name), "」", reason, "，效果强制触发！"));
    view.shake_hero(is_player);
    view.spawn_hit_particles(ViewPoint::hero(is_player), RED);
    co_await view.pause(0.3);
    if (battle_over) co_return _drop_card_widget(card);
    _execute_heart_demon_effect(card, is_player, true);
    card.free();
    view.card_to_pile(card, ViewPoint::graveyard(), 0.3);
    view.update_pile_labels();
    arrange_hand(is_player);
    _resonance_sync_both();
    check_game_over();
    if (battle_over && is_overflowing) _end_overflow();
}

void BattleCore::_execute_heart_demon_effect(const CardHandle& card, bool is_player, bool) {
    using Step = void (BattleCore::*)(const Dictionary&, bool);
    static const std::unordered_map<int64_t, Step> EFFECTS{
        {Effect::OVERDRAW, &BattleCore::_demon_overdraw},
        {Effect::SILENCE, &BattleCore::_demon_silence},
        {Effect::HEAL, &BattleCore::_demon_heal_opponent},
        {Effect::COST_DOWN, &BattleCore::_demon_raise_opponent_cap},
        {Effect::HEART_DEMON, &BattleCore::_demon_void_grasp_or_pain},
    };
    Dictionary data = card.card_data();
    auto found = EFFECTS.find(data.get_int(CardKey::effect, Effect::NONE));
    if (found != EFFECTS.end()) (this->*found->second)(data, is_player);
    update_hp_display();
    update_side_mana_display(is_player);
}

// 债务负身: mana now beyond any ceiling, the same less at the next refill.
void BattleCore::_demon_overdraw(const Dictionary& card, bool is_player) {
    Side& s = side(is_player);
    int64_t overdraw = card.get_int(CardKey::overdraw, 0);
    s.mana += overdraw;
    s.mana_penalty_next += overdraw;
}

void BattleCore::_demon_silence(const Dictionary&, bool is_player) {
    Side& s = side(is_player);
    if (s.skip_next_turn) return;
    s.skip_next_turn = true;
    show_battle_log(cat(s.pet_name, " 被沉默笼罩，下回合将被跳过！"));
}

// 赎罪之礼: the opponent's HP rises by 6; no heal rule applies to it.
void BattleCore::_demon_heal_opponent(const Dictionary& card, bool is_player) {
    if (!card.get_bool(CardKey::target_enemy, false)) return;
    _raise_hp_to_cap(!is_player, 6);
    show_battle_log(is_player ? "敌方回复6" : "玩家回复6");
}

void BattleCore::_demon_raise_opponent_cap(const Dictionary& card, bool is_player) {
    if (!card.has(CardKey::enemy_mana_up)) return;
    side(!is_player).cost_down += card.get_int(CardKey::enemy_mana_up, 0);
    show_battle_log(is_player ? "敌方行动力上限+1" : "玩家行动力上限+1");
}

// 空芜之握 puts its copies on top of the draw pile; 苦痛计量 costs the mana
// left, past every protection.
void BattleCore::_demon_void_grasp_or_pain(const Dictionary& card, bool is_player) {
    Side& s = side(is_player);
    int64_t copies = card.get_int(CardKey::duplicate, 0);
    if (copies > 0) {
        for (int64_t i = 0; i < copies; ++i) s.draw_pile.push_back(card.duplicate(true));
        show_battle_log("一张空芜之握被洗入牌库");
        view.update_pile_labels();
    }
    if (card.get_bool(CardKey::remaining_mana_damage, false)) {
        int64_t mana = std::max<int64_t>(0, s.mana);
        s.hp = std::max<int64_t>(0, s.hp - mana);
        _label_at_hero(is_player, cat("-", mana));
        show_battle_log(cat(s.pet_name, " 受到剩余行动值伤害"));
    }
}

void BattleCore::_convert_random_hand_to_heart_demon(bool is_player) {
    std::vector<CardHandle> candidates;
    for (const CardHandle& c : side(is_player).hand) {
        Dictionary d = c.card_data();
        if (c.is_live() && !d.get_bool(CardKey::is_skill, false) && !d.get_bool(CardKey::is_heart_demon, false))
            candidates.push_back(c);
    }
    if (candidates.empty()) return;
    CardHandle picked = candidates[rng.randi_range(0, int64_t(candidates.size()) - 1)];
    Dictionary demon = rng.pick_random(CardDatabase::HEART_DEMON_CARDS()).as_dict().duplicate(true);
    // The demon starts where the picked card lay, so it is placed before that card goes.
    _add_card_to_hand(is_player, demon, ViewPoint::at_card(picked));
    _destroy_card(picked);
    show_battle_log(cat(is_player ? "你" : "敌方", "手牌被污染，一张卡变成心魔"));
}

bool BattleCore::_should_dump_heart_demon(const Dictionary& card) const {
    if (enemy.hp <= static_cast<int64_t>(enemy.max_hp * 0.2)) return false;
    std::string name = card.get_string(CardKey::name);
    if (name == "苦痛计量") return enemy.mana >= 3;
    return name == "缄默无言" || name == "赎罪之礼" || name == "力量污染" || name == "空芜之握";
}

CardHandle BattleCore::_pick_best_heart_demon(const std::vector<CardHandle>& cards) const {
    static const Dictionary PRIORITY{{"缄默无言", 100}, {"赎罪之礼", 90}, {"苦痛计量", 80},
                                     {"空芜之握", 70},  {"力量污染", 60}, {"债务负身", 30}};
    CardHandle best;
    int64_t best_priority = 0;
    for (const CardHandle& c : cards) {
        if (!c.is_live()) continue;
        int64_t priority = PRIORITY.get_int(c.card_data().get_string(CardKey::name), 50);
        if (!best || priority > best_priority) {
            best = c;
            best_priority = priority;
        }
    }
    return best;
}

}  // namespace cp
