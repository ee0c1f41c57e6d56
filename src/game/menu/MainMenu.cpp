// The main menu's scene nodes, its opening, the display refresh, the
// navigation and the first-contract animation.
#include "game/menu/MainMenu.h"

#include "engine/scene/SceneTree.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "game/GameScenes.h"
#include "game/data/PetDatabase.h"
#include "game/menu/core/DailyBoard.h"
#include "game/menu/core/GodEventRunner.h"
#include "game/menu/core/MenuOpening.h"
#include "game/menu/core/RedeemCodes.h"
#include "game/services/ButtonStyler.h"
#include "game/services/DailyQuestsService.h"
#include "game/services/GameContext.h"
#include "game/services/MusicService.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/StandInLook.h"

namespace cp {

namespace {

// The portrait's place in the scene. _show_pet_display returns to it whenever the drawn portrait
// has to stand in.
constexpr Rect2 PORTRAIT_RECT{710, 430, 500, 600};
// The navigation column starts at y 400 and steps by 130, so its buttons sit at 400, 530, 660 and
// 790 with a gap of 34 between them.
constexpr float NAV_X = 140, NAV_WIDTH = 360, NAV_HEIGHT = 96, NAV_TOP = 400, NAV_STEP = 130;
constexpr float SIDE_X = 1480, SIDE_WIDTH = 320, SIDE_HEIGHT = 80;

Label* make_label(Node* parent, const std::string& name, Rect2 rect, int size, HorizontalAlignment align) {
    auto* label = parent->make_child<Label>(name);
    label->set_rect(rect);
    GameTheme::style_label(label, size);
    label->set_horizontal_alignment(align);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    // Labels let the mouse through, so one lying over a button or the portrait does not swallow
    // its clicks.
    label->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return label;
}

CanvasLayer* make_layer(Node* parent, const std::string& name, int layer) {
    auto* l = parent->make_child<CanvasLayer>(name);
    l->set_layer(layer);
    return l;
}

}  // namespace

MainMenu::MainMenu() : Control("MainMenu") {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    _build_scene();
}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// includes above supply.
MainMenu::~MainMenu() = default;

// _opening exists only once _ready has found the game context. Until then these two answer 0 and
// -1.
int64_t MainMenu::current_pet_id() const { return _opening ? _opening->current_pet_id : 0; }
int64_t MainMenu::last_main_menu_pet_id() const { return _opening ? _opening->last_main_menu_pet_id : -1; }

// What the scene file of the screen holds: its named nodes in their places.
void MainMenu::_build_scene() {
    auto* bg = make_child<ColorRect>("Background");
    bg->set_color(GameTheme::SKY);
    bg->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    bg->set_mouse_filter(MOUSE_FILTER_IGNORE);

    _portrait = make_child<GamePicture>("PetPortrait", GamePicture::Kind::PET_PORTRAIT);
    _portrait->set_rect(PORTRAIT_RECT);
    _portrait->set_mouse_filter(MOUSE_FILTER_IGNORE);  // until the buttons are connected
    // Kept apart from the node's own rect, which may change while a real picture is shown.
    _portrait_design_rect = PORTRAIT_RECT;

    _pet_name_label = make_label(this, "PetNameLabel", Rect2(1180, 36, 700, 60), 40, HORIZONTAL_ALIGNMENT_RIGHT);
    _points_label = make_label(this, "PointsLabel", Rect2(1180, 100, 700, 48), 30, HORIZONTAL_ALIGNMENT_RIGHT);

    const std::pair<const char*, const char*> nav[] = {
        {"BattleBtn", "开始对战"}, {"PetTrainingBtn", "卡宠培养"}, {"ShopBtn", "商店"}, {"MyPageBtn", "我的主页"}};
    // Same order as the nav table: entry i of one names and places the button stored through entry
    // i of the other, so the two must be changed together.
    Button** nav_buttons[] = {&_battle_btn, &_pet_training_btn, &_shop_btn, &_my_page_btn};
    for (int i = 0; i < 4; ++i)
        *nav_buttons[i] =
            _make_button(nav[i].first, nav[i].second, Rect2(NAV_X, NAV_TOP + i * NAV_STEP, NAV_WIDTH, NAV_HEIGHT));

    _redeem_btn = _make_button("RedeemBtn", "兑换码", Rect2(SIDE_X, 660, SIDE_WIDTH, SIDE_HEIGHT));
    _update_notice_btn = _make_button("UpdateNoticeBtn", "更新公告", Rect2(SIDE_X, 770, SIDE_WIDTH, SIDE_HEIGHT));
    _disclaimer_btn = _make_button("DisclaimerBtn", "免责声明", Rect2(SIDE_X, 880, SIDE_WIDTH, SIDE_HEIGHT));

    _panel_layer = make_layer(this, "PanelLayer", LAYER_PANELS);
    _popup_layer = make_layer(this, "PopupLayer", LAYER_POPUPS);
    // Both notice panels are built with the scene, but the buttons that open them are connected
    // later, in _ready.
    _update_notice_panel = _make_notice("UpdateNoticePanel", "更新公告 v1.0",
                                        "欢迎来到卡宠的世界！v1.0 正式版带来了这些内容：\n"
                                        "· 主界面新增每日任务与签到，完成任务积攒活跃度，可以打开三档宝箱。\n"
                                        "· 星塔开放前两层，挑战史莱姆与水尾鸢狼王，共有 21 档难度。\n"
                                        "· 主神偶尔会来主界面串门，和他们聊聊天，说不定有意外收获。\n"
                                        "· 兑换码面板上线，输入兑换码即可领取奖励。\n"
                                        "感谢每一位契约者的陪伴，祝你和卡宠旗开得胜！",
                                        "UpdateNoticeCloseBtn", [this] { _on_update_notice_closed(); });
    _disclaimer_panel = _make_notice("DisclaimerPanel", "免责声明",
                                     "本游戏为单机作品，不联网、不收集任何个人信息，也没有任何真实货币交易。\n"
                                     "游戏中的战斗点数、道具与卡牌只在本机存档中有效，没有现实价值。\n"
                                     "游戏中的人物、世界观与故事均为虚构，与现实中的人物和团体无关。\n"
                                     "请合理安排游戏时间，注意休息，爱护眼睛。",
                                     "DisclaimerCloseBtn", [this] { _on_disclaimer_closed(); });
}

// Every button of the scene has the common look from the start; it reacts
// once its handler is connected.
Button* MainMenu::_make_button(const std::string& name, const std::string& text, Rect2 rect) {
    auto* b = make_child<Button>(name);
    b->set_text(text);
    b->set_rect(rect);
    ButtonStyler::style_button(b);
    return b;
}

void MainMenu::_ready() {
    Control::_ready();
    _context = GameContext::of(this);
    // Without a game context the menu stays a static picture: no save is opened and no button is
    // connected.
    if (!_context) return;
    SaveStore& save = _context->save();
    _opening = std::make_unique<MenuOpening>(save, _context->rng());
    // Made before load_display, which asks it whether the speed mode is on.
    _god = std::make_unique<GodEventRunner>(save, _context->rng(), *this);
    _redeem = std::make_unique<RedeemCodes>(save);
    // Without the quest service _daily stays null, so code using it has to check.
    if (DailyQuests* quests = DailyQuestsService::get(get_tree())) _daily = std::make_unique<DailyBoard>(*quests);

    // The same loaded copy serves the achievement check, the first deck and store_shown_pet
    // further down.
    ConfigFile startup = _opening->open_save();
    _opening->check_startup_achievements(startup);
    load_display();
    // On a first contract the navigation stays unconnected until the animation has ended;
    // otherwise it is connected at once and the pet may greet the player.
    if (_opening->take_first_deck(startup)) {
        show_awakening_animation(startup.get_int("player", "pet_id", 0));
    } else {
        _connect_buttons();
        std::string line = _opening->first_meet_line();
        if (!line.empty()) show_pet_bubble(line);
    }
    // Needed after either branch, as _connect_buttons does not cover the notice buttons.
    _connect_notice_buttons();
    _setup_redeem_panel();
    _opening->store_shown_pet(startup);
    _create_daily_btn();
    _create_daily_panel();
    if (GlobalAudio* audio = MusicService::get(get_tree())) audio->play_scene_bgm("generic");
    // Comes last, so an event finds the display, the panels and the daily button already set up.
    if (_opening->roll_god_event()) {
        TaskOwnerScope scope(*this);
        _god->_try_start_speed_event();
    }
}

void MainMenu::load_display() {
    if (!_opening) return;
    MenuDisplay shown = _opening->load_display();
    _points_label->set_text("点数: " + std::to_string(shown.points));
    // The points are refreshed in every case, but in speed mode the name label and the portrait
    // are left as they are.
    if (_god && _god->_speed_mode) return;
    _pet_name_label->set_text("卡宠：" + shown.pet_name);
    _show_pet_display(shown.portrait_path, shown.pet_name);
}

// The pet's picture on the anchor; without it the drawn portrait in the
// scene's place shows the current pet, and a real picture already shown stays.
void MainMenu::_show_pet_display(const std::string& path, const std::string& name) {
    // True means the picture at this path is in place and nothing is left to do.
    if (_align_main_portrait(path)) return;
    // Having a texture is not enough to stay: a portrait in its fallback state is drawn anew, so
    // its name and colour follow the current pet.
    if (!_portrait->is_fallback() && _portrait->get_texture_rect()->get_texture()) return;
    _portrait->set_rect(_portrait_design_rect);
    // Half of 500 by 600, so the pivot is (250, 300) and scaling works from the portrait's middle.
    _portrait->set_pivot_offset(_portrait_design_rect.size * 0.5f);
    _portrait->set_picture("", name, StandInLook::pet_color(current_pet_id()));
}

// --------------------------------------------------------------- navigation

void MainMenu::_connect_buttons() {
    // Both _ready and _finish_awakening lead here. Connecting twice would run each handler twice
    // for one press.
    if (_buttons_connected) return;
    _buttons_connected = true;
    ConnectOptions owned;
    owned.owner = this;
    _battle_btn->pressed.connect(owned, [this] { _on_battle_pressed(); });
    _pet_training_btn->pressed.connect(owned, [this] { _on_pet_training_pressed(); });
    _shop_btn->pressed.connect(owned, [this] { _on_shop_pressed(); });
    _my_page_btn->pressed.connect(owned, [this] { _on_my_page_pressed(); });
    // The portrait ignored the mouse until now; it has to take it before gui_input can report
    // clicks.
    _portrait->set_mouse_filter(MOUSE_FILTER_STOP);
    _portrait->gui_input.connect(owned, [this](const InputEvent& e) { _on_portrait_clicked(e); });
}

void MainMenu::_on_pet_training_pressed() { wipe_to(this, "PetTraining"); }
void MainMenu::_on_shop_pressed() { wipe_to(this, "game_store"); }
void MainMenu::_on_my_page_pressed() { wipe_to(this, "player_home"); }

// --------------------------------------------------------------- first contract

void MainMenu::show_awakening_animation(int64_t pet_id) {
    for (Control* c : std::initializer_list<Control*>{_battle_btn, _pet_training_btn, _shop_btn, _portrait}) c->hide();

    CanvasLayer* under = make_layer(this, "AwakeningOverlay", LAYER_AWAKENING);
    auto* dim = under->make_child<ColorRect>("Overlay");
    dim->set_color(Color(0, 0, 0, 0.8f));
    dim->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The dimmer takes the mouse, so clicks do not reach the menu beneath it while the animation
    // runs.
    dim->set_mouse_filter(MOUSE_FILTER_STOP);

    // Caption and picture get a layer of their own, apart from the dimmer, so they are not
    // darkened with the menu.
    CanvasLayer* top = make_layer(this, "AwakeningLayer", LAYER_AWAKENING_TOP);
    Vector2 centre = SceneTree::CANVAS_SIZE * 0.5f;
    std::string name = PetDatabase::get_pet_name(pet_id);
    Label* caption = make_label(top, "AwakeningCaption", Rect2(centre.x - 200, centre.y - 160, 400, 60), 36,
                                HORIZONTAL_ALIGNMENT_CENTER);
    caption->set_text("契约卡宠：" + name);
    caption->add_theme_color_override("font_color", GameTheme::WHITE);
    caption->set_modulate(Color(1, 1, 1, 0));

    auto* picture = top->make_child<GamePicture>("AwakeningPicture", GamePicture::Kind::PET_PORTRAIT);
    picture->set_rect(Rect2(centre.x - 80, centre.y - 80, 160, 160));
    picture->set_mouse_filter(MOUSE_FILTER_IGNORE);
    picture->set_picture(MenuOpening::portrait_path(pet_id, 0), name, StandInLook::pet_color(pet_id));
    // Half of the 160 by 160 picture, so it grows from its centre: from 128 pixels wide at scale
    // 0.8 to the full 160.
    picture->set_pivot_offset({80, 80});
    picture->set_scale({0.8f, 0.8f});
    picture->set_modulate(Color(1, 1, 1, 0));

    TweenRef tw = create_tween(this);
    // Scale and both fades run side by side for 0.35 seconds instead of one after another.
    tw->set_parallel(true);
    tw->tween_property(picture, "scale", Vector2(1, 1), 0.35).set_trans(Trans::CUBIC).set_ease(Ease::OUT);
    tw->tween_property(picture, "modulate:a", 1.0, 0.35);
    tw->tween_property(caption, "modulate:a", 1.0, 0.35);
    _finish_awakening({NodeRef<Node>(under), NodeRef<Node>(top)});
}

// The list is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's temporary would dangle after the wait.
Task<> MainMenu::_finish_awakening(std::vector<NodeRef<Node>> overlay) {
    co_await wait(AWAKENING_SECONDS);
    for (NodeRef<Node>& n : overlay)
        if (Node* node = n.get()) node->queue_free();
    for (Control* c : std::initializer_list<Control*>{_battle_btn, _pet_training_btn, _shop_btn, _portrait}) c->show();
    // Connected only now, after the overlay has been queued for removal and the controls are
    // visible again.
    _connect_buttons();
}

}  // namespace cp
