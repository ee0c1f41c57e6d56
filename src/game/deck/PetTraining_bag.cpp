// PetTraining: the bag list, the item info panel and using items (one copy,
// a chosen count through the quantity dialog, or all of them).
#include <algorithm>
#include <climits>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/VBoxContainer.h"
#include "game/deck/PetTraining.h"
#include "game/deck/core/BagItems.h"
#include "game/deck/core/PetProgress.h"
#include "game/services/ButtonStyler.h"
#include "game/ui/SliderDialog.h"

namespace cp {

namespace {

constexpr float BAG_BUTTON_HEIGHT = 56;
constexpr int BAG_FONT_SIZE = 28;

// The node name is the key by which _build_bag_list finds an item's button again, so item names
// must differ from each other.
std::string bag_button_name(std::string_view item_name) { return "BagItem_" + std::string(item_name); }

}  // namespace

// Built once; every later call brings the counts up to date.
void PetTraining::_build_bag_list() {
    // The texts are matched to ITEM_DATABASE by position: texts[i] belongs to item i, so both must
    // keep the same order and length.
    auto texts = _items->bag_texts();
    ConnectOptions owned;
    owned.owner = this;
    for (size_t i = 0; i < ITEM_DATABASE.size(); ++i) {
        std::string name(ITEM_DATABASE[i].name);
        auto* button = _bag_list->get_node_as<Button>(bag_button_name(name));
        if (!button) {
            button = _bag_list->make_child<Button>(bag_button_name(name));
            button->set_custom_minimum_size({0, BAG_BUTTON_HEIGHT});
            ButtonStyler::style_button(button);
            button->add_theme_font_size_override("font_size", BAG_FONT_SIZE);
            // The handler holds its own copy of the name, which serves as the item's key in the
            // rules.
            button->pressed.connect(owned, [this, name] { _on_item_selected(name); });
        }
        button->set_text(texts[i]);
    }
}

void PetTraining::_on_item_selected(const std::string& item_name) {
    _items->_on_item_selected(item_name);
    _update_item_info_panel();
}

void PetTraining::_update_item_info_panel() {
    ItemPanel panel = _items->item_panel();
    // The default text and the item widgets share the same area of the panel, so one group is
    // hidden whenever the other is shown.
    _item_default_label->set_visible(!panel.shown);
    for (Control* c : std::initializer_list<Control*>{_item_name_label, _item_desc_label, _item_effect_label,
                                                      _item_use_btn, _item_use_all_btn})
        c->set_visible(panel.shown);
    if (!panel.shown) return;
    _item_name_label->set_text(panel.name);
    _item_desc_label->set_text(panel.desc);
    _item_effect_label->set_text(panel.effect);
    _item_use_btn->set_text("使用");
    _item_use_btn->set_disabled(!panel.use_enabled);
    _item_use_all_btn->set_disabled(!panel.use_all_enabled);
}

void PetTraining::_reset_item_info() {
    // Clearing the selection before the redraw brings the panel back to its default text, for
    // instance after a change of pet.
    _pets->selected_item_name.clear();
    _update_item_info_panel();
}

void PetTraining::_on_use_item() {
    // Looked up before the rules run, so the dialog gets the item that was selected at the press.
    const ItemData* item = BagItems::_get_item_data(_pets->selected_item_name);
    // BagItems decides what the press means. Just the USED case refreshes the screen here; the
    // quantity dialog has changed nothing yet and refreshes through its own on_confirm.
    switch (_items->_on_use_item()) {
        case BagItems::UseAction::NONE:
            break;
        case BagItems::UseAction::SPRING_SELECTOR:
            _use_spring_water();
            break;
        case BagItems::UseAction::QUANTITY_DIALOG:
            _show_use_quantity_dialog(*item, _pets->bag_count(std::string(item->name)));
            break;
        case BagItems::UseAction::USED:
            _after_item_use();
            break;
    }
    _show_queued_messages();
}

void PetTraining::_on_use_all_items() {
    _items->_on_use_all_items();
    _after_item_use();
}

// The common refresh after items were used, from a single use, from use-all and from the dialog.
// The bag buttons exist by now, so _build_bag_list merely rewrites their texts.
void PetTraining::_after_item_use() {
    _update_item_info_panel();
    _update_info_panel();
    _build_bag_list();
    _update_story_red_dot();
    _rebuild_open_skin_panel();
    _show_queued_messages();
}

void PetTraining::_show_use_quantity_dialog(const ItemData& item, int64_t count) {
    SliderDialogSetup setup;
    setup.title = "使用数量";
    setup.info = BagItems::quantity_info(item, count);
    setup.min = 1;
    // The slider works with int and must not end below its minimum of 1: a count of 0 gives 1, and
    // 3,000,000,000 gives INT_MAX.
    setup.max = static_cast<int>(std::clamp<int64_t>(count, 1, INT_MAX));
    setup.start = 1;
    setup.style.min_width = 640;
    setup.style.body_width = 560;
    // The callbacks run after this function has returned, so they hold the item's address. The
    // caller must pass an item that outlives the dialog, not a local copy.
    const ItemData* chosen = &item;
    setup.preview = [this, chosen](int n) { return _items->preview(*chosen, n).text(); };
    setup.value_text = [](int n) { return BagItems::quantity_text(n); };
    setup.on_confirm = [this, chosen](int n) {
        _items->_do_use_item(*chosen, n);
        _after_item_use();
    };
    SliderDialog::open(this, std::move(setup))->set_name("QuantityDialog");
}

}  // namespace cp
