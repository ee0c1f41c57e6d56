// The eighteen equipment cards (ALL_CARDS rows 90-107): eight open to every
// pet, then ten bound to one pet. Row order is the share-code order.
#include <initializer_list>

#include "game/data/CardDatabase.h"
#include "game/data/CardDatabase_rows.h"

namespace cp {

namespace {

// Builds the equipment cards as Dictionary records, one item() call per card, and returns them in
// a single Array. _build_equipment_cards() passes one array through three fillers and item()
// appends to its end, so the order of the calls is the order of the cards. Numbers and flags go
// into a record's keys, while the text shown to the player is written beside them by hand, so a
// change to one needs a matching change in the other. kAnyPet is the owner value for a card open
// to every pet.
constexpr int kAnyPet = -1;

// Rows without a skill_name use the normal frame and rows with one use the advanced frame; the
// weapon or equip half follows the row's card_type.
const char* const kWeaponNormal = "assets/cards/weapon_normal.png";
const char* const kWeaponAdvanced = "assets/cards/weapon_advanced.png";
const char* const kEquipNormal = "assets/cards/equip_normal.png";
const char* const kEquipAdvanced = "assets/cards/equip_advanced.png";

using card_rows::join_lines;
using card_rows::rgb;

const Color kSilver = rgb(0xC0, 0xC0, 0xC0);
const Color kWebGrey = rgb(0x80, 0x80, 0x80);
const Color kGrey = rgb(0xBE, 0xBE, 0xBE);
const Color kOrangeRed = rgb(0xFF, 0x45, 0x00);
const Color kLightCyan = rgb(0xE0, 0xFF, 0xFF);
const Color kGold = rgb(0xFF, 0xD7, 0x00);
const Color kLightBlue = rgb(0xAD, 0xD8, 0xE6);
const Color kGreenYellow = rgb(0xAD, 0xFF, 0x2F);
const Color kOlive = rgb(0x80, 0x80, 0x00);
const Color kCrimson = rgb(0xDC, 0x14, 0x3C);
const Color kMediumPurple = rgb(0x93, 0x70, 0xDB);
const Color kYellow = rgb(0xFF, 0xFF, 0x00);
const Color kGreen = rgb(0x00, 0xFF, 0x00);
// Given directly as 0-1 channels, because rgb() takes ints from 0 to 255 and would cut 0.15f down
// to 0.
const Color kSunglasses = Color(0.15f, 0.15f, 0.2f);

// One equipment row: identity, the bonus and skill keys in stored order, owner, face.
void item(Array& rows, const char* name, const char* card_type, int cost, const Dictionary& keys, int exclusive_pet,
          const char* texture, const Color& color, const char* short_desc, std::initializer_list<const char*> lines) {
    Dictionary row;
    row.set("name", name);
    row.set("card_type", card_type);
    row.set("cost", cost);
    // The keys are copied as given, so a bonus left out of a row's table is absent from its
    // record, not stored as zero. A table should not repeat a key that item() sets itself.
    for (const auto& [key, value] : keys) row.set(key, value);
    // Only bound cards get this key, so its absence is what marks a card as open to all. The test
    // is against -1 because 0 is a real pet id: 点了 passes 0 and does get the key.
    if (exclusive_pet != kAnyPet) row.set("exclusive_pet", exclusive_pet);
    row.set("color", color);
    row.set("front_texture", texture);
    row.set("short_desc", short_desc);
    row.set("description", join_lines(lines));
    rows.push_back(row);
}

// Fills rows 90-97. A row inserted here shifts the share-code position of each one after it,
// including those of the two fillers below.
void common_items(Array& r) {
    item(r, "银匕首", "weapon", 2, {{"attack_bonus", 1}, {"defense_bonus", 0}}, kAnyPet, kWeaponNormal, kSilver,
         "+1攻击", {"主动", "装备后攻击力+1"});
    item(r, "圆盾", "equipment", 2, {{"attack_bonus", 0}, {"defense_bonus", 1}}, kAnyPet, kEquipNormal, kWebGrey,
         "+1防御", {"主动", "装备后防御力+1"});
    // attack_bonus holds just the flat +1; the other 5 of the face's +6 belong to the skill,
    // attack_boost_5.
    item(r, "板砖", "weapon", 3,
         {{"attack_bonus", 1},
          {"defense_bonus", 0},
          {"skill_name", "力大砖飞"},
          {"skill_passive", true},
          {"skill_effect", "attack_boost_5"}},
         kAnyPet, kWeaponAdvanced, kOrangeRed, "+6攻", {"被动", "装备后攻击力+1。", "技能·力大砖飞", "攻击力永久+5"});
    item(r, "猫猫墨镜", "equipment", 2,
         {{"attack_bonus", 0},
          {"defense_bonus", 0},
          {"skill_name", "炫目"},
          {"skill_passive", true},
          {"skill_effect", "glasses_glare"},
          {"appearance", true}},
         kAnyPet, kEquipAdvanced, kSunglasses, "改变外观 +钱",
         {"被动", "装备后角色戴上墨镜。", "技能·炫目", "每回合+1结算点数。", "卸下后本局无法再抽到此卡。"});
    item(r, "清风靴", "equipment", 2, {{"attack_bonus", 0}, {"defense_bonus", 1}}, kAnyPet, kEquipNormal, kLightCyan,
         "+1防御", {"主动", "装备后防御力+1"});
    // A passive row may carry a skill_name with no skill_effect, as here and in 灵魂锁链 and 木之星纹, so
    // code reading these records must allow for the missing key.
    item(r, "凤凰石", "equipment", 3,
         {{"attack_bonus", 0}, {"defense_bonus", 0}, {"hp_bonus", 10}, {"skill_name", "涅槃"}, {"skill_passive", true}},
         kAnyPet, kEquipAdvanced, kGold, "+10血 涅槃",
         {"被动", "装备后最大生命+10。", "技能·涅槃", "受到致命伤害时免疫并恢复至10血（一次性）"});
    item(r, "冰丝袖", "equipment", 2,
         {{"attack_bonus", 0},
          {"defense_bonus", 1},
          {"skill_name", "冰心锁"},
          {"skill_passive", true},
          {"skill_effect", "ice_silk"}},
         kAnyPet, kEquipAdvanced, kLightBlue, "+1甲 寒抗",
         {"被动", "装备后防御力+1。", "技能·冰心锁", "每次获得的寒冷减半（最低1层）"});
    item(r, "幸运硬币", "equipment", 3,
         {{"attack_bonus", 0},
          {"defense_bonus", 0},
          {"hp_bonus", 5},
          {"skill_name", "抛硬币"},
          {"skill_passive", true},
          {"skill_effect", "coin_flip"}},
         kAnyPet, kEquipAdvanced, kGold, "+5血 重判",
         {"被动", "装备后最大生命+5。", "技能·抛硬币", "当「闪避」或「斩首」的判定失败时，自动重判一次。"});
}

void soul_and_wood_items(Array& r) {
    // The bonus varies with the soul count, so the row stores the flag hp_bonus_by_souls in place
    // of a fixed hp_bonus.
    item(r, "灵魂锁链", "weapon", 2, {{"hp_bonus_by_souls", true}, {"skill_name", "共鸣"}, {"skill_passive", true}}, 1,
         kWeaponAdvanced, kGrey, "+魂血量 共鸣",
         {"被动", "装备后最大生命+魂魄数。", "技能·共鸣", "实时复制敌方所有buff/debuff（叠加）"});
    item(r, "木之星纹", "weapon", 4, {{"attack_bonus", 2}, {"skill_name", "阴阳互调"}, {"skill_passive", true}}, 2,
         kWeaponAdvanced, kGreenYellow, "+2攻 阴阳互调",
         {"被动", "装备后攻击力+2。", "技能·阴阳互调", "每回合将敌方攻击加成的一半转化为自身护甲"});
    // An active skill is recorded by skill_cost with no skill_passive; passive rows do the
    // reverse. The 3 here is the price of using the skill, separate from the 2 that the card
    // itself costs.
    item(r, "自然纹理", "weapon", 2,
         {{"attack_bonus", 2}, {"skill_name", "生命之光"}, {"skill_cost", 3}, {"skill_effect", "heal_percent_20"}}, 2,
         kWeaponAdvanced, kOlive, "+2攻 生命之光",
         {"主动", "装备后攻击力+2。", "技能·生命之光", "3费，回复20%最大生命值"});
    // The last two literals have no comma between them, so they join into one description line; a
    // comma there would add a line break to the card's text.
    item(r, "镇魂铃", "weapon", 2,
         {{"defense_bonus", 2}, {"skill_name", "邪魂"}, {"skill_cost", 8}, {"skill_effect", "copy_buffs_permanent"}}, 3,
         kWeaponAdvanced, kCrimson, "+2甲 邪魂",
         {"主动", "装备后防御力+2。", "技能·邪魂",
          "8费，复制敌方所有数值状态（攻击加成/灼烧/中毒/易伤等）到自己身上，+1攻击，然后选择将30%转化为敌方易伤，"
          "或转化为自身生命回复"});
    item(r, "点了", "weapon", 2,
         {{"hp_bonus", 10}, {"skill_name", "归源"}, {"skill_cost", 5}, {"skill_effect", "guiyuan"}}, 0, kWeaponAdvanced,
         kMediumPurple, "+10血 归源",
         {"主动", "装备后最大生命+10。", "技能·归源",
          "5费，暂时扣除当前一半生命（之后会恢复），获得1层屏障，进入持续2回合的蛇珠形态。2回合后恢复扣除的生命；"
          "若期间受到致命伤害，立即恢复生命并抵挡该伤害"});
}

void life_and_tide_items(Array& r) {
    item(r, "生命树之叶", "weapon", 2,
         {{"hp_bonus", 10}, {"skill_name", "生命树之叶"}, {"skill_cost", 10}, {"skill_effect", "full_heal_vulnerable"}},
         5, kWeaponAdvanced, kGold, "+10血 回满",
         {"主动", "装备后最大生命+10。", "技能·生命树之叶", "10费，回复全部生命，永久易伤+10"});
    // The 7%, 2% and 1% odds appear only in the text; the record carries just the execute_chance
    // name, so editing the text alone does not change the odds.
    item(r, "猴刀左葬", "weapon", 2,
         {{"attack_bonus", 2},
          {"skill_name", "斩首"},
          {"skill_cost", 2},
          {"skill_effect", "execute_chance"},
          {"skill_returnable", true}},
         4, kWeaponAdvanced, kOrangeRed, "+2攻 斩首",
         {"主动", "装备后攻击力+2。", "技能·斩首", "2费，概率秒杀（首回合7%，低血2%，其余1%），使用后返回手牌并+1费"});
    // The zero is stored on purpose: a skill_cost of 0 records an active skill that is free,
    // whereas a passive row has no skill_cost.
    item(r, "猕剑右生", "weapon", 5,
         {{"defense_bonus", 2}, {"skill_name", "断生"}, {"skill_cost", 0}, {"skill_effect", "self_harm_double_damage"}},
         4, kWeaponAdvanced, kYellow, "+2甲 断生",
         {"主动", "装备后每回合+2护甲。", "技能·断生", "自扣20%当前生命，+1攻，接下来3次攻击对护盾伤害翻倍"});
    // The text names 再生, which is the first talent of pet 6 in CardDatabase_talents.cpp, the same
    // pet that owns this card; keep the two names alike.
    item(r, "分裂增殖", "equipment", 4,
         {{"attack_bonus", 0},
          {"defense_bonus", 0},
          {"skill_name", "增殖"},
          {"skill_passive", true},
          {"skill_effect", "spawn_regen_per_turn"}},
         6, kEquipAdvanced, kGreen, "每回合获得再生",
         {"被动", "装备后无属性加成。", "技能·增殖", "每回合自动获得1张「再生」"});
    item(r, "听潮", "weapon", 2,
         {{"attack_bonus", 2},
          {"skill_name", "弃潮反噬"},
          {"skill_passive", true},
          {"skill_effect", "discard_reflect_damage"}},
         7, kWeaponAdvanced, kLightBlue, "+2攻 弃牌伤害",
         {"被动", "装备后攻击力+2。", "技能·弃潮反噬", "我方使敌方弃牌时，每张弃牌扣除敌方生命（每10级额外+1点）"});
}

}  // namespace

// The result has 8 + 5 + 5 = 18 rows, so element 0 is row 90 and element 17 is row 107. The three
// calls must keep this order.
Array CardDatabase::_build_equipment_cards() {
    Array rows;
    common_items(rows);
    soul_and_wood_items(rows);
    life_and_tide_items(rows);
    return rows;
}

}  // namespace cp
