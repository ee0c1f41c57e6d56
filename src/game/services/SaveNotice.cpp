#include "game/services/SaveNotice.h"

#include <algorithm>

#include "engine/scene/SceneTree.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/StyleBox.h"

namespace cp {

namespace {

constexpr Color FILL{0.99f, 0.96f, 0.88f, 0.97f};    // the services' cream
constexpr Color TEXT{0.129f, 0.173f, 0.353f, 1.0f};  // navy
constexpr int FONT_SIZE = 28;
constexpr float TOP = 40;
constexpr float PAD_X = 32, PAD_Y = 16;

}  // namespace

SaveNotice::SaveNotice(SaveStore& save, SaveStore& daily) : CanvasLayer(GLOBAL_NAME), _rules({&save, &daily}) {
    set_layer(LAYER);
}

SaveNotice* SaveNotice::get(SceneTree* tree) { return tree ? tree->get_global_as<SaveNotice>(GLOBAL_NAME) : nullptr; }

const std::string& SaveNotice::get_shown_text() const {
    static const std::string none;
    return is_showing() ? _label->get_text() : none;
}

bool SaveNotice::is_showing() const { return _panel && _panel->is_visible(); }

void SaveNotice::_ready() {
    if (!_panel) _build();
}

void SaveNotice::_build() {
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(FILL);
    box->set_corner_radius_all(14);
    box->set_border_width_all(2);
    box->set_border_color(TEXT);
    auto panel = std::make_unique<Panel>("notice_panel");
    panel->add_theme_stylebox_override("panel", box);
    panel->set_mouse_filter(MouseFilter::IGNORE);
    panel->hide();
    _panel = add_child(std::move(panel));

    auto label = std::make_unique<Label>("notice_label");
    label->add_theme_font_size_override("font_size", FONT_SIZE);
    label->add_theme_color_override("font_color", TEXT);
    label->set_mouse_filter(MouseFilter::IGNORE);
    _label = _panel->add_child(std::move(label));
}

// Runs on real time, whatever the duel's speed: a message stays as long.
void SaveNotice::_process(double delta) {
    if (!_panel) _build();
    for (std::string& message : _rules.poll()) _queue.push_back(std::move(message));
    double scale = get_tree() && get_tree()->time_scale > 0 ? get_tree()->time_scale : 1.0;
    if (_panel->is_visible()) {
        _left -= delta / scale;
        if (_left > 0) return;
        _panel->hide();
    }
    if (!_queue.empty()) _show_next();
}

void SaveNotice::_show_next() {
    _label->set_text(std::move(_queue.front()));
    _queue.pop_front();
    Vector2 text = _label->get_minimum_size();
    Vector2 size(text.x + 2 * PAD_X, text.y + 2 * PAD_Y);
    float screen_w = get_tree() ? get_tree()->get_canvas_size().x : 1920;
    _label->set_rect(Rect2(PAD_X, PAD_Y, text.x, text.y));
    _panel->set_rect(Rect2(std::max(0.0f, (screen_w - size.x) / 2), TOP, size.x, size.y));
    _panel->show();
    _left = SHOW_SECONDS;
}

}  // namespace cp
