/*
 * Reads a card's dictionary record into typed fields in one pass, then derives from them what sort
 * of card it is. CardFields::read fills a short-lived struct whose text members point into the
 * record, the predicates classify that struct, and CardFacts::of copies the outcome into a value
 * that owns its text and can outlive the record. A typed field whose key is missing or holds
 * another type ends at its default, so a malformed record yields a plain card rather than an
 * error.
 */
#include "game/battle/core/CardFacts.h"

#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

using Effect = CardDatabase::Effect;

// The typed reads of Dictionary: a value of another type gives the default.
int64_t int_of(const Variant& v, int64_t def) { return v.is_number() ? v.as_int() : def; }
double float_of(const Variant& v, double def) { return v.is_number() ? v.as_float() : def; }
bool bool_of(const Variant& v, bool def) { return v.is_bool() ? v.as_bool() : def; }
// The view borrows the value's own string, so it holds only while the record stays alive and
// unchanged. A value that is not text gives a view whose data() is null, while an empty text gives
// a non-null one; CardFacts::of relies on that difference for the name.
std::string_view string_of(const Variant& v) {
    const std::string* s = v.string_ptr();
    return s ? std::string_view(*s) : std::string_view();
}

// A key's small tag (its length and three of its bytes), as the dictionary
// keeps one per entry: the switch below compares tags, then the key.
constexpr uint32_t tag(std::string_view key) { return DictionaryData::text_tag(key); }

}  // namespace

// The cost is one walk over the record's keys however many fields are wanted, instead of one
// lookup per field. The result must not outlive `card`, because its views point into it.
CardFields CardFields::read(const Dictionary& card) {
    CardFields f;
    const auto& entries = card.entries();
    // The two lists run in parallel: tags[i] belongs to entries[i], and one index walks both.
    const auto& tags = card.key_tags();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The record keeps each key's tag: 0 is a key that is not text.
        if (tags[i] == 0) continue;
        const auto& [key, value] = entries[i];
        // The dereference depends on the tag test above: a nonzero tag means the key is text, so
        // the pointer is there.
        std::string_view k = *key.string_ptr();
        // The case labels are compile-time tags, so two listed keys with equal tags would be
        // duplicate labels and fail to build. A key not listed here can still share a tag with a
        // listed one, which is why each case compares the whole key before it stores anything.
        switch (tags[i]) {
            case tag(CardKey::effect):
                if (k == CardKey::effect) f.effect = int_of(value, Effect::NONE);
                break;
            case tag(CardKey::damage):
                if (k == CardKey::damage) f.damage = int_of(value, 0);
                break;
            case tag(CardKey::damage_per_10_levels):
                if (k == CardKey::damage_per_10_levels) f.damage_per_10_levels = int_of(value, 0);
                break;
            case tag(CardKey::damage_based_on_souls):
                if (k == CardKey::damage_based_on_souls) f.damage_based_on_souls = bool_of(value, false);
                break;
            case tag(CardKey::damage_formula):
                // Presence alone counts; the value is not looked at, so even a false or empty one
                // sets the flag.
                if (k == CardKey::damage_formula) f.has_damage_formula = true;
                break;
            case tag(CardKey::damage_percent_enemy_max):
                if (k == CardKey::damage_percent_enemy_max) f.damage_percent_enemy_max = float_of(value, 0.0);
                break;
            case tag(CardKey::damage_percent_enemy_current):
                if (k == CardKey::damage_percent_enemy_current) f.damage_percent_enemy_current = float_of(value, 0.0);
                break;
            case tag(CardKey::card_type):
                if (k == CardKey::card_type) f.card_type = string_of(value);
                break;
            case tag(CardKey::base_name):
                if (k == CardKey::base_name) f.base_name = string_of(value);
                break;
            case tag(CardKey::name):
                if (k == CardKey::name) f.name = string_of(value);
                break;
            case tag(CardKey::enemy_draw):
                // Again only presence is kept. The number of cards stays in the record, where the
                // enemy's weighing reads it.
                if (k == CardKey::enemy_draw) f.has_enemy_draw = true;
                break;
            case tag(CardKey::discard_all):
                if (k == CardKey::discard_all) f.discard_all = bool_of(value, false);
                break;
            case tag(CardKey::is_skill):
                if (k == CardKey::is_skill) f.is_skill = bool_of(value, false);
                break;
            case tag(CardKey::skill_effect):
                if (k == CardKey::skill_effect) f.skill_effect = string_of(value);
                break;
            case tag(CardKey::heal):
                if (k == CardKey::heal) f.heal = int_of(value, 0);
                break;
            case tag(CardKey::draw):
                if (k == CardKey::draw) f.draw = int_of(value, 0);
                break;
            case tag(CardKey::boost):
                if (k == CardKey::boost) f.boost = int_of(value, 0);
                break;
            case tag(CardKey::heal_percent):
                if (k == CardKey::heal_percent) f.heal_percent = float_of(value, 0.0);
                break;
            case tag(CardKey::is_passive):
                if (k == CardKey::is_passive) f.is_passive = bool_of(value, false);
                break;
            case tag(CardKey::is_heart_demon):
                if (k == CardKey::is_heart_demon) f.is_heart_demon = bool_of(value, false);
                break;
            case tag(CardKey::consumable):
                if (k == CardKey::consumable) f.consumable = bool_of(value, false);
                break;
            case tag(CardKey::slot_type):
                if (k == CardKey::slot_type) f.slot_type = string_of(value);
                break;
            case tag(CardKey::front_texture):
                if (k == CardKey::front_texture) f.front_texture = string_of(value);
                break;
            case tag(CardKey::is_talent):
                if (k == CardKey::is_talent) f.is_talent = bool_of(value, false);
                break;
            case tag(CardKey::cost_based_on_souls):
                if (k == CardKey::cost_based_on_souls) f.cost_based_on_souls = bool_of(value, false);
                break;
            case tag(CardKey::cost_reduce_low_hp):
                if (k == CardKey::cost_reduce_low_hp) f.cost_reduce_low_hp = bool_of(value, false);
                break;
            case tag(CardKey::require_frozen):
                if (k == CardKey::require_frozen) f.require_frozen = bool_of(value, false);
                break;
            default:
                break;
        }
    }
    return f;
}

// One source of damage is enough: a card with damage 0 and damage_percent_enemy_max 0.1 is an
// attack. The two effects are listed because their damage comes from the battle state and need not
// be printed.
bool CardFields::attack() const {
    return damage > 0 || has_damage_formula || damage_percent_enemy_max > 0 || damage_percent_enemy_current > 0 ||
           effect == Effect::MAX_HP_DAMAGE || effect == Effect::DAMAGE_BY_HAND;
}

bool CardFields::equipment() const { return card_type == "weapon" || card_type == "equipment"; }

// Only base_name decides; the fallback to name used for `kind` does not apply here.
bool CardFields::shield() const { return base_name == "守护"; }

bool CardFields::enemy_target() const {
    switch (effect) {
        case Effect::MAX_HP_DAMAGE:
        case Effect::DAMAGE_BY_HAND:
        case Effect::DISCARD:
        case Effect::COPY_CARD:
        case Effect::RANDOM_HEART:
        case Effect::HEAVY:
            return true;
        case Effect::FREEZE:
            // A freeze that also deals printed damage is not settled by its effect. It leaves the
            // switch and the flags below still get their say.
            if (damage == 0) return true;
            break;
        default:
            break;
    }
    // skill_effect counts only together with is_skill; on another card the text is ignored.
    return has_enemy_draw || discard_all || (is_skill && skill_effect == "execute_chance");
}

// `r` borrows text from `card`, so everything kept past this call is copied out or reduced to a
// flag.
CardFacts CardFacts::of(const Dictionary& card, int64_t player_pet_id) {
    CardFields r = CardFields::read(card);
    CardFacts f;
    f.effect = r.effect;
    f.damage = r.damage;
    f.damage_per_10_levels = r.damage_per_10_levels;
    f.damage_percent_enemy_max = r.damage_percent_enemy_max;
    f.damage_percent_enemy_current = r.damage_percent_enemy_current;
    f.damage_based_on_souls = r.damage_based_on_souls;
    f.heal = r.heal;
    f.draw = r.draw;
    f.boost = r.boost;
    f.heal_percent = r.heal_percent;
    // Cards sharing a base_name share a kind whatever their names; with neither key the kind is
    // empty.
    f.kind = std::string(r.base_name.empty() ? r.name : r.base_name);
    f.attack = r.attack();
    f.equipment = r.equipment();
    f.shield = r.shield();
    f.enemy_target = r.enemy_target();
    f.skill = r.is_skill;
    f.passive = r.is_passive;
    f.heart_demon = r.is_heart_demon;
    f.consumable = r.consumable;
    f.weapon_slot = r.slot_type == "weapon";
    f.equipment_slot = r.slot_type == "equipment";
    // Only the end of the path matters, so the folder is free, and cost_11.png does not match. A
    // missing texture is an empty view and gives false.
    f.green = r.front_texture.ends_with("cost_1.png");
    // The null test skips the talent lookup when the record has no text name. A card flagged
    // is_talent counts whichever pet the player has.
    f.player_talent = r.is_talent || (r.name.data() && CardDatabase::is_talent_of(player_pet_id, r.name));
    f.cost_based_on_souls = r.cost_based_on_souls;
    f.cost_reduce_low_hp = r.cost_reduce_low_hp;
    f.require_frozen = r.require_frozen;
    f.enemy_draw = r.has_enemy_draw;
    f.discard_all = r.discard_all;
    return f;
}

}  // namespace cp
