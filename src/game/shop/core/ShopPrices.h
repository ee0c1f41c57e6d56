// ShopPrices: the store's price rules, in whole numbers (p x 98 / 100 and
// the like), so every result is exact: an offer's price with its VIP
// discount and bargain, and the gacha's pull costs with the SVIP discount.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/Variant.h"

namespace cp::shop_prices {

inline constexpr int64_t SINGLE_PULL_COST = 50;
inline constexpr int64_t TEN_PULL_COST = 450;

// floor(p x num / den) for p >= 0 without overflow; negative p gives p.
constexpr int64_t scale_down(int64_t p, int64_t num, int64_t den) {
    if (p < 0) return p;
    return (p / den) * num + (p % den) * num / den;
}

// 98 % of the price, fraction dropped, at least 1.
constexpr int64_t vip_price(int64_t price) { return std::max<int64_t>(1, scale_down(price, 98, 100)); }
// 95 % of a pull's cost, fraction dropped, at least 1.
constexpr int64_t svip_cost(int64_t cost) { return std::max<int64_t>(1, scale_down(cost, 95, 100)); }

// What an offer costs now: its list price, then the VIP price, then halved
// when bargained.
inline int64_t calc_item_price(const Dictionary& offer) {
    int64_t price = offer.get_int("price", 0);
    if (offer.get_bool("vip_discount", false)) price = vip_price(price);
    if (offer.get_bool("bargained", false)) price /= 2;
    return price;
}

constexpr int64_t pull_cost(int count, bool svip) {
    int64_t base = count == 1 ? SINGLE_PULL_COST : TEN_PULL_COST;
    return svip ? svip_cost(base) : base;
}

}  // namespace cp::shop_prices
