// StoreCore: the rules of the store screen, headless. It holds the store's
// state (StoreState), rolls and prices the merchant's five offers, sells,
// bargains and exchanges tickets, runs the merchant's dialogue (queued lines,
// expressions, option sets) and the lore trade, and answers every action
// with the merchant's line in `dialog_text`. The screen shows what the core
// holds after each call; the one thing the core asks of the screen is to
// lift the curtain (on_curtain_up).
//
// Every change of the save is one SaveStore update that writes the store's
// keys together with the action's grants, so a purchase is never paid
// without its goods. The daily-quest service may be absent (tests pass
// null): its reports are then skipped and the trade still happens.
//
// Split over files by concern: store_core (opening, saving, tabs, frames),
// offers, trades, labels, dialogue and lore_trade.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Rng.h"
#include "engine/core/Variant.h"
#include "game/save/SaveStore.h"
#include "game/shop/core/GachaEngine.h"
#include "game/shop/core/ShopCatalog.h"
#include "game/shop/core/StoreState.h"

namespace cp {

class DailyQuests;

enum class DialogState { IDLE, SIMPLE, INFO_LINES, INFO_OPTIONS };

// The texts and states of the screen's labels and buttons (update_all_ui).
struct StoreLabels {
    std::string points;    // PointsLabel
    std::string tickets;   // TicketLabel
    std::string exchange;  // ExchangeButton
    bool exchange_disabled = true;
    std::string refresh;  // RefreshLabel
    std::string pity;     // PityLabel
    std::string guarantee;
    bool guarantee_active = false;  // orange, else grey
    std::string ticket_pull;        // TicketPullButton
    bool ticket_pull_disabled = true;
    std::string single_pull;  // SinglePullButton
    std::string ten_pull;     // TenPullButton
    bool pull_price_red = false;
};

// One of InfoOption1..InfoOption4 (index 0..3).
struct OptionButton {
    std::string text;
    bool visible = false;
    int64_t bound_index = -1;  // what a press passes on
};

class StoreCore {
public:
    static constexpr int64_t SHOP_REFRESH_GAMES = 5;
    static constexpr int64_t SHOP_REFRESH_SECONDS = 1800;
    static constexpr int64_t SVIP_ROLL_INTERVAL = 600;
    static constexpr int64_t EXCHANGE_COST = 200;
    static constexpr int64_t PITY_TARGET = StoreState::PITY_TARGET;
    static constexpr int64_t PITY_SOFT_START = 70;
    static constexpr double PITY_SOFT_STEP = 9.9;
    static constexpr int64_t INFO_PRICE = 20;
    static constexpr int64_t OFFER_COUNT = 5;
    static constexpr double VIP_CHANCE = 0.05;
    static constexpr double BARGAIN_CHANCE = 0.5;
    static constexpr const char* CARD_BACK = "assets/cards/card_back.png";
    static constexpr const char* BG_ITEM = ShopCatalog::BG_ITEM;
    static constexpr const char* FAILED_BARGAIN_PREFIX = "哎哎哎，别得寸进尺";
    static constexpr const char* SAVE_FAILED_LINE = "存档写入失败，这次的买卖没有算数，客官稍后再来～";

    StoreCore(SaveStore& save, Clock& clock, Rng& rng, DailyQuests* quests);

    const ShopCatalog& catalog;
    StoreState state;
    GachaEngine gacha;

    // The save's one-time damage report, taken when the store opened; the
    // screen shows it to the player.
    std::optional<std::string> damage_report;
    // Asked of the screen: lift the curtain over this many seconds.
    std::function<void(double)> on_curtain_up;

    // ===== Opening, saving, tabs, frames (store_core.cpp)
    // Seeds the Rng from the clock, loads the state, rolls offers when none
    // were stored, rolls VIP and SVIP. (The rate-up selection follows.)
    void open(bool seed_rng = true);
    void _load_state();
    // One update: the store's keys, then `also` (grants, lore keys), then
    // the balance again (a grant may have changed it). False when the write
    // failed; the state is then read back from the file and the merchant
    // says so.
    bool save_state(const std::function<void(ConfigFile&)>& also = {});
    // Shop-tab entry before the offers are rebuilt: the refresh check and
    // the VIP roll. Returns whether the offers were refreshed.
    bool enter_shop_tab();
    // Shop-tab entry after the 0.3 s wait: the opening dialogue on a first
    // visit, else a greeting, the curtain and (after a refresh) the lore offer.
    void finish_shop_entry(bool refreshed);
    // Entering the gacha tab: renews an expired SVIP roll.
    void enter_gacha_tab();
    void _on_opening_line_advanced();
    // The every-frame step: the SVIP renewal when due, the "disgust" face
    // while the failed-bargain line shows. True when the SVIP roll ran.
    bool process_frame();
    // Rate-up choice (the first selection at opening goes through it too).
    void select_up(std::string_view name);
    // The saved rate-up name when it is a gacha character, else the first.
    std::string initial_up_name() const;
    void set_skip_gacha_anim(bool on);

    // ===== Offers and prices (offers.cpp)
    void _setup_shop_data();
    void _refresh_shop_data();
    static int64_t _calc_item_price(const Dictionary& offer);
    void _roll_vip_discount_on_enter();
    // True when the roll ran (the pull buttons then show new prices).
    bool _check_svip_expire();
    Dictionary offer_at(int64_t index) const;
    int64_t now_seconds() const;
    SaveStore& save_store() { return _save; }

    // ===== Labels (labels.cpp)
    StoreLabels update_all_ui() const;

    // ===== Trades (trades.cpp)
    // True when the offer was sold (the screen plays the coin sound).
    bool buy_item(int64_t index);
    // True when the bargain ran (success or failure).
    bool on_bargain(int64_t index);
    bool exchange_ticket();
    // Shows an idle line when nothing else is going on.
    void _on_merchant_avatar_clicked();

    // ===== Merchant dialogue (dialogue.cpp)
    DialogState dialog_state = DialogState::IDLE;
    Array dialog_queue;  // lines (strings) and option sets (arrays)
    std::function<void()> dialog_callback;
    std::function<void()> _line_advanced_callback;
    Array current_options;
    int info_mode_type = 0;  // 0 nothing, 1 the three entries, 2 an option set
    Array info_options_list;
    bool info_selected = false;
    bool is_info_mode = false;
    std::string current_info_key;
    std::string current_expression = "normal";
    std::string dialog_text;
    bool info_panel_visible = false;
    std::array<OptionButton, 4> option_buttons;

    void play_dialog_sequence(const Array& lines, std::function<void()> finish = {},
                              std::function<void()> line_advanced = {});
    void _show_next();
    void _display_options(const Array& options);
    void _on_option_button_pressed(int64_t index);
    // A press on InfoOption1..4 (0..3): calls on with the button's index.
    void press_option_button(int button);
    void _on_merchant_dialog_clicked();
    // Whether a press on the dialog box moves the dialogue on (a next line,
    // the options or the closing line follow), shown by the box's continue mark.
    bool dialog_continues_on_press() const;
    void set_merchant_expression(std::string_view name);
    // "[sly]..." -> "sly" and the rest; no tag: empty name and the line.
    static std::pair<std::string, std::string> split_expression_tag(std::string_view line);
    static std::string expression_path(std::string_view name);

    // ===== Lore trade (lore_trade.cpp)
    void show_info_selection();
    void _on_info_entry_selected(int64_t index);
    void _on_info_sub_option_selected(int64_t index);
    void _finish_info();

    // The merchant's fixed lines.
    static const Array& opening_lines();
    static const Array& enter_lines();
    static const Array& click_idle_lines();

private:
    // Every offer takes the current VIP flag and its new price.
    void _apply_vip_flag();
    bool _has_achievement(const char* name) const;
    void _say_random(const Array& lines);
    void _hide_all_option_buttons();
    void _close_info_offer();
    bool _disgust_shown = false;

    SaveStore& _save;
    Clock& _clock;
    Rng& _rng;
    DailyQuests* _quests;
};

}  // namespace cp
