// Battle: the result panel and the ways off the screen. The core ends the
// battle and says what the panel shows and where each button leads; the
// screen presents the panel over everything and plays the wipe.
#include <memory>

#include "engine/core/Log.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/GameScenes.h"
#include "game/battle/Battle.h"
#include "game/services/ButtonStyler.h"

namespace cp {

// The panel stands over a darkening overlay, both above the whole board,
// and grows in with a spring.
void Battle::show_game_over(const std::string& result_text) {
    if (!_game_over_layer) {
        auto* overlay_layer = make_child<CanvasLayer>("GameOverOverlayLayer");
        overlay_layer->set_layer(100);
        _game_over_overlay = overlay_layer->make_child<ColorRect>("GameOverOverlay");
        _game_over_overlay->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        _game_over_overlay->set_color(Color(0, 0, 0, 0));
        _game_over_overlay->set_mouse_filter(MOUSE_FILTER_IGNORE);
        _game_over_layer = make_child<CanvasLayer>("GameOverLayer");
        _game_over_layer->set_layer(101);
        _game_over_panel->reparent(_game_over_layer);
    }
    _game_over_panel->show();
    _connect_battle_log_btn();
    _game_over_panel->set_pivot_offset(_game_over_panel->get_size() * 0.5f);
    _game_over_panel->set_scale({0.8f, 0.8f});

    _result_label->set_text(result_text);
    if (_core) {
        _new_game_button->set_text(_core->new_game_button_text);
        if (!_core->menu_button_text.empty()) _menu_button->set_text(_core->menu_button_text);
    }
    _new_game_button->set_disabled(false);
    _menu_button->set_disabled(false);

    TweenRef tw = create_tween(this);
    tw->set_parallel(true);
    tw->tween_property(_game_over_overlay, "color", Color(0, 0, 0, 0.6f), 0.3);
    tw->tween_property(_game_over_panel, "scale", Vector2(1, 1), 0.35).set_trans(Trans::ELASTIC).set_ease(Ease::OUT);
}

void Battle::_connect_battle_log_btn() {
    if (!_menu_button2) {
        log_warning("[战斗日志] 未找到 MenuBtn2 按钮");
        return;
    }
    ButtonStyler::style_button(_menu_button2);
    ConnectOptions once;
    once.owner = this;
    once.key = "Battle._on_battle_log_btn_pressed";
    _menu_button2->pressed.connect(once, [this] { _on_battle_log_btn_pressed(); });
}

// Every exit leaves once, through the wipe, to the scene the core names.
void Battle::_leave_to(const std::string& scene) {
    if (scene.empty() || _leaving) return;
    _leaving = true;
    for (Button* b : {_new_game_button, _menu_button, _run_button, _end_turn_button}) b->set_disabled(true);
    wipe_to(this, scene);
}

void Battle::_on_new_game_pressed() {
    if (!_core || _leaving) return;
    _leave_to(_core->_on_new_game_pressed());
}

void Battle::_on_menu_pressed() {
    if (!_core || _leaving) return;
    _leave_to(_core->_on_menu_pressed());
}

void Battle::_on_run_pressed() {
    if (!_core || _leaving) return;
    _leave_to(_core->_on_run_pressed());
}

}  // namespace cp
