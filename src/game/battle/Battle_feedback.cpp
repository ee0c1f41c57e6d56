// Battle: the duel's feel. Heroes shake when hit, particles burst with a hit
// sound, floating numbers fan out when several land at one place, log lines
// show for a few seconds in the top-right column, and the player's pet
// speaks in a bubble. Each element animates on its own and frees itself.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundEffects.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/Tween.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/Battle.h"
#include "game/services/GameContext.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/Toast.h"

namespace cp {

namespace {

// In canvas pixels, measured from the centre of a hero's rect. The heroes are built with centres
// at (580, 380) and (1340, 380), 760 apart, so a point can't be near both, and the 30 px of a
// shake still leaves room for a hit aimed at the resting centre.
constexpr float HERO_SOUND_RADIUS = 60;
constexpr Color BUBBLE_TEXT{0.129f, 0.173f, 0.353f, 1.0f};

bool near(Vector2 a, Vector2 b, float radius) { return std::hypot(a.x - b.x, a.y - b.y) <= radius; }

// The hold is what remains of LOG_ENTRY_LIFETIME after the fade-in: 4.0 - 0.15 = 3.85 s, with the
// 0.5 s fade-out on top. The width of 380 fits the log column, which is 410 wide (offsets -420 to
// -10).
ToastStyle log_entry_style() {
    ToastStyle s;
    s.font_size = 18;
    s.text_color = GameTheme::WHITE;
    s.fill = Color(0, 0, 0, 0.55f);
    s.corner_radius = 6;
    s.margin = {10, 4};
    s.fixed_width = 380;
    s.min_content = {0, 0};
    s.fade_in = 0.15;
    s.hold = Battle::LOG_ENTRY_LIFETIME - s.fade_in;
    s.fade_out = 0.5;
    s.rise = 0;
    s.text_align = HORIZONTAL_ALIGNMENT_RIGHT;
    s.placed_by_parent = true;
    return s;
}

}  // namespace

// ===== The log column =====

void Battle::show_log_line(const std::string& text) {
    // The column exists only once the board is built; a line that comes earlier is dropped.
    if (!battle_log_container) return;
    _add_log_entry(text);
}

Toast* Battle::_add_log_entry(const std::string& text) {
    // Toasts that have ended leave empty references behind. They go first, so the limit below
    // counts only entries that still exist.
    std::erase_if(battle_log_entries, [](const NodeRef<Toast>& t) { return !t; });
    Toast* entry = Toast::show(battle_log_container, text, log_entry_style());
    battle_log_entries.push_back(entry);
    // With five entries showing, a new one makes six and the front, the oldest, is freed. The new
    // entry sits at the back and the limit is above zero, so the toast returned here is never the
    // one freed.
    while (static_cast<int>(battle_log_entries.size()) > MAX_LOG_ENTRIES) {
        if (Toast* oldest = battle_log_entries.front().get()) oldest->free();
        battle_log_entries.erase(battle_log_entries.begin());
    }
    return entry;
}

// ===== Shakes =====

void Battle::shake_hero(bool is_player) { shake_node(_hero(is_player)); }

// Out 30 px to the right and back with a spring. The origin is where the node
// rests, so shakes that overlap never leave it displaced.
void Battle::shake_node(Control* node) {
    if (!node) return;
    // The side doubles as the index into _hero_rest and _hero_shake (1 player, 0 enemy); -1 marks
    // a node that is no hero and has no stored place.
    int side = node == _player_hero ? 1 : node == _enemy_hero ? 0 : -1;
    // A hero's current position may be in mid-shake. Taking 435 instead of its resting 420 as the
    // origin would make it settle 15 px off.
    Vector2 origin = side >= 0 ? _hero_rest[side] : node->get_position();
    // The old tween must stop before the position is reset, or two tweens would write the same
    // property.
    if (side >= 0 && _hero_shake[side]) _hero_shake[side]->kill();
    node->set_position(origin);
    TweenRef tw = create_tween(node);
    tw->tween_property(node, "position", origin + Vector2(30, 0), 0.05).set_trans(Trans::QUAD).set_ease(Ease::OUT);
    tw->tween_property(node, "position", origin, 0.25).set_trans(Trans::ELASTIC).set_ease(Ease::OUT);
    if (side >= 0) _hero_shake[side] = tw;
}

// ===== Particles and the hit sound =====

void Battle::spawn_hit_particles(const ViewPoint& at, Color color) { spawn_hit_particles_at(point_of(at), color); }

// The burst is drawn for every call; only the sound depends on place and colour. Near the enemy
// hero any colour but a green one sounds, near the player's hero only exact white does. Red at the
// player's centre therefore bursts silently, while the same red at the enemy's centre is heard.
void Battle::spawn_hit_particles_at(Vector2 at, Color color) {
    const Color white(1, 1, 1, 1);
    // Green must exceed both other channels strictly, so white and grey don't count as green.
    bool is_green = color.g > color.r && color.g > color.b;
    if (_player_hero && _enemy_hero) {
        if (near(at, _enemy_hero->get_global_rect().center(), HERO_SOUND_RADIUS)) {
            if (!is_green) _play_hit_sfx();
        } else if (near(at, _player_hero->get_global_rect().center(), HERO_SOUND_RADIUS) && color == white) {
            _play_hit_sfx();
        }
    }
    auto* burst = make_child<ParticleBurst>("HitParticles");
    burst->set_position(at);
    // Hit particles lie at 150, the pet's bubble at 180 and floating numbers at 200, so a number
    // stays readable over a burst at the same place.
    burst->set_z_index(150);
    burst->amount = 22;
    burst->lifetime = 0.5;
    burst->explosiveness = 1.0;
    burst->direction = {0, -1};
    burst->spread = 180;
    burst->initial_velocity_min = 100;
    burst->initial_velocity_max = 220;
    burst->gravity = {0, 250};
    burst->scale_amount_min = 1.2;
    burst->scale_amount_max = 3.5;
    burst->particle_size = 4;
    burst->color = color;
    burst->fade_mid_alpha = 0.8f;  // 1, then 0.8 at 40 % of the life, then 0
    burst->fade_mid_at = 0.4;
}

void Battle::_play_hit_sfx() {
    // Without a game context or its audio the hit is simply silent.
    GameContext* ctx = GameContext::of(this);
    if (ctx && ctx->audio()) ctx->audio()->sounds().play(HIT_SOUND, HIT_SOUND_DB);
}

// ===== Floating numbers =====

void Battle::spawn_damage_label(const ViewPoint& at, const std::string& text) {
    spawn_damage_label_at(point_of(at), text);
}

void Battle::spawn_damage_label_at(Vector2 at, const std::string& text) {
    // This comes before the push, so an empty text takes no place in the stack.
    if (text.empty()) return;
    // The index k sets both the offset and the start delay of this number; push runs once for each
    // number shown.
    int k = _recent_damage_labels.push(at, static_cast<double>(ticks_msec()));
    auto* label = make_child<Label>("FloatingNumber");
    label->set_text(text);
    GameTheme::style_label(label, 32, GameTheme::WHITE);
    label->add_theme_constant_override("outline_size", 6);
    label->add_theme_color_override("font_outline_color", Color(0.05f, 0.05f, 0.05f, 1));
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    label->set_z_index(200);
    // The label exists during its delay too, so it starts transparent.
    label->set_modulate(Color(1, 1, 1, 0));
    // Measured after the text, font size and outline are set, since the size is used to centre the
    // label: 60 x 40 at (580, 380) with no offset gets its top-left corner at (550, 360).
    Vector2 size = label->get_combined_minimum_size();
    Vector2 place = at + DamageLabelStack::offset(k) - size * 0.5f;
    label->set_rect(Rect2(place, size));

    TweenRef tw = create_tween(label);
    if (k > 0) tw->tween_interval(DamageLabelStack::delay(k));
    tw->tween_property(label, "modulate:a", 1.0, 0.15);
    tw->tween_interval(0.35);
    tw->tween_property(label, "position:y", place.y - 70, 0.7).set_trans(Trans::QUAD).set_ease(Ease::OUT);
    // Runs alongside the rise. After any delay a number lasts 0.15 + 0.35 + 0.7 = 1.2 s; in
    // sequence the fade would start only once the rise had ended.
    tw->parallel().tween_property(label, "modulate:a", 0.0, 0.7);
    NodeRef<Label> ref(label);
    tw->tween_callback([ref] {
        if (Label* l = ref.get()) l->queue_free();
    });
}

// ===== The mana warning =====

void Battle::flash_mana_warning() {
    // Index 1 is the player's side; the enemy's label is not touched.
    Label* mana = _mana_label[1];
    if (!mana) return;
    if (_mana_flash) _mana_flash->kill();
    Color normal = mana->get_theme_color("font_color");
    mana->add_theme_color_override("font_color", Color(1, 0.25f, 0.25f, 1));
    _mana_flash = create_tween(mana);
    _mana_flash->tween_interval(0.2);
    NodeRef<Label> ref(mana);
    _mana_flash->tween_callback([ref, normal] {
        if (Label* l = ref.get()) l->add_theme_color_override("font_color", normal);
    });
}

// ===== The pet's bubble =====

void Battle::show_pet_battle_bubble(const std::string& text) {
    auto* portrait = _player_hero ? _player_hero->get_node_as<Control>("Portrait") : nullptr;
    if (!portrait) return;
    // A plain panel, not a container: the text and the pointer keep the
    // places given to them.
    auto* bubble = make_child<Panel>("PetBattleBubble");
    bubble->set_mouse_filter(MOUSE_FILTER_IGNORE);
    bubble->set_z_index(180);
    bubble->add_theme_stylebox_override("panel", GameTheme::flat_style(GameTheme::WHITE, 10));
    auto* label = bubble->make_child<Label>("Text");
    label->set_text(text);
    GameTheme::style_label(label, 22, BUBBLE_TEXT);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    label->set_custom_minimum_size({280, 0});
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    Vector2 text_size = label->get_combined_minimum_size();
    // The extra 30 x 20 is the 15 px and 10 px margin on each side that the label's offset below
    // relies on. A text of 280 x 30 gives a bubble of 310 x 50, which over a portrait centred at x
    // 580 with its top at 230 lands at (425, 150).
    Vector2 size = text_size + Vector2(30, 20);
    Rect2 p = portrait->get_global_rect();
    bubble->set_rect(Rect2(p.center().x - size.x / 2, p.position.y - 30 - size.y, size.x, size.y));
    label->set_rect(Rect2(Vector2(15, 10), text_size));

    // Beneath the text, which it may touch.
    auto* pointer = bubble->add_child(std::make_unique<ColorRect>("Pointer"), 0);
    pointer->set_color(GameTheme::WHITE);
    pointer->set_mouse_filter(MOUSE_FILTER_IGNORE);
    pointer->set_rect(Rect2(size.x / 2 - 7, size.y - 11, 14, 14));
    // Turning about its own centre makes the square a diamond centred 4 px above the bubble's
    // lower edge. Its half diagonal is about 10 px, so a tip of roughly 6 px shows below.
    pointer->set_pivot_offset({7, 7});
    pointer->set_rotation_degrees(45);

    bubble->set_modulate(Color(1, 1, 1, 0));
    TweenRef tw = create_tween(bubble);
    tw->tween_property(bubble, "modulate:a", 1.0, 0.2);
    // The bubble lives 0.2 + 2.5 + 0.5 = 3.2 s in all.
    tw->tween_interval(2.5);
    tw->tween_property(bubble, "modulate:a", 0.0, 0.5);
    NodeRef<Panel> ref(bubble);
    tw->tween_callback([ref] {
        if (Panel* b = ref.get()) b->queue_free();
    });
}

// ===== The feather dodge =====

// A pale ghost of the portrait stays where it was and fades while the
// portrait darts sideways and back.
void Battle::play_feather_dodge(bool is_player) {
    // The board must be built before this is called, as the hero is used at once.
    auto* portrait = _hero(is_player)->get_node_as<GamePicture>("Portrait");
    if (!portrait || !_core) return;
    auto* ghost = _hero(is_player)->make_child<GamePicture>("DodgeGhost", portrait->get_kind());
    ghost->set_picture(_portrait_path(is_player), portrait->get_label_text(), portrait->get_color());
    // Copied before the portrait is put back to rest below, so a dodge that interrupts another
    // leaves its ghost where the portrait was last seen.
    ghost->set_rect(portrait->get_rect());
    ghost->set_mouse_filter(MOUSE_FILTER_IGNORE);
    ghost->set_modulate(Color(0.55f, 0.9f, 1.0f, 0.65f));
    TweenRef fade = create_tween(ghost);
    fade->tween_property(ghost, "modulate:a", 0.0, 0.3);
    NodeRef<GamePicture> ghost_ref(ghost);
    fade->tween_callback([ghost_ref] {
        if (GamePicture* g = ghost_ref.get()) g->queue_free();
    });

    // This place is relative to the hero, so a dodge moves the portrait while a shake moves the
    // hero, and the two can overlap without disturbing each other.
    Vector2 rest = _portrait_rest[is_player];
    float side = _visual_rng.randf() < 0.5 ? -70.0f : 70.0f;
    // As with shakes, the earlier slide ends before the portrait is reset, and the new one starts
    // from rest.
    if (_dodge_slide[is_player]) _dodge_slide[is_player]->kill();
    portrait->set_position(rest);
    TweenRef slide = create_tween(portrait);
    _dodge_slide[is_player] = slide;
    // Out, wait and back take 0.06 + 0.08 + 0.15 = 0.29 s, so the portrait is home just as the
    // ghost's 0.3 s fade ends.
    slide->tween_property(portrait, "position", rest + Vector2(side, 0), 0.06)
        .set_trans(Trans::QUAD)
        .set_ease(Ease::OUT);
    slide->tween_interval(0.08);
    slide->tween_property(portrait, "position", rest, 0.15).set_trans(Trans::QUAD).set_ease(Ease::IN_OUT);
}

}  // namespace cp
