// PetSkins: the selected pet's skins as the skin panel shows them, and the
// choice of one. Choosing a skin puts its talent-card picture on this pet's
// talent copies in the saved deck and collection, so the duel and the deck
// builder show the talents in the pet's new look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

class PetProgress;

// One box of the skin strip.
struct SkinBox {
    int64_t index = 0;
    std::string name;
    std::string name_text;  // "（使用中）" follows the chosen skin's name
    bool chosen = false;    // the name shows in gold
    std::string image;
    std::string desc;
    std::string button_text;  // "使用中", "使用" or "未解锁"
    bool button_enabled = false;
};

class PetSkins {
public:
    explicit PetSkins(PetProgress& pets);

    std::vector<SkinBox> boxes() const;  // empty with no pet selected
    // Wears an unlocked skin; false (nothing changes) for any other.
    bool choose_skin(int64_t index);
    void _sync_talent_texture_to_deck();

    // pets/skins_unlocked maps a pet id to its skin list; the id is an
    // integer, or a digit text in saves written by hand or by older tools.
    // False for a key that is neither.
    static bool pet_id_of_key(const Variant& key, int64_t& pet_id);
    // Adds the skin to the pet's list in a skins_unlocked dictionary (created
    // as [0] when missing). A list stored under the pet's digit text moves to
    // its integer key, so the pet keeps one list.
    static void unlock_in(Dictionary& skins_unlocked, int64_t pet_id, int64_t skin);

private:
    PetProgress& _pets;
};

}  // namespace cp
