#include "game/ui/SliderDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/HSlider.h"
#include "engine/ui/Label.h"
#include "engine/ui/VBoxContainer.h"
#include "game/ui/GameTheme.h"

namespace cp {

SliderDialog::SliderDialog(SliderDialogSpec spec) : ModalPanel(spec.title, spec.style), _spec(std::move(spec)) {
    set_name(DIALOG_NAME);
    _spec.max = std::max(_spec.max, _spec.min);
    if (!_spec.info.empty()) _add_text("Info")->set_text(_spec.info);
    if (_spec.preview) _preview = _add_text("Preview");

    _slider = get_content()->make_child<HSlider>("Slider");
    _slider->set_min(_spec.min);
    _slider->set_max(_spec.max);
    _slider->set_step(1);
    _slider->set_value_no_signal(std::clamp(_spec.start, _spec.min, _spec.max));
    _slider->set_custom_minimum_size({style().body_width, 48});
    GameTheme::style_slider(_slider);
    ConnectOptions owned;
    owned.owner = this;
    _slider->value_changed.connect(owned, [this](double) { _refresh(); });

    if (_spec.value_text) {
        _value_label = _add_text("ValueLabel");
        _value_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    }
    add_button(_spec.cancel_text, {}, true, "CancelButton");
    add_button(
        _spec.confirm_text, [this] { _confirm(); }, false, "ConfirmButton");
    closed.connect(owned, [this] {
        if (!_confirmed && _spec.on_cancel) _spec.on_cancel();
    });
    _refresh();
}

SliderDialog* SliderDialog::open(Node* parent, SliderDialogSpec spec) {
    if (!parent) return nullptr;
    return parent->add_child(std::make_unique<SliderDialog>(std::move(spec)));
}

Label* SliderDialog::_add_text(const std::string& name) {
    auto* label = get_content()->make_child<Label>(name);
    GameTheme::style_label(label, style().body_font_size);
    label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    label->set_custom_minimum_size({style().body_width, 0});
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    return label;
}

int SliderDialog::get_value() const { return static_cast<int>(std::lround(_slider->get_value())); }

void SliderDialog::set_value(int v) { _slider->set_value(v); }

void SliderDialog::_refresh() {
    int v = get_value();
    if (_preview) _preview->set_text(_spec.preview(v));
    if (_value_label) _value_label->set_text(_spec.value_text(v));
}

// The dialog is closed first; its memory stays until the frame ends, so the
// callback may open another dialog or change the screen.
void SliderDialog::_confirm() {
    if (is_closing()) return;
    int v = get_value();
    _confirmed = true;
    close();
    if (_spec.on_confirm) _spec.on_confirm(v);
}

}  // namespace cp
