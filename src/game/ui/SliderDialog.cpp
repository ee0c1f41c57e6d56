/*
 * Builds its controls once in the constructor, then leaves the chosen value to the slider:
 * get_value() reads it from there and _refresh() rewrites whichever texts exist. Confirming and
 * cancelling both close the dialog, and the closed handler tells them apart by _confirmed, so a
 * confirmed dialog does not call on_cancel.
 */
#include "game/ui/SliderDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/HSlider.h"
#include "engine/ui/Label.h"
#include "engine/ui/VBoxContainer.h"
#include "game/ui/GameTheme.h"

namespace cp {

// The ModalPanel base is initialised before _setup, so setup still holds its title and style when
// they are read.
SliderDialog::SliderDialog(SliderDialogSetup setup) : ModalPanel(setup.title, setup.style), _setup(std::move(setup)) {
    set_name(DIALOG_NAME);
    // std::clamp below needs min to be no greater than max; a setup of min 5 and max 3 becomes 5
    // to 5.
    _setup.max = std::max(_setup.max, _setup.min);
    if (!_setup.info.empty()) _add_text("Info")->set_text(_setup.info);
    if (_setup.preview) _preview = _add_text("Preview");

    _slider = get_content()->make_child<HSlider>("Slider");
    _slider->set_min(_setup.min);
    _slider->set_max(_setup.max);
    _slider->set_step(1);
    _slider->set_value_no_signal(std::clamp(_setup.start, _setup.min, _setup.max));
    _slider->set_custom_minimum_size({style().body_width, 48});
    GameTheme::style_slider(_slider);
    ConnectOptions owned;
    owned.owner = this;
    _slider->value_changed.connect(owned, [this](double) { _refresh(); });

    if (_setup.value_text) {
        _value_label = _add_text("ValueLabel");
        _value_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    }
    add_button(_setup.cancel_text, {}, true, "CancelButton");
    add_button(
        _setup.confirm_text, [this] { _confirm(); }, false, "ConfirmButton");
    closed.connect(owned, [this] {
        if (!_confirmed && _setup.on_cancel) _setup.on_cancel();
    });
    // The start value was set without a signal, so the texts need this first fill.
    _refresh();
}

SliderDialog* SliderDialog::open(Node* parent, SliderDialogSetup setup) {
    if (!parent) return nullptr;
    return parent->add_child(std::make_unique<SliderDialog>(std::move(setup)));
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
    if (_preview) _preview->set_text(_setup.preview(v));
    if (_value_label) _value_label->set_text(_setup.value_text(v));
}

// The dialog is closed first; its memory stays until the frame ends, so the
// callback may open another dialog or change the screen.
void SliderDialog::_confirm() {
    // A second confirm while the dialog is closing must not call on_confirm again.
    if (is_closing()) return;
    int v = get_value();
    // Set before close(), because the closed handler reads it and would otherwise call on_cancel
    // too.
    _confirmed = true;
    close();
    if (_setup.on_confirm) _setup.on_confirm(v);
}

}  // namespace cp
