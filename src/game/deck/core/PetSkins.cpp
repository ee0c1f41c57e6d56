/*
 * Turns the selected pet's catalogue skins into boxes for the panel and carries out the choice of
 * one. What is unlocked and worn is asked of PetProgress each time, so nothing is cached here. A
 * choice goes into the working state first, then onto the pet's talent copies in the save, and
 * then the working state is written out. The two static helpers need no selected pet: they work on
 * the keys and lists of a raw skins_unlocked dictionary.
 */
#include "game/deck/core/PetSkins.h"

#include <algorithm>
#include <charconv>

#include "game/data/CardDatabase.h"
#include "game/data/PetDatabase.h"
#include "game/deck/core/PetProgress.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

namespace {

// Sets the face on the copies named after one of the pet's talents; another
// pet's talent copies in the same list keep their own faces.
void set_talent_faces(const Array& cards, const std::vector<std::string>& talent_names, const std::string& face) {
    for (const Variant& v : cards) {
        if (!v.is_dict()) continue;
        Dictionary card = v.as_dict();  // the stored record itself
        std::string name = card.get_string("name");
        if (std::find(talent_names.begin(), talent_names.end(), name) != talent_names.end())
            card.set("front_texture", face);
    }
}

}  // namespace

PetSkins::PetSkins(PetProgress& pets) : _pets(pets) {}

bool PetSkins::pet_id_of_key(const Variant& key, int64_t& pet_id) {
    if (key.is_int()) {
        pet_id = key.as_int();
        return true;
    }
    const std::string* text = key.string_ptr();
    if (!text || text->empty()) return false;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, pet_id);
    // The whole text must be a number: "12" gives 12, while "12x" is refused. In that second case
    // pet_id may already hold 12, so use it only after a true result.
    return ec == std::errc() && ptr == end;
}

void PetSkins::unlock_in(Dictionary& skins_unlocked, int64_t pet_id, int64_t skin) {
    Variant entry = skins_unlocked.get(pet_id);
    // Text keys are searched only when the integer key holds no list. With {"3": [0, 2]}, adding
    // skin 1 for pet 3 leaves {3: [0, 2, 1]}.
    if (!entry.is_array()) {
        Variant text_key;
        for (const auto& [key, list] : skins_unlocked) {
            int64_t id = 0;
            if (key.is_string() && pet_id_of_key(key, id) && id == pet_id) {
                text_key = key;
                entry = list;
                break;
            }
        }
        // Erased after the loop, so the dictionary is not changed while it is being iterated.
        if (!text_key.is_null()) skins_unlocked.erase(text_key);
    }
    Array skins = entry.is_array() ? entry.as_array() : Array{int64_t{0}};
    if (!skins.has(skin)) skins.push_back(skin);
    skins_unlocked.set(pet_id, skins);
}

std::vector<SkinBox> PetSkins::boxes() const {
    std::vector<SkinBox> out;
    int64_t id = _pets.selected_pet_id;
    if (id < 0) return out;
    Array skins = _pets._get_pet_data(id).get_array("skins");
    for (int64_t i = 0; i < skins.size(); ++i) {
        // An entry that is no dictionary still gets a box, with blank texts, so box.index stays
        // the skin's position in the catalogue.
        Dictionary skin = skins[i].is_dict() ? skins[i].as_dict() : Dictionary();
        SkinBox box;
        box.index = i;
        box.image = skin.get_string("image");
        box.desc = skin.get_string("desc");
        box.name = skin.get_string("name");
        box.name_text = box.name;
        if (!_pets.is_skin_unlocked(id, i)) {
            box.button_text = "未解锁";
        } else if (_pets.skin_of(id) == i) {
            box.chosen = true;
            box.name_text += "（使用中）";
            box.button_text = "使用中";
        } else {
            box.button_text = "使用";
            box.button_enabled = true;
        }
        out.push_back(std::move(box));
    }
    return out;
}

bool PetSkins::choose_skin(int64_t index) {
    int64_t id = _pets.selected_pet_id;
    if (id < 0 || index < 0 || index >= _pets._get_pet_data(id).get_array("skins").size()) return false;
    if (!_pets.is_skin_unlocked(id, index)) return false;
    // Has to precede the sync, which looks up the face by the skin the pet wears now.
    _pets.pet_current_skins[id] = index;
    _sync_talent_texture_to_deck();
    _pets._save_save_data();
    _pets.show_message("皮肤已更换！");
    return true;
}

void PetSkins::_sync_talent_texture_to_deck() {
    int64_t id = _pets.selected_pet_id;
    std::string face = PetDatabase::get_talent_texture(id, _pets.skin_of(id));
    // Without a talent picture for this skin the copies keep the faces they have.
    if (face.empty()) return;
    std::vector<std::string> talent_names;
    for (const Variant& talent : CardDatabase::get_talents(id))
        if (talent.is_dict()) talent_names.push_back(talent.as_dict().get_string("name"));
    int pet = static_cast<int>(id);
    // Deck and collection change within one update of the save.
    _pets.save.update([&](ConfigFile& cfg) {
        for (const std::string& key : {daily::deck_key(pet), daily::collection_key(pet)}) {
            // A key that holds no list has no copies to change.
            Variant stored = cfg.get_value("pets", key);
            if (!stored.is_array()) continue;
            set_talent_faces(stored.as_array(), talent_names, face);
            cfg.set_value("pets", key, stored);
        }
    });
}

}  // namespace cp
