// The merchant's trades: buying an offer, bargaining, the ticket exchange
// and the merchant's reaction to a click on the portrait.
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/services/core/DailyQuests.h"
#include "game/shop/core/ShopGrants.h"
#include "game/shop/core/ShopText.h"
#include "game/shop/core/StoreCore.h"

namespace cp {

using shop_text::join;
using shop_text::num;

namespace {

// What the bought offer puts into the save, inside the purchase's update.
void grant_offer(ConfigFile& cfg, const Dictionary& offer, int64_t& currency) {
    std::string type = offer.get_string("type");
    if (type == "card") {
        Dictionary card = offer.get_dict("full_data");
        if (!card.empty()) shop_grants::add_card_to_collection(cfg, card);
    } else if (type == "item") {
        shop_grants::add_item_to_bag(cfg, offer.get_string("name"), 1);
    } else if (type == "character") {
        int64_t pet_id = offer.get_int("pet_id", -1);
        if (pet_id < 0) return;
        // currency is the store's own balance, already reduced by the price. Whatever unlock_pet
        // does to it is included when save_state writes player/points afterwards.
        if (shop_grants::unlock_pet(cfg, pet_id, currency)) {
            log_info(join({"解锁宠物ID: ", num(pet_id)}));
        } else {
            log_info(join({"角色重复，分解为 200 点数 + 500 经验（宠物ID: ", num(pet_id), "）"}));
        }
    }
}

}  // namespace

// Returns true only once the purchase is in the file. A sold offer is refused silently; one with a
// failed bargain or too high a price is refused with a line from the merchant.
bool StoreCore::buy_item(int64_t index) {
    if (index < 0 || index >= state.shop_items.size()) return false;
    // This is the same record that state.shop_items holds, so setting a key on it changes the
    // stock itself.
    Dictionary offer = state.shop_items[index].as_dict();
    if (offer.get_bool("sold", false)) return false;
    if (offer.get_bool("bargain_failed", false)) {
        dialog_text = "客官，价格已是底价，恕不再卖～";
        return false;
    }
    // display_price wins when present, which is how a successful bargain reaches the payment.
    int64_t price = offer.get_int("display_price", offer.get_int("price", 0));
    std::string vip_note = offer.get_bool("vip_discount", false) ? "（VIP 优惠）" : "";
    // A price of 300 against a balance of 120 is refused, and the line names the missing 180.
    if (state.currency < price) {
        dialog_text =
            join({"客官，这点数可不够呢，还差", num(sat_sub(price, state.currency)), "点。小本生意，概不赊账～"});
        return false;
    }

    // Payment, the sold mark, the goods and the spending total reach the
    // file in one write.
    state.currency = sat_sub(state.currency, price);
    offer.set("sold", true);
    if (!save_state([&](ConfigFile& cfg) {
            grant_offer(cfg, offer, state.currency);
            DailyQuests::count_shop_spend(cfg, price);
        }))
        return false;
    // Reported only after the write succeeded, so a rolled-back purchase never counts. A free
    // offer reports nothing.
    if (_quests && price > 0) {
        _quests->report_spend_points(price);
        _quests->_check_vip_achievements();
    }

    if (is_info_mode) {
        dialog_text = "客官想买点什么情报？";
        info_panel_visible = true;
    } else {
        dialog_text = join({"成交！", offer.get_string("name"), " 就归你了，点数我收下了～", vip_note});
    }
    return true;
}

// True means the outcome was saved, not that the bargain succeeded.
bool StoreCore::on_bargain(int64_t index) {
    if (index < 0 || index >= state.shop_items.size()) return false;
    Dictionary offer = state.shop_items[index].as_dict();
    // Each offer gets one attempt: either outcome sets a flag that blocks the next.
    if (offer.get_bool("sold", false) || offer.get_bool("bargained", false) || offer.get_bool("bargain_failed", false))
        return false;

    bool success = _rng.randf() < BARGAIN_CHANCE;
    if (success) {
        // Marked before the price is worked out, so _calc_item_price receives the record with the
        // flag already set.
        offer.set("bargained", true);
        offer.set("display_price", _calc_item_price(offer));
    } else {
        offer.set("bargain_failed", true);
        // The penalty comes from points, the balance exchange_ticket spends, not from currency,
        // which pays for offers.
        state.points = sat_sub(state.points, 1);
    }
    if (!save_state()) return false;
    if (success) {
        dialog_text = join({"好吧好吧，看你顺眼，半价给你，", num(offer.get_int("display_price")), " 点数，拿去吧～"});
    } else {
        dialog_text = "哎哎哎，别得寸进尺！砍价失败，赔我 1 积分。";
        if (_quests) _quests->add_bargain_fail();
    }
    return true;
}

bool StoreCore::exchange_ticket() {
    // Checked before the subtraction, so an exchange cannot take points below zero.
    if (state.points < EXCHANGE_COST) return false;
    state.points -= EXCHANGE_COST;
    state.ten_pull_tickets = sat_add(state.ten_pull_tickets, 1);
    if (!save_state()) return false;
    dialog_text = "10连券一张，客观还请收好喽～";
    return true;
}

void StoreCore::_on_merchant_avatar_clicked() {
    // Stays quiet during a dialogue or in info mode, where a random line would replace the text
    // being shown.
    if (!is_info_mode && dialog_state == DialogState::IDLE) _say_random(click_idle_lines());
}

}  // namespace cp
