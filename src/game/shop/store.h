// store: the shop and gacha screen (scene game_store). Two pages share one
// bottom bar: the shop page (the merchant, his dialog box and lore buttons,
// five offers behind a curtain, the ticket exchange and the refresh
// countdown) and the gacha page (pulls, the rate-up choice, pity, the skip
// toggle, the result stage and the records popup). Every rule lives in
// StoreCore and its GachaEngine; this class builds the widgets, forwards
// input, shows what the core holds and plays the animations. A pull is saved
// in full before its animation starts, so leaving mid-animation loses
// nothing; every tween, wait and timer belongs to this screen or its cards.
//
// Split by concern: store.cpp (opening, tabs, the shop entry, leaving, the
// frame step), store_layout.cpp (building both pages), store_gacha.cpp
// (pulls, rate-up, skip toggle, result presentations) and
// store_records.cpp (the records popup).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Task.h"
#include "engine/ui/Control.h"
#include "game/shop/core/GachaRecords.h"
#include "game/shop/core/StoreCore.h"

namespace cp {

class Button;
class ContinueMark;
class GamePicture;
class HBoxContainer;
class Label;
class PanelContainer;
class VBoxContainer;
class shop_item_card;

class store : public Control {
public:
    static constexpr const char* SCENE_NAME = "game_store";
    static constexpr const char* COIN_SOUND = "assets/audio/coin03.mp3";
    static constexpr const char* CLICK_SOUND = "assets/audio/ui_click.mp3";
    static constexpr double TAB_FADE = 0.25;
    static constexpr double ENTRY_WAIT = 0.3;

    store();
    ~store() override;

    void _ready() override;
    void _process(double delta) override;

    StoreCore* core() const { return _core.get(); }

    void switch_tab(const std::string& tab);
    void play_curtain_up(double duration = 0.4);
    // Refreshes every label and button from the core (update_all_ui).
    void update_all_ui();
    void _on_back_pressed();

    // --- gacha page (store_gacha.cpp)
    void pull_gacha(int count);
    void use_ticket_pull();
    void setup_up_selection();
    void select_up_option(int64_t index);
    void _create_skip_anim_checkbox();
    void disable_pull_buttons(bool disabled);
    void _update_gacha_buttons();
    Task<> animate_single_result(Dictionary result);
    Task<> animate_multi_results(Array results);
    Task<> _show_results_instantly(Array results);
    // The presentation is over: buttons back, labels refreshed.
    void _on_presentation_done();
    // --- records popup (store_records.cpp)
    void _show_full_records_popup();

    // A result's rarity colours: the chip's fill and text (records popup).
    struct ChipLook {
        Color fill, text;
    };
    static ChipLook _chip_look(ChipClass cls);

    // Set once a presentation finishes, for tests.
    int presentations_done = 0;

private:
    // --- building (store_layout.cpp)
    void _build();
    void _build_bottom_bar();
    void _build_shop_page();
    void _build_merchant();
    void _build_gacha_page();
    void _build_pull_column(Control* page);
    // `bounce`: the common press feedback; off for buttons whose press may
    // disable them (the bounce's end would enable them again).
    Button* _make_button(Node* parent, const char* name, const std::string& text, Vector2 size, int font = 28,
                         bool bounce = true);

    // --- the shop page
    Task<> _enter_shop(uint64_t generation);
    Task<> render_shop(uint64_t generation);
    bool _entry_current(uint64_t generation) const { return generation == _entry_generation; }
    void _on_buy(int64_t index);
    void _on_bargain(int64_t index);
    void _refresh_offer_widget(int64_t index);
    void _on_merchant_avatar_input(const InputEvent& e);
    void _on_merchant_dialog_input(const InputEvent& e);
    void _sync_dialogue();
    void _play_sound(const char* path);
    void _toast(const std::string& text);

    // --- gacha presentation
    Control* _make_result_card(const Dictionary& result, Vector2 size, int name_font, bool face_up);
    void _clear_stage();
    void _start_glow(Control* card);
    void _start_presentation(const PullAction& action);
    std::vector<Vector2> _grid_positions(size_t count) const;
    void _record_filter(const std::string& filter);

    std::unique_ptr<StoreCore> _core;
    uint64_t _entry_generation = 0;
    bool _pending_lore_offer = false;
    std::string _current_tab;
    uint64_t _presentation_id = 0;

    // Named parts, found again by these handles.
    Control* _shop_page = nullptr;
    Control* _gacha_page = nullptr;
    HBoxContainer* _shop_grid = nullptr;
    Control* _curtain = nullptr;
    PanelContainer* _merchant_dialog = nullptr;
    Label* _dialog_text = nullptr;
    ContinueMark* _continue_mark = nullptr;
    GamePicture* _merchant_avatar = nullptr;
    Control* _info_panel = nullptr;
    Button* _info_options[4] = {};
    Button* _exchange_button = nullptr;
    Label* _refresh_label = nullptr;
    Label* _points_label = nullptr;
    Label* _ticket_label = nullptr;
    Button* _shop_nav = nullptr;
    Button* _gacha_nav = nullptr;
    Button* _back = nullptr;
    Control* _gacha_stage = nullptr;
    Label* _pity_label = nullptr;
    Label* _guarantee_label = nullptr;
    Button* _single_pull = nullptr;
    Button* _ten_pull = nullptr;
    Button* _ticket_pull = nullptr;
    HBoxContainer* _up_options = nullptr;
    Label* _current_up_label = nullptr;
    Control* _record_container = nullptr;
    Button* _toggle_record = nullptr;
    Button* _skip_toggle = nullptr;
    std::vector<Control*> _up_borders;
    int64_t _current_up_index = -1;
    std::string _shown_expression;
    Control* _records_list = nullptr;
    std::string _records_filter = "全部";
};

}  // namespace cp
