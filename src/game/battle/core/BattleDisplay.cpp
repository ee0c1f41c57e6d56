/*
 * Turns the state of a duel into the texts that the status bars, status popups and equipment popup
 * draw. The methods are static and keep nothing between calls, so each result holds for the moment
 * the core was read. For a bar, status_signature and status_entries walk the same side's values,
 * the first into one string to compare and the second into a list of icons; one of those entries
 * then goes to describe, and its key to icon_path. The equipment popup takes its numbers from the
 * item's dictionary alone, with the skill text coming from a fixed table or, failing that, from
 * the item's own description.
 */
#include "game/battle/core/BattleDisplay.h"

#include <string_view>

#include "engine/core/utf8.h"
#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

// Pieces joined by appending (GCC 12 warns falsely about a literal put in
// front of a temporary string).
std::string join(std::initializer_list<std::string_view> pieces) {
    // The pieces are only views, so the result is built as a string of its own: a num(...)
    // temporary passed in the list lives just until the end of the calling expression.
    std::string out;
    for (std::string_view p : pieces) out += p;
    return out;
}

std::string plus(int64_t n) { return signed_num('+', n); }
std::string minus(int64_t n) { return signed_num('-', n); }

// effect is matched by content against an item's skill_effect, and the first row that fits gives
// the text, so a second row with the same effect would not be reached.
struct SkillText {
    const char* effect;
    const char* text;
};

// The popup's own texts for the skills of the catalogue's items.
constexpr SkillText SKILL_TEXTS[] = {
    {"attack_boost_5", "攻击力永久+5"},
    {"execute_chance", "概率秒杀（首回合7%，低血2%，其余1%）。\n使用后此卡返回手牌，费用+1"},
    {"self_harm_double_damage", "自扣当前生命20%，攻击力+1，接下来3次攻击对护盾造成双倍伤害"},
    {"heal_percent_20", "回复自身最大生命值的20%"},
    {"copy_buffs_permanent", "复制敌方所有数值状态到自己身上，攻击力+1，然后选择将30%转化为敌方易伤或自身回复"},
    {"full_heal_vulnerable", "回复全部生命，永久获得10层易伤"},
    {"guiyuan",
     "扣除当前一半生命并获得1层屏障，进入蛇珠形态2回合。\n2回合后恢复扣除的生命；若期间受到致命伤害，立即恢复并抵挡"},
    {"resonance", "实时复制敌方所有buff/debuff（叠加）"},
    {"glasses_glare", "每回合结束时+1结算点数。\n卸下后本局无法再抽到此卡。"},
};

}  // namespace

// Must cover the values that status_entries prints: a status added there has to be added here too,
// or a change in it alone leaves the signature as it was.
std::string BattleDisplay::status_signature(const BattleCore& core, bool is_player) {
    const Side& s = core.side(is_player);
    // Flags become 0 or 1. The damage multiplier goes in only as "above 1.0", since the bar shows
    // no number for it, so a step from 1.5 to 2.0 gives the same signature. The tower's spent mana
    // goes in uncut because its tooltip prints the exact count.
    const int64_t values[] = {
        s.immune,
        s.stealth,
        s.reflect,
        s.frozen,
        s.frozen_turns,
        s.damage_boost,
        s.permanent_attack,
        s.vulnerable,
        s.equip_attack,
        s.temp_defense,
        s.equip_defense,
        s.cost_up,
        s.cost_down,
        s.mana_penalty_next,
        s.burn_stacks,
        s.poison_stacks,
        s.parasite_stacks,
        s.cold_stacks,
        s.corroded,
        s.regen_turns,
        s.heavy_stacks,
        s.double_vs_shield,
        s.barrier,
        s.souls,
        s.next_damage_mult > 1.0,
        s.souls_max,
        core._has_field_buff(52),
        core._has_field_buff(53),
        s._fb_tower_spent,
    };
    std::string sig;
    for (int64_t v : values) {
        sig += num(v);
        // The comma keeps neighbours apart: 1 then 12 gives "1,12," while 11 then 2 gives "11,2,".
        sig += ',';
    }
    for (const Variant& v : core.prayer_list) {
        Dictionary prayer = v.as_dict();
        if (prayer.get_int("owner", 0) != (is_player ? 0 : 1)) continue;
        // Prayers vary in number, so each opens with a letter: 2 turns of 3 followed by 1 turn of
        // 5 adds "p2:3p1:5".
        sig += 'p';
        sig += num(prayer.get_int("turns_left", 0));
        sig += ':';
        sig += num(prayer.get_int("value", 0));
    }
    return sig;
}

// The order of the add calls is the order of the bar. Nothing is cut off here, so the list can be
// longer than MAX_BUFF_DISPLAY.
std::vector<StatusEntry> BattleDisplay::status_entries(const BattleCore& core, bool is_player) {
    const Side& s = core.side(is_player);
    std::vector<StatusEntry> out;
    // value and tooltip are built before the condition is looked at, so their expressions must
    // also work for a status that is not active.
    auto add = [&](bool when, const char* key, std::string value, std::string tooltip) {
        if (when) out.push_back({key, std::move(value), std::move(tooltip)});
    };
    // The items' own numbers: the player's bare, the enemy's with a sign.
    auto item_value = [&](int64_t n) { return is_player ? num(n) : plus(n); };
    add(s.immune, "immune", "", "免疫");
    add(s.stealth, "stealth", "", "潜行");
    add(s.reflect, "reflect", "", "反伤");
    // Shares the key of the side's own reflect, so both entries can stand in the list at once; the
    // bracketed tooltip is what lets describe tell them apart.
    add(core._has_field_buff(52), "reflect", "", "【荆棘屏障】双方永久获得反伤，受击反弹 50% 伤害。");
    add(s.frozen, "freeze", num(s.frozen_turns), join({"冻结 ", num(s.frozen_turns), " 回合"}));
    add(s.damage_boost > 0, "temp_attack", plus(s.damage_boost), join({"临时攻击 +", num(s.damage_boost)}));
    add(s.permanent_attack > 0, "perm_attack", plus(s.permanent_attack), join({"永久攻击 +", num(s.permanent_attack)}));
    add(s.vulnerable > 0, "vulnerable", plus(s.vulnerable), join({"易伤 +", num(s.vulnerable)}));
    add(s.equip_attack > 0, "equip_attack", item_value(s.equip_attack), join({"装备攻击 +", num(s.equip_attack)}));
    add(s.temp_defense > 0, "temp_defense", plus(s.temp_defense), join({"临时护甲 +", num(s.temp_defense)}));
    add(s.equip_defense > 0, "equip_defense", item_value(s.equip_defense), join({"装备防御 +", num(s.equip_defense)}));
    // cost_down is a pending rise of the cap, shown with the cost_up picture, and the other way round.
    add(s.cost_down > 0, "cost_up", plus(s.cost_down), join({"行动力 +", num(s.cost_down)}));
    add(s.cost_up > 0, "cost_down", minus(s.cost_up), join({"行动力上限 -", num(s.cost_up)}));
    add(s.mana_penalty_next > 0, "cost_penalty", minus(s.mana_penalty_next),
        join({"下回合行动力 -", num(s.mana_penalty_next)}));
    add(s.burn_stacks > 0, "burn", num(s.burn_stacks), join({"灼烧 ", num(s.burn_stacks)}));
    add(s.poison_stacks > 0, "poison", num(s.poison_stacks), join({"中毒 ", num(s.poison_stacks)}));
    add(s.parasite_stacks > 0, "parasite", num(s.parasite_stacks), join({"寄生 ", num(s.parasite_stacks)}));
    add(s.cold_stacks > 0, "cold", num(s.cold_stacks), join({"寒冷 ", num(s.cold_stacks)}));
    add(s.corroded, "corrode", "", "腐蚀");
    add(s.regen_turns > 0, "regen", num(s.regen_turns), join({"回复 ", num(s.regen_turns), " 回合"}));
    add(s.heavy_stacks > 0, "heavy", "", "沉重");
    add(s.double_vs_shield > 0, "break_shield", num(s.double_vs_shield),
        join({"破盾 ", num(s.double_vs_shield), " 次"}));
    add(s.barrier > 0, "barrier", num(s.barrier), join({"屏障 ", num(s.barrier)}));
    add(s.next_damage_mult > 1.0, "damage_up", "", "伤害提升");
    std::string souls = join({num(s.souls), "/", num(s.souls_max)});
    // Depends on the pet's tag and not on the count, so a pet with the tag shows its souls even at
    // 0.
    add(PetDatabase::has_tag(s.pet_id, "soul_stack"), "soul", souls, join({"魂魄 ", souls}));
    for (const Variant& v : core.prayer_list) {
        Dictionary prayer = v.as_dict();
        // Owner 0 is the player and 1 the enemy; a prayer without an owner counts as the player's.
        if (prayer.get_int("owner", 0) != (is_player ? 0 : 1)) continue;
        int64_t turns = prayer.get_int("turns_left", 0);
        add(true, "prayer", num(turns), join({"下 ", num(turns), " 回合 +", num(prayer.get_int("value", 0)), " 护甲"}));
    }
    if (core._has_field_buff(53)) {
        int64_t spent = s._fb_tower_spent;
        // The whole-number division comes first, so only full groups of 3 count: 7 spent gives 7 /
        // 3 = 2 and a cut of 4, while 2 spent still gives 0.
        std::string cut = num(2 * (spent / 3));
        add(true, "heavy", join({"-", cut, "%"}),
            join({"【通天塔】每消耗 3 点行动力，造成伤害永久 -2%。已消耗 ", num(spent), " 点，当前减伤 ", cut, "%。"}));
    }
    return out;
}

// Only the player's side counts, and the two kinds of armour are added up: 60 temporary and 40
// from items reach the limit exactly.
bool BattleDisplay::armour_achievement_due(const BattleCore& core) {
    return core.player.temp_defense + core.player.equip_defense >= 100;
}

// Works in layers, the later ones overriding: first the description table, then the entry's
// tooltip where the table has no text, and last the bracketed form of a field effect, which
// replaces both name and description.
BattleDisplay::NameAndDescription BattleDisplay::describe(const StatusEntry& entry) {
    NameAndDescription out;
    Variant row = BattleCore::BUFF_DESCRIPTIONS().get(entry.key);
    if (row.is_dict()) {
        out.name = row.as_dict().get_string("name");
        out.description = row.as_dict().get_string("desc");
    } else {
        // A key without a table row is named by its tooltip, and by the bare key when that is
        // empty too, so the name is empty only if both are.
        out.name = entry.tooltip.empty() ? entry.key : entry.tooltip;
        out.description = entry.tooltip;
    }
    // A prayer's tooltip holds its own turns and armour, which a fixed table text cannot, so it
    // wins even over a description that was found.
    if (entry.key == "prayer" && !entry.tooltip.empty())
        out.description = entry.tooltip;
    else if (out.description.empty())
        out.description = entry.tooltip;
    // A field effect's entry carries its own name in brackets and its text after them.
    const std::string open = "【", close = "】";
    // Sizes and positions are in bytes, and a bracket takes several in UTF-8, hence open.size()
    // and close.size() instead of 1. "【荆棘屏障】双方永久…" splits into the name 荆棘屏障 and a description
    // starting at 双方. A tooltip that does not start with the opening bracket, or has no closing
    // one, is left whole.
    size_t end = entry.tooltip.find(close, open.size());
    if (entry.tooltip.rfind(open, 0) == 0 && end != std::string::npos) {
        out.name = utf8::strip_edges(entry.tooltip.substr(open.size(), end - open.size()));
        out.description = utf8::strip_edges(entry.tooltip.substr(end + close.size()));
    }
    return out;
}

// The directory is put in front only of a file name that was found, so a key without a picture
// gives an empty path and not the bare directory.
std::string BattleDisplay::icon_path(const std::string& key) {
    std::string file = BattleCore::BUFF_ICONS().get_string(key);
    return file.empty() ? "" : join({BUFF_ICON_DIR, file});
}

std::vector<BattleDisplay::FieldBuffLine> BattleDisplay::field_buff_lines(const BattleCore& core) {
    std::vector<FieldBuffLine> out;
    for (const Variant& v : core.active_field_buffs) {
        Dictionary row = v.as_dict();
        out.push_back({join({"【", row.get_string("name"), "】"}), row.get_string("desc")});
    }
    return out;
}

// Any slot type other than "weapon" is headed as 装备. Bonuses that are zero, negative or absent get
// no line.
BattleDisplay::EquipPopup BattleDisplay::equip_popup(const Dictionary& item, bool is_player,
                                                     const std::string& slot_type) {
    EquipPopup out;
    out.header = join({is_player ? "我方" : "敌方", " · ", slot_type == "weapon" ? "武器" : "装备"});
    out.title = item.get_string(CardKey::name);
    if (int64_t n = item.get_int(CardKey::attack_bonus, 0); n > 0) out.bonuses.push_back(join({"装备攻击 +", num(n)}));
    if (int64_t n = item.get_int(CardKey::defense_bonus, 0); n > 0) out.bonuses.push_back(join({"装备防御 +", num(n)}));
    if (int64_t n = item.get_int(CardKey::hp_bonus, 0); n > 0) out.bonuses.push_back(join({"最大生命 +", num(n)}));
    if (item.get_bool(CardKey::hp_bonus_by_souls, false)) out.bonuses.push_back("最大生命 +魂魄层数");
    std::string skill = item.get_string(CardKey::skill_name);
    // Without a skill name the popup ends here, with skill title and text both left empty, even if
    // the item has a skill_effect.
    if (skill.empty()) return out;
    out.skill_title = item.get_bool(CardKey::skill_passive, false)
                          ? join({"【被动】", skill})
                          : join({"【主动·", num(item.get_int(CardKey::skill_cost, 0)), "费】", skill});
    out.skill_text = _get_skill_effect_description(item);
    return out;
}

// The table comes first; an effect it does not know falls back to the part of the item's
// description that follows its skill heading.
std::string BattleDisplay::_get_skill_effect_description(const Dictionary& data) {
    std::string effect = data.get_string(CardKey::skill_effect);
    for (const SkillText& s : SKILL_TEXTS)
        if (effect == s.effect) return s.text;
    std::string description = data.get_string(CardKey::description);
    // Finds the heading line of the skill; the text wanted starts on the line below it.
    // "攻击+1\n技能·邪魂\n效果" gives "效果". With no heading, or nothing after its line, the result is
    // empty.
    size_t marker = description.find("技能·");
    if (marker == std::string::npos) return "";
    std::string from_marker = description.substr(marker);
    size_t line_break = from_marker.find('\n');
    if (line_break == std::string::npos) return "";
    return utf8::strip_edges(from_marker.substr(line_break + 1));
}

}  // namespace cp
