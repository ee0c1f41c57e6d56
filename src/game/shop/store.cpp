// Opening the store, the tab switch, the shop-tab entry with its curtain and
// greeting, the merchant's trades and dialogue, leaving, and the frame step.
#include "game/shop/store.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundEffects.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "game/GameScenes.h"
#include "game/services/ButtonStyler.h"
#include "game/services/DailyQuestsService.h"
#include "game/services/GameContext.h"
#include "game/services/MusicService.h"
#include "game/shop/shop_item_card.h"
#include "game/ui/ContinueMark.h"
#include "game/ui/GamePicture.h"
#include "game/ui/Toast.h"

namespace cp {

// Fills the whole parent; the pages are built later, in _ready, once the game context can be
// reached.
store::store() : Control(SCENE_NAME) { set_anchors_and_offsets_preset(PRESET_FULL_RECT); }

store::~store() = default;

void store::_ready() {
    GameContext* ctx = GameContext::of(this);
    // Without a context _core stays null, which is why _process tests it.
    if (!ctx) return;
    _core = std::make_unique<StoreCore>(ctx->save(), ctx->clock(), ctx->rng(), DailyQuestsService::get(get_tree()));
    // Connected before the core opens, so no curtain request can come before its handler.
    _core->on_curtain_up = [this](double seconds) { play_curtain_up(seconds); };
    // The core opens before the widgets are built, so they are filled from loaded state. The calls
    // after _build need those widgets to exist.
    _core->open();
    _build();
    setup_up_selection();
    _create_skip_anim_checkbox();
    update_all_ui();
    // The screen starts on the gacha page, so the shop's refresh check and greeting wait until the
    // player switches tabs.
    switch_tab("gacha");
    _core->set_merchant_expression("normal");
    _sync_dialogue();
    if (GlobalAudio* audio = MusicService::get(get_tree())) audio->play_scene_bgm("shop");
    if (_core->damage_report) _toast(*_core->damage_report);
}

void store::_process(double) {
    if (!_core) return;
    // True means the discount check reported a change, so the pull buttons are redrawn on that
    // frame.
    if (_core->process_frame()) _update_gacha_buttons();
    _sync_dialogue();
}

// ---------------------------------------------------------------- tabs

void store::switch_tab(const std::string& tab) {
    _current_tab = tab;
    // _enter_shop and render_shop carry the number they started with and compare it after each
    // wait. Going shop, gacha, shop quickly makes generations 1, 2 and 3, and only the entry
    // holding 3 runs to its end.
    ++_entry_generation;  // a shop entry still on its way stops here
    bool shop = tab == "shop";
    Control* shown = shop ? _shop_page : _gacha_page;
    Control* hidden = shop ? _gacha_page : _shop_page;
    hidden->hide();
    shown->show();
    // Starts transparent so that the fade below has something to do; the other page is hidden at
    // once.
    shown->set_modulate(Color(1, 1, 1, 0));
    TweenRef fade = create_tween(this);
    fade->tween_property(shown, "modulate:a", 1.0, TAB_FADE);
    fade->parallel().tween_property(hidden, "modulate:a", 0.0, TAB_FADE);
    // Set without a signal, so that updating the buttons does not count as a press and switch tabs
    // again.
    _shop_nav->set_pressed_no_signal(shop);
    _gacha_nav->set_pressed_no_signal(!shop);
    if (shop) {
        _enter_shop(_entry_generation);
    } else {
        _core->enter_gacha_tab();
        _update_gacha_buttons();
    }
}

// Covers the page, lets the core refresh its stock, builds the offers behind the curtain, waits
// briefly, then has the core greet the player. The core lifts the curtain through on_curtain_up.
Task<> store::_enter_shop(uint64_t generation) {
    _curtain->set_scale({1, 1});
    _curtain->show();
    // Index -1 makes the curtain the last child, drawn over its siblings.
    _curtain->get_parent()->move_child(_curtain, -1);
    // A lore offer that an interrupted entry could not show waits for this one.
    _pending_lore_offer = _core->enter_shop_tab() || _pending_lore_offer;
    update_all_ui();
    co_await render_shop(generation);
    // The player may have left the tab during the wait, and a stale entry must not touch the
    // curtain or speak.
    if (!_entry_current(generation)) co_return;
    _curtain->get_parent()->move_child(_curtain, -1);
    co_await wait(ENTRY_WAIT);
    if (!_entry_current(generation)) co_return;
    bool lore = _pending_lore_offer;
    // Cleared only here, past the last check, so an entry stopped earlier leaves the offer
    // pending.
    _pending_lore_offer = false;
    _core->finish_shop_entry(lore);
    update_all_ui();
}

// One widget per offer, in offer order, built over several frames. A newer
// entry takes over: this one stops at its next frame.
Task<> store::render_shop(uint64_t generation) {
    while (_shop_grid->get_child_count() > 0) _shop_grid->get_child(0)->free();
    // The old widgets are freed before this wait, so the grid is empty when the new ones are
    // added.
    co_await next_frame();
    const Array offers = _core->state.shop_items;
    for (int64_t i = 0; i < offers.size(); ++i) {
        if (!_entry_current(generation)) co_return;
        auto* card = _shop_grid->make_child<shop_item_card>();
        card->set_name("Offer" + std::to_string(i + 1));
        // The card may be freed during the next frame's wait, for instance by a newer entry
        // clearing the grid. The reference detects that, where the plain pointer would dangle.
        NodeRef<shop_item_card> ref(card);
        co_await next_frame();
        if (!_entry_current(generation)) co_return;
        if (!ref || ref->is_queued_for_deletion()) continue;
        // The index passed on is the offer's place in state.shop_items, which buy_item and
        // on_bargain expect.
        ref->setup(
            offers[i].as_dict(), i, [this](int64_t n) { _on_buy(n); }, [this](int64_t n) { _on_bargain(n); });
    }
}

void store::play_curtain_up(double duration) {
    _curtain->show();
    // With the pivot on the top edge, shrinking the height to 0 pulls the lower edge upwards.
    _curtain->set_pivot_offset({_curtain->get_size().x / 2, 0});
    _curtain->set_scale({1, 1});
    TweenRef lift = create_tween(_curtain);
    lift->tween_property(_curtain, "scale:y", 0.0, duration).set_trans(Trans::CUBIC).set_ease(Ease::IN);
    NodeRef<Control> ref(_curtain);
    // Hidden first, then set back to full size, so the curtain does not flash over the page. The
    // reference covers a curtain freed before the tween ends.
    lift->tween_callback([ref] {
        if (!ref) return;
        ref->hide();
        ref->set_scale({1, 1});
    });
}

// ---------------------------------------------------------------- trades

void store::_on_buy(int64_t index) {
    // The sound marks a completed purchase only, but the redraw follows either way, because a
    // refusal changes the merchant's line.
    if (_core->buy_item(index)) _play_sound(COIN_SOUND);
    _refresh_offer_widget(index);
    update_all_ui();
}

void store::_on_bargain(int64_t index) {
    _core->on_bargain(index);
    _refresh_offer_widget(index);
    update_all_ui();
}

void store::_refresh_offer_widget(int64_t index) {
    // render_shop adds one widget per offer in order, so an offer's index is also its child
    // position.
    auto* card = dynamic_cast<shop_item_card*>(_shop_grid->get_child(index));
    if (!card || card->is_queued_for_deletion() || index < 0) return;
    card->refresh_price_display();
    card->update_state();
}

void store::_on_merchant_avatar_input(const InputEvent& e) {
    if (!e.is_left_press()) return;
    _play_sound(CLICK_SOUND);
    GamePicture* avatar = _merchant_avatar;
    // Scaling around the centre keeps the portrait in place. The three steps run in turn and take
    // 0.06 + 0.06 + 0.22 = 0.34 seconds.
    avatar->set_pivot_offset(avatar->get_size() * 0.5f);
    TweenRef squash = create_tween(avatar);
    squash->tween_property(avatar, "scale", Vector2(1.15f, 0.9f), 0.06);
    squash->tween_property(avatar, "scale", Vector2(0.92f, 1.08f), 0.06);
    squash->tween_property(avatar, "scale", Vector2(1, 1), 0.22).set_trans(Trans::ELASTIC).set_ease(Ease::OUT);
    _core->_on_merchant_avatar_clicked();
    _sync_dialogue();
}

void store::_on_merchant_dialog_input(const InputEvent& e) {
    if (!e.is_left_press()) return;
    _core->_on_merchant_dialog_clicked();
    _sync_dialogue();
    update_all_ui();
}

// The dialog box, the portrait and the lore buttons show what the core holds.
void store::_sync_dialogue() {
    if (_dialog_text->get_text() != _core->dialog_text) _dialog_text->set_text(_core->dialog_text);
    bool continues = _core->dialog_continues_on_press();
    if (_continue_mark->is_visible() != continues) _continue_mark->set_visible(continues);
    if (_shown_expression != _core->current_expression) {
        _shown_expression = _core->current_expression;
        _merchant_avatar->set_picture(StoreCore::expression_path(_shown_expression), "商人",
                                      Color(0.93f, 0.78f, 0.55f, 1));
    }
    if (_info_panel->is_visible() != _core->info_panel_visible) _info_panel->set_visible(_core->info_panel_visible);
    // The 4 matches the size of _info_options, and the core's option_buttons must hold at least as
    // many.
    for (int i = 0; i < 4; ++i) {
        const OptionButton& o = _core->option_buttons[static_cast<size_t>(i)];
        if (_info_options[i]->is_visible() != o.visible) _info_options[i]->set_visible(o.visible);
        // A hidden button keeps its old text until it is shown again.
        if (o.visible && _info_options[i]->get_text() != o.text) _info_options[i]->set_text(o.text);
    }
}

// ---------------------------------------------------------------- labels, leaving

void store::update_all_ui() {
    // The core works out every text and flag in one go, and this method only copies them. It fills
    // both pages, including the hidden one, so it must not run before _build.
    StoreLabels l = _core->update_all_ui();
    _points_label->set_text(l.points);
    _ticket_label->set_text(l.tickets);
    _exchange_button->set_text(l.exchange);
    _exchange_button->set_disabled(l.exchange_disabled);
    _refresh_label->set_text(l.refresh);
    _pity_label->set_text(l.pity);
    _guarantee_label->set_text(l.guarantee);
    _guarantee_label->add_theme_color_override(
        "font_color", l.guarantee_active ? Color(0.95f, 0.55f, 0.1f, 1) : Color(0.55f, 0.55f, 0.55f, 1));
    _ticket_pull->set_text(l.ticket_pull);
    _ticket_pull->set_disabled(l.ticket_pull_disabled);
    _update_gacha_buttons();
    _sync_dialogue();
}

void store::_on_back_pressed() {
    // Saved before the wipe begins, while the core still exists.
    _core->save_state();
    wipe_to(this, "MainMenu");
}

void store::_play_sound(const char* path) {
    GameContext* ctx = GameContext::of(this);
    // Without a context or an audio engine the sound is skipped, and the action it goes with
    // carries on.
    if (ctx && ctx->audio()) ctx->audio()->sounds().play(path);
}

void store::_toast(const std::string& text) { Toast::show(this, text); }

}  // namespace cp
