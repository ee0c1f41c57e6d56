// What the status bars and popups say: the entries of a side with their
// value and tooltip texts, when a bar is drawn again, the names and texts
// the popups show, and the equipment popup's lines.
#include "game/battle/core/BattleDisplay.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace cp {
namespace {

// Checks the text side of the duel's status display: the test body changes the core's fields
// directly, then reads back what BattleDisplay derives from them. The entries of one side feed the
// popup text, since describe takes an entry and splits or replaces its tooltip; the signature and
// the equipment popup are read separately. Every test starts from the same bare duel of pet 4
// against pet 2, and a test that needs another state calls duel again, which also drops prayers
// and field effects.
class BattleDisplayTest : public BattleFixture {
protected:
    void SetUp() override { duel(4, 2); }
    std::vector<StatusEntry> entries(bool is_player = true) { return BattleDisplay::status_entries(core, is_player); }
};

TEST_F(BattleDisplayTest, RowsWithTheirValuesAndTooltips) {
    // One state per row, set on a fresh side, with the single entry it must produce. The key names
    // what is shown, not the field behind it: cost_down = 2 appears as cost_up with "+2". The same
    // field can also read differently per side, as equip_attack = 6 gives "6" for the player and
    // "+6" for the enemy.
    struct Row {
        const char* what;
        std::function<void(Side&)> set;
        bool is_player;
        const char* key;
        const char* value;
        const char* tooltip;
    } rows[] = {
        {"a pending rise of the cap", [](Side& s) { s.cost_down = 2; }, true, "cost_up", "+2", "行动力 +2"},
        {"a pending fall of the cap", [](Side& s) { s.cost_up = 1; }, true, "cost_down", "-1", "行动力上限 -1"},
        {"mana withheld", [](Side& s) { s.mana_penalty_next = 3; }, false, "cost_penalty", "-3", "下回合行动力 -3"},
        {"the player's item attack", [](Side& s) { s.equip_attack = 6; }, true, "equip_attack", "6", "装备攻击 +6"},
        {"the enemy's item attack", [](Side& s) { s.equip_attack = 6; }, false, "equip_attack", "+6", "装备攻击 +6"},
        {"the player's item armour", [](Side& s) { s.equip_defense = 2; }, true, "equip_defense", "2", "装备防御 +2"},
        {"the enemy's item armour", [](Side& s) { s.equip_defense = 2; }, false, "equip_defense", "+2", "装备防御 +2"},
        {"frozen", [](Side& s) { s.frozen = true, s.frozen_turns = 2; }, true, "freeze", "2", "冻结 2 回合"},
        {"burning", [](Side& s) { s.burn_stacks = 5; }, true, "burn", "5", "灼烧 5"},
        {"immune", [](Side& s) { s.immune = true; }, false, "immune", "", "免疫"},
        {"heavy", [](Side& s) { s.heavy_stacks = 1; }, true, "heavy", "", "沉重"},
        {"break shield", [](Side& s) { s.double_vs_shield = 3; }, true, "break_shield", "3", "破盾 3 次"},
        {"a raised hit", [](Side& s) { s.next_damage_mult = 1.5; }, true, "damage_up", "", "伤害提升"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Resets both sides, so the previous row's state cannot add a second entry.
        duel(4, 2);
        r.set(core.side(r.is_player));
        std::vector<StatusEntry> e = entries(r.is_player);
        // Must be an assertion that stops the test: the lines below index the first entry, which
        // an empty list does not have.
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].key, r.key);
        EXPECT_EQ(e[0].value, r.value);
        EXPECT_EQ(e[0].tooltip, r.tooltip);
    }
}

// The fields are set in a different order from the one expected, so the result shows that the
// order comes from the display and not from the assignments. Field effect 52 supplies "reflect"
// and damage_boost supplies "temp_attack".
TEST_F(BattleDisplayTest, EntriesStandInTheTablesOrder) {
    core.player.barrier = 1;
    core.player.immune = true;
    core.player.burn_stacks = 2;
    core.player.damage_boost = 3;
    fields({52});
    std::vector<std::string> keys;
    for (const StatusEntry& e : entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"immune", "reflect", "temp_attack", "burn", "barrier"}));
    EXPECT_EQ(entries(false).size(), 1u) << "field effect 52 shows on both bars";
}

TEST_F(BattleDisplayTest, SoulsPrayersAndTheTowerOfFieldEffect53) {
    // The souls entry depends on the pet, so the default pet 4 would not do here.
    duel(1, 2);  // pet 1 stacks souls
    core.player.souls = 1;
    core.player.souls_max = 7;
    core.prayer_list.push_back(Dictionary{{"owner", 0}, {"turns_left", 2}, {"effect", "armor"}, {"value", 4}});
    // Owner 1 is the enemy, so this prayer must be missing from the player's three entries.
    core.prayer_list.push_back(Dictionary{{"owner", 1}, {"turns_left", 1}, {"effect", "armor"}, {"value", 9}});
    fields({53});
    // Only whole groups of 3 count: 7 spent makes 2 groups, and 2 × 2% gives the 4% expected
    // below.
    core.player._fb_tower_spent = 7;
    std::vector<StatusEntry> e = entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].value, "1/7");
    EXPECT_EQ(e[0].tooltip, "魂魄 1/7");
    EXPECT_EQ(e[1].tooltip, "下 2 回合 +4 护甲");
    EXPECT_EQ(e[2].key, "heavy");
    EXPECT_EQ(e[2].value, "-4%");
    EXPECT_EQ(e[2].tooltip, "【通天塔】每消耗 3 点行动力，造成伤害永久 -2%。已消耗 7 点，当前减伤 4%。");
    // The tooltip's 【】 heading becomes the name and the rest the description, so the entry's key
    // "heavy" does not decide the name.
    BattleDisplay::NameAndDescription d = BattleDisplay::describe(e[2]);
    EXPECT_EQ(d.name, "通天塔");
    EXPECT_EQ(d.description, "每消耗 3 点行动力，造成伤害永久 -2%。已消耗 7 点，当前减伤 4%。");
    EXPECT_EQ(BattleDisplay::describe(e[1]).name, "祷告");
    EXPECT_EQ(BattleDisplay::describe(e[1]).description, "下 2 回合 +4 护甲");

    duel(4, 2);
    EXPECT_TRUE(entries().empty()) << "other pets never show souls";
}

// The signature changes with every number a bar shows, prayers, the soul
// maximum and the tower counter included; a change elsewhere keeps it.
TEST_F(BattleDisplayTest, TheSignatureFollowsWhatTheBarShows) {
    std::string before = BattleDisplay::status_signature(core, true);
    core.player.hp -= 5;
    core.player.mana = 0;
    EXPECT_EQ(BattleDisplay::status_signature(core, true), before);
    // The changes build on each other, and each signature is compared with the one just before it.
    // Their order matters: the prayer has to be added before its turns_left can be edited at index
    // 0.
    for (auto change : std::vector<std::function<void()>>{
             [&] { core.player.souls_max += 1; },
             [&] {
                 core.prayer_list.push_back(Dictionary{{"owner", 0}, {"turns_left", 2}, {"value", 3}});
             },
             [&] { core.prayer_list[0].as_dict().set("turns_left", 1); },
             [&] { fields({53}); },
             [&] { core.player._fb_tower_spent = 3; },
             [&] { core.player.burn_stacks = 1; },
         }) {
        change();
        std::string now = BattleDisplay::status_signature(core, true);
        EXPECT_NE(now, before);
        before = now;
    }
    // Takes any letter "p" in the string as the sign of a prayer, so a "p" in another part of the
    // enemy's signature would fail this too.
    EXPECT_EQ(BattleDisplay::status_signature(core, false).find("p"), std::string::npos)
        << "the player's prayer is not the enemy's";
}

TEST_F(BattleDisplayTest, NamesAndDescriptionsOfThePopups) {
    auto d = BattleDisplay::describe({"burn", "3", "灼烧 3"});
    EXPECT_EQ(d.name, "灼烧");
    EXPECT_EQ(d.description, "回合开始时受到等于层数的伤害，之后层数减半。");
    // A key without a table entry falls back to the tooltip for both name and description.
    d = BattleDisplay::describe({"unknown_key", "", "奇怪的状态"});
    EXPECT_EQ(d.name, "奇怪的状态");
    EXPECT_EQ(d.description, "奇怪的状态");
    d = BattleDisplay::describe({"reflect", "", "【荆棘屏障】双方永久获得反伤，受击反弹 50% 伤害。"});
    EXPECT_EQ(d.name, "荆棘屏障");
    EXPECT_EQ(BattleDisplay::icon_path("cost_penalty"), "assets/buff_icons/cost_down.png");
}

TEST_F(BattleDisplayTest, TheEquipmentPopupsLines) {
    struct Case {
        const char* item;
        bool is_player;
        const char* header;
        std::vector<std::string> bonuses;
        const char* skill_title;
        const char* skill_text;
    } cases[] = {
        {"镇魂铃",
         true,
         "我方 · 武器",
         {"装备防御 +2"},
         "【主动·8费】邪魂",
         "复制敌方所有数值状态到自己身上，攻击力+1，然后选择将30%转化为敌方易伤或自身回复"},
        {"猫猫墨镜", false, "敌方 · 装备", {}, "【被动】炫目", "每回合结束时+1结算点数。\n卸下后本局无法再抽到此卡。"},
        {"灵魂锁链",
         true,
         "我方 · 武器",
         {"最大生命 +魂魄层数"},
         "【被动】共鸣",
         "实时复制敌方所有buff/debuff（叠加）"},
        // The 5 attack 板砖 gives by its name is no bonus of its record.
        {"板砖", true, "我方 · 武器", {"装备攻击 +1"}, "【被动】力大砖飞", "攻击力永久+5"},
        {"圆盾", true, "我方 · 装备", {"装备防御 +1"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Dictionary item = card(c.item);
        // The card type picks the slot word in the header, 武器 for a weapon and 装备 otherwise, while
        // is_player picks 我方 or 敌方.
        auto p = BattleDisplay::equip_popup(item, c.is_player, item.get_string("card_type"));
        EXPECT_EQ(p.header, c.header);
        EXPECT_EQ(p.title, c.item);
        EXPECT_EQ(p.bonuses, c.bonuses);
        EXPECT_EQ(p.skill_title, c.skill_title);
        EXPECT_EQ(p.skill_text, c.skill_text);
    }
    // The effect text is what follows the "技能·" line carrying the skill's name; the passive text
    // before it is left out.
    Dictionary marked{{"skill_name", "冰心锁"},
                      {"skill_effect", "cold_halve"},
                      {"description", "被动\n装备后防御力+1。\n技能·冰心锁\n每次获得的寒冷减半（最低1层）"}};
    EXPECT_EQ(BattleDisplay::_get_skill_effect_description(marked), "每次获得的寒冷减半（最低1层）");
    // With nothing after that line the result is empty, not the heading itself.
    marked.set("description", "技能·冰心锁");
    EXPECT_EQ(BattleDisplay::_get_skill_effect_description(marked), "");
}

}  // namespace
}  // namespace cp
