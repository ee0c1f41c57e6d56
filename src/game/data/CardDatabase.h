// CardDatabase: every card of the game as constant tables of card records,
// with the lookups and the naming, level, tier and index rules built on them.
// The tables are built once on first use and never change afterwards; row
// order, key names and effect codes are part of the save and share-code
// formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Variant.h"

namespace cp {

class CardDatabase {
public:
    // Stored in records as its integer; the numbering is fixed.
    enum Effect : int {
        NONE = 0,
        HEAL = 1,
        DRAW = 2,
        DAMAGE_BOOST = 3,
        FREEZE = 4,
        BURN = 5,
        REFLECT = 6,
        LIFE_STEAL = 7,
        COST_UP = 8,
        COST_DOWN = 9,
        IMMUNE = 10,
        STEALTH = 11,
        COLD = 12,
        PARASITE = 13,
        POISON = 14,
        OVERDRAW = 15,
        HEART_DEMON = 16,
        SILENCE = 17,
        DISCARD = 18,
        MAX_HP_DAMAGE = 19,
        COPY_CARD = 20,
        RANDOM_HEART = 21,
        DAMAGE_BY_HAND = 22,
        CONSUME = 23,
        HEAVY = 24,
        RANDOM_BUFF = 25,
        ANTI_EXECUTE = 26,
    };

    // Name split into its kind and star level ("守护-" -> "守护", 0).
    struct CardName {
        std::string base;
        int level = 1;
    };

    // Read-only tables. The handles are shared: copy a row before changing it.
    static const Array& ALL_CARDS();          // 108 rows: 90 base cards, then 18 items
    static const Dictionary& PET_TALENTS();   // pet id 0..7 -> list of two talent records
    static const Array& HEART_DEMON_CARDS();  // six curse cards

    // Deep copy of the first record named exactly `card_name` in ALL_CARDS,
    // then PET_TALENTS (ascending pet id), then HEART_DEMON_CARDS; empty if none.
    static Dictionary get_card_by_name(std::string_view card_name);
    // The table's own record for a name, or nullptr: a read-only peek without a copy.
    static const Dictionary* find_card_row(std::string_view card_name);
    // The pet's talent list from PET_TALENTS (the table's own list), or a new empty list.
    static Array get_talents(int64_t pet_id);
    // Whether a talent of the pet is named `card_name`, without copying anything.
    static bool is_talent_of(int64_t pet_id, std::string_view card_name);

    // Quality tier 0..4 from the ending "cost_N.png" of the face picture; 0 otherwise.
    static int get_card_quality(const Dictionary& card);
    static int get_texture_quality(std::string_view front_texture);
    // Key by which cards are counted or matched by kind: base_name, else name.
    static std::string get_kind_key(const Dictionary& card);

    // "X-" is X at level 0, "X+" is X at level 2, anything else is itself at level 1.
    static CardName parse_card_name(std::string_view card_name);
    // The inverse: the name of kind `base` at `level` (0 "-", 1 none, 2 "+").
    static std::string make_card_name(std::string_view base, int level);
    // Copy of the ALL_CARDS row of that kind and level, or an empty record.
    static Dictionary get_card_by_base_and_level(std::string_view base_name, int level);
    // Copy of the row one level above / below the card's own, or an empty record
    // at the top / bottom level or for a card without levels.
    static Dictionary get_next_level_card(const Dictionary& card);
    static Dictionary get_prev_level_card(const Dictionary& card);

    // Share-code index: ALL_CARDS rows 0..107, then the talents 108..123; -1 when none.
    static int get_card_index(std::string_view card_name);
    // Copy of the record at a card index, or an empty record out of range.
    static Dictionary get_card_by_index(int index);
    static int get_indexed_card_count();  // 124

    // Enemy-deck lookups for a card owned by `owner_pet_id`: items bound to
    // another pet by exclusive_pet are skipped. Both return copies or an empty record.
    // By name: ALL_CARDS, then any pet's talents.
    static Dictionary find_card_data_by_name(std::string_view card_name, int64_t owner_pet_id);
    // By a leveled name raised to at least `min_level` (at most 2); a name
    // without such a row falls back to find_card_data_by_name with the full name.
    static Dictionary find_card_scaled(std::string_view card_name, int64_t owner_pet_id, int min_level);

private:
    struct Tables;
    static const Tables& _tables();
    static Array _build_base_cards();
    static Array _build_equipment_cards();
    static Dictionary _build_pet_talents();
    static Array _build_heart_demon_cards();
    static bool _usable_by(const Dictionary& card, int64_t owner_pet_id);
};

}  // namespace cp
