// BattleCore: the player load. Reads the player's pet, deck, level, points,
// souls and affection from the save and repairs the deck against the card
// catalogue for this battle only; nothing is written back.
#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/core/TextMap.h"
#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/CardNumbers.h"
#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"

namespace cp {

namespace {

Array random_deck(Rng& rng) {
    Array attack, utility;
    for (const Variant& v : CardDatabase::ALL_CARDS()) {
        Dictionary card = v.as_dict();
        if (card.get_int(CardKey::damage, 0) > 0)
            attack.push_back(card);
        else if (!card.has(CardKey::card_type))
            utility.push_back(card);
    }
    Array deck;
    for (int i = 0; i < 18; ++i) {
        bool want_attack = rng.randi() % 10 < 9;
        const Array& pool = (want_attack && !attack.empty()) || utility.empty() ? attack : utility;
        if (pool.empty()) break;
        deck.push_back(rng.pick_random(pool).as_dict().duplicate(true));
    }
    return deck;
}

// The catalogue's lookups below are built once: the catalogue never changes.
// They are asked with a view of the record's own text, so no name is copied.

// Sets a string entry unless it holds that text already.
template <size_t N>
void set_text(Dictionary& card, const char (&key)[N], const std::string& text) {
    const Variant* v = std::as_const(card).getptr(key);
    const std::string* s = v ? v->string_ptr() : nullptr;
    if (!s || *s != text) card.set(key, text);
}

// Name -> catalogue record: base cards, then heart demons, then every pet's
// talents, a later record replacing an earlier one.
const TextMap<Dictionary>& catalogue_by_name() {
    static const TextMap<Dictionary> by_name = [] {
        TextMap<Dictionary> out;
        auto add = [&](const Dictionary& card) {
            std::string name = card.get_string(CardKey::name);
            if (!name.empty()) out[name] = card;
        };
        for (const Variant& v : CardDatabase::ALL_CARDS()) add(v.as_dict());
        for (const Variant& v : CardDatabase::HEART_DEMON_CARDS()) add(v.as_dict());
        for (const auto& [pet, list] : CardDatabase::PET_TALENTS())
            for (const Variant& v : list.as_array()) add(v.as_dict());
        return out;
    }();
    return by_name;
}

// A card the catalogue knows becomes the catalogue's record; any other
// keeps its own fields, with its numbers read in their ranges, since the
// duel computes with them (the record is this battle's own).
void refresh_from_catalogue(Array& deck) {
    const TextMap<Dictionary>& by_name = catalogue_by_name();
    for (int64_t i = 0; i < deck.size(); ++i) {
        Dictionary old = deck[i].as_dict();
        auto it = by_name.find(old.get_text(CardKey::name));
        if (it == by_name.end()) {
            CardNumbers::bound(old);
            continue;
        }
        // A saved record that is the catalogue's record already (as most
        // are) stays: the copy would be the same, and the battle owns it.
        if (old.same_entries(it->second)) continue;
        Dictionary fresh = it->second.duplicate(true);
        if (old.get_bool(CardKey::consumable, false)) fresh.set(CardKey::consumable, true);
        if (old.get_bool(CardKey::is_talent, false) && old.has(CardKey::front_texture))
            fresh.set(CardKey::front_texture, old.get(CardKey::front_texture));
        deck[i] = fresh;
    }
}

// The name a card of `base` at `level` had in older saves, written into `out`.
void old_level_name(std::string_view base, int64_t level, std::string& out) {
    out.assign(base);
    if (level != 0) out.append(level == 1 ? "+" : "++");
}

// Older saves named the levels X, X+, X++ where the catalogue now has X-, X, X+.
void migrate_old_names(Array& deck) {
    static const TextMap<std::string> current = [] {
        TextMap<std::string> out;
        for (const Variant& v : CardDatabase::ALL_CARDS()) {
            Dictionary card = v.as_dict();
            if (!card.has(CardKey::base_name)) continue;
            std::string old_name;
            old_level_name(card.get_text(CardKey::base_name), card.get_int(CardKey::level, 0), old_name);
            out[old_name] = card.get_string(CardKey::name);
        }
        return out;
    }();
    std::string old_name;
    for (const Variant& v : deck) {
        Dictionary card = v.as_dict();
        if (!card.has(CardKey::base_name) || !card.has(CardKey::level)) continue;
        old_level_name(card.get_text(CardKey::base_name), card.get_int(CardKey::level, 0), old_name);
        auto it = current.find(old_name);
        if (it != current.end()) set_text(card, CardKey::name, it->second);
    }
}

void refresh_descriptions(Array& deck) {
    static const TextMap<std::string> text = [] {
        TextMap<std::string> out;
        auto add = [&](const Dictionary& card) {
            std::string name = card.get_string(CardKey::name);
            out[name] = card.has(CardKey::description) ? card.get_string(CardKey::description) : name;
        };
        for (const Variant& v : CardDatabase::ALL_CARDS())
            if (v.as_dict().has(CardKey::base_name)) add(v.as_dict());
        for (const Variant& v : CardDatabase::HEART_DEMON_CARDS()) add(v.as_dict());
        for (const auto& [pet, list] : CardDatabase::PET_TALENTS())
            for (const Variant& v : list.as_array()) add(v.as_dict());
        return out;
    }();
    for (const Variant& v : deck) {
        Dictionary card = v.as_dict();
        auto it = text.find(card.get_text(CardKey::name));
        if (it == text.end() || it->second.empty()) continue;
        std::string_view present = card.get_text(CardKey::description);
        if (present.starts_with("主动") || present.starts_with("被动")) continue;
        set_text(card, CardKey::description, it->second);
    }
}

}  // namespace

int64_t BattleCore::_save_int(const ConfigFile& cfg, std::string_view section, const std::string& key, int64_t def) {
    constexpr int64_t LIMIT = int64_t(1) << 40;
    return std::clamp<int64_t>(cfg.get_int(section, key, def), -LIMIT, LIMIT);
}

void BattleCore::load_game_data() { load_game_data(save.load()); }

void BattleCore::load_game_data(const ConfigFile& cfg) {
    int64_t pet_id = _save_int(cfg, "player", "pet_id", 0);
    player.pet_id = pet_id;
    player.pet_name = PetDatabase::get_pet_name(pet_id);

    // The records of the save just loaded belong to this battle alone: no copy.
    Array deck;
    const Array saved_deck = cfg.get_array("pets", cat("deck_", pet_id));
    deck.items().reserve(static_cast<size_t>(saved_deck.size()));  // grown once, not card by card
    for (const Variant& v : saved_deck)
        if (v.is_dict()) deck.push_back(v);
    if (deck.size() < 2) deck = random_deck(rng);
    refresh_from_catalogue(deck);

    int64_t skin = _save_int(cfg, "pets", cat("pet_", pet_id, "_skin"), 0);
    std::string talent_face = PetDatabase::get_talent_texture(pet_id, skin);
    if (!talent_face.empty()) {
        std::set<std::string> talent_names;
        for (const Variant& t : CardDatabase::get_talents(pet_id))
            talent_names.insert(t.as_dict().get_string(CardKey::name));
        for (const Variant& v : deck)
            if (talent_names.count(v.as_dict().get_string(CardKey::name)))
                v.as_dict().set(CardKey::front_texture, talent_face);
    }

    player_pet_level = save_keys::pet_level(cfg, pet_id);
    player.cached_skin_idx = skin;
    enemy.cached_skin_idx = 0;
    player_money = cfg.get_int("player", "points", 0);
    player.souls_max = 7 + player_pet_level / 10;
    if (PetDatabase::has_tag(pet_id, "soul_stack")) {
        int64_t wins = std::max<int64_t>(cfg.get_int("pets", "pet_1_wins", 0), 0);
        player.souls = std::min(1 + wins / 10, player.souls_max);
    } else {
        player.souls = std::clamp<int64_t>(cfg.get_int("pets", cat("pet_", pet_id, "_souls"), 1), 0, player.souls_max);
    }
    player_affection = _save_int(cfg, "pets", cat("pet_", pet_id, "_affection"), 0);

    migrate_old_names(deck);
    refresh_descriptions(deck);
    player.deck = deck;
}

}  // namespace cp
