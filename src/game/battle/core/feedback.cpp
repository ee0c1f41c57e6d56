// BattleCore: the battle log, the pet's remarks and the refreshes the rules
// ask of the view.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/battle/core/BattleCore.h"

namespace cp {

bool BattleCore::_should_log(std::string_view text) const {
    // A line is dropped when it holds any filter text. Every filter text is
    // at least `shortest` bytes long, so wherever one stands in a line, some
    // two bytes of it are the line's bytes (at, at + 1) for an `at` of
    // shortest - 2, 2 * shortest - 3, ... (steps of shortest - 1). Only
    // those byte pairs are looked up, and only the filter texts holding the
    // pair are compared, lined up on it: most lines pass on a few look-ups.
    struct Place {
        uint16_t pair;    // the two bytes
        uint16_t offset;  // where they stand in the filter text
        std::string_view text;
    };
    struct Filter {
        size_t shortest = 0;
        // The places of every byte pair of the filter texts, grouped by a
        // small hash of the pair: group h is places[first[h], first[h + 1]).
        std::vector<uint16_t> first;
        std::vector<Place> places;
    };
    static constexpr int HASH_BITS = 12;
    static constexpr auto hash = [](uint16_t pair) { return (pair * 0x9E37u & 0xFFFFu) >> (16 - HASH_BITS); };
    static constexpr auto pair_at = [](std::string_view t, size_t i) {
        return static_cast<uint16_t>(static_cast<unsigned char>(t[i]) << 8 | static_cast<unsigned char>(t[i + 1]));
    };
    static const Filter filter = [] {
        Filter f;
        std::vector<std::vector<Place>> groups(size_t{1} << HASH_BITS);
        for (std::string_view noise : LOG_NOISE_TEXTS) {
            if (noise.size() < 2) continue;  // every filter text is a few characters long
            f.shortest = f.shortest == 0 ? noise.size() : std::min(f.shortest, noise.size());
            for (size_t i = 0; i + 1 < noise.size(); ++i) {
                uint16_t pair = pair_at(noise, i);
                groups[hash(pair)].push_back({pair, static_cast<uint16_t>(i), noise});
            }
        }
        for (const std::vector<Place>& group : groups) {
            f.first.push_back(static_cast<uint16_t>(f.places.size()));
            f.places.insert(f.places.end(), group.begin(), group.end());
        }
        f.first.push_back(static_cast<uint16_t>(f.places.size()));
        return f;
    }();
    if (filter.shortest == 0) return true;
    const size_t n = text.size();
    for (size_t at = filter.shortest - 2; at + 1 < n; at += filter.shortest - 1) {
        uint16_t pair = pair_at(text, at);
        size_t h = hash(pair);
        for (size_t i = filter.first[h]; i < filter.first[h + 1]; ++i) {
            const Place& place = filter.places[i];
            if (place.pair != pair || at < place.offset) continue;
            size_t start = at - place.offset;
            if (n - start >= place.text.size() && text.substr(start, place.text.size()) == place.text) return false;
        }
    }
    return true;
}

void BattleCore::show_battle_log(std::string text) {
    bool kept = _should_log(text);
    _show_log_line(std::move(text), kept);
}

void BattleCore::show_battle_log(FixedLogLine line) { _show_log_line(std::string(line.text), line.kept); }

void BattleCore::_show_log_line(std::string text, bool kept) {
    view.show_log_line(text);
    if (kept) full_battle_log.push_back({turn_count, std::move(text)});
}

void BattleCore::random_pet_line(bool is_player) {
    if (!is_player) return;
    // Read in place: the table lives as long as the program.
    const Variant* of_pet = battle_pet_lines().getptr(player.pet_id);
    const Array* lines = of_pet ? of_pet->array_ptr() : nullptr;
    if (!lines || lines->empty() || rng.randf() >= 0.3) return;
    view.show_pet_battle_bubble(rng.pick_random(*lines).as_string());
}

void BattleCore::update_hp_display() {
    view.update_hp_labels();
    update_portrait(true);
    update_portrait(false);
}

void BattleCore::update_portrait(bool is_player) {
    if (!view.update_portrait(is_player)) return;
    Side& s = side(is_player);
    // The glasses change picture when HP crosses 10 either way; the first
    // refresh counts as a crossing from below.
    if ((s.prev_hp >= 10) != (s.hp >= 10)) _refresh_glasses(is_player);
    s.prev_hp = s.hp;
}

void BattleCore::update_side_mana_display(bool is_player) {
    if (is_player)
        view.update_mana_display();
    else
        view.update_enemy_mana_display();
}

void BattleCore::_label_at_hero(bool is_player, const std::string& text) {
    view.spawn_damage_label(ViewPoint::hero(is_player), text);
}

}  // namespace cp
