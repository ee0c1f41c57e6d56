// PetTraining: the pet screen. It lists every pet of the catalogue, lets the
// player select an unlocked one (which becomes the game's current pet), and
// shows its picture, level, HP, trait, affection and experience. From here
// the player levels the pet up, uses bag items on it, upgrades its cards
// with spring water, and opens its music, story and skin panels. The rules
// live in deck/core (PetProgress, BagItems, SpringUpgrade, PetStories,
// PetSkins, MusicChoice); this class holds the widgets and forwards input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Control.h"

namespace cp {

class BagItems;
class Button;
class ColorRect;
class GamePicture;
class GlobalAudio;
class Label;
class ModalPanel;
class PetProgress;
class PetSkins;
class PetStories;
class ProgressBar;
class ScrollContainer;
class SpringUpgrade;
class VBoxContainer;
struct ItemData;

class PetTraining : public Control {
public:
    static constexpr const char* SCENE_NAME = "PetTraining";

    PetTraining();
    ~PetTraining() override;

    void _ready() override;

    // --- the screen's operations, named as the game names them -------------
    void _check_nodes();
    void _build_pet_list();
    void _build_bag_list();
    void _connect_signals();
    void _on_pet_selected(int64_t pet_id);
    void _update_info_panel();
    void _on_level_up();
    void _on_item_selected(const std::string& item_name);
    void _update_item_info_panel();
    void _reset_item_info();
    void _on_deck();
    void _on_back();
    void show_message(const std::string& msg);
    // Drag scrolling of a scroll area of this screen.
    static void _add_touch_scroll(ScrollContainer* scroll);

    void _on_use_item();
    void _on_use_all_items();
    void _show_use_quantity_dialog(const ItemData& item, int64_t count);
    void _use_spring_water();
    void _show_spring_card_selector();

    void _create_music_panel();
    void _on_music();
    void _create_story_panel();
    void _on_story();
    void _update_story_red_dot();
    void _create_skin_panel();
    void _on_skin();

    // The rules behind the screen (null before the screen is in a tree).
    PetProgress* progress() const { return _pets.get(); }
    SpringUpgrade* spring() const { return _spring.get(); }

private:
    // --- building (PetTraining_layout.cpp) ---
    void _build_layout();
    void _build_info_panel(Control* parent);
    void _build_bag_panel(Control* parent);
    void _build_item_info_panel(Control* parent);
    void _build_bottom_row(Control* parent);
    Label* _add_label(Control* parent, const std::string& name, int font_size, Rect2 rect);
    Button* _add_button(Control* parent, const std::string& name, const std::string& text, Rect2 rect);

    void _show_queued_messages();
    void _show_toast(const std::string& msg, int row);
    void _after_item_use();
    void _refresh_spring_selector();
    void _rebuild_open_skin_panel();
    void _show_story(int index);

    std::unique_ptr<PetProgress> _pets;
    std::unique_ptr<BagItems> _items;
    std::unique_ptr<SpringUpgrade> _spring;
    std::unique_ptr<PetStories> _stories;
    std::unique_ptr<PetSkins> _skins;
    GlobalAudio* _audio = nullptr;

    // Scene elements, all children of this screen.
    Control* _pet_list = nullptr;
    GamePicture* _portrait = nullptr;
    Label* _name_label = nullptr;
    Label* _level_label = nullptr;
    Label* _exp_label = nullptr;
    Label* _hp_label = nullptr;
    Label* _trait_label = nullptr;
    Label* _affection_label = nullptr;
    ProgressBar* _exp_bar = nullptr;
    Button* _level_up_btn = nullptr;
    VBoxContainer* _bag_list = nullptr;
    Label* _item_default_label = nullptr;
    Label* _item_name_label = nullptr;
    Label* _item_desc_label = nullptr;
    Label* _item_effect_label = nullptr;
    Button* _item_use_btn = nullptr;
    Button* _item_use_all_btn = nullptr;
    Button* _story_btn = nullptr;
    Button* _back_btn = nullptr;
    Button* _deck_btn = nullptr;
    Button* _music_btn = nullptr;
    Button* _skin_btn = nullptr;

    // Panels open over the screen; each frees itself when it closes.
    NodeRef<ModalPanel> _music_panel;
    NodeRef<ModalPanel> _story_panel;
    NodeRef<ModalPanel> _skin_panel;
    NodeRef<ModalPanel> _spring_panel;
    std::vector<NodeRef<Button>> _spring_tiles;
    NodeRef<ScrollContainer> _story_list;
    NodeRef<ScrollContainer> _story_detail;
    bool _story_detail_shown = false;
};

}  // namespace cp
