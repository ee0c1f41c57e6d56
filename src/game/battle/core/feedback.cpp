// BattleCore: the battle log, the pet's remarks and the refreshes the rules
// ask of the view.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/battle/core/BattleCore.h"

namespace cp {

namespace {

uint32_t two_bytes(const char* p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) << 8 | static_cast<unsigned char>(p[1]);
}

// The first three bytes of a text as one number (the first two when it has
// only two): equal for a text and any text it begins.
uint32_t first_bytes(std::string_view t) {
    uint32_t v = two_bytes(t.data());
    return t.size() >= 3 ? v << 8 | static_cast<unsigned char>(t[2]) : v;
}

}  // namespace

bool BattleCore::_should_log(std::string_view text) const {
    // Every log line is checked against every filter text, so the line is
    // walked once: only where its next two bytes begin some filter text are
    // the texts of that beginning looked at (found at once by those two
    // bytes), and only those whose first three bytes match there are
    // compared whole.
    struct Noise {
        uint32_t three;  // the first three bytes (unused for a text of two)
        std::string_view text;
    };
    struct Filter {
        // For each first two bytes, 1 + the index of its group; 0 for none.
        std::vector<uint8_t> group_of = std::vector<uint8_t>(65536, 0);
        std::vector<std::vector<Noise>> groups;
    };
    static const Filter filter = [] {
        Filter f;
        for (std::string_view noise : LOG_NOISE_FILTER()) {
            if (noise.size() < 2) continue;  // every filter text is a few characters long
            uint32_t start = two_bytes(noise.data());
            if (f.group_of[start] == 0) {
                f.groups.emplace_back();
                f.group_of[start] = static_cast<uint8_t>(f.groups.size());
            }
            f.groups[f.group_of[start] - 1].push_back({first_bytes(noise), noise});
        }
        return f;
    }();
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    const size_t n = text.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // Every filter text begins with a whole character, so a match never
        // starts on a UTF-8 continuation byte.
        if (continuation(text[i])) continue;
        if (uint8_t g = filter.group_of[two_bytes(text.data() + i)]) {
            std::string_view rest = text.substr(i);
            uint32_t three = first_bytes(rest);
            for (const Noise& noise : filter.groups[g - 1])
                if ((noise.three == three || noise.text.size() < 3) && rest.starts_with(noise.text)) return false;
        }
        // A character of three bytes (the Chinese text) is stepped over
        // whole: its second and third bytes could start no match.
        if (i + 2 < n && continuation(text[i + 1]) && continuation(text[i + 2])) i += 2;
    }
    return true;
}

void BattleCore::show_battle_log(std::string text) {
    bool kept = _should_log(text);
    view.show_log_line(text);
    if (kept) full_battle_log.push_back({turn_count, std::move(text)});
}

void BattleCore::random_pet_line(bool is_player) {
    if (!is_player) return;
    Array lines = battle_pet_lines().get(player.pet_id).as_array();
    if (lines.empty() || rng.randf() >= 0.3) return;
    view.show_pet_battle_bubble(rng.pick_random(lines).as_string());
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
