// BattleCore: the mirror of the weapon 灵魂锁链. Its holder adds a copy of
// the opponent's statuses to its own and renews the copy at every sync by
// taking off what it added before (subtracting, or dividing the damage
// factor), not by restoring a saved value: what was spent or halved in
// between stays spent.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

struct MirroredAmount {
    int64_t Side::*value;
    int64_t Side::*mirror;
};

constexpr MirroredAmount MIRRORED_AMOUNTS[] = {
    {&Side::damage_boost, &Side::mirror_damage_boost},
    {&Side::permanent_attack, &Side::mirror_permanent_attack},
    {&Side::equip_attack, &Side::mirror_equip_attack},
    {&Side::temp_defense, &Side::mirror_temp_defense},
    {&Side::equip_defense, &Side::mirror_equip_defense},
    {&Side::cost_down, &Side::mirror_cost_down},
    {&Side::cost_up, &Side::mirror_cost_up},
    {&Side::burn_stacks, &Side::mirror_burn_stacks},
    {&Side::poison_stacks, &Side::mirror_poison_stacks},
    {&Side::parasite_stacks, &Side::mirror_parasite_stacks},
    {&Side::cold_stacks, &Side::mirror_cold_stacks},
    {&Side::vulnerable, &Side::mirror_vulnerable},
    {&Side::heavy_stacks, &Side::mirror_heavy_stacks},
};

struct MirroredFlag {
    bool Side::*flag;
    bool Side::*synced;
    bool Side::*locked;
};

constexpr MirroredFlag MIRRORED_FLAGS[] = {
    {&Side::immune, &Side::mirror_synced_immune, &Side::immune_locked},
    {&Side::stealth, &Side::mirror_synced_stealth, &Side::stealth_locked},
    {&Side::reflect, &Side::mirror_synced_reflect, &Side::reflect_locked},
};

}  // namespace

void BattleCore::_resonance_sync(bool from_player) {
    bool holder_is_player = !from_player;
    Side& h = side(holder_is_player);
    const Side& src = side(from_player);
    if (h.weapon_data.get_string(CardKey::name) != "灵魂锁链" || !_has_passive_skill_card(holder_is_player, "weapon"))
        return;
    for (const MirroredFlag& f : MIRRORED_FLAGS)
        if (h.*f.synced && !(src.*f.flag)) h.*f.flag = false;
    for (const MirroredFlag& f : MIRRORED_FLAGS) {
        if (src.*f.flag && !(h.*f.locked) && !(h.*f.flag)) {
            h.*f.flag = true;
            h.*f.locked = true;
        }
    }
    for (const MirroredFlag& f : MIRRORED_FLAGS) h.*f.synced = src.*f.flag;
    for (const MirroredAmount& a : MIRRORED_AMOUNTS) {
        // A holder that spent more of the old copy than it has left (its
        // copied cold turned to a freeze, say) ends at nothing, not below:
        // a negative count would cancel stacks it gets later.
        int64_t renewed = h.*a.value - h.*a.mirror + src.*a.value;
        h.*a.mirror = src.*a.value;
        h.*a.value = std::max<int64_t>(0, renewed);
    }
    if (h.mirror_next_damage_mult != 1.0) h.next_damage_mult /= h.mirror_next_damage_mult;
    h.mirror_next_damage_mult = src.next_damage_mult;
    if (h.mirror_next_damage_mult != 1.0) h.next_damage_mult *= h.mirror_next_damage_mult;
    view.update_buff_display(holder_is_player);
}

void BattleCore::_resonance_sync_both() {
    _resonance_sync(true);
    _resonance_sync(false);
}

}  // namespace cp
