// DeckCardTile: the card tile of the deck builder, the same in the deck slots
// and the collection stacks: the face picture (or a plain tile in the card's
// colour), the cost in the top corner, the name with its short line under it
// and the value at the bottom. A stack tile also carries the count badge
// (QtyLabel); in sell mode a stack tile shows its price (PriceLabel, "+%d")
// instead, and when copies are chosen a tint and their number (ChosenLabel,
// "x%d"). The tile only shows; the screen decides what a press does.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Control.h"

namespace cp {

class GamePicture;
class Label;
class PanelContainer;

class DeckCardTile : public Control {
public:
    DeckCardTile(std::string name, const Dictionary& card, Vector2 size, int64_t pet_1_souls);

    const Dictionary& get_card() const { return _card; }
    std::string get_card_name() const { return _card.get_string("name"); }

    // The count badge: shown only for a count above 1.
    void set_count(int64_t count);
    int64_t get_count() const { return _count; }
    // Sell mode: the price badge in place of the count badge.
    void set_sell_price(int64_t price);
    // Sell mode: tinted with the chosen quantity, plain for 0.
    void set_sell_chosen(int64_t quantity);

    Label* get_cost_label() const { return _cost; }
    Label* get_name_label() const { return _name; }
    Label* get_desc_label() const { return _desc; }
    Label* get_value_label() const { return _value; }
    GamePicture* get_face() const { return _face; }

private:
    Label* _add_label(Control* parent, const std::string& name, int font_size, Color color);
    PanelContainer* _add_badge(const std::string& name, Color fill);

    Dictionary _card;
    int64_t _count = 1;
    GamePicture* _face = nullptr;
    Label* _cost = nullptr;
    Label* _name = nullptr;
    Label* _desc = nullptr;
    Label* _value = nullptr;
    PanelContainer* _qty_badge = nullptr;
    Label* _qty = nullptr;
    PanelContainer* _price_badge = nullptr;
    Control* _chosen_tint = nullptr;
    PanelContainer* _chosen_badge = nullptr;
};

}  // namespace cp
