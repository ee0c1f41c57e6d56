// BattleView: everything of the duel that the player sees or answers goes
// through here, so the rules never touch a widget. The duel screen
// implements it with widgets and tweens; RecordingBattleView is the headless
// one for tests and benchmarks. A method returning a Task may take time (a
// flight, a pause, a dialog); the rules wait for it where the duel waits.
// The view reads the rest of what it draws (HP, mana, statuses, hands) from
// the BattleCore it belongs to.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Variant.h"
#include "engine/time/Task.h"
#include "game/battle/core/CardHandle.h"

namespace cp {

// A place on the battle screen, named by what is there rather than by pixels.
struct ViewPoint {
    enum class Anchor {
        PLAYER_HERO,
        ENEMY_HERO,
        PLAYER_DECK,
        ENEMY_DECK,
        PLAYER_DISCARD_ZONE,
        ENEMY_DISCARD_ZONE,
        GRAVEYARD,
        CARD,  // where the card with card_id is now
        // equipment slots
        PLAYER_WEAPON_SLOT,
        PLAYER_ARMOR_SLOT,
        ENEMY_WEAPON_SLOT,
        ENEMY_ARMOR_SLOT,
    };
    Anchor anchor = Anchor::PLAYER_HERO;
    int64_t card_id = 0;
    Vector2 offset;  // canvas pixels from the anchor's centre

    static ViewPoint hero(bool is_player, Vector2 offset = {}) {
        return {is_player ? Anchor::PLAYER_HERO : Anchor::ENEMY_HERO, 0, offset};
    }
    static ViewPoint deck(bool is_player) { return {is_player ? Anchor::PLAYER_DECK : Anchor::ENEMY_DECK, 0, {}}; }
    static ViewPoint discard_zone(bool is_player) {
        return {is_player ? Anchor::PLAYER_DISCARD_ZONE : Anchor::ENEMY_DISCARD_ZONE, 0, {}};
    }
    static ViewPoint graveyard() { return {Anchor::GRAVEYARD, 0, {}}; }
    static ViewPoint at_card(const CardHandle& card) { return {Anchor::CARD, card.id(), {}}; }
    // An equipment slot by its slot type, "weapon" or "equipment".
    static ViewPoint slot(const std::string& slot_type, bool is_player) {
        if (slot_type == "weapon") return {is_player ? Anchor::PLAYER_WEAPON_SLOT : Anchor::ENEMY_WEAPON_SLOT, 0, {}};
        return {is_player ? Anchor::PLAYER_ARMOR_SLOT : Anchor::ENEMY_ARMOR_SLOT, 0, {}};
    }
    bool operator==(const ViewPoint&) const = default;
};

class BattleView {
public:
    virtual ~BattleView() = default;

    // --- Feedback. None of these is waited for.
    // One line in the on-screen log column (the full log is the core's).
    virtual void show_log_line(const std::string& text) = 0;
    // A floating text; an empty text shows nothing.
    virtual void spawn_damage_label(const ViewPoint& at, const std::string& text) = 0;
    virtual void spawn_hit_particles(const ViewPoint& at, Color color) = 0;
    virtual void shake_hero(bool is_player) = 0;
    virtual void show_pet_battle_bubble(const std::string& text) = 0;
    virtual void play_feather_dodge(bool is_player) = 0;

    // --- Cards. A card's widget exists from card_enters_hand until the card
    // leaves by card_to_pile or remove_card.
    // Makes the card's widget at `from`, lays its hand out and flies the card
    // to its place in the hand; finishes when it has landed.
    virtual Task<> card_enters_hand(CardHandle card, ViewPoint from, double seconds) = 0;
    // Flies the card there, where it stays; finishes on arrival.
    virtual Task<> fly_card(CardHandle card, ViewPoint to, double seconds) = 0;
    // Flies the card there and destroys its widget on arrival; not waited for.
    virtual void card_to_pile(const CardHandle& card, ViewPoint to, double seconds) = 0;
    // Destroys the card's widget at once.
    virtual void remove_card(const CardHandle& card) = 0;
    // Lays one hand out (lifting the selected card, or during the redraw
    // choice every marked card).
    virtual void arrange_hand(bool is_player) = 0;
    // Shows the record's `cost` on the card.
    virtual void update_cost(const CardHandle& card) = 0;
    // Selected: lifted above the others with its description shown;
    // deselected: back in the fan, description hidden.
    virtual void show_card_selected(const CardHandle& card, bool selected) = 0;
    // The player's hand greyed while the enemy acts, or bright again.
    virtual void set_hand_dimmed(bool dimmed) = 0;

    // --- Refreshes of what the core holds.
    virtual void update_hp_labels() = 0;
    // Redraws a portrait; true when a picture could be shown.
    virtual bool update_portrait(bool is_player) = 0;
    virtual void update_mana_display() = 0;
    virtual void update_enemy_mana_display() = 0;
    virtual void update_pile_labels() = 0;
    virtual void update_buff_display(bool is_player) = 0;
    virtual void update_pet_names() = 0;
    virtual void update_turn_label(int64_t turn) = 0;
    virtual void update_field_buff_label(const std::string& text) = 0;
    // The sunglasses over a portrait: `picture` empty takes them off;
    // `offset` is from the portrait's top-left corner to the glasses' centre.
    virtual void show_glasses(bool is_player, const std::string& picture, Vector2 offset) = 0;
    virtual void update_equip_slot_display(const std::string& slot_type, bool is_player) = 0;
    virtual void update_equip_name_label(const std::string& slot_type, bool is_player) = 0;
    // All four slots back to their empty look and their name labels cleared.
    virtual void reset_equip_slots() = 0;

    // --- Buttons and panels.
    virtual void set_end_turn_enabled(bool enabled) = 0;
    virtual void set_run_enabled(bool enabled) = 0;
    virtual void set_overdraft_visible(bool visible) = 0;
    virtual void show_overflow_panel(bool visible) = 0;
    virtual void set_overflow_hint(const std::string& text) = 0;
    virtual void set_discard_zone_enabled(bool enabled) = 0;
    virtual void show_game_over(const std::string& result_text) = 0;

    // --- Modal choices and pauses.
    // The redraw dialog of field effect 25, opening with `hint`. While it is
    // open the player's taps reach BattleCore::_toggle_recycle_mark and its
    // two buttons BattleCore::_finish_recycle; it finishes once one was
    // pressed. False at once when the screen has no panel for it (the
    // redraw is then skipped).
    virtual Task<bool> run_recycle_dialog(std::string hint) = 0;
    // The 邪魂 choice: "vulnerable", "blood" or "cancel".
    virtual Task<std::string> ask_zhenhun_choice() = 0;
    // Pauses of the duel on the game clock (the battle speed scales them).
    virtual Task<> pause(double seconds) = 0;
    virtual Task<> pause_frames(int frames) = 0;

    // --- Card play, equipment and skills. Defaults do nothing, so a
    // view that does not show them still works.
    // The mana label flashes red: the chosen card costs more than the mana.
    virtual void flash_mana_warning() {}
    // A face-down card of the enemy is turned face up (a used skill, a
    // played heart demon).
    virtual void reveal_card(CardHandle) {}
    // The card rests in its hand (not flying in, dragged or on its way out);
    // only such a card can be selected.
    virtual bool is_card_in_hand(const CardHandle&) const { return true; }
    // Milliseconds of the game clock; slot taps just after an equip are ignored.
    virtual int64_t ticks_msec() const { return 0; }
};

}  // namespace cp
