// The pets' talent cards (two per pet, share-code indices 108-123) and the six
// heart-demon curse cards that are only ever handed out inside a duel.
#include <initializer_list>

#include "game/data/CardDatabase.h"
#include "game/data/CardDatabase_rows.h"

namespace cp {

namespace {

using E = CardDatabase::Effect;

using card_rows::join_lines;
using card_rows::rgb;

// Turns compact table rows into full card records: talents grouped by pet, and heart demons in a
// flat list. A TalentRow holds what differs between talents; pet() passes two of them through
// talent(), which adds the shared flags, owner and texture, and stores the pair under the pet's
// id. demon() does the same job for the curses, with its fixed fields written in. Effects that a
// plain number cannot express are recorded as flags or extra keys, with the exact amounts
// sometimes given only in the description.
struct TalentRow {
    const char* name;
    int cost;
    int damage;
    E effect;
    Dictionary keys;
    Color color;
    const char* short_desc;
    // This list does not own its array of pointers. The rows are temporaries that live until the
    // pet() call ends, and talent() joins the lines into a string before then; a copied TalentRow
    // kept for later would point at dead storage.
    std::initializer_list<const char*> lines;
};

Dictionary talent(int pet_id, const char* texture, const TalentRow& t) {
    Dictionary row;
    row.set("name", t.name);
    row.set("cost", t.cost);
    row.set("damage", t.damage);
    // Stored as a plain int, so changing an enumerator's value changes what the record holds.
    row.set("effect", static_cast<int>(t.effect));
    for (const auto& [key, value] : t.keys) row.set(key, value);
    row.set("is_talent", true);
    row.set("talent_pet_id", pet_id);
    row.set("color", t.color);
    // The std::string is needed because two C string pointers cannot be added together.
    row.set("front_texture", std::string("assets/cards/") + texture);
    row.set("short_desc", t.short_desc);
    row.set("description", join_lines(t.lines));
    return row;
}

// Both cards share the pet's texture and id. Their order in the array matters: eight pets with two
// cards each fill the sixteen indices 108-123.
void pet(Dictionary& table, int pet_id, const char* texture, const TalentRow& first, const TalentRow& second) {
    table.set(pet_id, Array{talent(pet_id, texture, first), talent(pet_id, texture, second)});
}

// clang-format off
void talents_0_to_3(Dictionary& t) {
    // damage stays 0 because the amount comes from damage_formula: by the text, 40 current HP
    // gives 3 + 2 = 5.
    pet(t, 0, "talent_space.png",
        {"虚空裂隙", 5, 0, E::COST_UP, {{"damage_formula", "3 + 5%_current_hp"}}, rgb(0x93, 0x70, 0xDB),
         "当前生命5%+3伤", {"主动", "造成(3+5%当前生命)点伤害，敌方下回合可用行动力-1"}},
        {"相位转移", 4, 0, E::IMMUNE, {{"draw", 3}}, rgb(0x94, 0x00, 0xD3), "抽3 免疫", {"主动", "抽3张牌，获得免疫"}});
    // The soul flags carry no amounts; those are in the text. With 4 souls, 相依 heals 12 and draws
    // 4, and 亡语 costs 4 + 1 = 5; from 6 souls up its cost stays at 7.
    pet(t, 1, "talent_undead.png",
        {"相依", 6, 0, E::HEAL, {{"heal_based_on_souls", true}, {"draw_based_on_souls", true}}, rgb(0xBE, 0xBE, 0xBE),
         "回3×魂 抽魂", {"主动", "恢复3×魂魄层数的生命值，抽取魂魄层数张牌（最多7张）"}},
        {"亡语", 1, 1, E::NONE, {{"damage_based_on_souls", true}, {"cost_based_on_souls", true}},
         rgb(0x69, 0x69, 0x69), "2×魂+等级伤",
         {"主动", "费用等于魂魄层数+1（最高7费），造成(2×魂魄+自身等级)的伤害"}});
    // heal_percent is a share from 0 to 1, added to the flat heal: at 100 max HP this gives 5 + 5
    // = 10. Writing 5 for 5% would be wrong, since CardNumbers::bound() would clamp it to 1.0, the
    // whole bar.
    pet(t, 2, "talent_insect.png",
        {"叶绿素", 5, 0, E::HEAL, {{"heal", 5}, {"heal_percent", 0.05}, {"gain_barrier", 1}}, rgb(0xAD, 0xFF, 0x2F),
         "回血 1屏障", {"主动", "恢复5 + 5%最大生命值的生命，获得1层屏障"}},
        {"招蜂引蝶", 2, 9, E::POISON, {{"poison_stacks", 2}}, rgb(0x80, 0x80, 0x00), "9伤 中毒2",
         {"主动", "造成9点伤害，施加2层中毒"}});
    pet(t, 3, "talent_blood.png",
        {"吞噬", 5, 1, E::COST_UP, {{"apply_corrode", true}}, rgb(0xDC, 0x14, 0x3C), "1伤 腐蚀",
         {"主动", "造成1点伤害，施加腐蚀（禁止治疗/护盾一回合）"}},
        {"摆烂", 2, 0, E::STEALTH, {{"heal_based_on_mana", true}}, rgb(0x8B, 0x00, 0x00), "潜行 耗行动回血",
         {"主动", "获得潜行，消耗所有剩余行动力并恢复(消耗行动力×8%)最大生命值"}});
}

void talents_4_to_7(Dictionary& t) {
    // A nested record with the keys of CardKey::Prayer. Its effect is a string, unlike the int
    // under the card's own effect key, and CardNumbers::bound() limits its turns and value by a
    // separate table.
    Dictionary prayer{{"effect", "armor"}, {"value", 4}, {"turns", 1}};
    pet(t, 4, "talent_food.png",
        {"沉重音符", 2, 0, E::HEAVY, {{"heavy_stacks", 2}}, rgb(0xFF, 0xA5, 0x00), "敌伤害/护甲-1",
         {"主动", "使敌方本回合造成的伤害和获得的护甲均降低1点"}},
        {"生死一念", 4, 0, E::STEALTH, {{"boost", 2}, {"cost_reduce_low_hp", true}, {"prayer", prayer}},
         rgb(0xFF, 0xFF, 0x00), "潜行 +2攻 祷告",
         {"主动", "获得潜行，+2攻击力", "祷告1：护甲+4", "被动：生命低于20%时费用-2"}});
    // The empty table is valid: RANDOM_BUFF takes no extra keys, and its 3-9 and 8-28 ranges are
    // stated only in the text.
    pet(t, 5, "talent_light.png",
        {"随遇而安", 5, 0, E::RANDOM_BUFF, {}, rgb(0xFF, 0xD7, 0x00), "随机+攻或回血",
         {"主动", "随机获得+3~9攻击力，或回复8~28生命值"}},
        {"不死不灭", 5, 0, E::ANTI_EXECUTE, {{"heal_per_turn", 5}, {"duration", 3}, {"is_passive", true}},
         rgb(0xFF, 0xFF, 0xE0), "免疫秒杀 3回血",
         {"被动", "在手牌时免疫秒杀。", "主动", "打出后每回合恢复5点生命，持续3回合"}});
    // Level growth is a separate key beside the base amount: by the text, at level 20 再生 heals 10
    // + 4 = 14 and 撞击 deals 3 + 2 = 5.
    pet(t, 6, "talent_slime.png",
        {"再生", 2, 0, E::HEAL, {{"heal", 10}, {"heal_per_5_levels", 1}}, rgb(0xAD, 0xFF, 0x2F), "回10血",
         {"主动", "回复10点生命（每5级额外+1点）"}},
        {"撞击", 1, 3, E::NONE, {{"damage_per_10_levels", 1}}, rgb(0x00, 0xFF, 0x00), "3伤",
         {"主动", "造成3点伤害（每10级额外+1点）"}});
    pet(t, 7, "talent_water.png",
        {"水之环", 1, 0, E::HEAL, {{"heal", 7}, {"heal_per_5_levels", 1}}, rgb(0xAD, 0xD8, 0xE6), "回7血",
         {"主动", "回复7点生命（每5级额外+1点）"}},
        {"水之灵域", 7, 0, E::COLD, {{"cold_stacks", 2}, {"discard_all", true}}, rgb(0x00, 0xBF, 0xFF), "2冷 敌弃全部",
         {"主动", "施加2层寒冷，丢弃敌方全部手牌"}});
}
// clang-format on

// Every heart demon shares its price lines: played it costs HP, discarded or
// held at turn end it fires.
const char* const kDemonPlayed = "主动打出：扣3%最大生命，不触发效果。";
// Five of the six demons use this line; 缄默无言 has its own, because when forced it skips the next
// turn instead of ending the current one.
const char* const kDemonForced = "被丢弃或回合结束时：不扣血，触发效果。";

// Price, flags, white tint and texture are the same for each demon, so a caller gives only what
// differs. damage is fixed at 0; a demon that hurts does so through a key such as
// remaining_mana_damage.
Dictionary demon(const char* name, int cost, E effect, const Dictionary& keys, const char* short_desc,
                 std::initializer_list<const char*> lines) {
    Dictionary row;
    row.set("name", name);
    row.set("cost", cost);
    row.set("damage", 0);
    row.set("effect", static_cast<int>(effect));
    for (const auto& [key, value] : keys) row.set(key, value);
    row.set("is_heart_demon", true);
    row.set("consumable", true);
    row.set("hp_cost", 1);
    row.set("color", Color(1.0f, 1.0f, 1.0f));
    row.set("front_texture", "assets/cards/cost_0.png");
    row.set("short_desc", short_desc);
    row.set("description", join_lines(lines));
    return row;
}

}  // namespace

// The table is keyed by integer pet id, 0 to 7, and each value is an Array of two records.
Dictionary CardDatabase::_build_pet_talents() {
    Dictionary table;
    talents_0_to_3(table);
    talents_4_to_7(table);
    return table;
}

// Two cards share E::HEART_DEMON and differ only by their extra key, duplicate or
// remaining_mana_damage, so that key must stay. 赎罪之礼 likewise reuses HEAL, with target_enemy
// turning it towards the opponent.
Array CardDatabase::_build_heart_demon_cards() {
    return Array{
        demon("债务负身", 1, E::OVERDRAW, {{"overdraw", 2}}, "透支2 扣3%血",
              {"心魔", "本回合行动力+2，下回合-2。", kDemonPlayed, kDemonForced}),
        demon("缄默无言", 2, E::SILENCE, {}, "结束回合 扣3%血",
              {"心魔", "立刻结束我方回合。", kDemonPlayed, "被丢弃或回合结束时：不扣血，跳过下个回合。"}),
        demon("赎罪之礼", 1, E::HEAL, {{"heal", 6}, {"target_enemy", true}}, "敌回6血 扣3%血",
              {"心魔", "敌方回复6点生命。", kDemonPlayed, kDemonForced}),
        demon("力量污染", 1, E::COST_DOWN, {{"enemy_mana_up", 1}}, "敌+1费 扣3%血",
              {"心魔", "敌方行动力上限+1。", kDemonPlayed, kDemonForced}),
        demon("空芜之握", 1, E::HEART_DEMON, {{"duplicate", 2}}, "衍生2张 扣3%血",
              {"心魔", "衍生2张空芜之握洗入牌库。", kDemonPlayed, kDemonForced}),
        demon("苦痛计量", 2, E::HEART_DEMON, {{"remaining_mana_damage", true}}, "剩余费伤害 扣3%血",
              {"心魔", "受到等于剩余行动力的伤害。", kDemonPlayed, kDemonForced}),
    };
}

}  // namespace cp
