// BattleCore: the enemy's 18-card deck. Its quality centres on the player's
// own deck and its levels follow the player's level and gacha pulls; each
// base card stands in its pool once, at one level for the whole battle.
#include <algorithm>
#include <map>

#include "game/battle/core/BattleCore.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

constexpr int64_t ENEMY_DECK_SIZE = 18;
constexpr int FILL_ATTEMPTS = 500;

bool bound_to_other_pet(const Dictionary& card, int64_t pet_id) {
    int64_t exclusive = card.get_int(CardKey::exclusive_pet, -1);
    return exclusive >= 0 && exclusive != pet_id;
}

// A copy of one record of the pool, picked as the generator picks from a list.
Dictionary copy_one_of(Rng& rng, const std::vector<const Dictionary*>& pool) {
    return pool[static_cast<size_t>(rng.randi_range(0, int64_t(pool.size()) - 1))]->duplicate(true);
}

int64_t roll_group_level(const std::vector<int64_t>& allowed, double r) {
    auto has = [&](int64_t level) { return std::find(allowed.begin(), allowed.end(), level) != allowed.end(); };
    if (r < 0.6 && has(2)) return 2;
    if (r < 0.9 && has(1)) return 1;
    if (has(0)) return 0;
    return allowed.front();
}

}  // namespace

BattleCore::EnemyDeckPlan BattleCore::_plan_enemy_deck(int64_t L, int64_t P, const Array& player_deck) {
    EnemyDeckPlan plan;
    int common = (L >= 10 && P >= 70) ? 2 : L >= 3 ? 1 : 0;
    for (int q = 0; q < 4; ++q) plan.max_level_by_q[q] = common;
    plan.max_level_by_q[4] = (L >= 25 && P >= 250) ? 2 : (L >= 15 && P >= 100) ? 1 : (L >= 3 && P >= 20) ? 0 : -1;
    plan.purple_count_limit = plan.max_level_by_q[4] < 0 ? 0 : (L < 5 || P < 50) ? 1 : 99;

    int64_t q_counts[5] = {0, 0, 0, 0, 0};
    int64_t total_valid = 0;
    for (const Variant& v : player_deck) {
        Dictionary card = v.as_dict();
        if (card.has(CardKey::card_type) || card.get_bool(CardKey::is_talent, false)) continue;
        q_counts[get_card_quality(card)] += 1;
        total_valid += 1;
    }
    if (total_valid == 0) {
        q_counts[0] = 1;
        total_valid = 1;
    }
    plan.main_q = 0;
    for (int q = 4; q >= 0; --q) {
        if (q_counts[q] >= total_valid * 0.2) {
            plan.main_q = q;
            break;
        }
    }
    plan.level_q_cap = L >= 14 ? 4 : L >= 8 ? 3 : 2;
    plan.enemy_q_cap = std::max(1, std::min(plan.main_q + 1, plan.level_q_cap));
    plan.main_q = std::min(plan.main_q, plan.enemy_q_cap);
    int m = plan.main_q;
    plan.q_weights[m] += 0.65;
    plan.q_weights[m + 1 <= plan.enemy_q_cap ? m + 1 : m] += 0.28;
    plan.q_weights[m - 1 >= 0 ? m - 1 : m] += 0.07;
    return plan;
}

void BattleCore::_generate_enemy_deck(const ConfigFile& saved) {
    // Room for the whole deck at once: the fill stops at its size.
    Array deck;
    deck.items().reserve(static_cast<size_t>(ENEMY_DECK_SIZE));
    for (const Variant& v : CardDatabase::get_talents(enemy.pet_id)) {
        Dictionary talent = v.as_dict().duplicate(true);
        talent.set(CardKey::front_texture, _get_talent_texture_for_skin(enemy.pet_id, enemy.cached_skin_idx,
                                                                        talent.get_string(CardKey::front_texture)));
        deck.push_back(talent);
    }
    _add_enemy_items(deck);
    int64_t pulls = _save_int(saved, "gacha", "total_pulls", 0);
    EnemyDeckPlan plan = _plan_enemy_deck(player_pet_level, pulls, player.deck);
    std::vector<CardPool> pools = _enemy_card_pools(plan);
    _fill_enemy_deck(deck, plan, pools);

    Array kept;
    kept.items().reserve(static_cast<size_t>(deck.size()));
    for (const Variant& v : deck)
        if (!bound_to_other_pet(v.as_dict(), enemy.pet_id)) kept.push_back(v);
    enemy.deck = kept;
    if (star_tower._star_tower_active) enemy.deck = star_tower._override_star_tower_deck();
    if (PetDatabase::has_tag(player.pet_id, "immune_freeze")) _replace_freeze_cards_for_immune_pet(pools);
}

// One pool per quality: each base card once, at a level rolled for the battle.
std::vector<BattleCore::CardPool> BattleCore::_enemy_card_pools(const EnemyDeckPlan& plan) {
    // What the pools are drawn from, found once: the catalogue cards an
    // enemy deck may hold, in catalogue order, with their quality, level and
    // base card (numbered in order of first appearance).
    struct Eligible {
        Dictionary card;
        size_t kind;
        int q;
        int64_t level;
    };
    struct Catalogue {
        std::vector<Eligible> rows;
        size_t kinds = 0;
    };
    static const Catalogue eligible = [] {
        Catalogue out;
        std::map<std::string, size_t> kind_ids;
        for (const Variant& v : CardDatabase::ALL_CARDS()) {
            Dictionary card = v.as_dict();
            if (card.has(CardKey::card_type) || card.get_bool(CardKey::is_talent, false) ||
                card.get_int(CardKey::use_money, 0) > 0)
                continue;
            size_t kind = kind_ids.try_emplace(CardDatabase::get_kind_key(card), kind_ids.size()).first->second;
            out.rows.push_back({card, kind, get_card_quality(card), card.get_int(CardKey::level, 0)});
        }
        out.kinds = kind_ids.size();
        return out;
    }();
    // A base card's quality is that of its first row the plan keeps; of
    // its rows at levels 0 to 2 (the only ones a roll can give), the first
    // at each level stands for it.
    struct NameGroup {
        int q = -1;
        const Dictionary* by_level[3] = {nullptr, nullptr, nullptr};
    };
    std::vector<NameGroup> groups(eligible.kinds);
    std::vector<size_t> order;
    for (const Eligible& e : eligible.rows) {
        if (plan.q_weights[e.q] <= 0 || plan.max_level_by_q[e.q] < 0) continue;
        NameGroup& g = groups[e.kind];
        if (g.q < 0) {
            g.q = e.q;
            order.push_back(e.kind);
        }
        if (e.level >= 0 && e.level <= 2 && !g.by_level[e.level]) g.by_level[e.level] = &e.card;
    }
    std::vector<CardPool> pools(5);
    std::vector<int64_t> allowed;
    for (size_t kind : order) {
        const NameGroup& g = groups[kind];
        allowed.clear();
        for (int64_t level = 0; level <= 2; ++level)
            if (level <= plan.max_level_by_q[g.q] && g.by_level[level]) allowed.push_back(level);
        if (allowed.empty()) continue;
        pools[g.q].push_back(g.by_level[roll_group_level(allowed, rng.randf())]);
    }
    return pools;
}

// Draws up to 18 cards by the quality weights; a roll on an empty pool
// passes to the next quality up, and purple stops at its limit.
void BattleCore::_fill_enemy_deck(Array& deck, const EnemyDeckPlan& plan, const std::vector<CardPool>& pools) {
    int64_t purple_added = 0;
    for (int attempt = 0; attempt < FILL_ATTEMPTS && deck.size() < ENEMY_DECK_SIZE; ++attempt) {
        double r = rng.randf();
        double running = 0.0;
        int chosen = -1;
        for (int q = 0; q < 5 && chosen < 0; ++q) {
            running += plan.q_weights[q];
            if (r <= running && plan.q_weights[q] > 0 && !pools[q].empty()) chosen = q;
        }
        for (int q = 4; q >= 0 && chosen < 0; --q)
            if (!pools[q].empty()) chosen = q;
        if (chosen < 0) break;
        if (chosen == 4 && purple_added >= plan.purple_count_limit) continue;
        deck.push_back(copy_one_of(rng, pools[chosen]));
        if (chosen == 4) purple_added += 1;
    }
}

// At most one weapon and one armour piece, each rarely.
void BattleCore::_add_enemy_items(Array& deck) {
    // The catalogue's items, found once, in catalogue order.
    struct Item {
        Dictionary card;
        bool weapon;
        bool skill;
    };
    static const std::vector<Item> items = [] {
        std::vector<Item> out;
        for (const Variant& v : CardDatabase::ALL_CARDS()) {
            Dictionary card = v.as_dict();
            if (!card.has(CardKey::card_type)) continue;
            out.push_back({card, card.get_string(CardKey::card_type) == "weapon", card.has(CardKey::skill_name)});
        }
        return out;
    }();
    CardPool weapon_skill, weapon_plain, equip_skill, equip_plain;
    for (const Item& item : items) {
        if (bound_to_other_pet(item.card, enemy.pet_id)) continue;
        (item.weapon ? (item.skill ? weapon_skill : weapon_plain) : (item.skill ? equip_skill : equip_plain))
            .push_back(&item.card);
    }
    auto add_with_chance = [&](const CardPool& list, double chance) {
        if (rng.randf() >= chance || list.empty()) return false;
        deck.push_back(copy_one_of(rng, list));
        return true;
    };
    if (!add_with_chance(weapon_skill, 0.02)) add_with_chance(weapon_plain, 0.03);

    bool equipped = false;
    if (enemy.pet_id == 5 && rng.randf() < 0.5) {
        for (const Dictionary* card : equip_skill) {
            if (card->get_string(CardKey::name) != "冰丝袖") continue;
            deck.push_back(card->duplicate(true));
            equipped = true;
            break;
        }
    }
    if (!equipped && !add_with_chance(equip_skill, 0.02)) add_with_chance(equip_plain, 0.03);
}

// A pet that cannot be frozen never meets a freeze card without damage.
void BattleCore::_replace_freeze_cards_for_immune_pet(const std::vector<CardPool>& pools) {
    CardPool attackers;
    for (const CardPool& pool : pools)
        for (const Dictionary* card : pool)
            if (card->get_int(CardKey::damage, 0) > 0) attackers.push_back(card);
    if (attackers.empty()) return;
    for (int64_t i = 0; i < enemy.deck.size(); ++i) {
        Dictionary card = enemy.deck[i].as_dict();
        if (card.get_int(CardKey::effect, 0) == CardDatabase::FREEZE && card.get_int(CardKey::damage, 0) == 0)
            enemy.deck[i] = copy_one_of(rng, attackers);
    }
}

}  // namespace cp
