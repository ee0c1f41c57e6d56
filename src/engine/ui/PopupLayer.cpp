/*
 * Runs the hover tooltip from a remembered owner and start time: begin_tooltip records both,
 * _process shows the panel once the delay has passed, and end_tooltip, a press or an owner that is
 * gone or hidden takes it down. Panel and label are built at the first showing and reused after
 * that.
 */
#include "engine/ui/PopupLayer.h"

#include <algorithm>

#include "engine/scene/SceneTree.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

namespace cp {

namespace {

constexpr const char* GLOBAL_NAME = "PopupLayer";
const Vector2 TOOLTIP_OFFSET{12, 18};

}  // namespace

PopupLayer::PopupLayer() : CanvasLayer(GLOBAL_NAME) { set_layer(LAYER); }

PopupLayer* PopupLayer::find(SceneTree* tree) { return tree ? tree->get_global_as<PopupLayer>(GLOBAL_NAME) : nullptr; }

PopupLayer* PopupLayer::get(SceneTree* tree) {
    if (!tree) return nullptr;
    if (PopupLayer* layer = find(tree)) return layer;
    return tree->add_global(GLOBAL_NAME, std::make_unique<PopupLayer>());
}

Control* PopupLayer::add_popup(std::unique_ptr<Control> popup) { return add_child(std::move(popup)); }

void PopupLayer::begin_tooltip(Control* owner) {
    // A repeated call for the same control leaves its delay running instead of starting it again.
    if (_owner.get() == owner) return;
    _hide_tooltip();
    _owner = owner;
    _hover_start_ms = get_tree() ? get_tree()->ticks_msec() : 0;
}

void PopupLayer::end_tooltip(Control* owner) {
    // A late leave from the previous control must not close the tooltip of the one entered since.
    if (_owner.get() != owner) return;
    _hide_tooltip();
    _owner.reset();
}

bool PopupLayer::is_tooltip_visible() const {
    PanelContainer* panel = _panel.get();
    return panel && panel->is_visible();
}

void PopupLayer::_process(double) {
    Control* owner = _owner.get();
    if (!owner) {
        if (is_tooltip_visible()) _hide_tooltip();
        return;
    }
    // The owner and start time are kept, so a control that becomes visible again gets its tooltip
    // back without a new delay.
    if (!owner->is_visible_in_tree() || owner->get_tooltip_text().empty()) {
        _hide_tooltip();
        return;
    }
    uint64_t now = get_tree()->ticks_msec();
    if (!is_tooltip_visible() && now - _hover_start_ms >= static_cast<uint64_t>(TOOLTIP_DELAY * 1000)) {
        _show_tooltip(owner);
    }
}

// Any press hides the tooltip until the pointer enters a control again.
void PopupLayer::_input(InputEvent& event) {
    if ((event.type == InputType::MOUSE_BUTTON || event.type == InputType::TOUCH) && event.pressed) {
        _hide_tooltip();
        _owner.reset();
    }
}

void PopupLayer::_show_tooltip(Control* owner) {
    // Also rebuilds them after the game has cleared the layer's children.
    if (!_panel || !_label) {
        auto* panel = make_child<PanelContainer>("Tooltip");
        // Replaces the container's STOP filter, so a tooltip under the pointer does not take the
        // mouse from its owner.
        panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        if (const StyleBoxPtr* s = Theme::get_default().styleboxes.find("TooltipPanel", "panel"))
            panel->add_theme_stylebox_override("panel", *s);
        auto* label = panel->make_child<Label>("TooltipText");
        if (const Color* c = Theme::get_default().colors.find("TooltipLabel", "font_color"))
            label->add_theme_color_override("font_color", *c);
        if (const int* fs = Theme::get_default().font_sizes.find("TooltipLabel", "font_size"))
            label->add_theme_font_size_override("font_size", *fs);
        _panel = panel;
        _label = label;
    }
    PanelContainer* panel = _panel.get();
    Label* label = _label.get();
    // Wrapping and width left from an earlier long text must go first, so the label measures its
    // natural width. A 300 px text stays on its lines; a 600 px one wraps at 480.
    label->set_autowrap_mode(AUTOWRAP_OFF);
    label->set_custom_minimum_size({});
    label->set_text(owner->get_tooltip_text());
    if (label->get_combined_minimum_size().x > TOOLTIP_MAX_WIDTH) {
        label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
        label->set_custom_minimum_size({TOOLTIP_MAX_WIDTH, 0});
    }
    // Drops the size of the previous text before the size is read for placing.
    panel->set_size({});
    panel->show();
    Vector2 canvas = get_tree()->get_canvas_size();
    Vector2 size = panel->get_size();
    Vector2 pos = get_tree()->get_mouse_position() + TOOLTIP_OFFSET;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. On an
    // 800 px canvas, a 200 px tooltip wanted at 712 moves to 600.
    pos.x = std::clamp(pos.x, 0.0f, std::max(0.0f, canvas.x - size.x));
    pos.y = std::clamp(pos.y, 0.0f, std::max(0.0f, canvas.y - size.y));
    panel->set_position(pos);
}

void PopupLayer::_hide_tooltip() {
    if (PanelContainer* panel = _panel.get()) panel->hide();
}

}  // namespace cp
