// The merchant's five offers: rolling them, their prices, the VIP roll on
// every shop entry and the SVIP roll every 600 seconds.
#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyRewards.h"
#include "game/shop/core/ShopPrices.h"
#include "game/shop/core/ShopText.h"
#include "game/shop/core/StoreCore.h"

namespace cp {

namespace {

// The slot keeps ids apart within one roll and the time between rolls: slot 2 at time 1000 gives
// "item_1000_2".
std::string offer_id(int64_t now, int64_t slot) {
    return shop_text::join({"item_", shop_text::num(now), "_", shop_text::num(slot)});
}

}  // namespace

int64_t StoreCore::_calc_item_price(const Dictionary& offer) { return shop_prices::calc_item_price(offer); }

// Replaces the whole offer list and restarts the time reference. last_refresh_battles is not
// touched here.
void StoreCore::_setup_shop_data() {
    int64_t now = now_seconds();
    state.shop_items = Array();
    state.last_refresh_timestamp = now;

    // Slot 0 is always one of the two affection items.
    std::string_view affection = _rng.randf() < 0.5 ? "逢留果" : "不返之甜";
    Dictionary item;
    for (const Variant& row : catalog.items_list) {
        if (row.as_dict().get_string("name") == affection) {
            item = row.as_dict();
            break;
        }
    }
    Dictionary first{{"name", item.get_string("name")},
                     {"desc", item.get_string("desc")},
                     {"price", item.get_int("price")},
                     {"type", "item"},
                     {"star", 3},
                     {"bg", BG_ITEM},
                     {"item_data", item.duplicate(true)}};
    state.shop_items.push_back(first);

    Array pool = catalog.item_pool_full.duplicate(false);
    _rng.shuffle(pool);
    // Slots 1 to 4 walk through the shuffled pool and start over when it is short: three rows fill
    // them as 0, 1, 2, 0. Copying each row gives a repeated one its own id and sold flag.
    for (int64_t n = 1; n < OFFER_COUNT && !pool.empty(); ++n)
        state.shop_items.push_back(pool[(n - 1) % pool.size()].as_dict().duplicate(true));

    for (int64_t slot = 0; slot < state.shop_items.size(); ++slot) {
        Dictionary offer = state.shop_items[slot].as_dict();
        offer.set("id", offer_id(now, slot));
        offer.set("sold", false);
        offer.set("bargained", false);
        offer.set("bargain_failed", false);
    }
    // Comes after the loop because a bargained flag still set would halve the new price, and
    // before the save so that the file gets the finished offers.
    _apply_vip_flag();
    save_state();
}

void StoreCore::_refresh_shop_data() { _setup_shop_data(); }

void StoreCore::_apply_vip_flag() {
    for (Variant& v : state.shop_items) {
        Dictionary offer = v.as_dict();
        // The flag goes in before the price, which depends on it: 30 becomes 29 with the discount.
        // The calculation starts from the list price each time, so repeated calls do not stack
        // discounts.
        offer.set("vip_discount", state.vip_discount_active);
        offer.set("display_price", _calc_item_price(offer));
    }
}

bool StoreCore::_has_achievement(const char* name) const {
    // With the quest service present, a name other than "vip" is answered as SVIP. Without the
    // service the save file is asked instead.
    if (_quests) return std::string_view(name) == "vip" ? _quests->is_vip_unlocked() : _quests->is_svip_unlocked();
    return daily::has_achievement(_save.load(), name);
}

void StoreCore::_roll_vip_discount_on_enter() {
    // Without the achievement no random number is drawn. The flag is applied to the offers after a
    // losing roll too, which removes a discount from the previous entry.
    state.vip_discount_active = _has_achievement("vip") && _rng.randf() < VIP_CHANCE;
    _apply_vip_flag();
}

bool StoreCore::_check_svip_expire() {
    double now = _clock.unix_time();
    // The expiry starts at 0, so the first check after opening rolls at once. A roll at time 1000
    // holds until 1600, won or lost.
    if (now < state.svip_discount_expire_time) return false;
    state.svip_discount_expire_time = now + SVIP_ROLL_INTERVAL;
    state.svip_discount_active = _has_achievement("svip") && _rng.randf() < VIP_CHANCE;
    return true;
}

Dictionary StoreCore::offer_at(int64_t index) const {
    // An index outside the list yields an empty dictionary, so callers have to tell that apart
    // from a real offer.
    if (index < 0 || index >= state.shop_items.size()) return Dictionary();
    return state.shop_items[index].as_dict();
}

}  // namespace cp
