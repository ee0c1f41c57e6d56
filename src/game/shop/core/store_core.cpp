// Opening the store, loading and saving its state, the tab entries, the
// first-visit opening, the rate-up and skip settings, and the frame step.
#include <cmath>

#include "game/services/core/DailyQuests.h"
#include "game/shop/core/ShopText.h"
#include "game/shop/core/StoreCore.h"

namespace cp {

// gacha receives *this before the constructor has finished, so it may keep the reference but must
// not count on a fully built store. quests may be null, and the trades test it before each report.
StoreCore::StoreCore(SaveStore& save, Clock& clock, Rng& rng, DailyQuests* quests)
    : catalog(ShopCatalog::get()), gacha(*this, rng, quests), _save(save), _clock(clock), _rng(rng), _quests(quests) {}

int64_t StoreCore::now_seconds() const { return static_cast<int64_t>(std::floor(_clock.unix_time())); }

// Order matters: the state is loaded before the empty-stock test and the rate-up choice read it,
// and select_up comes last because its save_state call writes out what the earlier steps set.
void StoreCore::open(bool seed_rng) {
    if (seed_rng) _rng.seed(static_cast<uint64_t>(_clock.unix_time() * 1000.0));
    state.is_animating = false;
    _load_state();
    damage_report = _save.take_damage_report();
    if (state.shop_items.empty()) _setup_shop_data();
    _roll_vip_discount_on_enter();
    // With 0 here, the time test in process_frame passes at once, unless _check_svip_expire sets a
    // later time.
    state.svip_discount_expire_time = 0;
    _check_svip_expire();
    select_up(initial_up_name());
}

void StoreCore::_load_state() {
    if (state.load_from(_save.load())) return;
    // First opening of this save: the refresh counts battles from now on.
    int64_t battles = state.last_refresh_battles;
    _save.update([&](ConfigFile& cfg) { cfg.set_value("shop", "last_refresh_battles", battles); });
}

// Callers change the state first, then call this. On failure the state is reloaded from the file,
// which undoes their change, so follow-up effects belong after a true result.
bool StoreCore::save_state(const std::function<void(ConfigFile&)>& also) {
    bool ok = _save.update([&](ConfigFile& cfg) {
        state.write_to(cfg);
        if (!also) return;
        also(cfg);
        // Written after also has run, because also may change the balance: grant_offer passes it
        // to unlock_pet by reference.
        cfg.set_value("player", "points", state.currency);
    });
    if (ok) return true;
    // The file still holds what it held before this action: so does the store.
    state.load_from(_save.load());
    _apply_vip_flag();
    dialog_text = SAVE_FAILED_LINE;
    return false;
}

bool StoreCore::enter_shop_tab() {
    bool due = state.total_battles - state.last_refresh_battles >= SHOP_REFRESH_GAMES ||
               _clock.unix_time() - static_cast<double>(state.last_refresh_timestamp) >= SHOP_REFRESH_SECONDS;
    if (due) {
        // Set before the refresh so that the refresh's own save carries the new count; otherwise a
        // reload would count the same battles again.
        state.last_refresh_battles = state.total_battles;
        _refresh_shop_data();  // also sets the refresh time and saves
    }
    _roll_vip_discount_on_enter();
    return due;
}

void StoreCore::finish_shop_entry(bool refreshed) {
    // Captures by value, since on a first visit it runs long after this method has returned.
    auto greet = [this, refreshed] {
        _say_random(enter_lines());
        if (on_curtain_up) on_curtain_up(0.4);
        if (refreshed) show_info_selection();
    };
    if (state.has_visited) {
        greet();
        return;
    }
    const Array& lines = opening_lines();
    int64_t start = state.shop_opening_progress;
    // With 5 lines, a saved 3 resumes at the fourth line, while 9 or -1 starts at the first.
    if (start < 0 || start > lines.size()) start = 0;
    // A saved progress past the lines starts over, and counts from there.
    state.shop_opening_progress = start;
    play_dialog_sequence(
        lines.slice(start, lines.size()),
        [this, greet] {
            state.has_visited = true;
            state.shop_opening_progress = 0;
            save_state();
            greet();
        },
        [this] { _on_opening_line_advanced(); });
}

void StoreCore::enter_gacha_tab() { _check_svip_expire(); }

void StoreCore::_on_opening_line_advanced() {
    state.shop_opening_progress += 1;
    save_state();
}

bool StoreCore::process_frame() {
    bool rolled = _clock.unix_time() >= state.svip_discount_expire_time && _check_svip_expire();
    bool failed_line = shop_text::starts_with(dialog_text, FAILED_BARGAIN_PREFIX);
    // Acts only when the line changes kind, so an expression set elsewhere is not overwritten on
    // every frame.
    if (failed_line && !_disgust_shown) set_merchant_expression("disgust");
    if (!failed_line && _disgust_shown) set_merchant_expression("normal");
    _disgust_shown = failed_line;
    return rolled;
}

std::string StoreCore::initial_up_name() const {
    // A saved choice counts only while the catalog still lists it.
    for (const std::string& name : catalog.up_names)
        if (name == state.selected_up) return name;
    return catalog.up_names.empty() ? std::string(StoreState::DEFAULT_UP) : catalog.up_names.front();
}

void StoreCore::select_up(std::string_view name) {
    state.selected_up = std::string(name);
    save_state();
}

void StoreCore::set_skip_gacha_anim(bool on) {
    state.skip_gacha_anim = on;
    save_state();
}

void StoreCore::_say_random(const Array& lines) {
    Variant line = _rng.pick_random(lines);
    // If the pick is not a string, the previous line stays.
    if (line.is_string()) dialog_text = line.as_string();
}

}  // namespace cp
