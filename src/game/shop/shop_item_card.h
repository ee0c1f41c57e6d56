// shop_item_card: one of the merchant's five offers on the shop page: the
// offer's face as background, its name, description, price, a buy button and
// a bargain button. It decides nothing: a press calls back into the store
// with the offer's index, and the store tells the widget to redraw. It holds
// the very offer record the store changes, so a redraw shows the latest state.
//
// Node names: Content (inside CardPadding once set up) with NameLabel,
// DescScroll holding DescLabel, PriceLabel, BuyButton and BargainButton;
// Background behind them.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Variant.h"
#include "engine/ui/PanelContainer.h"

namespace cp {

class Button;
class GamePicture;
class Label;
class VBoxContainer;

class shop_item_card : public PanelContainer {
public:
    using Callback = std::function<void(int64_t)>;
    static constexpr Vector2 CARD_SIZE{240, 470};
    // A deep red, so the VIP price reads on every offer's drawn face too.
    static constexpr Color VIP_PRICE_COLOR{0.72f, 0.04f, 0.04f, 1.0f};
    static constexpr Color PRICE_COLOR{0.0f, 0.0f, 0.0f, 1.0f};

    shop_item_card();

    void setup(const Dictionary& offer, int64_t index, Callback buy, Callback bargain = {});
    void refresh_price_display();
    void refresh_bargain_display() { refresh_price_display(); }
    void update_state();

    // The offer record as the store holds it (not the offer's own item_data field).
    Dictionary item_data;
    int64_t item_index = -1;

    // The first line "主动"/"被动" of a card's description gets its cost.
    static std::string describe(const Dictionary& offer);
    // The colour an offer's face is drawn in without its picture, pale by
    // rarity (star 1 to 5); an item is always drawn in star 3's.
    static Color drawn_face_color(int64_t star);

private:
    void _on_buy_button_pressed();
    void _on_bargain_button_pressed();
    void _ensure_margins();
    void _ensure_desc_scroll();

    Callback _buy;
    Callback _bargain;
    GamePicture* _background = nullptr;
    VBoxContainer* _content = nullptr;
    Label* _name = nullptr;
    Label* _desc = nullptr;
    Label* _price = nullptr;
    Button* _buy_button = nullptr;
    Button* _bargain_button = nullptr;
};

}  // namespace cp
