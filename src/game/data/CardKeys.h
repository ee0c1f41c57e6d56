// CardKey: every key of a card record (CardData), spelled once. Card records
// stay Dictionary values with these string keys, exactly as the save stores
// them; code that reads or writes a card names the key through this table
// (card.get_int(CardKey::damage, 0)), so a misspelt key does not compile.
// The duel's own keys on a record in play are here too (_orig_cost,
// base_cost), and so are the skill cards' keys that equipment gives.
#pragma once

namespace cp {

struct CardKey {
    // Identity and look.
    static constexpr char name[] = "name";
    static constexpr char base_name[] = "base_name";
    static constexpr char level[] = "level";
    static constexpr char color[] = "color";
    static constexpr char front_texture[] = "front_texture";
    static constexpr char short_desc[] = "short_desc";
    static constexpr char description[] = "description";
    static constexpr char exp_gain[] = "exp_gain";
    static constexpr char appearance[] = "appearance";

    // Kind.
    static constexpr char card_type[] = "card_type";  // "weapon" or "equipment"
    static constexpr char exclusive_pet[] = "exclusive_pet";
    static constexpr char is_talent[] = "is_talent";
    static constexpr char talent_pet_id[] = "talent_pet_id";
    static constexpr char is_heart_demon[] = "is_heart_demon";
    static constexpr char is_skill[] = "is_skill";
    static constexpr char is_passive[] = "is_passive";
    static constexpr char slot_type[] = "slot_type";
    static constexpr char consumable[] = "consumable";

    // Cost.
    static constexpr char cost[] = "cost";
    static constexpr char _orig_cost[] = "_orig_cost";  // the printed cost, kept in play
    static constexpr char base_cost[] = "base_cost";
    static constexpr char cost_based_on_souls[] = "cost_based_on_souls";
    static constexpr char cost_reduce_low_hp[] = "cost_reduce_low_hp";
    static constexpr char use_money[] = "use_money";
    static constexpr char hp_cost[] = "hp_cost";

    // Effect and damage.
    static constexpr char effect[] = "effect";
    static constexpr char damage[] = "damage";
    static constexpr char damage_formula[] = "damage_formula";
    static constexpr char damage_per_10_levels[] = "damage_per_10_levels";
    static constexpr char damage_percent_enemy_max[] = "damage_percent_enemy_max";
    static constexpr char damage_percent_enemy_current[] = "damage_percent_enemy_current";
    static constexpr char damage_percent_self_current[] = "damage_percent_self_current";
    static constexpr char damage_based_on_souls[] = "damage_based_on_souls";
    static constexpr char max_hp_percent[] = "max_hp_percent";
    static constexpr char remaining_mana_damage[] = "remaining_mana_damage";
    static constexpr char require_frozen[] = "require_frozen";
    static constexpr char apply_corrode[] = "apply_corrode";
    static constexpr char target_enemy[] = "target_enemy";

    // Healing and defence.
    static constexpr char heal[] = "heal";
    static constexpr char heal_percent[] = "heal_percent";
    static constexpr char heal_percent_current[] = "heal_percent_current";
    static constexpr char heal_per_5_levels[] = "heal_per_5_levels";
    static constexpr char heal_per_turn[] = "heal_per_turn";
    static constexpr char heal_based_on_souls[] = "heal_based_on_souls";
    static constexpr char heal_based_on_mana[] = "heal_based_on_mana";
    static constexpr char gain_barrier[] = "gain_barrier";
    static constexpr char prayer[] = "prayer";  // {turns, effect, value}, keys below

    // Cards, mana and statuses.
    static constexpr char draw[] = "draw";
    static constexpr char draw_based_on_souls[] = "draw_based_on_souls";
    static constexpr char boost[] = "boost";
    static constexpr char overdraw[] = "overdraw";
    static constexpr char mana_bonus[] = "mana_bonus";
    static constexpr char next_mana_bonus[] = "next_mana_bonus";
    static constexpr char enemy_draw[] = "enemy_draw";
    static constexpr char enemy_mana_penalty[] = "enemy_mana_penalty";
    static constexpr char enemy_mana_up[] = "enemy_mana_up";
    static constexpr char discard_all[] = "discard_all";
    static constexpr char discard_count[] = "discard_count";
    static constexpr char cold_stacks[] = "cold_stacks";
    static constexpr char poison_stacks[] = "poison_stacks";
    static constexpr char heavy_stacks[] = "heavy_stacks";
    static constexpr char freeze_turns[] = "freeze_turns";
    static constexpr char heart_count[] = "heart_count";
    static constexpr char both[] = "both";
    static constexpr char duplicate[] = "duplicate";
    static constexpr char duration[] = "duration";

    // Equipment and the skill cards it gives.
    static constexpr char attack_bonus[] = "attack_bonus";
    static constexpr char defense_bonus[] = "defense_bonus";
    static constexpr char hp_bonus[] = "hp_bonus";
    static constexpr char hp_bonus_by_souls[] = "hp_bonus_by_souls";
    static constexpr char skill_name[] = "skill_name";
    static constexpr char skill_effect[] = "skill_effect";
    static constexpr char skill_cost[] = "skill_cost";
    static constexpr char skill_passive[] = "skill_passive";
    static constexpr char skill_returnable[] = "skill_returnable";

    // The keys of a card's prayer (the dictionary under CardKey::prayer).
    struct Prayer {
        static constexpr char turns[] = "turns";
        static constexpr char effect[] = "effect";
        static constexpr char value[] = "value";
    };
};

}  // namespace cp
