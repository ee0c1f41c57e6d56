// Battle: the board's nodes, built in code under the names the rules and the
// tests look them up by. Places are canvas pixels: the enemy's hand across
// the top, the player's across the bottom, the two heroes facing each other
// in the middle with their equipment slots outside them, the piles and the
// turn buttons in the corners.
#include <memory>

#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/Battle.h"
#include "game/battle/Card.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

constexpr Color BOARD_BACKGROUND{0.09f, 0.11f, 0.19f, 1.0f};
constexpr Color BOARD_FIELD{0.13f, 0.16f, 0.27f, 1.0f};
constexpr Color SLOT_EMPTY{0.22f, 0.26f, 0.4f, 1.0f};
constexpr Color PILE_BACK{0.16f, 0.2f, 0.38f, 1.0f};
constexpr Color LABEL_LIGHT{0.85f, 0.88f, 0.97f, 1.0f};
constexpr Color MANA_COLOUR{0.45f, 0.85f, 1.0f, 1.0f};
constexpr Color TURN_COLOUR{1.0f, 0.85f, 0.3f, 1.0f};

constexpr Vector2 HERO_SIZE{320, 300};
constexpr Vector2 PLAYER_HERO_AT{420, 230};
constexpr Vector2 ENEMY_HERO_AT{1180, 230};
constexpr Vector2 SLOT_SIZE{110, 110};

Label* make_label(Node* parent, const char* name, Rect2 rect, int font_size, Color colour,
                  HorizontalAlignment align = HORIZONTAL_ALIGNMENT_LEFT) {
    auto* l = parent->make_child<Label>(name);
    l->set_rect(rect);
    GameTheme::style_label(l, font_size, colour);
    l->set_horizontal_alignment(align);
    l->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    l->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    l->add_theme_constant_override("outline_size", 4);
    l->add_theme_color_override("font_outline_color", Color(0, 0, 0, 0.8f));
    return l;
}

Control* make_marker(Node* parent, const char* name, Rect2 rect) {
    auto* m = parent->make_child<Control>(name);
    m->set_rect(rect);
    m->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return m;
}

Control* full_screen_area(Node* parent, const char* name) {
    auto* area = parent->make_child<Control>(name);
    area->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    area->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return area;
}

// A draw pile: a card's back, or its drawn stand-in.
GamePicture* make_pile(Node* parent, const char* name, Rect2 rect) {
    auto* pile = parent->make_child<GamePicture>(name, GamePicture::Kind::ITEM_ICON);
    pile->set_rect(rect);
    pile->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    pile->set_picture(Card::BACK_PICTURE, "牌", PILE_BACK);
    return pile;
}

Button* make_button(Node* parent, const char* name, const char* text, Rect2 rect) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    b->set_rect(rect);
    b->set_custom_minimum_size(rect.size);
    return b;
}

}  // namespace

void Battle::_build_board() {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* bg = make_child<ColorRect>("Background");
    bg->set_color(BOARD_BACKGROUND);
    bg->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    bg->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // A plain band (a large rounded box costs the software renderer dearly).
    auto* field = make_child<ColorRect>("Field");
    field->set_color(BOARD_FIELD);
    field->set_rect(Rect2(0, 150, 1920, 640));
    field->set_mouse_filter(MOUSE_FILTER_IGNORE);

    _turn_label = make_label(this, "TurnLabel", Rect2(760, 160, 400, 44), 30, TURN_COLOUR, HORIZONTAL_ALIGNMENT_CENTER);
    _turn_label->set_text("第 1 回合");
    _field_buff_label =
        make_label(this, "FieldBuffLabel", Rect2(560, 206, 800, 30), 18, LABEL_LIGHT, HORIZONTAL_ALIGNMENT_CENTER);
    _build_hero(true);
    _build_hero(false);
    _graveyard = make_marker(this, "Graveyard", Rect2(910, 330, 100, 140));
    _build_slots();
    _build_piles();
    _build_buttons();

    _build_status_columns();
    // Both hands fill the screen; their cards are placed within them.
    _hand_container[0] = full_screen_area(this, "EnemyHandContainer");
    _hand_container[1] = full_screen_area(this, "HandContainer");

    // Above the board, the hands and the status bars: while it is shown, its
    // buttons must be pressable.
    _overflow_panel = make_child<Panel>("OverflowPanel");
    _replace_overflow_container();
    _overflow_panel->set_custom_minimum_size({650, 100});
    _overflow_panel->set_mouse_filter(MOUSE_FILTER_IGNORE);

    _build_log_column();
    _build_game_over_panel();
}

// A hero: its portrait, under it its name and its HP (the pet's bubble
// appears above the portrait).
void Battle::_build_hero(bool is_player) {
    auto* hero = make_child<Control>(is_player ? "PlayerHero" : "EnemyHero");
    hero->set_rect(Rect2(is_player ? PLAYER_HERO_AT : ENEMY_HERO_AT, HERO_SIZE));
    hero->set_mouse_filter(MOUSE_FILTER_IGNORE);
    (is_player ? _player_hero : _enemy_hero) = hero;
    _hero_rest[is_player] = hero->get_position();
    auto* portrait = hero->make_child<GamePicture>("Portrait", GamePicture::Kind::PET_PORTRAIT);
    portrait->set_rect(Rect2(60, 0, 200, 200));
    _portrait_rest[is_player] = portrait->get_position();
    portrait->set_mouse_filter(MOUSE_FILTER_IGNORE);
    make_label(hero, "PetName", Rect2(0, 204, HERO_SIZE.x, 40), 28, GameTheme::WHITE, HORIZONTAL_ALIGNMENT_CENTER);
    make_label(hero, "HP", Rect2(0, 246, HERO_SIZE.x, 44), 30, GameTheme::WHITE, HORIZONTAL_ALIGNMENT_CENTER)
        ->set_text("HP: 0");
}

// The slots stand outside their hero, the weapon above the armour; their
// empty look is a dim rounded box named for what goes in.
void Battle::_build_slots() {
    struct Place {
        const char* slot;
        const char* name_label;
        const char* empty_text;
        bool is_player;
        bool weapon;
        Vector2 at;
    };
    static constexpr Place PLACES[] = {
        {"PlayerWeaponSlot", "PlayerWeaponNameLabel", "武器", true, true, {250, 250}},
        {"PlayerArmorSlot", "PlayerArmorNameLabel", "防具", true, false, {250, 420}},
        {"EnemyWeaponSlot", "EnemyWeaponNameLabel", "武器", false, true, {1560, 250}},
        {"EnemyArmorSlot", "EnemyArmorNameLabel", "防具", false, false, {1560, 420}},
    };
    for (const Place& p : PLACES) {
        auto* slot = make_child<GamePicture>(p.slot, GamePicture::Kind::ITEM_ICON);
        slot->set_rect(Rect2(p.at, SLOT_SIZE));
        slot->set_mouse_filter(MOUSE_FILTER_STOP);
        slot->set_picture("", p.empty_text, SLOT_EMPTY);
        auto* name = make_label(this, p.name_label, Rect2(p.at.x - 40, p.at.y + SLOT_SIZE.y + 4, SLOT_SIZE.x + 80, 26),
                                18, LABEL_LIGHT, HORIZONTAL_ALIGNMENT_CENTER);
        name->set_clip_text(true);
        (p.weapon ? _weapon_slot : _armor_slot)[p.is_player] = slot;
        (p.weapon ? _weapon_name : _armor_name)[p.is_player] = name;
    }
}

// Mana and the two piles of each side: the enemy's in the top-left corner
// under the screen's buttons, the player's along the bottom corners.
void Battle::_build_piles() {
    _mana_label[0] = make_label(this, "EnemyMana", Rect2(24, 100, 260, 36), 26, MANA_COLOUR);
    _draw_label[0] = make_label(this, "EnemyDrawLabel", Rect2(24, 138, 260, 30), 20, LABEL_LIGHT);
    _discard_label[0] = make_label(this, "EnemyDiscardLabel", Rect2(24, 168, 260, 30), 20, LABEL_LIGHT);
    _deck[0] = make_pile(this, "EnemyDeck", Rect2(30, 206, 64, 90));
    _discard_zone[0] = make_button(this, "EnemyDiscardZone", "敌方弃牌", Rect2(24, 310, 160, 56));
    _discard_zone[0]->set_disabled(true);

    _mana_label[1] = make_label(this, "PlayerMana", Rect2(24, 800, 300, 40), 30, MANA_COLOUR);
    _discard_zone[1] = make_button(this, "PlayerDiscardZone", "弃牌区", Rect2(24, 850, 190, 90));
    _discard_zone[1]->set_disabled(true);
    _discard_label[1] = make_label(this, "PlayerDiscardLabel", Rect2(24, 950, 220, 30), 22, LABEL_LIGHT);
    _deck[1] = make_pile(this, "Deck", Rect2(1780, 850, 80, 112));
    _draw_label[1] =
        make_label(this, "PlayerDrawLabel", Rect2(1700, 970, 200, 30), 22, LABEL_LIGHT, HORIZONTAL_ALIGNMENT_RIGHT);
    for (int side = 0; side < 2; ++side) {
        _draw_label[side]->set_text("牌库 0/0");
        _discard_label[side]->set_text("弃牌 0/0");
        _mana_label[side]->set_text("行动力 0/0");
    }
}

void Battle::_build_buttons() {
    _run_button = make_button(this, "RunButton", "逃跑", Rect2(1720, 600, 170, 64));
    _end_turn_button = make_button(this, "EndTurnButton", "结束回合", Rect2(1670, 690, 220, 80));
}

// The log column in the top-right corner: entries stack downwards, the
// newest at the bottom, and let the pointer through.
void Battle::_build_log_column() {
    battle_log_container = make_child<VBoxContainer>("BattleLogContainer");
    battle_log_container->add_theme_constant_override("separation", 4);
    battle_log_container->set_anchor(SIDE_LEFT, 1);
    battle_log_container->set_anchor(SIDE_RIGHT, 1);
    battle_log_container->set_offset(SIDE_LEFT, -420);
    battle_log_container->set_offset(SIDE_RIGHT, -10);
    battle_log_container->set_offset(SIDE_TOP, 12);
    battle_log_container->set_offset(SIDE_BOTTOM, 260);
    battle_log_container->set_mouse_filter(MOUSE_FILTER_IGNORE);
    battle_log = make_child<Label>("BattleLog");
    battle_log->hide();
}

// One column of status cells under each hero, placed every frame.
void Battle::_build_status_columns() {
    for (bool is_player : {true, false}) {
        auto* column = make_child<VBoxContainer>(is_player ? "PlayerBuffContainer" : "EnemyBuffContainer");
        column->add_theme_constant_override("separation", 4);
        column->set_mouse_filter(MOUSE_FILTER_IGNORE);
        column->set_z_index(0);
        (is_player ? player_buff_container : enemy_buff_container) = column;
    }
    _place_status_columns();
}

// Under the hero's HP label (or the hero itself when it has none).
void Battle::_place_status_columns() {
    for (bool is_player : {true, false}) {
        Control* hero = _hero(is_player);
        VBoxContainer* column = is_player ? player_buff_container : enemy_buff_container;
        if (!hero || !column) continue;
        float below = hero->get_size().y + 30;
        if (auto* hp = hero->get_node_as<Control>("HP")) below = hp->get_position().y + hp->get_size().y + 25;
        Vector2 at = hero->get_global_position() + Vector2(0, below);
        if (column->get_position() != at) column->set_position(at);
    }
}

void Battle::_build_game_over_panel() {
    _game_over_panel = make_child<Panel>("GameOverPanel");
    _game_over_panel->add_theme_stylebox_override("panel", GameTheme::panel_style());
    _game_over_panel->set_rect(Rect2(560, 290, 800, 440));
    _game_over_panel->set_mouse_filter(MOUSE_FILTER_STOP);
    _result_label = _game_over_panel->make_child<Label>("ResultLabel");
    _result_label->set_rect(Rect2(40, 36, 720, 250));
    GameTheme::style_label(_result_label, 32, GameTheme::NAVY);
    _result_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _result_label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    _result_label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    _result_label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* row = _game_over_panel->make_child<HBoxContainer>("Buttons");
    row->set_rect(Rect2(30, 310, 740, 90));
    row->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    row->add_theme_constant_override("separation", 28);
    row->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto button = [&](const char* name, const char* text) {
        auto* b = row->make_child<Button>(name);
        b->set_text(text);
        b->set_custom_minimum_size({210, 76});
        return b;
    };
    _new_game_button = button("NewGameBtn", "新游戏");
    _menu_button = button("MenuBtn", "返回主菜单");
    _menu_button2 = button("MenuBtn2", "战斗日志");
    _game_over_panel->hide();
}

GamePicture* Battle::_slot(const std::string& slot_type, bool is_player) const {
    return slot_type == "weapon" ? _weapon_slot[is_player] : _armor_slot[is_player];
}

Label* Battle::_slot_name_label(const std::string& slot_type, bool is_player) const {
    return slot_type == "weapon" ? _weapon_name[is_player] : _armor_name[is_player];
}

}  // namespace cp
