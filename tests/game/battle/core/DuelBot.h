// DuelBot: whole duels headless, for the soak test and the benchmark. The
// bot plays the player's side with random legal actions through the same
// core entry points the screen uses (tap a card, press a target, end the
// turn, cut an over-full hand down), so it meets every refusal a person
// would. HeadlessDuel owns one duel with everything it needs: a scene tree
// that owns its tasks, an in-memory save written from a seed, a seeded Rng
// and a view. Nothing here depends on GoogleTest.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/TaskOwnerScope.h"
#include "game/battle/core/BattleCore.h"
#include "game/battle/core/RecordingBattleServices.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"
#include "game/data/StarTowerDatabase.h"

namespace cp {

// Silences the log while it lives: whole duels write a note at every tower
// hand-off, which would fill a test's output.
struct QuietLog {
    LogSink previous = set_log_sink([](std::string_view, std::string_view) {});
    ~QuietLog() { set_log_sink(previous); }
};

// A view that shows nothing and finishes every flight, pause and dialog at
// once: the cheapest view a whole duel can run with. Its flights and pauses
// are one task finished once, which every wait finds done.
class SilentBattleView : public BattleView {
public:
    void show_log_line(const std::string&) override {}
    void spawn_damage_label(const ViewPoint&, const std::string&) override {}
    void spawn_hit_particles(const ViewPoint&, Color) override {}
    void shake_hero(bool) override {}
    void show_pet_battle_bubble(const std::string&) override {}
    void play_feather_dodge(bool) override {}
    Task<> card_enters_hand(CardHandle, ViewPoint, double) override { return _done; }
    Task<> fly_card(CardHandle, ViewPoint, double) override { return _done; }
    void card_to_pile(const CardHandle&, ViewPoint, double) override {}
    void remove_card(const CardHandle&) override {}
    void arrange_hand(bool) override {}
    void update_cost(const CardHandle&) override {}
    void show_card_selected(const CardHandle&, bool) override {}
    void set_hand_dimmed(bool) override {}
    void update_hp_labels() override {}
    bool update_portrait(bool) override { return false; }
    void update_mana_display() override {}
    void update_enemy_mana_display() override {}
    void update_pile_labels() override {}
    void update_buff_display(bool) override {}
    void update_pet_names() override {}
    void update_turn_label(int64_t) override {}
    void update_field_buff_label(const std::string&) override {}
    void show_glasses(bool, const std::string&, Vector2) override {}
    void update_equip_slot_display(const std::string&, bool) override {}
    void update_equip_name_label(const std::string&, bool) override {}
    void reset_equip_slots() override {}
    void set_end_turn_enabled(bool) override {}
    void set_run_enabled(bool) override {}
    void set_overdraft_visible(bool) override {}
    void show_overflow_panel(bool) override {}
    void set_overflow_hint(const std::string&) override {}
    void set_discard_zone_enabled(bool) override {}
    void show_game_over(const std::string&) override {}
    Task<bool> run_recycle_dialog(std::string) override { co_return false; }
    Task<std::string> ask_zhenhun_choice() override { co_return std::string("cancel"); }
    Task<> pause(double) override {
        if (on_pause) on_pause();
        return _done;
    }
    Task<> pause_frames(int) override { return _done; }

    // Called at every pause: a turn that ends by itself (frozen, silenced)
    // pauses first, so a duel can watch for a player who never gets to act.
    std::function<void()> on_pause;

private:
    static Task<> finished() { co_return; }
    Task<> _done = finished();
};

// Plays the player's turns with random legal actions.
class DuelBot {
public:
    using Target = BattleCore::PressTarget;

    DuelBot(BattleCore& core, Rng& rng) : _core(core), _rng(rng) {}

    // One whole player turn: up to `actions` random plays, then the end of
    // the turn (with the hand-limit discard when the hand is too full).
    void play_turn(int actions = 10) {
        for (int i = 0; i < actions && _acting(); ++i) try_one_card();
        if (!_acting()) return;
        _core._on_end_turn_pressed();
        for (int guard = 0; guard < 64 && _core.is_overflowing && !_core.battle_over; ++guard) discard_one();
    }

    // Mostly an attack when one is in hand (a bot that seldom attacks can
    // meet a healer it never wears down), otherwise any card.
    void try_one_card() {
        // The lists are the bot's own, kept between calls: whole duels make
        // tens of thousands of tries. They point into the hand, which does
        // not change until the chosen card is clicked.
        live(_core.player.hand, _cards);
        if (_cards.empty()) return;
        _affordable.clear();
        _attacks.clear();
        for (const CardHandle* c : _cards) {
            if (c->record().get_int(CardKey::cost, 0) > _core.player.mana) continue;
            _affordable.push_back(c);
            if (BattleCore::is_attack_card(*c)) _attacks.push_back(c);
        }
        // Now and then a card it cannot pay for, to meet the refusals too.
        const std::vector<const CardHandle*>& cards = !_affordable.empty() && _rng.randf() < 0.9 ? _affordable : _cards;
        CardHandle card = *cards[static_cast<size_t>(_rng.randi_range(0, int64_t(cards.size()) - 1))];
        if (!_attacks.empty() && _rng.randf() < 0.8) {
            // The hardest hit first (the first of equal ones).
            const CardHandle* hardest = nullptr;
            int64_t best = 0;
            for (const CardHandle* a : _attacks) {
                int64_t damage = _core._get_dynamic_damage(*a, true);
                if (!hardest || damage > best) {
                    hardest = a;
                    best = damage;
                }
            }
            card = *hardest;
        }
        _core._on_card_clicked(card);
        if (_core.selected_card != card) return;
        // Mostly the fitting target, sometimes a wrong one, as a person might.
        _core.press_target(_rng.randf() < 0.9 ? target_for(card) : random_target());
        if (_core.selected_card == card && card.is_live() && _acting()) _core._on_card_clicked(card);
    }

    void discard_one() {
        std::vector<CardHandle> cards;
        for (const CardHandle& c : _core.player.hand)
            if (c.is_live() && !c.facts().skill) cards.push_back(c);
        if (static_cast<int64_t>(cards.size()) <= _core._get_max_hand_size(true) || cards.empty()) {
            _core._on_finish_overflow();
            return;
        }
        CardHandle card = cards[static_cast<size_t>(_rng.randi_range(0, int64_t(cards.size()) - 1))];
        _core._on_overflow_hand_clicked(card);
        _core._on_discard_zone_pressed();
    }

    static Target target_for(const CardHandle& card) {
        if (BattleCore::is_equipment_card(card))
            return BattleCore::get_slot_type(card.card_data()) == "weapon" ? Target::PLAYER_WEAPON_SLOT
                                                                           : Target::PLAYER_ARMOR_SLOT;
        return BattleCore::_aims_at_enemy(card) ? Target::ENEMY_HERO : Target::PLAYER_HERO;
    }

private:
    bool _acting() const { return _core.is_player_turn && _core.turn_active && !_core.battle_over; }
    Target random_target() {
        static constexpr Target ALL[] = {Target::ENEMY_HERO, Target::PLAYER_HERO, Target::PLAYER_WEAPON_SLOT,
                                         Target::PLAYER_ARMOR_SLOT, Target::ELSEWHERE};
        return ALL[_rng.randi_range(0, 4)];
    }
    static void live(const std::vector<CardHandle>& hand, std::vector<const CardHandle*>& out) {
        out.clear();
        for (const CardHandle& c : hand)
            if (c.is_live()) out.push_back(&c);
    }

    BattleCore& _core;
    Rng& _rng;
    std::vector<const CardHandle*> _cards, _affordable, _attacks;
};

// One duel from a save written from a seed: the pet, its level, deck,
// affection and points, and for some seeds a Star Tower hand-off (whose
// difficulty brings field effects with it).
template <class View>
struct HeadlessDuel {
    SceneTree tree{true};
    Node* owner = tree.get_root()->add_child(std::make_unique<Node>("Battle"));
    TaskOwnerScope scope{*owner};
    std::unique_ptr<SaveStore> store = SaveStore::in_memory("save_data.cfg");
    Rng rng;
    Rng bot_rng;
    View view;
    RecordingBattleServices services;
    BattleCore core{view, services, *store, rng};
    DuelBot bot{core, bot_rng};
    uint64_t seed;
    int player_turns = 0;

    // Where fleeing led, when the bot fled; whether the duel stopped with
    // nothing left to wait for (a fault).
    std::string fled_to;
    bool stuck = false;
    // A player frozen again every turn never gets to act, and such a duel
    // may never end: the turn loop goes on skipping the player's turns.
    // After this many turns without acting the bot flees, as a person would.
    static constexpr int64_t MAX_TURNS_WITHOUT_ACTING = 50;
    int64_t last_acting_turn = 0;

    explicit HeadlessDuel(uint64_t seed_) : rng(seed_), bot_rng(seed_ ^ 0x9e3779b97f4a7c15ull), seed(seed_) {
        write_save();
        if constexpr (requires { view.on_pause; }) view.on_pause = [this] { flee_if_locked_out(); };
    }

    void flee() { fled_to = core._on_run_pressed(); }
    void flee_if_locked_out() {
        if (!core.battle_over && core.turn_count - last_acting_turn > MAX_TURNS_WITHOUT_ACTING) flee();
    }

    void write_save() {
        Rng r(seed * 7919 + 17);
        int64_t pet = r.randi_range(0, 5);
        Array deck = random_deck(pet, r);
        store->update([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", pet);
            cfg.set_value("player", "points", r.randi_range(0, 2000));
            cfg.set_value("pets", "pet_" + std::to_string(pet) + "_level", r.randi_range(1, 100));
            cfg.set_value("pets", "pet_" + std::to_string(pet) + "_affection", r.randi_range(0, 120));
            cfg.set_value("pets", "deck_" + std::to_string(pet), deck);
            cfg.set_value("pets", "pet_1_wins", r.randi_range(0, 80));
            cfg.set_value("gacha", "total_pulls", r.randi_range(0, 300));
            cfg.set_value("stats", "wins", 10);  // arena battles may roll field effects
            if (r.randi_range(0, 3) == 0) write_tower_hand_off(cfg, r);
        });
    }

    // Twelve strong attacks and six cards of any kind the pet may use: a deck
    // that can out-hit the healers (the slime boss regrows a heal every turn).
    // It holds the catalogue's own records: the store the deck is written to
    // keeps copies of its own of them.
    static Array random_deck(int64_t pet, Rng& r) {
        // The catalogue's cards a pet may use, found once per pet.
        struct Pools {
            Array pool, attacks;
        };
        static std::map<int64_t, Pools> by_pet;
        auto [it, added] = by_pet.try_emplace(pet);
        Array& pool = it->second.pool;
        Array& attacks = it->second.attacks;
        if (added) {
            for (const Variant& v : CardDatabase::ALL_CARDS()) {
                int64_t owner = v.as_dict().get_int(CardKey::exclusive_pet, -1);
                if (owner == -1 || owner == pet) pool.push_back(v);
            }
            for (const Variant& v : CardDatabase::get_talents(pet)) pool.push_back(v);
            for (const Variant& v : pool)
                if (strong_attack(v.as_dict())) attacks.push_back(v);
        }
        Array deck;
        deck.items().reserve(18);
        for (int i = 0; i < 18; ++i) deck.push_back(r.pick_random(i < 12 ? attacks : pool));
        return deck;
    }

    static bool strong_attack(const Dictionary& card) {
        if (!BattleCore::is_attack_card(card) || card.get_bool(CardKey::require_frozen, false)) return false;
        return card.get_int(CardKey::damage, 0) >= 8 ||
               card.get_int(CardKey::effect, 0) == CardDatabase::MAX_HP_DAMAGE ||
               card.get_float(CardKey::damage_percent_enemy_max, 0.0) > 0;
    }

    static void write_tower_hand_off(ConfigFile& cfg, Rng& r) {
        Dictionary layer = StarTowerDatabase::get_layer(r.randi_range(1, 2));
        int64_t n = r.randi_range(0, StarTowerDatabase::MAX_DIFFICULTY);
        StarTowerBattle::_write_pending_battle(cfg, layer, n);
    }

    // Opens the battle and plays until it ends by its result. The bot flees
    // after `max_turns` player turns, or when it has not been able to act
    // for MAX_TURNS_WITHOUT_ACTING turns; false then, and when stuck.
    // `each_turn` runs at the start of every player turn.
    template <class Check>
    bool play(int max_turns, Check each_turn) {
        // The duel's tasks belong to this duel's tree, also while another
        // duel's scope is open.
        TaskOwnerScope playing{*owner};
        Task<> opening = core.open_battle();
        tree.run_until_idle(600.0);
        if (!opening.done()) {
            stuck = true;
            return false;
        }
        while (!core.battle_over) {
            if (!core.is_player_turn || !core.turn_active) {  // nothing left to wait for
                stuck = true;
                return false;
            }
            if (player_turns >= max_turns) {
                flee();
                return false;
            }
            last_acting_turn = core.turn_count;
            each_turn();
            player_turns += 1;
            bot.play_turn();
            // The turn loop takes over in the next time step: the enemy's
            // turn and the next turn start.
            tree.run_until_idle(600.0);
        }
        return !core.battle_fled;
    }
    bool play(int max_turns) {
        return play(max_turns, [] {});
    }
};

}  // namespace cp
