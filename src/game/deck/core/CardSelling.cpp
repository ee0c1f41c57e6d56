/*
 * Holds a choice of card names with quantities, shows what it would bring and carries out the
 * sale. The shown total and the sale are worked out separately: the message multiplies each
 * quantity by the price of the name's first copy, while sell prices every copy it takes.
 * sell_total_value is refreshed only by _update_sell_message, so that must run after each change
 * of the choice before the total is read.
 */
#include "game/deck/core/CardSelling.h"

#include "engine/core/Saturating.h"
#include "game/deck/core/CardTags.h"

namespace cp {

int64_t CardSelling::_get_card_sell_price(const Dictionary& card) {
    // Equipment is settled before the face is looked at, so a piece with a cost_4 face still
    // brings 7 or 10 by its skill.
    if (card.has("card_type")) return card.has("skill_name") ? 10 : 7;
    static constexpr int64_t BY_QUALITY[] = {2, 5, 7, 10, 10};
    int quality = CardTags::face_quality(card);
    // face_quality gives 0 to 4 or -1, so the index stays inside the five entries; a wider quality
    // range needs a longer table.
    return quality >= 0 ? BY_QUALITY[quality] : 2;
}

int64_t CardSelling::_get_card_sell_price_by_name(const Array& collection, const std::string& name) {
    for (const Variant& v : collection)
        if (v.as_dict().get_string("name") == name) return _get_card_sell_price(v.as_dict());
    return 2;
}

bool CardSelling::is_sellable(const Dictionary& card) {
    return !card.get_bool("is_talent", false) && !card.has("exclusive_pet");
}

int64_t CardSelling::chosen(const std::string& name) const { return sell_selected_card.get_int(name, 0); }

void CardSelling::set_chosen(const std::string& name, int64_t quantity) {
    // Zero is erased rather than stored, because empty() looks at the entries and not at their
    // quantities.
    if (quantity > 0)
        sell_selected_card.set(name, quantity);
    else
        sell_selected_card.erase(name);
}

void CardSelling::toggle_one(const std::string& name) { set_chosen(name, chosen(name) > 0 ? 0 : 1); }

void CardSelling::clear() {
    sell_selected_card.clear();
    sell_total_value = 0;
}

int64_t CardSelling::chosen_count() const {
    int64_t n = 0;
    for (const auto& [name, qty] : sell_selected_card) n += qty.as_int();
    return n;
}

std::string CardSelling::_update_sell_message(const Array& collection) {
    sell_total_value = 0;
    for (const auto& [name, qty] : sell_selected_card)
        sell_total_value += _get_card_sell_price_by_name(collection, name.as_string()) * qty.as_int();
    return "已选" + std::to_string(chosen_count()) + "张 获得" + std::to_string(sell_total_value) + "点";
}

std::string CardSelling::quantity_title(const std::string& name) { return "选择卖出数量 - " + name; }

std::string CardSelling::quantity_info(const Array& collection, const std::string& name, int64_t count) {
    return "当前拥有：" + std::to_string(count) + "张    每张价格：" +
           std::to_string(_get_card_sell_price_by_name(collection, name)) + "点";
}

std::string CardSelling::quantity_text(int64_t quantity) { return "卖出：" + std::to_string(quantity) + "张"; }

std::string CardSelling::sold_message(int64_t gained) { return "卖出成功！获得" + std::to_string(gained) + "点"; }

int64_t CardSelling::sell(CardCollection& store) {
    // Counts down on a duplicate while the choice stays whole until clear(). With 2 chosen of a
    // name that has 3 copies, the entry goes 2, 1, 0 and the third copy is kept; if fewer copies
    // exist than were chosen, only those found are paid for.
    Dictionary left = sell_selected_card.duplicate();
    int64_t total = 0;
    Array kept;
    for (const Variant& v : store.player_collection) {
        std::string name = v.as_dict().get_string("name");
        int64_t want = left.get_int(name, 0);
        if (want > 0) {
            total += _get_card_sell_price(v.as_dict());
            left.set(name, want - 1);
            continue;
        }
        kept.push_back(v);
    }
    store.player_collection = kept;
    store.player_points = sat_add(store.player_points, total);
    clear();
    return total;
}

}  // namespace cp
