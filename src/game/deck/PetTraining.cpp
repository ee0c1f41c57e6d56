// PetTraining: opening the screen, the pet list, the info panel, level-up,
// navigation and the toast.
#include "game/deck/PetTraining.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollContainer.h"
#include "game/GameScenes.h"
#include "game/deck/core/BagItems.h"
#include "game/deck/core/PetProgress.h"
#include "game/deck/core/PetSkins.h"
#include "game/deck/core/PetStories.h"
#include "game/deck/core/SpringUpgrade.h"
#include "game/services/ButtonStyler.h"
#include "game/services/DailyQuestsService.h"
#include "game/services/GameContext.h"
#include "game/services/MusicService.h"
#include "game/ui/DragScroll.h"
#include "game/ui/GamePicture.h"
#include "game/ui/StandInLook.h"
#include "game/ui/Toast.h"

namespace cp {

namespace {

// Elements whose absence the opening reports.
constexpr const char* WATCHED_NODES[] = {
    "PetListContainer", "PetPortrait",    "PetNameLabel", "PetLevelLabel", "PetExpLabel",   "PetHpLabel",
    "PetTraitLabel",    "AffectionLabel", "ExpBar",       "ItemNameLabel", "ItemDescLabel", "ItemEffectLabel",
    "ItemUseBtn",       "ItemUseAllBtn",  "StoryBtn",     "BackBtn",       "DeckBtn",
};

constexpr Vector2 PET_BUTTON_SIZE{132, 132};
constexpr float TOAST_GAP = 14;  // px between the title bar and a toast at the top of its rise
constexpr float TOAST_ROW = 70;  // px from one toast of an action to the next

}  // namespace

// The layout is built at construction, so the widget pointers are set before _ready runs. The rule
// objects wait for _ready, because they need services that are reached through the tree.
PetTraining::PetTraining() : Control(SCENE_NAME) { _build_layout(); }

// Defined here because the header only forward-declares the types held by unique_ptr; deleting
// them needs their full definitions, which are included above.
PetTraining::~PetTraining() = default;

void PetTraining::_ready() {
    GameContext* context = GameContext::of(this);
    DailyQuests* quests = DailyQuestsService::get(get_tree());
    _audio = MusicService::get(get_tree());
    // If one of the three is missing, the screen stays a bare layout: _pets and the objects built
    // on it remain null, and no button gets a handler.
    if (!context || !quests || !_audio) {
        log_warning("[PetTraining] 缺少游戏服务，无法打开卡宠培养");
        return;
    }
    // PetProgress comes first because the four objects after it are constructed from *_pets. The
    // header also declares it before them, and members are destroyed in reverse order, so it
    // outlives them.
    _pets = std::make_unique<PetProgress>(context->save(), *quests);
    _items = std::make_unique<BagItems>(*_pets);
    _spring = std::make_unique<SpringUpgrade>(*_pets);
    _stories = std::make_unique<PetStories>(*_pets, *_audio);
    _skins = std::make_unique<PetSkins>(*_pets);

    // The order from here on matters: the pet list walks pet_database and asks is_unlocked for its
    // buttons, so the database and the save data must be in place first. The initial pet is chosen
    // before the info panel is filled from it.
    _pets->_build_pet_database();
    _check_nodes();
    _pets->_load_save_data();
    _build_pet_list();
    _build_bag_list();
    _connect_signals();
    _update_story_red_dot();
    _pets->choose_initial_pet();
    _update_info_panel();
    _reset_item_info();
    // Asked a second time because the first answer came before the initial pet was chosen.
    _update_story_red_dot();
    _show_queued_messages();
    _audio->play_scene_bgm("generic");
}

// A missing node gives a warning and the opening goes on. The lookup is by name while the screen
// works through stored pointers, so a renamed widget is reported here.
void PetTraining::_check_nodes() {
    for (const char* name : WATCHED_NODES)
        if (!find_child(name)) log_warning(std::string("[PetTraining] 警告：节点 '") + name + "' 不存在！");
}

void PetTraining::_build_pet_list() {
    ConnectOptions owned;
    owned.owner = this;
    for (const Dictionary& pet : _pets->pet_database) {
        int64_t id = pet.get_int("id", -1);
        auto* button = _pet_list->make_child<Button>("PetButton" + std::to_string(id));
        button->set_custom_minimum_size(PET_BUTTON_SIZE);
        ButtonStyler::style_button(button);
        auto* avatar = button->make_child<GamePicture>("Avatar", GamePicture::Kind::AVATAR);
        avatar->set_anchors_and_offsets_preset(PRESET_FULL_RECT, PRESET_MODE_MINSIZE, 12);
        avatar->set_mouse_filter(MOUSE_FILTER_IGNORE);
        avatar->set_picture(pet.get_string("avatar"), pet.get_string("name"), StandInLook::pet_color(id));
        button->set_tooltip_text(pet.get_string("name"));
        // A locked pet stays in the list but cannot be pressed; the alpha of 0.4 fades its button.
        if (!_pets->is_unlocked(id)) {
            button->set_disabled(true);
            button->set_modulate(Color(1, 1, 1, 0.4f));
        }
        // The id is captured by value, since the loop variable is gone when the press comes.
        button->pressed.connect(owned, [this, id] { _on_pet_selected(id); });
    }
}

void PetTraining::_connect_signals() {
    ConnectOptions owned;
    owned.owner = this;
    // These buttons change their own state when pressed: their handlers run
    // before the press feedback, which then leaves a disabled one alone.
    _level_up_btn->pressed.connect(owned, [this] { _on_level_up(); });
    _item_use_btn->pressed.connect(owned, [this] { _on_use_item(); });
    _item_use_all_btn->pressed.connect(owned, [this] { _on_use_all_items(); });
    for (Button* b :
         {_deck_btn, _music_btn, _back_btn, _level_up_btn, _item_use_btn, _item_use_all_btn, _story_btn, _skin_btn})
        ButtonStyler::style_button(b);
    _story_btn->pressed.connect(owned, [this] { _on_story(); });
    _back_btn->pressed.connect(owned, [this] { _on_back(); });
    _deck_btn->pressed.connect(owned, [this] { _on_deck(); });
    _music_btn->pressed.connect(owned, [this] { _on_music(); });
    _skin_btn->pressed.connect(owned, [this] { _on_skin(); });
    // Stays off until _update_info_panel, which _ready calls later, sets it from can_level_up.
    _level_up_btn->set_disabled(true);
}

// ---------------------------------------------------------------- selection and info

void PetTraining::_on_pet_selected(int64_t pet_id) {
    _pets->_on_pet_selected(pet_id);
    // The rules may refuse the selection. The widgets are refreshed only if the pet really became
    // the selected one, while queued messages are shown in both cases, so a refusal can still be
    // explained.
    if (_pets->selected_pet_id == pet_id) {
        _update_info_panel();
        _reset_item_info();
        _update_story_red_dot();
    }
    _show_queued_messages();
}

// Copies one PetInfo snapshot into the widgets. It keeps no state of its own, so call it after
// whatever changes the selected pet's level, experience, affection or skin.
void PetTraining::_update_info_panel() {
    PetInfo info = _pets->info();
    int64_t id = _pets->selected_pet_id;
    _portrait->set_picture(info.avatar, info.name, StandInLook::pet_color(id));
    _name_label->set_text(info.name);
    _level_label->set_text(info.level_text);
    _hp_label->set_text(info.hp_text);
    _trait_label->set_text(info.trait);
    _affection_label->set_text(info.affection_text);
    // The bar's maximum is kept at 1 or more: an exp_required of 0 gives a range of 0 to 1 instead
    // of an empty one.
    _exp_bar->set_max(static_cast<double>(std::max<int64_t>(info.exp_required, 1)));
    _exp_bar->set_value(static_cast<double>(info.exp));
    _exp_label->set_text(info.valid ? info.exp_text : "");
    _level_up_btn->set_disabled(!info.can_level_up);
    _item_default_label->set_text(info.default_text);
}

void PetTraining::_on_level_up() {
    _pets->_on_level_up();
    _update_info_panel();
    _show_queued_messages();
}

// ---------------------------------------------------------------- navigation and toasts

void PetTraining::_on_deck() {
    // The rules can veto leaving for the deck builder; on false the screen stays open.
    if (!_pets->_on_deck()) return;
    wipe_to(this, "DeckBuilder");
}

void PetTraining::_on_back() { wipe_to(this, "MainMenu"); }

void PetTraining::show_message(const std::string& msg) { _show_toast(msg, 0); }

// Toasts raised by one action stand one under the other instead of on top
// of each other. They start just under the screen's title bar (the title
// and the back button), low enough that even at the top of their rise they
// leave both readable.
void PetTraining::_show_toast(const std::string& msg, int row) {
    ToastStyle style;
    style.font_size = 28;
    style.max_width = 900;
    style.fade_in = 0.2;
    style.hold = 1.3;
    style.fade_out = 0.6;
    style.rise = 40;
    style.z_index = 10;
    float bar_bottom = 0;
    for (const char* name : {"Title", "BackBtn"})
        if (auto* c = get_node_as<Control>(name)) bar_bottom = std::max(bar_bottom, c->get_rect().end().y);
    style.top_ratio = 0;
    // Worked example: the title ends at y 110 and the back button at 116, so bar_bottom is 116.
    // Row 0 starts at 116 + 40 + 14 = 170 and rises 40 to 130, which is 14 px under the bar; row 1
    // starts at 240.
    style.top_offset = bar_bottom + style.rise + TOAST_GAP + TOAST_ROW * float(row);
    Toast::show(this, msg, style);
}

void PetTraining::_show_queued_messages() {
    // _pets is null when _ready gave up for want of a service.
    if (!_pets) return;
    int row = 0;
    // The row counter restarts at 0 with each call, so the messages taken together are stacked in
    // their queue order.
    for (const std::string& msg : _pets->take_messages()) _show_toast(msg, row++);
}

// Static, so that helpers without a screen object, such as add_scroll in the panels' code, can use
// the same scrolling.
void PetTraining::_add_touch_scroll(ScrollContainer* scroll) { DragScroll::attach(scroll); }

}  // namespace cp
