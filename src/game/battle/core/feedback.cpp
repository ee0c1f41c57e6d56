// BattleCore: the battle log, the pet's remarks and the refreshes the rules
// ask of the view.
#include <algorithm>
#include <functional>

#include "game/battle/core/BattleCore.h"

namespace cp {

bool BattleCore::_should_log(std::string_view text) const {
    // One prepared searcher per filter text: every log line is checked
    // against all of them, and plain find stops at each common UTF-8 lead byte.
    using Searcher = std::boyer_moore_horspool_searcher<std::string_view::const_iterator>;
    static const std::vector<Searcher> searchers = [] {
        std::vector<Searcher> out;
        for (std::string_view noise : LOG_NOISE_FILTER()) out.emplace_back(noise.begin(), noise.end());
        return out;
    }();
    for (const Searcher& noise : searchers)
        if (std::search(text.begin(), text.end(), noise) != text.end()) return false;
    return true;
}

void BattleCore::show_battle_log(const std::string& text) {
    if (_should_log(text)) full_battle_log.push_back(Dictionary{{"turn", turn_count}, {"text", text}});
    view.show_log_line(text);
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
