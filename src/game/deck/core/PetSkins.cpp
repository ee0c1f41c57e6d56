#include "game/deck/core/PetSkins.h"

#include <algorithm>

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

std::vector<SkinBox> PetSkins::boxes() const {
    std::vector<SkinBox> out;
    int64_t id = _pets.selected_pet_id;
    if (id < 0) return out;
    Array skins = _pets._get_pet_data(id).get_array("skins");
    for (int64_t i = 0; i < skins.size(); ++i) {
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
    _pets.pet_current_skins[id] = index;
    _sync_talent_texture_to_deck();
    _pets._save_save_data();
    _pets.show_message("皮肤已更换！");
    return true;
}

void PetSkins::_sync_talent_texture_to_deck() {
    int64_t id = _pets.selected_pet_id;
    std::string face = PetDatabase::get_talent_texture(id, _pets.skin_of(id));
    if (face.empty()) return;
    std::vector<std::string> talent_names;
    for (const Variant& talent : CardDatabase::get_talents(id))
        if (talent.is_dict()) talent_names.push_back(talent.as_dict().get_string("name"));
    int pet = static_cast<int>(id);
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
