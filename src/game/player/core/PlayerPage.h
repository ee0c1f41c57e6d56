// PlayerPage: the player page's state and rules, without widgets. The screen
// player_home opens one, lets it read the save, shows what it holds and
// forwards the player's actions to it: the data load with the three
// achievements the page sets itself, reward claims, titles, the profile keys
// and the flags that mark honours as seen. Each change of the save is one
// fresh load, a change of the keys the action owns and a write; an
// unreadable save is never written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "game/player/core/AchievementCatalogue.h"
#include "game/player/core/CardDex.h"
#include "game/player/core/CharacterDex.h"
#include "game/player/core/PlayerStats.h"
#include "game/save/SaveStore.h"

namespace cp::player {

// What the page tells the player when a change could not be written.
inline constexpr std::string_view SAVE_NOT_WRITTEN = "存档无法读取，这次改动没有保存。";

struct AchRow {
    const AchievementText* text;
    bool done = false;
    bool is_new = false;
    bool claimed = false;
    std::string_view name() const { return text->name; }
};

struct TitleRow {
    const TitleText* text;
    bool unlocked = false;
    bool is_new = false;
    std::string_view name() const { return text->name; }
};

struct InfoEntry {
    std::string title;
    bool bought = false;
};

// What a claim shows: its toasts in order, and the title it unlocked.
struct ClaimResult {
    bool claimed = false;
    std::vector<std::string> toasts;
    std::string title_unlocked;
};

struct BatchClaimResult {
    // Only this toast and nothing else when nothing was claimable or new.
    bool nothing_to_do = false;
    std::vector<std::string> toasts;
    std::string modal_body;  // the "一键领取" window's text
};

class PlayerPage {
public:
    PlayerPage(SaveStore& save, Rng& rng, AssetExists asset_exists);

    // --- State read when the page opens (never saved as such).
    bool loaded = false;  // false: the save could not be read and every value kept its start
    std::string player_name;
    int64_t player_avatar_id = 0;
    int64_t player_money = 0;
    int64_t card_count = 0;
    std::string contract_pet_name;
    PlayerStatistics stats = PlayerStatistics::defaults();
    std::vector<int64_t> _unlocked_pets_cache;
    OwnedKeys _owned_card_keys;
    std::vector<AchRow> ach_list_data;
    std::vector<TitleRow> title_list_data;
    std::vector<CharEntry> char_pool;
    std::vector<InfoEntry> info_pool;
    std::vector<BgEntry> bg_pool;
    std::map<std::string, Dictionary, std::less<>> _ach_meta_cache;

    // --- Opening.
    void _load_saved_data();
    void _load_owned_card_keys();

    // --- Lookups.
    AchRow* find_ach(std::string_view name);
    TitleRow* find_title(std::string_view name);
    bool _is_pet_unlocked(int64_t pet_id) const;
    int _get_unlocked_pets_count() const;
    // A red dot on the "成就" button: any achievement or title still new.
    bool needs_red_dot() const;
    // The achievement modal's meta line ("达成者：…", "对手：…"), empty when none.
    std::string ach_meta_line(std::string_view name) const;

    // --- Seen flags, one save each.
    void _save_ach_new_status(std::string_view name, bool is_new);
    void _save_title_new_status(std::string_view name, bool is_new);
    // Marks a row seen in memory and in the save; false when it was not new.
    bool mark_ach_seen(std::string_view name);
    bool mark_title_seen(std::string_view name);

    // --- Claims.
    ClaimResult _claim_achievement_reward(std::string_view name);
    BatchClaimResult _on_batch_claim_all();

    // --- Titles.
    std::string _get_equipped_title() const;
    // The header label's text; a worn title that is unknown or locked is
    // cleared in the save.
    std::string _update_equipped_title_display();
    bool _equip_title(std::string_view name);

    // --- Profile, one key each; false when the save could not be written.
    // `typed` is cleaned first; a blank name is refused (nothing written).
    enum class RenameResult { SAVED, REFUSED, NOT_WRITTEN };
    RenameResult _save_player_name(std::string_view typed);
    bool _save_avatar_id(int64_t avatar_id);
    bool _save_avatar_frame(std::string_view frame_id);

    // --- Random cards of the rewards, appended to the current pet's
    // collection in a loaded save; the card's name ("未知" when it has none).
    std::string _grant_random_card(ConfigFile& cfg);
    std::string _grant_random_plus_card(ConfigFile& cfg);

    SaveStore& save() { return _save; }
    Rng& rng() { return _rng; }
    const AssetExists& asset_exists() const { return _asset_exists; }

private:
    void _reset_tables();
    // Load steps that read the loaded file into the tables.
    void _read_rows(const ConfigFile& cfg);
    void _apply_pending_full_grant(ConfigFile& cfg);
    // Sets an achievement the page earns itself, in the loaded copy and the save.
    void _set_own_achievement(ConfigFile& cfg, std::string_view name);
    // Applies a change to the loaded copy and writes the same change.
    void _change_loaded(ConfigFile& cfg, const std::function<void(ConfigFile&)>& change);
    bool _collect_everything_holds(const ConfigFile& cfg) const;
    void _refresh_header_counts(const ConfigFile& cfg);

    SaveStore& _save;
    Rng& _rng;
    AssetExists _asset_exists;
};

}  // namespace cp::player
