// MainMenu: the home screen, the first scene the game opens and the one
// every other screen returns to. It shows the current pet's portrait, name
// and points with its speech bubble, leads to the other screens through the
// scene wipe, opens the battle mode choice, the daily panel, the notices and
// the redeem panel, plays the first-contract animation once per save, and
// lets a god take the portrait over for a dialogue event. Its rules live in
// menu/core (MenuOpening, RedeemCodes, DailyBoard, ModeSelect,
// GodEventRunner); this class holds the widgets and shows what they return.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Tween.h"
#include "engine/ui/Control.h"
#include "game/menu/core/GodEventView.h"

namespace cp {

class Button;
class CanvasLayer;
class DailyBoard;
class GameContext;
class GamePicture;
class GodEventRunner;
class Label;
class LineEdit;
class MenuOpening;
class ModalPanel;
class ProgressBar;
class RedeemCodes;
class VBoxContainer;

class MainMenu : public Control, public GodEventView {
public:
    static constexpr int LAYER_AWAKENING = 100;
    static constexpr int LAYER_AWAKENING_TOP = 101;
    static constexpr int LAYER_PANELS = 200;
    static constexpr int LAYER_POPUPS = 300;
    static constexpr double PORTRAIT_SCALE = 1.5;
    static constexpr double AWAKENING_SECONDS = 2.0;

    MainMenu();
    ~MainMenu() override;

    // The opening (first-run save, checks, display, animation or bubble,
    // panels, music, the god-event roll).
    void _ready() override;

    // --- display (the opening, the daily panel and the redeem codes call it)
    void load_display();
    int64_t current_pet_id() const;
    int64_t last_main_menu_pet_id() const;

    // --- portrait, bubble, toasts
    void _ensure_portrait_anchor();
    // Shows the picture at `path` on the portrait at scale_mult times its
    // size, standing on the anchor; false when it does not load.
    bool _align_main_portrait(const std::string& path, double scale_mult = PORTRAIT_SCALE);
    void show_pet_bubble(const std::string& text);
    void _hide_pet_bubble();
    void show_message(const std::string& text) override;
    void _on_portrait_clicked(const InputEvent& event);
    // The hold of a bubble for a text: clamp(characters × 0.12, 2.0, 5.5) seconds.
    static double bubble_hold_seconds(const std::string& text);

    // --- navigation and panels
    void _connect_buttons();
    void show_awakening_animation(int64_t pet_id);
    void _on_battle_pressed();
    void show_no_deck_warning();
    void _on_pet_training_pressed();
    void _on_shop_pressed();
    void _on_my_page_pressed();
    void show_update_notice();
    void _on_update_notice_closed();
    void show_disclaimer();
    void _on_disclaimer_closed();
    void show_redeem_panel();
    void _on_redeem_close();
    void _on_redeem_confirm();
    static void _style_mode_btn(Button* button, bool is_light = false);

    // --- daily panel
    void _create_daily_btn();
    void _on_daily_pressed();
    void _create_daily_panel();
    void _refresh_daily_panel();
    void _on_claim_chest(int threshold);
    void _on_sign_in();
    static void _style_daily_btn(Button* button);
    static void _style_daily_close_btn(Button* button);
    ModalPanel* daily_panel = nullptr;

    // --- god events (the runner decides, the screen shows)
    GodEventRunner* god_events() const { return _god.get(); }
    Control* get_speed_dialogue() const { return _speed_dialogue.get(); }
    static void _style_speed_btn(Button* button);
    void _show_speed_dialogue(const std::string& text, const std::vector<GodChoice>& choices) override;
    void close_speed_dialogue(double fade) override;
    bool picture_exists(const std::string& path) const override;
    bool show_god_picture(const std::string& path) override;
    void play_mood_bounce() override;
    void show_god_name(const std::string& name) override;
    void show_points(int64_t points) override;
    Task<> pause(double seconds) override;

private:
    // --- building the screen's own nodes
    void _build_scene();
    Button* _make_button(const std::string& name, const std::string& text, Rect2 rect);
    ModalPanel* _make_notice(const std::string& name, const std::string& title, const std::string& body,
                             const std::string& close_name, std::function<void()> on_close);
    void _connect_notice_buttons();
    void _setup_redeem_panel();
    void _show_pet_display(const std::string& path, const std::string& name);
    void _play_click_sound();
    void _pop_in(Control* panel);
    void _bounce_portrait(bool mood_change);
    Task<> _finish_awakening(std::vector<NodeRef<Node>> overlay);
    Task<> _place_bubble(NodeRef<Control> bubble, NodeRef<Label> text, double hold);
    Task<> _pop_in_next_frame(NodeRef<Control> panel);
    Task<> _select_all_next_frame();
    Task<> _place_speed_dialogue(NodeRef<Control> box, NodeRef<Label> text, std::vector<GodChoice> choices);
    void _show_mode_select_popup();
    void _on_mode_arena(Button* arena);
    void _on_mode_tower(int64_t pet_id);
    void _close_mode_popup();
    void _on_speed_button(Control* box, const std::string& next);
    void _build_daily_rows(VBoxContainer* rows);

    GameContext* _context = nullptr;
    std::unique_ptr<MenuOpening> _opening;
    std::unique_ptr<GodEventRunner> _god;
    std::unique_ptr<RedeemCodes> _redeem;
    std::unique_ptr<DailyBoard> _daily;
    bool _buttons_connected = false;

    // scene nodes
    Label* _pet_name_label = nullptr;
    Label* _points_label = nullptr;
    GamePicture* _portrait = nullptr;
    Button* _battle_btn = nullptr;
    Button* _pet_training_btn = nullptr;
    Button* _shop_btn = nullptr;
    Button* _my_page_btn = nullptr;
    Button* _update_notice_btn = nullptr;
    Button* _disclaimer_btn = nullptr;
    Button* _redeem_btn = nullptr;
    ModalPanel* _update_notice_panel = nullptr;
    ModalPanel* _disclaimer_panel = nullptr;
    CanvasLayer* _panel_layer = nullptr;
    CanvasLayer* _popup_layer = nullptr;

    // the portrait's anchor and its one animation
    float _portrait_design_center_x = 0;
    float _portrait_design_bottom_y = 0;
    bool _portrait_anchor_recorded = false;
    Rect2 _portrait_design_rect;
    TweenRef _speed_portrait_tween;
    NodeRef<Control> _bubble;

    // redeem panel
    ModalPanel* redeem_panel = nullptr;
    LineEdit* _redeem_input = nullptr;
    Button* redeem_confirm_btn = nullptr;
    Button* redeem_close_btn = nullptr;

    // mode popup
    NodeRef<ModalPanel> _mode_popup;

    // daily panel
    Button* _daily_btn = nullptr;
    Label* _progress_label = nullptr;
    ProgressBar* _progress_bar = nullptr;
    std::vector<Button*> _chest_buttons;
    VBoxContainer* _task_box = nullptr;
    Label* _sign_label = nullptr;
    Button* _sign_btn = nullptr;

    // god dialogue box
    NodeRef<Control> _speed_dialogue;
};

}  // namespace cp
