/*
 * Builds the starting rows of the character and background lists and turns one character row plus
 * the save into display text. Both pools start locked with default progress, and PlayerPage fills
 * in the saved state afterwards. The stats text draws on two sources: level, kills and endless
 * come from the row, affection and win rate from the config handed in.
 */
#include "game/player/core/CharacterDex.h"

#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"
#include "game/player/core/CardDex.h"
#include "game/player/core/PlayerStats.h"

namespace cp::player {

std::vector<CharEntry> CharacterDex::_build_char_pool() {
    std::vector<CharEntry> pool;
    for (int64_t id : PetDatabase::get_all_ids()) {
        Dictionary pet = PetDatabase::get_pet(id);
        // Filled by position, so these three must follow the member order of CharEntry; the other
        // fields keep their defaults.
        pool.push_back({pet.get_string("name"), pet.get_string("race"), pet.get_string("trait")});
    }
    return pool;
}

std::vector<BgEntry> CharacterDex::build_bg_pool() {
    return {
        {"bg_default", "默认背景", "assets/ui/bg_default.png", "最初的风景。", "初始解锁", false},
        {"bg_all_six", "六宠同游", "assets/ui/bg_all_six.png", "六只初代卡宠聚在一起的午后。", "解锁全部初代卡宠",
         false},
    };
}

bool CharacterDex::matches(std::string_view search_text, std::initializer_list<std::string_view> texts) {
    std::string keyword = CardDex::search_keyword(search_text);
    if (keyword.empty()) return true;
    for (std::string_view text : texts)
        if (CardDex::lower(text).find(keyword) != std::string::npos) return true;
    return false;
}

std::string CharacterDex::stats_body(const CharEntry& entry, const ConfigFile& cfg) {
    std::string body = entry.desc + "\n\n等级：" + std::to_string(entry.level) + "\n";
    int64_t id = PetDatabase::get_id_by_name(entry.name);
    // A negative id has no save keys: the body then skips affection and shows a fixed 0.0% rate.
    if (id >= 0) {
        std::string prefix = save_keys::pet_key("pet_", id, "_");
        body += "好感度：" + std::to_string(cfg.get_int("pets", prefix + "affection", 0)) + "\n";
        body += "胜率：" +
                _calc_win_rate(cfg.get_int("pets", prefix + "kills", 0), cfg.get_int("pets", prefix + "battles", 0)) +
                "\n";
    } else {
        body += "胜率：0.0%\n";
    }
    body += "击杀数：" + std::to_string(entry.kills) + "\n无尽最高：" + std::to_string(entry.endless) + "层";
    return body;
}

}  // namespace cp::player
