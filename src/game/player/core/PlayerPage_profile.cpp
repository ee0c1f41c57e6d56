// Titles and the profile keys: wearing a title, the header's title label,
// the player's name, avatar and frame.
#include "game/player/core/PlayerPage.h"
#include "game/player/core/PlayerProfile.h"
#include "game/player/core/PlayerSave.h"

namespace cp::player {

namespace {

const char* const TITLE_LABEL_EMOJI = "🏷\uFE0F ";

// Returns update_save's result, so a false answer covers both an unreadable save and a failed
// write. Callers change the page's own copy only after true.
bool set_player_key(SaveStore& save, std::string_view key, const Variant& value) {
    return update_save(save, [&](ConfigFile& cfg) {
        cfg.set_value("player", key, value);
        return true;
    });
}

}  // namespace

std::string PlayerPage::_get_equipped_title() const { return _save.load().get_string("player", "equipped_title"); }

// Can write as well as read: a worn title that find_title does not know, or whose row is still
// locked, is cleared in the save before the "no title" label is returned. The unlocked flags must
// therefore be up to date before this is called.
std::string PlayerPage::_update_equipped_title_display() {
    std::string worn = _get_equipped_title();
    if (worn.empty()) return std::string(TITLE_LABEL_EMOJI) + "无称号";
    const TitleRow* row = find_title(worn);
    if (row && row->unlocked) return TITLE_LABEL_EMOJI + worn;
    set_player_key(_save, "equipped_title", "");
    return std::string(TITLE_LABEL_EMOJI) + "无称号";
}

bool PlayerPage::_equip_title(std::string_view name) { return set_player_key(_save, "equipped_title", name); }

PlayerPage::RenameResult PlayerPage::_save_player_name(std::string_view typed) {
    std::optional<std::string> name = clean_player_name(typed);
    if (!name) return RenameResult::REFUSED;
    if (!set_player_key(_save, "name", *name)) return RenameResult::NOT_WRITTEN;
    // Set only once the write went through, so the page does not show a name that the save lacks.
    player_name = *name;
    return RenameResult::SAVED;
}

bool PlayerPage::_save_avatar_id(int64_t avatar_id) {
    if (!set_player_key(_save, "avatar_id", avatar_id)) return false;
    player_avatar_id = avatar_id;
    return true;
}

bool PlayerPage::_save_avatar_frame(std::string_view frame_id) {
    return set_player_key(_save, "avatar_frame", frame_id);
}

}  // namespace cp::player
