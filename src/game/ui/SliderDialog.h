// SliderDialog: a modal for choosing a quantity. Under the title sit the
// caller's info text, a preview that the caller computes for the chosen
// value, a slider from min to max in steps of 1, and a value text under it
// (also the caller's), then "取消" and "确定". Moving the slider refreshes
// both texts. "确定" closes the dialog and hands the value to on_confirm;
// "取消" or a press on the backdrop (as the style says) closes it and calls
// on_cancel. The dialog computes no rule: the texts and what a value means
// belong to the screen.
//
// Node names, besides ModalPanel's: Info, Preview, Slider, ValueLabel,
// CancelButton, ConfirmButton.
#pragma once

#include <functional>
#include <string>

#include "game/ui/ModalPanel.h"

namespace cp {

class HSlider;

struct SliderDialogSetup {
    std::string title;
    std::string info;  // above the preview; empty: none
    int min = 1, max = 1, start = 1;
    std::function<std::string(int)> preview;     // above the slider; null: none
    std::function<std::string(int)> value_text;  // under the slider; null: none
    std::function<void(int)> on_confirm;
    std::function<void()> on_cancel;
    std::string cancel_text = "取消";
    std::string confirm_text = "确定";
    ModalStyle style;
};

class SliderDialog : public ModalPanel {
public:
    static constexpr const char* DIALOG_NAME = "SliderDialog";

    explicit SliderDialog(SliderDialogSetup setup);
    static SliderDialog* open(Node* parent, SliderDialogSetup setup);

    int get_value() const;
    void set_value(int v);  // as if the slider moved there (clamped)
    HSlider* get_slider() const { return _slider; }
    Label* get_preview() const { return _preview; }
    Label* get_value_label() const { return _value_label; }

private:
    void _refresh();
    void _confirm();
    Label* _add_text(const std::string& name);

    SliderDialogSetup _setup;
    HSlider* _slider = nullptr;
    Label* _preview = nullptr;
    Label* _value_label = nullptr;
    bool _confirmed = false;
};

}  // namespace cp
