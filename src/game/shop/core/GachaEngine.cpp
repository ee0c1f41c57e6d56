/*
 * Takes payment for a pull, rolls its results, grants them and reports them to the daily quests.
 * Both pull entry points charge the shared StoreState in memory and hand over to _run, which rolls
 * through perform_single_pull, swaps in a guaranteed card where needed, saves, and then reports.
 * The pity counter and the big guarantee live in that state and carry over from one roll to the
 * next, so the order of rolls matters. The result dictionaries tie the steps together: type, name,
 * star, pity and is_up, set while rolling, decide the counters, grants and achievements
 * afterwards.
 */
#include "game/shop/core/GachaEngine.h"

#include "engine/core/Saturating.h"
#include "game/services/core/DailyQuests.h"
#include "game/shop/core/ShopGrants.h"
#include "game/shop/core/ShopPrices.h"
#include "game/shop/core/ShopText.h"
#include "game/shop/core/StoreCore.h"

namespace cp {

using shop_text::join;
using shop_text::num;

GachaEngine::GachaEngine(StoreCore& store, Rng& rng, DailyQuests* quests) : _store(store), _rng(rng), _quests(quests) {}

// ---------------------------------------------------------------- actions

PullAction GachaEngine::pull_gacha(int count) {
    // The undiscounted price is worked out just for the merchant's line; the balance test and the
    // deduction use the discounted one. If the balance falls short, the refusal replaces the
    // discount line set a moment before.
    StoreState& s = _store.state;
    if (s.is_animating) return {};
    int64_t base = shop_prices::pull_cost(count, false);
    int64_t cost = shop_prices::pull_cost(count, s.svip_discount_active);
    if (s.svip_discount_active)
        _store.dialog_text = join({"（SVIP 优惠！抽卡费用 ", num(base), " → ", num(cost), "）"});
    if (s.currency < cost) {
        _store.dialog_text = join({"客官，点数不够呢，", num(cost), "点一次，要不先去看看别的？"});
        return {};
    }
    s.currency -= cost;
    // Any count but 1 runs as ten rolls, whereas the price was asked for the count as given, so
    // callers must pass 1 or 10.
    return _run(count == 1 ? 1 : 10, count == 1 ? "单抽" : "十连", cost);
}

PullAction GachaEngine::use_ticket_pull() {
    StoreState& s = _store.state;
    // The ticket is taken only after both tests, so a call during a running presentation costs
    // nothing.
    if (s.ten_pull_tickets <= 0 || s.is_animating) return {};
    s.ten_pull_tickets -= 1;
    // Cost 0 marks a pull without points: _run then skips the spending report and the VIP check
    // but still completes the daily pull task.
    return _run(10, "十连券", 0);
}

// The payment is already taken from memory; everything else of the action
// is rolled here and written with it in one update.
PullAction GachaEngine::_run(int count, const char* pull_type, int64_t cost) {
    StoreState& s = _store.state;
    s.is_animating = true;
    // Read before the rolls, since a character among them sets char_pity back to 0. The record's
    // pity_end is this start plus the number of rolls, so 12 before a ten-pull gives 22; the pity
    // of each single roll is kept in its own result.
    int64_t pity_start = s.char_pity;
    Array results;
    for (int i = 0; i < count; ++i) results.push_back(perform_single_pull());
    // Must come before the record is built and the grants are written, so that both hold the
    // replacement card and not the roll it displaced.
    if (count == 10) _apply_ten_pull_guarantee(results);
    s.gacha_records.push_back(Dictionary{{"pull_type", pull_type},
                                         {"results", results},
                                         {"pity_end", pity_start + count},
                                         {"target", StoreCore::PITY_TARGET}});
    bool saved = _store.save_state([&](ConfigFile& cfg) {
        _apply_gacha_results_batch(cfg, results);
        s.write_gacha_stats(cfg);
        DailyQuests::count_gacha_spend(cfg, cost);
    });
    if (!saved) {
        // The file keeps the state before the pull; so does the store.
        s.is_animating = false;
        // Returning here keeps quests and achievements from counting a pull that was not saved.
        return {};
    }
    if (_quests) {
        if (cost > 0) {
            _quests->report_spend_points(cost);
            _quests->_check_vip_achievements();
        }
        _quests->complete_task("pull_gacha");
    }
    _check_gacha_achievements(results);
    return PullAction{true, pull_type, results};
}

void GachaEngine::finish_presentation() { _store.state.is_animating = false; }

// ---------------------------------------------------------------- one roll

double GachaEngine::forced_character_rate(int64_t pity) {
    // Takes the pity with the current pull already counted. At PITY_SOFT_START the rate is one
    // PITY_SOFT_STEP, one pull later two steps, and from PITY_TARGET on the character is certain.
    if (pity >= StoreCore::PITY_TARGET) return 100.0;
    if (pity >= StoreCore::PITY_SOFT_START)
        return static_cast<double>(pity - StoreCore::PITY_SOFT_START + 1) * StoreCore::PITY_SOFT_STEP;
    return 0.0;
}

double GachaEngine::character_chance(int64_t pity_before) {
    // The +1 matches the increment perform_single_pull makes before it rolls. With a forced rate
    // of 20 the result is 20 + 0.5 × 80 / 100 = 20.4 percent.
    double f = forced_character_rate(pity_before + 1);
    return f + gacha_prob[0].weight * (100.0 - f) / 100.0;
}

std::string_view GachaEngine::row_for_roll(double r, int64_t pity) {
    double f = forced_character_rate(pity);
    // The second test also keeps the division below from running with a divisor of zero when the
    // forced rate reaches 100.
    if (r < f || 100.0 - f < 0.001) return gacha_prob[0].row;
    // Stretches what lies above the forced share back to 0..100, so the table keeps its
    // proportions. With f = 20 and r = 60, a is 50; the running sum is 49.5 after 道具 and 57.5
    // after 蓝卡, so the roll lands on 蓝卡.
    double a = (r - f) / (100.0 - f) * 100.0;
    double sum = 0;
    for (const ProbRow& row : gacha_prob) {
        sum += row.weight;
        if (sum > a) return row.row;
    }
    // Reached when rounding leaves a at or above the final sum.
    return gacha_prob.back().row;
}

Dictionary GachaEngine::perform_single_pull() {
    StoreState& s = _store.state;
    const ShopCatalog& c = _store.catalog;
    s.char_pity += 1;
    s.points = sat_add(s.points, 1);
    // Copied now because _character_result clears the counter, while the result must still tell on
    // which pull the character came.
    int64_t pity = s.char_pity;
    std::string_view row = row_for_roll(_rng.randf() * 100.0, pity);

    Dictionary result;
    bool is_up = false;
    if (row == "角色") {
        result = _character_result(is_up);
    } else if (row == "技能装备") {
        result = _card_result(c.equip_skill_pool, 4, "装备", true);
    } else if (row == "无技能装备") {
        result = _card_result(c.equip_no_skill_pool, 4, "装备", false);
    } else if (row == "道具") {
        result = _item_result();
    } else {
        // Runs parallel to the pools array below: the same index must mean the same colour in
        // both. The row names must also match those in gacha_prob, or the result stays without
        // name and type.
        static constexpr std::pair<std::string_view, int64_t> COLOURS[] = {
            {"紫卡", 5}, {"粉卡", 4}, {"蓝卡", 3}, {"绿卡", 2}, {"白卡", 1}};
        const Array* pools[] = {&c.purple_pool, &c.pink_pool, &c.blue_pool, &c.green_pool, &c.white_pool};
        for (size_t i = 0; i < 5; ++i)
            if (COLOURS[i].first == row) result = _card_result(*pools[i], COLOURS[i].second, "卡牌", false);
    }
    result.set("pity", pity);
    result.set("is_up", is_up);
    _update_gacha_stats(result);
    return result;
}

Dictionary GachaEngine::_character_result(bool& is_up) {
    StoreState& s = _store.state;
    const ShopCatalog& c = _store.catalog;
    s.char_pity = 0;
    std::string name;
    std::string desc;
    // A held guarantee skips the random draw altogether. Winning the rate-up clears the guarantee
    // and losing sets it, so two off-rate characters cannot come in a row.
    is_up = s.is_guaranteed || _rng.randf() < 0.5;
    if (is_up) {
        name = s.selected_up;
        desc = "角色";
        s.is_guaranteed = false;
    } else {
        // Off-rate: any character but the rate-up one (all of them, should
        // the rate-up be the only one).
        Array others;
        for (const Variant& e : c.characters_pool)
            if (e.as_dict().get_string("name") != s.selected_up) others.push_back(e);
        Dictionary picked = _rng.pick_random(others.empty() ? c.characters_pool : others).as_dict();
        name = picked.get_string("name");
        desc = picked.get_string("desc");
        s.is_guaranteed = true;
    }
    return Dictionary{
        {"name", name}, {"desc", desc}, {"star", 5}, {"bg", ShopCatalog::_get_talent_bg(name)}, {"type", "角色"}};
}

Dictionary GachaEngine::_card_result(const Array& pool, int64_t star, const char* type, bool has_skill) {
    // The star comes from the caller's row and not from the card, so the whole pool shares one
    // rarity.
    Dictionary card = _rng.pick_random(pool).as_dict();
    Dictionary result{{"name", card.get_string("name")},
                      {"desc", card.get_string("short_desc")},
                      {"star", star},
                      {"bg", card.get_string("front_texture")},
                      {"type", type}};
    if (has_skill) result.set("has_skill", true);
    return result;
}

Dictionary GachaEngine::_item_result() {
    // Each item four times, 乌迦尔之泉 once: 17 entries.
    const Array& items = _store.catalog.items_list;
    int64_t weights = 0;
    for (const Variant& item : items) weights += item.as_dict().get_string("name") == "乌迦尔之泉" ? 1 : 4;
    // With 17 entries pick runs from 0 to 16. A pick of 5 becomes 1 after the first item and -3
    // after the second, which is chosen; 16 gets through the four items of weight 4 and ends on
    // 乌迦尔之泉. The weights here and in the loop must stay equal.
    int64_t pick = _rng.randi_range(0, weights - 1);
    Dictionary chosen;
    for (const Variant& item : items) {
        chosen = item.as_dict();
        pick -= chosen.get_string("name") == "乌迦尔之泉" ? 1 : 4;
        if (pick < 0) break;
    }
    return Dictionary{{"name", chosen.get_string("name")},
                      {"desc", chosen.get_string("desc")},
                      {"star", 3},
                      {"bg", StoreCore::BG_ITEM},
                      {"type", "道具"}};
}

// ---------------------------------------------------------------- after the rolls

void GachaEngine::_apply_ten_pull_guarantee(Array& results) {
    // Items carry star 3 but do not meet the guarantee. Rows that miss it weigh 35 + 22 + 20.5 =
    // 77.5 percent, so with no forced rate about 7.8 percent of ten-pulls get the replacement.
    for (const Variant& v : results) {
        const Dictionary& r = *v.dict_ptr();
        if (r.get_int("star", 0) >= 3 && r.get_string("type") != "道具") return;
    }
    if (results.empty()) return;
    // The replacement takes over the pity of the roll it displaces. That roll cannot be a
    // character, since a character would have ended the loop above.
    int64_t pity = results.back().as_dict().get_int("pity", 0);
    Dictionary blue = _rng.pick_random(_store.catalog.blue_pool).as_dict();
    results[results.size() - 1] = Dictionary{{"name", blue.get_string("name")},
                                             {"desc", blue.get_string("short_desc")},
                                             {"star", 3},
                                             {"bg", blue.get_string("front_texture")},
                                             {"type", "卡牌"},
                                             {"pity", pity},
                                             {"is_up", false}};
}

void GachaEngine::_update_gacha_stats(const Dictionary& result) {
    Dictionary& stats = _store.state.cached_gacha_stats;
    // Saturating addition keeps a counter at its limit instead of overflowing.
    auto bump = [&](const char* key) { stats.set(key, sat_add(stats.get_int(Variant(key), 0), 1)); };
    bump("total_pulls");
    std::string type = result.get_string("type");
    if (type == "角色") {
        bump("char_pulls");
    } else if (type == "装备") {
        // Equipment is split by name: 清风靴 has its own counter and other equipment counts as a
        // weapon. Items raise total_pulls alone.
        bump(result.get_string("name") == "清风靴" ? "equip_pulls" : "weapon_pulls");
    } else if (type == "卡牌") {
        static constexpr const char* BY_STAR[] = {"white_pulls", "green_pulls", "blue_pulls", "pink_pulls",
                                                  "purple_pulls"};
        int64_t star = result.get_int("star", 0);
        if (star >= 1 && star <= 5) bump(BY_STAR[star - 1]);
    }
}

void GachaEngine::_apply_gacha_results_batch(ConfigFile& cfg, const Array& results) {
    const ShopCatalog& c = _store.catalog;
    // Changes just the cfg of the running save, so grants and payment reach the file together.
    for (const Variant& v : results) {
        const Dictionary& r = *v.dict_ptr();
        std::string type = r.get_string("type");
        std::string name = r.get_string("name");
        if (type == "角色") {
            int64_t pet_id = c.pet_id_of(name);
            if (pet_id >= 0) shop_grants::unlock_pet(cfg, pet_id, _store.state.currency);
        } else if (type == "卡牌" || type == "装备") {
            // A result holds display fields only, so the full card row is looked up by name; a
            // name without a row grants nothing.
            const Variant* card = c.card_data_by_name.getptr(Variant(name));
            if (card) shop_grants::add_card_to_collection(cfg, card->as_dict());
        } else if (type == "道具") {
            shop_grants::add_item_to_bag(cfg, name, 1);
        }
    }
}

void GachaEngine::_check_gacha_achievements(const Array& results) {
    if (!_quests) return;
    ConfigFile cfg = _store.save_store().load_section("achievements");
    auto has = [&](const char* name) { return cfg.get_bool("achievements", name, false); };
    if (!has("不归路")) _quests->unlock_achievement("不归路");
    for (const Variant& v : results) {
        const Dictionary& r = *v.dict_ptr();
        if (r.get_string("type") != "角色") continue;
        if (!has("欧皇")) _quests->unlock_achievement("欧皇");
        if (r.get_bool("is_up", false) && r.get_int("pity", 0) > StoreCore::PITY_SOFT_START && !has("非酋"))
            _quests->unlock_achievement("非酋");
        // One character is enough: any later one in the same action has a pity of 9 at most,
        // because the first set the counter back to 0.
        break;
    }
}

}  // namespace cp
