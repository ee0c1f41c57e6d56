// Battle: the duel screen. It owns one BattleCore per battle and is that
// core's view: it builds the board in code under the names the rules and the
// tests use (PlayerHero, EndTurnButton, OverflowPanel, GameOverPanel, ...),
// shows what the core asks (log lines, floating numbers, card flights,
// refreshes, the dialogs) with widgets and tweens, and sends every press to
// the core's entry points, so a person meets the same refusals as a test or
// the bot. It holds no rule of the duel.
//
// Refreshes the core asks for (HP, mana, piles, names, the turn) only mark
// what changed; the labels are written once per frame. Every wait, flight
// and tween belongs to the screen or one of its widgets, so leaving the
// screen in the middle of an animation frees nothing twice.
//
// The class is split by concern: Battle.cpp (opening, frames, lookups),
// Battle_board.cpp (the nodes), Battle_hand.cpp (card widgets, the fan,
// flights), Battle_feedback.cpp (shakes, particles, numbers, the log
// column, the bubble), Battle_input.cpp (presses, taps, drops),
// Battle_overflow.cpp (the discard panel and its dialogs), Battle_result.cpp
// (the result panel and the ways off the screen).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Rng.h"
#include "engine/time/Task.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/time/Tween.h"
#include "engine/ui/Control.h"
#include "game/battle/DamageLabelStack.h"
#include "game/battle/core/BattleCore.h"
#include "game/battle/core/BattleDisplay.h"
#include "game/battle/core/BattleView.h"
#include "game/ui/ModalPanel.h"

namespace cp {

class Button;
class CanvasLayer;
class Card;
struct FanRequest;
class ColorRect;
class GamePicture;
class HBoxContainer;
class Label;
class Panel;
class PanelContainer;
class Toast;
class VBoxContainer;

class Battle : public Control, public BattleView {
public:
    static constexpr const char* SCENE_NAME = "Battle";
    static constexpr const char* HIT_SOUND = "assets/audio/hit.mp3";
    static constexpr const char* PORTRAIT_EGG = "assets/pets/pet_0_egg.png";
    static constexpr double HIT_SOUND_DB = -4.0;
    static constexpr int MAX_LOG_ENTRIES = 5;
    static constexpr double LOG_ENTRY_LIFETIME = 4.0;
    static constexpr Color DIMMED_HAND{0.6f, 0.6f, 0.6f, 1.0f};

    // `services` null: the game's own (the DailyQuests and GlobalAudio
    // services of the tree). Tests may give a recording one.
    explicit Battle(BattleServices* services = nullptr);
    ~Battle() override;

    // The duel's rules; null before the screen has entered a tree.
    BattleCore* core() const { return _core.get(); }
    // The widget of a card in a hand or on its way, or null.
    Card* card_widget(const CardHandle& card) const;
    Card* card_widget(int64_t card_id) const;
    // The widgets of a hand in hand order (cards without a widget skipped).
    std::vector<Card*> hand_widgets(bool is_player) const;
    // The opening (set-up and first turn) has run to the player's first move.
    bool is_opening_done() const;
    // Where a place of the board is on the canvas.
    Vector2 point_of(const ViewPoint& at) const;
    // The seed the screen gives the game's generator when it opens.
    static uint64_t seed_from_clock(double unix_time);

    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;

    // ===== BattleView =====
    void show_log_line(const std::string& text) override;
    void spawn_damage_label(const ViewPoint& at, const std::string& text) override;
    void spawn_hit_particles(const ViewPoint& at, Color color) override;
    void shake_hero(bool is_player) override;
    void show_pet_battle_bubble(const std::string& text) override;
    void play_feather_dodge(bool is_player) override;

    Task<> card_enters_hand(CardHandle card, ViewPoint from, double seconds) override;
    Task<> fly_card(CardHandle card, ViewPoint to, double seconds) override;
    void card_to_pile(const CardHandle& card, ViewPoint to, double seconds) override;
    void remove_card(const CardHandle& card) override;
    void arrange_hand(bool is_player) override;
    void update_cost(const CardHandle& card) override;
    void show_card_selected(const CardHandle& card, bool selected) override;
    void set_hand_dimmed(bool dimmed) override;
    void reveal_card(CardHandle card) override;
    bool is_card_in_hand(const CardHandle& card) const override;

    void update_hp_labels() override;
    bool update_portrait(bool is_player) override;
    void update_mana_display() override;
    void update_enemy_mana_display() override;
    void update_pile_labels() override;
    void update_buff_display(bool is_player) override;
    void update_pet_names() override;
    void update_turn_label(int64_t turn) override;
    void update_field_buff_label(const std::string& text) override;
    void show_glasses(bool is_player, const std::string& picture, Vector2 offset) override;
    void update_equip_slot_display(const std::string& slot_type, bool is_player) override;
    void update_equip_name_label(const std::string& slot_type, bool is_player) override;
    void reset_equip_slots() override;

    void set_end_turn_enabled(bool enabled) override;
    void set_run_enabled(bool enabled) override;
    void set_overdraft_visible(bool visible) override;
    void show_overflow_panel(bool visible) override;
    void set_overflow_hint(const std::string& text) override;
    void set_discard_zone_enabled(bool enabled) override;
    void show_game_over(const std::string& result_text) override;

    Task<bool> run_recycle_dialog(std::string hint) override;
    Task<std::string> ask_zhenhun_choice() override;
    Task<> pause(double seconds) override;
    Task<> pause_frames(int frames) override;
    void flash_mana_warning() override;
    int64_t ticks_msec() const override;

    // ===== Screen operations =====
    void shake_node(Control* node);
    void _play_hit_sfx();
    void spawn_damage_label_at(Vector2 at, const std::string& text);
    void spawn_hit_particles_at(Vector2 at, Color color);
    // Builds the discard panel's standard content.
    void _replace_overflow_container();
    void _load_combat_settings();
    // The settings, log and overdraft buttons and what they open (Battle_settings.cpp).
    void _show_settings_panel();
    void _save_setting(const std::string& key, const Variant& value);
    void _update_all_card_drag_mode();
    void _on_overdraft_pressed();
    void _on_card_drag_started(Card* card);
    void _on_card_dropped(Card* card, Vector2 drop_pos);
    // The battle log panel (Battle_log_panel.cpp): opens it, or closes it when open.
    void _show_battle_log_panel();
    // The status popups, the field-effect tooltip and the equipment popup
    // (Battle_status.cpp, Battle_popups.cpp).
    void _close_buff_detail_popup();
    void _close_field_buff_tooltip();
    void _close_equip_detail_popup();
    // The press handler of the whole screen (presses only): keeps presses
    // away from the board while a modal choice is open, closes open card
    // descriptions and hands a press on a target to the core.
    void _on_screen_input(InputEvent& event);

    // ===== Widget fields the Parts name =====
    VBoxContainer* battle_log_container = nullptr;
    std::vector<NodeRef<Toast>> battle_log_entries;
    DamageLabelStack _recent_damage_labels;
    Label* battle_log = nullptr;  // hidden; never shown
    VBoxContainer* player_buff_container = nullptr;
    VBoxContainer* enemy_buff_container = nullptr;
    Button* finish_overflow_btn = nullptr;
    double _battle_speed = 1.0;
    bool _drag_to_play = false;

private:
    // Battle_board.cpp
    void _build_board();
    void _build_hero(bool is_player);
    void _build_piles();
    void _build_slots();
    void _build_buttons();
    void _build_game_over_panel();
    void _build_log_column();
    void _build_status_columns();
    void _place_status_columns();
    Control* _hero(bool is_player) const { return is_player ? _player_hero : _enemy_hero; }
    GamePicture* _slot(const std::string& slot_type, bool is_player) const;
    Label* _slot_name_label(const std::string& slot_type, bool is_player) const;

    // Battle.cpp
    void _connect_buttons();
    void _flush_refreshes();
    // The portrait picture the side shows now ("" when none loads).
    std::string _portrait_path(bool is_player) const;
    // Every call into the core that may start a task runs under the
    // screen's owner scope, so the duel's tasks end with the screen.
    template <class F>
    void _core_call(F&& call);

    // Battle_hand.cpp
    Card* _make_card(const CardHandle& card);
    void _setup_player_card(Card* card);
    void _layout_hand(bool is_player);
    void _keep_hand_clear(FanRequest& request) const;
    void _on_card_tapped(Card* widget);
    CardHandle _handle_of(const Card* widget) const;

    // Battle_input.cpp
    BattleCore::PressTarget _target_at(Vector2 at) const;
    bool _press_inside(const Control* node, Vector2 at) const;
    bool _press_on_hand_card(Vector2 at) const;
    bool _press_on_shown_zhenhun_button(Vector2 at) const;
    bool _press_on_screen_layer(Vector2 at) const;

    // Battle_feedback.cpp
    Toast* _add_log_entry(const std::string& text);

    // Battle_status.cpp
    void _refresh_buff_display(bool is_player);
    void _add_buff_icon(VBoxContainer* container, const std::string& key, const std::string& value = "",
                        const std::string& tooltip = "");
    void _flush_buff_icons(VBoxContainer* container);
    void _draw_one_buff_icon(VBoxContainer* container, const StatusEntry& entry);
    void _draw_more_buff_icon(VBoxContainer* container, int count, const std::vector<StatusEntry>& hidden);
    Control* _add_buff_label(VBoxContainer* container, const std::string& text, Color colour);
    void _on_buff_icon_clicked(const InputEvent& event, const std::string& key, const std::string& tooltip,
                               Control* anchor);
    Task<> _show_buff_detail_popup(std::string key, std::string tooltip, NodeRef<Control> anchor);
    Task<> _show_all_buffs_popup(std::vector<StatusEntry> hidden, NodeRef<Control> anchor);

    // Battle_popups.cpp: a popup over a click catcher, placed against its
    // anchor one frame after it was made (when its size is known).
    enum class PopupPlace { BESIDE, BELOW };
    struct Popup {
        Control* catcher = nullptr;
        PanelContainer* panel = nullptr;
        VBoxContainer* rows = nullptr;
    };
    static constexpr Color POPUP_HEADER_COLOUR{1.0f, 0.85f, 0.3f, 1.0f};
    static constexpr Color POPUP_TEXT_COLOUR{0.88f, 0.9f, 0.97f, 1.0f};
    static Label* _popup_line(Node* parent, const char* name, const std::string& text, int size, Color colour,
                              float wrap_width = 0);
    static void _popup_rule(Node* parent);
    // The dark rimmed box of the screen's panels and popups.
    static StyleBoxPtr _dark_panel(Color fill, float radius, Color border, Vector2 margin);
    // A full-screen panel above everything of the screen (settings, log); a
    // second call while it is open closes it and returns null.
    ModalPanel* _open_layered_modal(NodeRef<Control>& slot, const char* layer_name, const char* panel_name,
                                    const std::string& title, ModalStyle style);
    static PanelContainer* _fresh_overflow_box(Panel* panel);
    Popup _open_popup(const char* catcher_name, const char* panel_name);
    void _close_popup(const char* catcher_name, const char* panel_name);
    Task<> _place_popup(NodeRef<PanelContainer> panel, NodeRef<Control> anchor, PopupPlace place,
                        const char* catcher_name, const char* panel_name);
    void _connect_equip_slots();
    void _on_equip_slot_clicked(const InputEvent& event, const std::string& slot_type, bool is_player);
    Task<> _show_equip_detail_popup(Dictionary data, bool is_player, std::string slot_type, NodeRef<Control> anchor);
    void _on_field_buff_label_clicked(const InputEvent& event);
    Task<> _show_field_buff_tooltip();

    // Battle_settings.cpp
    void _init_speed_control();
    void _init_log_button();
    void _init_overdraft_button();
    void _style_settings_btn(Button* btn, bool is_active);
    void _refresh_settings_buttons();
    BattleCore::DropZone _drop_zone_at(Vector2 at) const;

    // Battle_result.cpp
    void _connect_battle_log_btn();
    void _on_battle_log_btn_pressed();
    void _leave_to(const std::string& scene);
    void _on_new_game_pressed();
    void _on_menu_pressed();
    void _on_run_pressed();

    std::unique_ptr<BattleServices> _own_services;
    BattleServices* _services = nullptr;
    std::unique_ptr<BattleCore> _core;
    Task<> _opening;
    bool _leaving = false;

    // The board.
    Control* _player_hero = nullptr;
    Control* _enemy_hero = nullptr;
    Vector2 _hero_rest[2];  // where each hero stands between shakes (0 enemy, 1 player)
    TweenRef _hero_shake[2];
    Vector2 _portrait_rest[2];
    TweenRef _dodge_slide[2];
    Rng _visual_rng;                                   // for looks only: the duel's own generator stays the rules'
    Control* _hand_container[2] = {nullptr, nullptr};  // 0 enemy, 1 player
    Control* _deck[2] = {nullptr, nullptr};
    Control* _graveyard = nullptr;
    Label* _mana_label[2] = {nullptr, nullptr};
    Label* _draw_label[2] = {nullptr, nullptr};
    Label* _discard_label[2] = {nullptr, nullptr};
    Button* _discard_zone[2] = {nullptr, nullptr};
    GamePicture* _weapon_slot[2] = {nullptr, nullptr};
    GamePicture* _armor_slot[2] = {nullptr, nullptr};
    Label* _weapon_name[2] = {nullptr, nullptr};
    Label* _armor_name[2] = {nullptr, nullptr};
    Label* _turn_label = nullptr;
    Label* _field_buff_label = nullptr;
    Button* _end_turn_button = nullptr;
    Button* _run_button = nullptr;
    TweenRef _mana_flash;

    // The discard panel (OverflowPanel) and what its modes show.
    Panel* _overflow_panel = nullptr;
    NodeRef<Label> _overflow_hint;
    NodeRef<HBoxContainer> _zhenhun_row;
    NodeRef<PanelContainer> _overflow_box;

    // The result panel.
    Panel* _game_over_panel = nullptr;
    Label* _result_label = nullptr;
    Button* _new_game_button = nullptr;
    Button* _menu_button = nullptr;
    Button* _menu_button2 = nullptr;
    CanvasLayer* _game_over_layer = nullptr;
    ColorRect* _game_over_overlay = nullptr;

    // The top-left buttons and the panels they open.
    Button* _speed_btn = nullptr;
    Button* _log_btn = nullptr;
    Button* _overdraft_btn = nullptr;
    NodeRef<Control> _settings_panel;
    NodeRef<Button> _settings_btn_1x, _settings_btn_2x, _settings_btn_click, _settings_btn_drag;
    NodeRef<Label> _settings_mode_hint;
    NodeRef<Control> _log_panel;

    // The status bars: the signature last drawn for each side, the entries
    // waiting to be drawn.
    std::string _player_buff_sig, _enemy_buff_sig;
    std::vector<StatusEntry> _buff_icon_queue;

    // Card widgets by the id of their handle.
    std::unordered_map<int64_t, NodeRef<Card>> _cards;

    // What changed since the last frame.
    struct Dirty {
        bool hp = false, names = false, piles = false, turn = false, field = false;
        bool mana[2] = {false, false};
        bool buffs[2] = {false, false};
    } _dirty;
    int64_t _turn_shown = 1;
    std::string _field_text;
};

template <class F>
void Battle::_core_call(F&& call) {
    if (!_core) return;
    TaskOwnerScope scope(*this);
    call();
}

}  // namespace cp
