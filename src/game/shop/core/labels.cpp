// The texts of the resource labels, the exchange button, the refresh
// countdown and the gacha page's pity, guarantee and pull buttons.
#include <algorithm>
#include <cmath>

#include "game/shop/core/ShopPrices.h"
#include "game/shop/core/ShopText.h"
#include "game/shop/core/StoreCore.h"

namespace cp {

using shop_text::join;
using shop_text::num;

StoreLabels StoreCore::update_all_ui() const {
    const StoreState& s = state;
    StoreLabels l;
    l.points = join({"积分: ", num(s.points)});
    // The field called `tickets` shows the `currency` balance; the number of ten-pull tickets
    // appears on the ticket pull button.
    l.tickets = join({"点数: ", num(s.currency)});
    l.exchange = join({"  200积分换10连券 (积分", num(s.points), ")  "});
    l.exchange_disabled = s.points < EXCHANGE_COST;

    // With 12 battles now and 9 at the last refresh, 5 - 3 = 2 remain. An overdue refresh stays at
    // 0.
    int64_t battles_left = std::max<int64_t>(0, SHOP_REFRESH_GAMES - (s.total_battles - s.last_refresh_battles));
    double seconds_left = SHOP_REFRESH_SECONDS - (_clock.unix_time() - static_cast<double>(s.last_refresh_timestamp));
    // A started minute counts in full: 90 seconds left gives trunc(1.5) + 1 = 2. Truncation goes
    // towards zero, so the label reaches 0 once the time is a whole minute past.
    int64_t minutes_left = std::max<int64_t>(0, static_cast<int64_t>(std::trunc(seconds_left / 60.0)) + 1);
    l.refresh = join({num(battles_left), "局 / ", num(minutes_left), "分 后刷新"});

    l.pity = join({num(s.char_pity), " / ", num(PITY_TARGET)});
    l.guarantee_active = s.is_guaranteed;
    l.guarantee = s.is_guaranteed ? "大保底生效中" : "无大保底";
    l.ticket_pull = join({" 10连券 (剩余", num(s.ten_pull_tickets), ") "});
    l.ticket_pull_disabled = s.ten_pull_tickets <= 0 || s.is_animating;
    // Both pull buttons take their price from pull_cost. Under the SVIP discount 50 becomes 47 and
    // 450 becomes 427, fractions dropped.
    l.single_pull = join({"单抽（", num(shop_prices::pull_cost(1, s.svip_discount_active)), "）"});
    l.ten_pull = join({"十连（", num(shop_prices::pull_cost(10, s.svip_discount_active)), "）"});
    l.pull_price_red = s.svip_discount_active;
    return l;
}

}  // namespace cp
