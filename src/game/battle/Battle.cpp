// Battle: the opening of the screen, the frame and the lookups the rest of
// the screen shares.
#include "game/battle/Battle.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/Awaiters.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/Card.h"
#include "game/battle/GameBattleServices.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"
#include "game/services/ButtonStyler.h"
#include "game/services/GameContext.h"
#include "game/ui/GamePicture.h"

namespace cp {

namespace {

// Sees every input event of the screen before the cards do (it stands after
// the hands in the tree, and input goes last sibling first) and hands the
// presses to the screen's handler.
class BattleInput : public Node {
public:
    // Keeps a plain reference, which holds because the node is created as a child of the battle it
    // refers to.
    explicit BattleInput(Battle& battle) : Node("BattleInput"), _battle(battle) {}
    void _input(InputEvent& event) override { _battle._on_screen_input(event); }

private:
    Battle& _battle;
};

}  // namespace

// The board is built first so that BattleInput is added behind its nodes and sees input ahead of
// them. Passed services are not owned and must outlive the battle; with null, _ready makes its
// own.
Battle::Battle(BattleServices* services) : Control(SCENE_NAME), _services(services) {
    _build_board();
    add_child(std::make_unique<BattleInput>(*this));
}

Battle::~Battle() = default;

// Turns seconds into whole milliseconds, so 2.0006 becomes 2001. The same clock reading gives the
// same seed, which lets a fixed clock repeat a battle.
uint64_t Battle::seed_from_clock(double unix_time) { return static_cast<uint64_t>(std::llround(unix_time * 1000.0)); }

// The opening: the game's generator seeded from the clock, the settings, the
// buttons wired, then the core loads the player, starts the battle music,
// sets the battle up and hands the first turn out.
void Battle::_ready() {
    // Without a context the method stops before the core is made. _core then stays null, which is
    // why the refresh and display methods test it.
    GameContext* ctx = GameContext::of(this);
    if (!ctx) {
        log_warning("对战界面：找不到游戏环境，无法开始对战");
        return;
    }
    // The seed has to be set before open_battle, or the opening would draw from the generator's
    // earlier state.
    ctx->rng().seed(seed_from_clock(ctx->clock().unix_time()));
    // _own_services only keeps the object alive; the rest of the screen uses the plain pointer,
    // whoever owns it.
    if (!_services) {
        _own_services = std::make_unique<GameBattleServices>(GameBattleServices::of(get_tree()));
        _services = _own_services.get();
    }
    _core = std::make_unique<BattleCore>(*this, *_services, ctx->save(), ctx->rng());
    _load_combat_settings();
    _connect_buttons();
    _init_speed_control();
    _init_log_button();
    _init_overdraft_button();
    // The opening runs as a task kept in _opening, so it may still be going on after _ready
    // returns. is_opening_done asks that task, and answers false when there is no core.
    _core_call([&] { _opening = _core->open_battle(); });
}

bool Battle::is_opening_done() const { return _core && _opening.done(); }

void Battle::_load_combat_settings() {
    ConfigFile cfg = GameContext::of(this)->save().load();
    // Only an exact 2.0 selects double speed; a stored 1.5 or 3.0 falls back to 1.0.
    _battle_speed = cfg.get_float("settings", "battle_speed", 1.0) == 2.0 ? 2.0 : 1.0;
    _drag_to_play = cfg.get_bool("settings", "drag_to_play", false);
    // This scales the whole tree and not just the battle, so _exit_tree has to put it back.
    get_tree()->time_scale = _battle_speed;
}

void Battle::_connect_buttons() {
    // The handlers capture this, so each connection names the battle as its owner; pass the same
    // options for any new one.
    ConnectOptions owned;
    owned.owner = this;
    _end_turn_button->pressed.connect(owned, [this] { _core_call([&] { _core->_on_end_turn_pressed(); }); });
    _run_button->pressed.connect(owned, [this] { _on_run_pressed(); });
    _new_game_button->pressed.connect(owned, [this] { _on_new_game_pressed(); });
    _menu_button->pressed.connect(owned, [this] { _on_menu_pressed(); });
    // In the paired arrays index 1 is the player and 0 the enemy, matching is_player used as an
    // index. Only the player's discard zone gets a handler here.
    _discard_zone[1]->pressed.connect(owned, [this] { _core_call([&] { _core->_on_discard_zone_pressed(); }); });
    // Styled after the screen's own handlers are connected, so a handler that
    // disables its button runs first and the press feedback leaves it so.
    for (Button* b :
         {_end_turn_button, _run_button, _new_game_button, _menu_button, _discard_zone[0], _discard_zone[1]})
        ButtonStyler::style_button(b);
    _field_buff_label->set_mouse_filter(MOUSE_FILTER_STOP);
    _field_buff_label->gui_input.connect(owned, [this](const InputEvent& e) { _on_field_buff_label_clicked(e); });
    _connect_equip_slots();
}

void Battle::_exit_tree() {
    // Every other screen runs at normal speed.
    if (SceneTree* tree = get_tree()) tree->time_scale = 1.0;
    // The tree outlives this screen, so its speed is restored first, before the base class handles
    // the exit.
    Control::_exit_tree();
}

void Battle::_process(double) {
    // Texts and buffs are brought up to date first, so the status columns are placed from this
    // frame's state.
    _flush_refreshes();
    _place_status_columns();
}

Vector2 Battle::point_of(const ViewPoint& at) const {
    // A missing widget counts as the point (0, 0), so the caller then gets the bare offset.
    auto centre = [](const Control* c) { return c ? c->get_global_rect().center() : Vector2(); };
    Vector2 base;
    switch (at.anchor) {
        case ViewPoint::Anchor::PLAYER_HERO:
            base = centre(_player_hero);
            break;
        case ViewPoint::Anchor::ENEMY_HERO:
            base = centre(_enemy_hero);
            break;
        case ViewPoint::Anchor::PLAYER_DECK:
            base = centre(_deck[1]);
            break;
        case ViewPoint::Anchor::ENEMY_DECK:
            base = centre(_deck[0]);
            break;
        case ViewPoint::Anchor::PLAYER_DISCARD_ZONE:
            base = centre(_discard_zone[1]);
            break;
        case ViewPoint::Anchor::ENEMY_DISCARD_ZONE:
            base = centre(_discard_zone[0]);
            break;
        case ViewPoint::Anchor::GRAVEYARD:
            base = centre(_graveyard);
            break;
        case ViewPoint::Anchor::CARD: {
            // A card without a widget on screen falls back to the centre of the player's deck.
            Card* card = card_widget(at.card_id);
            base = card ? card->get_global_rect().center() : centre(_deck[1]);
            break;
        }
        case ViewPoint::Anchor::PLAYER_WEAPON_SLOT:
            base = centre(_weapon_slot[1]);
            break;
        case ViewPoint::Anchor::PLAYER_ARMOR_SLOT:
            base = centre(_armor_slot[1]);
            break;
        case ViewPoint::Anchor::ENEMY_WEAPON_SLOT:
            base = centre(_weapon_slot[0]);
            break;
        case ViewPoint::Anchor::ENEMY_ARMOR_SLOT:
            base = centre(_armor_slot[0]);
            break;
    }
    // A hero at (100, 200) sized 80x60 has its centre at (140, 230); an offset of (0, -50) gives
    // (140, 180).
    return base + at.offset;
}

// ===== Refreshes: marked when the core asks, written once a frame =====

void Battle::update_hp_labels() { _dirty.hp = true; }
// Setting a flag is cheap and repeatable: ten mana changes in one frame lead to one write with the
// final value.
void Battle::update_mana_display() { _dirty.mana[1] = true; }
void Battle::update_enemy_mana_display() { _dirty.mana[0] = true; }
void Battle::update_pile_labels() { _dirty.piles = true; }
void Battle::update_pet_names() { _dirty.names = true; }
void Battle::update_buff_display(bool is_player) { _dirty.buffs[is_player] = true; }

// Unlike HP or mana, the turn number is not read from a Side at flush time, so it is stored here.
// A second call before the flush replaces the first, as with the field text.
void Battle::update_turn_label(int64_t turn) {
    _turn_shown = turn;
    _dirty.turn = true;
}

void Battle::update_field_buff_label(const std::string& text) {
    _field_text = text;
    _dirty.field = true;
}

// Accepts a null label, and leaves a label alone when its text is already right.
static void set_text_if_changed(Label* label, const std::string& text) {
    if (label && label->get_text() != text) label->set_text(text);
}

void Battle::_flush_refreshes() {
    // Returning here keeps the flags set, so marks made before the core exists are not lost.
    if (!_core) return;
    auto ratio = [](int64_t a, int64_t b) { return std::to_string(a) + "/" + std::to_string(b); };
    for (bool is_player : {false, true}) {
        // Values are read now, not when they were marked. HP, names and piles share one flag for
        // both sides, while mana and buffs have one per side.
        const Side& s = _core->side(is_player);
        if (_dirty.hp) set_text_if_changed(_hero(is_player)->get_node_as<Label>("HP"), "HP: " + std::to_string(s.hp));
        if (_dirty.names) set_text_if_changed(_hero(is_player)->get_node_as<Label>("PetName"), s.pet_name);
        if (_dirty.mana[is_player]) set_text_if_changed(_mana_label[is_player], "行动力 " + ratio(s.mana, s.mana_cap));
        if (_dirty.piles) {
            // Both piles are shown against total_cards: 12 cards left of 30 reads "牌库 12/30".
            set_text_if_changed(_draw_label[is_player], "牌库 " + ratio(s.draw_pile.size(), s.total_cards));
            set_text_if_changed(_discard_label[is_player], "弃牌 " + ratio(s.discard_pile.size(), s.total_cards));
        }
    }
    if (_dirty.turn) set_text_if_changed(_turn_label, "第 " + std::to_string(_turn_shown) + " 回合");
    if (_dirty.field && _field_buff_label->get_text() != _field_text) {
        // As wide as its text, centred, so the tooltip lines up with the text.
        _field_buff_label->set_text(_field_text);
        // Measured after the new text is set, since the minimum size depends on it. A width of 300
        // puts the label at x 810 to 1110, around 960; the cap of 1200 limits it to 360 to 1560.
        float width = std::min(_field_buff_label->get_minimum_size().x, 1200.0f);
        _field_buff_label->set_rect(Rect2(960 - width / 2, 206, width, 30));
    }
    // The buff flags are copied and everything is cleared before the buff displays are rebuilt. A
    // mark set during that rebuild then survives to the next frame instead of being wiped.
    bool buffs[2] = {_dirty.buffs[0], _dirty.buffs[1]};
    _dirty = Dirty();
    for (bool is_player : {false, true})
        if (buffs[is_player]) _refresh_buff_display(is_player);
}

// ===== Portraits, glasses and slots =====

bool Battle::update_portrait(bool is_player) {
    auto* portrait = _hero(is_player)->get_node_as<GamePicture>("Portrait");
    if (!portrait || !_core) return false;
    const Side& s = _core->side(is_player);
    std::string path = _portrait_path(is_player);
    Color fill = is_player ? Color(0.35f, 0.55f, 0.85f, 1) : Color(0.8f, 0.4f, 0.35f, 1);
    bool shown = !path.empty();
    // With no picture to show, the placeholder is set again only when the pet's name has changed.
    // The return value tells whether a picture file was found.
    if (shown || portrait->get_label_text() != s.pet_name) portrait->set_picture(path, s.pet_name, fill);
    return shown;
}

void Battle::show_glasses(bool is_player, const std::string& picture, Vector2 offset) {
    auto* portrait = _hero(is_player)->get_node_as<GamePicture>("Portrait");
    if (!portrait) return;
    // The old glasses go before the empty check, so an empty picture name means "take them off"
    // and a new pair replaces the old one.
    if (Node* old = portrait->find_child("Glasses", false)) old->free();
    if (picture.empty()) return;
    auto* glasses = portrait->make_child<GamePicture>("Glasses", GamePicture::Kind::ITEM_ICON);
    glasses->set_mouse_filter(MOUSE_FILTER_IGNORE);
    glasses->set_picture(picture, "", Color(0.05f, 0.05f, 0.08f, 0.85f));
    // The offset is the centre of the glasses: (100, 80) gives a 120x40 rectangle from (40, 60) to
    // (160, 100).
    glasses->set_rect(Rect2(offset - Vector2(60, 20), Vector2(120, 40)));
}

// Slots are written at once, without a dirty flag, so the side's item data must be changed before
// this call. Any slot type other than "weapon" reads equip_data.
void Battle::update_equip_slot_display(const std::string& slot_type, bool is_player) {
    GamePicture* slot = _slot(slot_type, is_player);
    if (!slot || !_core) return;
    const Side& s = _core->side(is_player);
    const Dictionary& item = slot_type == "weapon" ? s.weapon_data : s.equip_data;
    if (item.empty()) {
        slot->set_picture("", slot_type == "weapon" ? "武器" : "防具", Color(0.22f, 0.26f, 0.4f, 1));
        return;
    }
    // The colour is optional in the item's data; a missing or non-colour value gets the default
    // fill.
    Variant colour = item.get(CardKey::color);
    slot->set_picture(item.get_string(CardKey::front_texture), item.get_string(CardKey::name, "装备"),
                      colour.is_color() ? colour.as_color() : Color(0.85f, 0.7f, 0.3f, 1));
}

void Battle::update_equip_name_label(const std::string& slot_type, bool is_player) {
    Label* label = _slot_name_label(slot_type, is_player);
    if (!label || !_core) return;
    const Side& s = _core->side(is_player);
    const Dictionary& item = slot_type == "weapon" ? s.weapon_data : s.equip_data;
    label->set_text(item.get_string(CardKey::name));
}

void Battle::reset_equip_slots() {
    for (bool is_player : {true, false})
        for (const char* slot : {"weapon", "equipment"}) {
            // This picture still comes from the side's item data, so the data must be emptied
            // first for the placeholder to appear. The name is blanked directly, whatever the data
            // holds.
            update_equip_slot_display(slot, is_player);
            if (Label* l = _slot_name_label(slot, is_player)) l->set_text("");
        }
}

// The snake form's egg; the enemy's hidden character when it is shown; else
// the pet in its skin (when that picture exists), hurt below 10 HP when a
// hurt picture exists.
std::string Battle::_portrait_path(bool is_player) const {
    // Uses _core without a test, so callers must check it first, as update_portrait does.
    const Side& s = _core->side(is_player);
    // The egg ends the search: a missing egg picture gives an empty path, not the pet's usual
    // portrait.
    if (s.snake_active && PetDatabase::has_tag(s.pet_id, "snake_form"))
        return Resources::exists(PORTRAIT_EGG) ? PORTRAIT_EGG : "";
    // At 9 HP the hurt picture is taken if it exists, at 10 HP it is not. The plain path is
    // returned unchecked, so callers test that it exists.
    auto pick = [&](const std::string& base) {
        std::string hurt = base + "_hurt.png";
        return s.hp < 10 && Resources::exists(hurt) ? hurt : base + ".png";
    };
    // If this picture is missing, the search goes on to the enemy's ordinary pet.
    if (!is_player && _core->_particle_easter_egg) {
        std::string path = pick("assets/pets/pet_particle");
        if (Resources::exists(path)) return path;
    }
    std::string base = "assets/pets/pet_" + std::to_string(s.pet_id);
    std::string skin =
        "assets/pets/skins/pet_" + std::to_string(s.pet_id) + "_skin_" + std::to_string(s.cached_skin_idx);
    // The skin replaces the base before the hurt choice. Pet 7 with skin 2 at 5 HP tries
    // pet_7_skin_2_hurt.png, then pet_7_skin_2.png, and never the unskinned hurt picture. Index 0
    // means no skin.
    if (s.cached_skin_idx > 0 && Resources::exists(skin + ".png")) base = skin;
    std::string path = pick(base);
    return Resources::exists(path) ? path : "";
}

// ===== Buttons and pauses =====

void Battle::set_end_turn_enabled(bool enabled) { _end_turn_button->set_disabled(!enabled); }
void Battle::set_run_enabled(bool enabled) { _run_button->set_disabled(!enabled); }
void Battle::set_discard_zone_enabled(bool enabled) { _discard_zone[1]->set_disabled(!enabled); }

Task<> Battle::pause(double seconds) { co_await wait(seconds); }
Task<> Battle::pause_frames(int frames) { co_await wait_frames(frames); }

// Outside a tree the answer is 0, so a time difference makes sense only if both readings were
// taken inside one.
int64_t Battle::ticks_msec() const {
    SceneTree* tree = get_tree();
    return tree ? static_cast<int64_t>(tree->ticks_msec()) : 0;
}

}  // namespace cp
