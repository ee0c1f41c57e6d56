// BattleDisplay: what the duel screen's status bars and popups say about the
// duel, read from the core's state: the status entries of a side with their
// value and tooltip texts, the signature that tells when a bar must be drawn
// again, the names and descriptions the status popups show, the field-effect
// tooltip's lines and the equipment popup's lines. Headless; the screen
// draws what it returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

class BattleCore;

struct StatusEntry {
    std::string key;      // a status key: picks the icon, the name and the description
    std::string value;    // drawn on the icon's corner; may be empty
    std::string tooltip;  // hover text, fallback name and description, a field effect's whole text
};

class BattleDisplay {
public:
    static constexpr int MAX_BUFF_DISPLAY = 5;
    static constexpr const char* BUFF_ICON_DIR = "assets/buff_icons/";

    // The values a side's bar shows, joined: the 25 statuses, and also the
    // soul maximum, the side's prayers and the field effects 52 and 53 with
    // the mana spent under 53, so none of those icons shows a stale number.
    static std::string status_signature(const BattleCore& core, bool is_player);
    // The side's entries in the bar's order.
    static std::vector<StatusEntry> status_entries(const BattleCore& core, bool is_player);
    // The player's armour (temporary and from items) that unlocks "打我不痛啊".
    static bool armour_achievement_due(const BattleCore& core);

    struct NameAndDescription {
        std::string name;
        std::string description;
    };
    static NameAndDescription describe(const StatusEntry& entry);
    // The icon picture of a status key ("" when the key has none).
    static std::string icon_path(const std::string& key);

    // One line "【name】" and the description per active field effect, in order.
    struct FieldBuffLine {
        std::string title;
        std::string description;
    };
    static std::vector<FieldBuffLine> field_buff_lines(const BattleCore& core);

    // The equipment popup of an item in a slot.
    struct EquipPopup {
        std::string header;                // "我方 · 武器"
        std::string title;                 // the item's name
        std::vector<std::string> bonuses;  // "装备攻击 +1", ...
        std::string skill_title;           // "【被动】共鸣" / "【主动·8费】邪魂"; "" without a skill
        std::string skill_text;            // may be empty
    };
    static EquipPopup equip_popup(const Dictionary& item, bool is_player, const std::string& slot_type);
    static std::string _get_skill_effect_description(const Dictionary& data);
};

}  // namespace cp
