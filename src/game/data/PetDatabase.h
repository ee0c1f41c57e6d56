// PetDatabase: the card pets as constant tables (records, speech bubbles and
// first-meeting lines by pet id) with read-only accessors that never fail.
// The contract pets 0-5 and the two Star Tower bosses 6 and 7 are all in the
// tables from the first call on; nothing changes them afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

class PetDatabase {
public:
    // Read-only tables by integer pet id, in the order 0..7. The handles are
    // shared: readers must not change what they get from them.
    static const Dictionary& PETS();
    static const Dictionary& BUBBLES();           // id -> list of idle lines
    static const Dictionary& FIRST_MEET_LINES();  // id -> one line

    // The catalogue's own record (callers only read it), or a new empty record.
    static Dictionary get_pet(int64_t id);
    static std::string get_pet_name(int64_t id);           // "未知" when missing
    static int64_t get_id_by_name(std::string_view name);  // -1 when no pet has it
    static std::vector<int64_t> get_all_ids();
    static int get_count();
    static int64_t get_hp(int64_t id);  // 30 when missing
    static std::string get_race(int64_t id);
    static std::string get_avatar(int64_t id);
    static std::string get_portrait(int64_t id);
    static Array get_skins(int64_t id);    // empty list when missing
    static Array get_stories(int64_t id);  // empty list when missing
    static bool has_tag(int64_t id, std::string_view tag);
    // Talent picture for a skin, else the skin-0 picture, else "".
    static std::string get_talent_texture(int64_t id, int64_t skin_index);
    // glasses_offset plus the correction stored under the skin index as decimal text.
    static Vector2 get_glasses_offset(int64_t id, int64_t skin_index = 0);
    static std::vector<std::string> get_all_names();
    static std::vector<std::string> get_all_avatars();
    static std::string get_talent_bg_by_name(std::string_view pet_name);
    static Array get_bubbles(int64_t id);  // ["……"] when missing
    static std::string get_first_meet_line(int64_t id);

    // HP a level adds: (L-1) x hp_per_level + floor(L/10) x hp_per_10, with
    // 5 and 5 when a record lacks the per-level values; no bonus at L <= 1.
    static int64_t get_hp_bonus_of(const Dictionary& pet, int64_t level);
    // Maximum HP at a level: hp (30 when missing) plus the level's bonus.
    static int64_t get_max_hp_of(const Dictionary& pet, int64_t level);
    static int64_t get_max_hp(int64_t id, int64_t level);

private:
    struct Tables {
        Dictionary pets;
        Dictionary bubbles;
        Dictionary first_meet_lines;
        // Each pet's tags by pet id (ids count up from 0), read by the duel on
        // nearly every step: a list index, not a hash lookup.
        std::vector<std::vector<std::string>> tags;
    };
    // Everything that differs between pet records; paths follow from the id.
    struct PetRow {
        int64_t id;
        const char* name;
        const char* race;
        int64_t hp;
        int64_t hp_per_level;  // -1: not stored (readers use 5)
        int64_t hp_per_10;     // -1: not stored (readers use 5)
        const char* trait;
        const char* desc;
        const char* full_affection_desc;
        std::vector<const char*> tags;
        Vector2 glasses_offset;
        std::vector<std::pair<const char*, const char*>> skins;  // name, desc; index 0 is "默认"
        std::vector<const char*> talent_textures;                // by skin index
        std::vector<std::pair<int64_t, Vector2>> glasses_offset_by_skin;
        int64_t affection_skin;
        int64_t story_skin;
        Array decks;  // bosses only; empty: not stored
    };
    static Dictionary _make_pet(const PetRow& row);
    static const Tables& _tables();
    static Tables _build_contract_pets();
    // Adds the tower bosses 6 and 7 to the pet, bubble and first-meeting tables.
    static void _register_star_tower_bosses(Tables& tables);
    static Array _stories_of(int64_t id);
    static Dictionary _record(int64_t id);  // the record, or a new empty one
};

}  // namespace cp
