/*
 * Groups collection copies by family and level to offer crafts, and carries out one craft at a
 * time. The list and the craft both read copies through pair_of, so they count alike. The craft
 * still checks copies and points again from the store and does not look at a row's affordable
 * flag. All its checks come before the first change, so a refused craft leaves points and
 * collection untouched.
 */
#include "game/deck/core/CardCrafting.h"

#include <map>
#include <set>
#include <utility>

#include "game/data/CardDatabase.h"

namespace cp {

namespace {

using Pair = std::pair<std::string, int64_t>;

// The pair of a collection copy, or nothing for a copy without a family.
bool pair_of(const Dictionary& card, Pair& out) {
    // On false `out` keeps its old value; callers reuse one Pair over a whole loop, so they must
    // test the result before reading it.
    if (!card.has("base_name")) return false;
    out = {card.get_string("base_name"), card.get_int("level", 0)};
    return true;
}

int64_t count_pair(const Array& collection, const Pair& wanted) {
    int64_t n = 0;
    Pair p;
    for (const Variant& v : collection)
        if (pair_of(v.as_dict(), p) && p == wanted) ++n;
    return n;
}

std::string result_name(const std::string& base_name, int64_t level) {
    return level == 0 ? base_name : base_name + "+";
}

}  // namespace

int64_t CardCrafting::price_of(int64_t level) { return level == 0 ? 50 : level == 1 ? 150 : 0; }

std::vector<CraftRow> CardCrafting::_refresh_craft_list(const CardCollection& store) {
    std::map<Pair, int64_t> counts;
    Pair p;
    for (const Variant& v : store.player_collection)
        if (pair_of(v.as_dict(), p)) ++counts[p];

    std::vector<CraftRow> rows;
    std::set<Pair> listed;
    for (const Variant& v : store.player_collection) {
        Dictionary card = v.as_dict();
        if (!pair_of(card, p) || (p.second != 0 && p.second != 1)) continue;
        // The count is tested first and the insert succeeds only once per pair, so the row appears
        // at the pair's first copy. With copies A, B, A, A, B of one level, A gets one row and B,
        // with two, none.
        if (counts[p] < COPIES_NEEDED || !listed.insert(p).second) continue;
        CraftRow row;
        row.base_name = p.first;
        row.level = p.second;
        row.price = price_of(p.second);
        row.text = "3张 " + card.get_string("name") + " → " + result_name(p.first, p.second);
        row.button_text = "合成(" + std::to_string(row.price) + "点)";
        row.affordable = store.player_points >= row.price;
        rows.push_back(std::move(row));
    }
    return rows;
}

CraftResult CardCrafting::_on_craft_item_pressed(CardCollection& store, const std::string& base_name, int64_t level) {
    const Pair wanted{base_name, level};
    if (count_pair(store.player_collection, wanted) < COPIES_NEEDED) return {false, "材料不足！"};
    int64_t price = price_of(level);
    if (price == 0) return {false, "合成失败：找不到目标卡"};
    if (store.player_points < price) return {false, "点数不足！需要 " + std::to_string(price) + " 点"};
    // Looked up before anything is taken, so a level missing from the catalogue costs the player
    // nothing.
    Dictionary target = CardDatabase::get_card_by_base_and_level(base_name, static_cast<int>(level + 1));
    if (target.empty()) return {false, "合成失败：找不到目标卡"};

    store.player_points -= price;
    int64_t taken = 0;
    Array kept;
    Pair p;
    for (const Variant& v : store.player_collection) {
        // Once three are taken the rest fall through to `kept`: of five matching copies the last
        // two stay, in their old order.
        if (taken < COPIES_NEEDED && pair_of(v.as_dict(), p) && p == wanted) {
            ++taken;
            continue;
        }
        kept.push_back(v);
    }
    kept.push_back(target);
    store.player_collection = kept;
    store._owned_cards_dirty = true;
    return {true, "合成成功！" + base_name + " 已升级"};
}

}  // namespace cp
