// BattleCore: the field effects of a battle: queries, the limits they
// change, the choice at set-up and the effects that act once at the start.
#include <algorithm>
#include <set>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/StarTowerDatabase.h"

namespace cp {

namespace {

// Puts the comma before every name but the first, so two rows give "A, B", one gives "A" and an
// empty list gives an empty string.
std::string join_names(const Array& rows) {
    std::string out;
    for (const Variant& v : rows) {
        if (!out.empty()) out += ", ";
        out += v.as_dict().get_string("name");
    }
    return out;
}

// Chance of a field effect in an arena battle by the player's pet level.
double arena_field_chance(int64_t level) {
    // Tested from the highest level down, so each line needs only its lower bound: level 12 fails
    // the first test and gets 0.7.
    if (level >= 16) return 0.85;
    if (level >= 11) return 0.7;
    if (level >= 6) return 0.5;
    return 0.3;
}

}  // namespace

// Rebuilds the cache of active effects from scratch: the list it was built from, a copy of each
// row, and a bit for each id.
void BattleCore::_refresh_field_buff_ids() const {
    _fb_ids.of = active_field_buffs;
    _fb_ids.rows.clear();
    _fb_ids.ids.reset();
    for (const Variant& v : active_field_buffs) {
        const Dictionary* row = v.dict_ptr();
        // A row that is not a record never matches, so the list is read
        // again each time; field rows are always records.
        _fb_ids.rows.push_back(row ? *row : Dictionary());
        int64_t id = row ? row->get_int("id", 0) : 0;
        // The range test keeps a negative or too large id from being written outside the bit set;
        // such an id simply has no bit.
        if (id >= 0 && id < static_cast<int64_t>(_fb_ids.ids.size())) _fb_ids.ids.set(static_cast<size_t>(id));
    }
}

int64_t BattleCore::_get_mana_ceiling() const {
    // Tested before effect 26, so 999 wins when both are active.
    if (_has_field_buff(20)) return 999;
    if (_has_field_buff(26)) return 99;
    return MAX_MANA;
}

// The bonus of 2 cards applies to both sides alike, as the side is not looked at.
int64_t BattleCore::_get_max_hand_size(bool) const { return MAX_HAND_SIZE + (_has_field_buff(19) ? 2 : 0); }

int64_t BattleCore::_get_recovery_cap(bool is_player) const {
    const Side& s = side(is_player);
    // Each poison stack lowers the cap by one: 100 maximum HP with 30 stacks give 70, and 120
    // stacks give 0 rather than a negative cap.
    return std::max<int64_t>(0, s.max_hp - s.poison_stacks);
}

std::string BattleCore::_field_buff_label_text() const {
    return active_field_buffs.empty() ? std::string() : cat("场地: ", join_names(active_field_buffs));
}

void BattleCore::_choose_field_buffs(const ConfigFile& saved) {
    // Cleared before any of the early returns, so a battle that gets no effect does not keep those
    // of the last one.
    active_field_buffs.clear();
    _reset_field_buff_state();
    if (star_tower._star_tower_active) {
        const std::string& rule = star_tower._st_field_rule;
        if (rule == "none") return;
        int64_t count = rng.randi_range(1, 2);
        active_field_buffs = StarTowerDatabase::roll_field_buffs(rule, count, field_buff_pool(), rng);
        if (active_field_buffs.empty()) return;
        show_battle_log(cat("星塔场地效果：", join_names(active_field_buffs)));
        // Must come after active_field_buffs is filled, because the start effects ask
        // _has_field_buff.
        _apply_field_buff_on_start();
        return;
    }
    _choose_arena_field_buffs(saved);
}

void BattleCore::_choose_arena_field_buffs(const ConfigFile& saved) {
    bool allowed = saved.get_int("stats", "wins", 0) >= 10 || saved.get_bool("achievements", "万象流转", false);
    // A player who is not yet allowed causes no roll at all. At level 8 the chance is 0.5, so a
    // roll of 0.49 brings effects and 0.5 does not.
    if (!allowed || rng.randf() >= arena_field_chance(player_pet_level)) return;
    // The pool's rows with their id and type, read once.
    struct Row {
        Dictionary row;
        int64_t id;
        std::string type;
    };
    // Built on the first call and constant afterwards, so the Row pointers collected below stay
    // valid.
    static const std::vector<Row> rows = [] {
        std::vector<Row> out;
        for (const Variant& v : field_buff_pool()) {
            Dictionary row = v.as_dict();
            out.push_back({row, row.get_int("id", 0), row.get_string("type")});
        }
        return out;
    }();
    int64_t count = rng.randi_range(1, 2);
    std::set<int64_t> chosen;
    std::vector<const Row*> of_type, not_chosen;
    for (int64_t i = 0; i < count; ++i) {
        double r = rng.randf();
        // Splits the roll into 65% positive, 25% neutral and 10% negative; 0.70 gives neutral.
        std::string_view type = r < 0.65 ? "positive" : r < 0.90 ? "neutral" : "negative";
        of_type.clear();
        not_chosen.clear();
        for (const Row& row : rows) {
            // Ids already drawn are left out of both lists, so the two effects of one battle are
            // never the same.
            if (chosen.count(row.id)) continue;
            not_chosen.push_back(&row);
            if (row.type == type) of_type.push_back(&row);
        }
        // When the rolled type has no row left, any row not yet chosen may be drawn; the loop ends
        // early only when the pool is used up.
        const std::vector<const Row*>& candidates = of_type.empty() ? not_chosen : of_type;
        if (candidates.empty()) break;
        // As the generator's pick from a list: one roll over its places.
        const Row& pick = *candidates[static_cast<size_t>(rng.randi_range(0, int64_t(candidates.size()) - 1))];
        chosen.insert(pick.id);
        active_field_buffs.push_back(pick.row);
    }
    if (active_field_buffs.empty()) return;
    show_battle_log(cat("本局场地效果：", join_names(active_field_buffs)));
    _apply_field_buff_on_start();
}

void BattleCore::_apply_field_buff_on_start() {
    if (_has_field_buff(35)) {
        // The fraction is cut off and at least 1 HP stays: 75 becomes 37, and 1 stays 1 instead of
        // 0.
        player.hp = std::max<int64_t>(1, static_cast<int64_t>(player.hp * 0.5));
        update_hp_display();
        show_battle_log("场地效果：玩家血量减半");
    }
    if (_has_field_buff(44)) {
        enemy.max_hp *= 2;
        // HP is set to the doubled maximum, not doubled itself: 80 maximum HP give 160/160.
        enemy.hp = enemy.max_hp;
        update_hp_display();
        show_battle_log("场地效果：敌方血量翻倍");
    }
    // Sets both the cap and the current mana of both sides. Effect 20 comes second, so with both
    // active the 999 overwrites the 10.
    for (auto [id, amount] : {std::pair<int64_t, int64_t>{11, 10}, {20, 999}}) {
        if (!_has_field_buff(id)) continue;
        for (bool is_player : {true, false}) side(is_player).mana_cap = side(is_player).mana = amount;
    }
}

// Builds a new pile and leaves the given one as it is; entries that are not records are dropped.
Array BattleCore::_apply_deck_negative_buffs(const Array& pile) const {
    bool degrade = _has_field_buff(33), unique = _has_field_buff(32);
    Array out;
    std::set<std::string> kinds_seen;
    for (const Variant& v : pile) {
        if (!v.is_dict()) continue;
        Dictionary card = v.as_dict();
        std::string base = card.get_string(CardKey::base_name);
        if (degrade && !base.empty()) {
            Dictionary lowest = CardDatabase::get_card_by_base_and_level(base, 0);
            // A card without a base name or without a level 0 record stays as it is.
            if (!lowest.empty()) card = lowest;
        }
        // The first card of each kind stays, in pile order. The key is taken after the downgrade,
        // so with both effects two levels of one base that became the same level 0 card count as
        // one.
        if (unique && !kinds_seen.insert(CardDatabase::get_kind_key(card)).second) continue;
        out.push_back(card);
    }
    return out;
}

void BattleCore::_apply_deck_filters() {
    if (!_has_field_buff(32) && !_has_field_buff(33)) return;
    // The sizes are read before the piles are replaced, as the log line shows before and after.
    int64_t player_before = player.draw_pile.size(), enemy_before = enemy.draw_pile.size();
    player.draw_pile = _apply_deck_negative_buffs(player.draw_pile);
    enemy.draw_pile = _apply_deck_negative_buffs(enemy.draw_pile);
    show_battle_log(cat("负面场地效果：牌库 ", player_before, "→", player.draw_pile.size(), " / ", enemy_before, "→",
                        enemy.draw_pile.size()));
}

}  // namespace cp
