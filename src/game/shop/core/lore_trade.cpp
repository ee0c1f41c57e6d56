// The lore trade: three random entries offered after an offer refresh, one
// purchase per offer at 20 points, option sets that may cost more and
// unlock further keys, and the record of what was heard in section infos.
#include "engine/core/Saturating.h"
#include "game/services/core/DailyRewards.h"
#include "game/shop/core/LoreDatabase.h"
#include "game/shop/core/ShopText.h"
#include "game/shop/core/StoreCore.h"

namespace cp {

namespace {

// A key of section infos heard: set it, and count it when it is new (or,
// for an option's key, every time).
void mark_info(ConfigFile& cfg, const std::string& key, bool count_repeats) {
    // The test has to come before the key is set, or a newly heard key would already look known
    // and go uncounted.
    if (count_repeats || !cfg.get_bool("infos", key, false)) daily::add_int(cfg, "stats", "bought_infos", 1);
    cfg.set_value("infos", key, true);
}

}  // namespace

void StoreCore::_close_info_offer() {
    info_panel_visible = false;
    is_info_mode = false;
    info_mode_type = 0;
}

void StoreCore::show_info_selection() {
    info_options_list = Array();
    info_selected = false;
    is_info_mode = true;
    info_mode_type = 1;
    // Shuffling works on a copy, so the database keeps its own order.
    Array table = LoreDatabase::info_database().duplicate(false);
    _rng.shuffle(table);
    info_options_list = table.slice(0, 3);
    info_panel_visible = true;
    _hide_all_option_buttons();
    // Entry i sits on button i here, unlike the reversed layout of _display_options.
    for (int64_t i = 0; i < info_options_list.size(); ++i) {
        OptionButton& b = option_buttons[static_cast<size_t>(i)];
        b.text = info_options_list[i].as_dict().get_string("title");
        b.visible = true;
        b.bound_index = i;
    }
    dialog_text = "客官想买点什么情报？";
    // IDLE makes presses on the dialog box do nothing while the entries wait for a choice.
    dialog_state = DialogState::IDLE;
}

void StoreCore::_on_info_entry_selected(int64_t index) {
    // info_selected limits an offer to one purchase; show_info_selection clears it for the next
    // offer.
    if (!is_info_mode || info_selected || index < 0 || index >= info_options_list.size()) return;
    if (state.currency < INFO_PRICE) {
        dialog_text = "客官，这点数不够呢，情报一口价20点～";
        return;
    }
    // The price comes off first because save_state writes the current balance. If the write fails,
    // the state is read back from the file, which undoes the deduction, and the offer stays open
    // because info_selected is not yet set.
    state.currency -= INFO_PRICE;
    if (!save_state()) return;
    info_selected = true;
    _close_info_offer();

    Dictionary entry = info_options_list[index].as_dict();
    current_info_key = entry.get_string("key");
    dialog_queue = entry.get_array("lines").duplicate(false);
    Array options = entry.get_array("options");
    // The whole set is queued as one element after the lines, which is how _show_next tells
    // options from text.
    if (!options.empty()) dialog_queue.push_back(options);
    dialog_state = DialogState::INFO_LINES;
    dialog_callback = [this] { _finish_info(); };
    _show_next();
}

void StoreCore::_on_info_sub_option_selected(int64_t index) {
    if (dialog_state != DialogState::INFO_OPTIONS || index < 0 || index >= current_options.size()) return;
    Dictionary option = current_options[index].as_dict();
    int64_t cost = option.get_int("cost", 0);
    // Too few points end the trade: a cost of 50 against a balance of 30 reports 20 missing.
    // Clearing current_info_key leaves the entry unrecorded, and the price already paid for it is
    // not returned.
    if (cost > 0 && state.currency < cost) {
        dialog_text =
            shop_text::join({"客官，你这点数不够呀，还差", shop_text::num(sat_sub(cost, state.currency)), "点～"});
        _close_info_offer();
        dialog_state = DialogState::IDLE;
        set_merchant_expression("normal");
        current_info_key.clear();
        return;
    }
    std::string unlock_key = option.get_string("unlock_key");
    // A free option that unlocks nothing changes nothing in the save, so it skips the write.
    if (cost > 0 || !unlock_key.empty()) {
        state.currency -= cost > 0 ? cost : 0;
        bool saved = save_state([&](ConfigFile& cfg) {
            if (!unlock_key.empty()) mark_info(cfg, unlock_key, true);
        });
        // Leaves before the panel is closed or any follow-up line is queued, so an unpaid answer
        // is not told.
        if (!saved) return;
    }
    info_panel_visible = false;
    info_mode_type = 0;
    Array next = option.get_array("next");
    // Inserting from last to first at the front keeps the order: for next = [A, B], B goes in,
    // then A before it, ahead of whatever is still queued.
    for (int64_t i = next.size() - 1; i >= 0; --i) dialog_queue.insert(0, next[i]);
    dialog_state = DialogState::INFO_LINES;
    _show_next();
}

// Runs as the dialog_callback once the queue is empty, follow-up lines of chosen options included.
// The entry is therefore recorded after it has been heard to the end, not when it is paid for.
void StoreCore::_finish_info() {
    _close_info_offer();
    dialog_state = DialogState::IDLE;
    dialog_text = "欢迎下次再来～";
    set_merchant_expression("normal");
    if (current_info_key.empty()) return;
    // Taking the key out before the update keeps a second call from recording the same entry
    // again.
    std::string key = std::move(current_info_key);
    current_info_key.clear();
    if (!_save.update([&](ConfigFile& cfg) { mark_info(cfg, key, false); })) dialog_text = SAVE_FAILED_LINE;
}

}  // namespace cp
