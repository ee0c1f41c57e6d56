// CardSelling: turning collection copies into battle points. A copy's price
// follows its kind and quality; the choice holds how many copies of each
// name are to be sold, and the sale takes them from the collection in its
// order. Deck copies, talents and exclusive cards are never sold.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Variant.h"
#include "game/deck/core/CardCollection.h"

namespace cp {

class CardSelling {
public:
    // Equipment with a skill 10, without 7; faces cost_0..cost_4: 2, 5, 7,
    // 10, 10; any other face or none 2.
    static int64_t _get_card_sell_price(const Dictionary& card);
    // The price of the first collection copy named `name`, 2 when none is.
    static int64_t _get_card_sell_price_by_name(const Array& collection, const std::string& name);
    // Talents and exclusive cards cannot be sold.
    static bool is_sellable(const Dictionary& card);

    // --- the choice: card name -> quantity; a name is absent when none is chosen.
    Dictionary sell_selected_card;
    int64_t sell_total_value = 0;

    int64_t chosen(const std::string& name) const;
    // A quantity above 0 becomes the name's choice; 0 or less unchooses it.
    void set_chosen(const std::string& name, int64_t quantity);
    // One copy: chosen becomes unchosen, unchosen becomes 1.
    void toggle_one(const std::string& name);
    void clear();
    bool empty() const { return sell_selected_card.empty(); }
    int64_t chosen_count() const;
    // Recomputes sell_total_value and gives the summary "已选%d张 获得%d点".
    std::string _update_sell_message(const Array& collection);

    // --- the quantity dialog for a name with several copies, and the sale's message.
    static std::string quantity_title(const std::string& name);
    // "当前拥有：%d张    每张价格：%d点", the price being that of the name's first copy.
    static std::string quantity_info(const Array& collection, const std::string& name, int64_t count);
    static std::string quantity_text(int64_t quantity);
    static std::string sold_message(int64_t gained);

    // Sells the choice: per name the first copies in collection order, each
    // at its own price; adds the points, clears the choice; the points gained.
    int64_t sell(CardCollection& store);
};

}  // namespace cp
