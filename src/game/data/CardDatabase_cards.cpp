// The thirty base card kinds, three star levels each, in ascending tier.
// Row order is the share-code order: never reorder or insert rows.
#include <array>

#include "game/data/CardDatabase.h"

namespace cp {

namespace {

using E = CardDatabase::Effect;

// What differs between the star levels of one kind; name, tier, colour and picture come from the
// arguments of kind().
struct LevelRow {
    E effect;
    int cost;
    int damage;
    Dictionary extra;  // the level's own keys, in the order they are stored
    const char* short_desc;
    const char* sentence;  // the effect line after "主动"
};

// Indexed by tier. The endings must match those in get_texture_quality, which reads the tier back
// from the path.
const char* const kTierTextures[] = {"assets/cards/cost_0.png", "assets/cards/cost_1.png", "assets/cards/cost_2.png",
                                     "assets/cards/cost_3.png", "assets/cards/cost_4.png"};

// Indexed by tier like kTierTextures, so both need an entry for each tier passed to kind(). The
// float divisor matters: 192 / 255 in integers would be 0.
const Color kTierColors[] = {
    Color(1.0f, 1.0f, 1.0f),                         // white
    Color(0.0f, 1.0f, 0.0f),                         // green
    Color(0.0f, 0.0f, 1.0f),                         // blue
    Color(1.0f, 192 / 255.0f, 203 / 255.0f),         // pink
    Color(160 / 255.0f, 32 / 255.0f, 240 / 255.0f),  // purple
};

// Appends the three rows of one kind: "X-", "X", "X+".
void kind(Array& rows, const char* base, int tier, const std::array<LevelRow, 3>& levels) {
    // The position in `levels` is the star level. std::array accepts fewer than three entries
    // without an error, and a missing one would have null texts, so each kind must list all three.
    for (int level = 0; level < 3; ++level) {
        const LevelRow& l = levels[level];
        Dictionary row;
        row.set("name", CardDatabase::make_card_name(base, level));
        row.set("base_name", base);
        row.set("level", level);
        row.set("cost", l.cost);
        row.set("damage", l.damage);
        row.set("effect", static_cast<int>(l.effect));
        // Set between the common keys and the display keys: an extra key named "cost" would
        // replace the cost above, while one named "color" would itself be replaced below.
        for (const auto& [key, value] : l.extra) row.set(key, value);
        row.set("color", kTierColors[tier]);
        row.set("front_texture", kTierTextures[tier]);
        row.set("short_desc", l.short_desc);
        // One operand has to be a std::string, since two character pointers cannot be added.
        row.set("description", std::string("主动\n") + l.sentence);
        rows.push_back(row);
    }
}

// clang-format off
void white_cards(Array& r) {
    // These are rows 0 to 2. Counting kinds from 0, a row's position is kind * 3 + level, so "守护+"
    // is 1 * 3 + 2 = 5.
    kind(r, "爪击", 0, {{
        {E::NONE, 1, 1, {}, "1伤", "造成1点伤害"},
        {E::NONE, 1, 3, {}, "3伤", "造成3点伤害"},
        {E::NONE, 1, 5, {}, "5伤", "造成5点伤害"},
    }});
    // Effect, cost and heal amounts equal those of 舔伤 below; only names and texts tell armour from
    // healing.
    kind(r, "守护", 0, {{
        {E::HEAL, 1, 0, {{"heal", 1}}, "1甲", "获得1点临时护甲"},
        {E::HEAL, 1, 0, {{"heal", 3}}, "3甲", "获得3点临时护甲"},
        {E::HEAL, 1, 0, {{"heal", 5}}, "5甲", "获得5点临时护甲"},
    }});
    kind(r, "舔伤", 0, {{
        {E::HEAL, 1, 0, {{"heal", 1}}, "回1血", "回复1点生命"},
        {E::HEAL, 1, 0, {{"heal", 3}}, "回3血", "回复3点生命"},
        {E::HEAL, 1, 0, {{"heal", 5}}, "回5血", "回复5点生命"},
    }});
    // The top level keeps its extra point in mana_bonus, apart from overdraw, so the text can
    // promise 3 + 1 = 4 now and only 3 less next turn.
    kind(r, "借两步", 0, {{
        {E::OVERDRAW, 1, 0, {{"overdraw", 2}}, "透支2", "本回合行动力+2，下回合-2"},
        {E::OVERDRAW, 1, 0, {{"overdraw", 3}}, "透支3", "本回合行动力+3，下回合-3"},
        {E::OVERDRAW, 1, 0, {{"overdraw", 3}, {"mana_bonus", 1}}, "透支3 +1费",
         "本回合行动力+4（透支3+额外1），下回合-3"},
    }});
    // The top level gains by sparing the own side: the count stays 2 and `both` turns false.
    kind(r, "灾厄", 0, {{
        {E::RANDOM_HEART, 2, 0, {{"heart_count", 1}, {"both", true}}, "双方1心魔", "双方各获得1张随机心魔卡"},
        {E::RANDOM_HEART, 2, 0, {{"heart_count", 2}, {"both", true}}, "双方2心魔", "双方各获得2张随机心魔卡"},
        {E::RANDOM_HEART, 2, 0, {{"heart_count", 2}, {"both", false}}, "敌方2心魔", "敌方获得2张随机心魔卡"},
    }});
    // Percentages are stored as fractions: 0.05 of 40 current life is 2. The effect code turns
    // from NONE to HEAL at the level where a heal amount appears.
    kind(r, "55开", 0, {{
        {E::NONE, 2, 0, {{"damage_percent_enemy_current", 0.05}}, "5%当前血伤", "造成敌方当前生命值5%的伤害"},
        {E::HEAL, 2, 0, {{"heal", 1}, {"damage_percent_enemy_current", 0.05}}, "5%血伤回1",
         "造成敌方当前生命值5%的伤害，回复1点生命"},
        {E::HEAL, 1, 0, {{"heal", 2}, {"damage_percent_enemy_current", 0.05}}, "5%血伤回2",
         "造成敌方当前生命值5%的伤害，回复2点生命"},
    }});
    // Built like 55开, but the percentage key names the card's own side; mixing up the two keys
    // would change who is hurt.
    kind(r, "以我为基", 0, {{
        {E::NONE, 2, 0, {{"damage_percent_self_current", 0.05}}, "自伤5%血",
         "对自身造成当前生命值5%的伤害（至少保留1血）"},
        {E::HEAL, 2, 0, {{"heal", 1}, {"damage_percent_self_current", 0.05}}, "自伤5%回1",
         "对自身造成当前生命值5%的伤害，回复1点生命"},
        {E::HEAL, 1, 0, {{"heal", 2}, {"damage_percent_self_current", 0.05}}, "自伤5%回2",
         "对自身造成当前生命值5%的伤害，回复2点生命"},
    }});
}

void green_cards(Array& r) {
    // The last step lowers the cost from 2 to 1 instead of raising the boost, so the upper two
    // levels share their texts and differ in cost.
    kind(r, "鼓舞", 1, {{
        {E::DAMAGE_BOOST, 2, 0, {{"boost", 1}}, "+1攻", "攻击力+1"},
        {E::DAMAGE_BOOST, 2, 0, {{"boost", 3}}, "+3攻", "攻击力+3"},
        {E::DAMAGE_BOOST, 1, 0, {{"boost", 3}}, "+3攻", "攻击力+3"},
    }});
    kind(r, "佯攻", 1, {{
        {E::DRAW, 1, 0, {{"draw", 1}}, "抽1牌", "抽1张牌"},
        {E::DRAW, 1, 0, {{"draw", 2}}, "抽2牌", "抽2张牌"},
        {E::DRAW, 0, 0, {{"draw", 2}}, "抽2牌", "抽2张牌"},
    }});
    kind(r, "潜伏", 1, {{
        {E::STEALTH, 3, 0, {}, "潜行", "获得潜行（无法被攻击）"},
        {E::STEALTH, 2, 0, {}, "潜行", "获得潜行"},
        {E::STEALTH, 2, 0, {{"boost", 3}}, "潜行 +3攻", "获得潜行，攻击力+3"},
    }});
    // Everything this kind does is in its extra keys, hence effect NONE and damage 0.
    kind(r, "甜蜜陷阱", 1, {{
        {E::NONE, 0, 0, {{"enemy_draw", 1}, {"enemy_mana_penalty", 1}}, "敌抽1 减1费",
         "敌方抽1张牌，下回合可用行动力-1"},
        {E::NONE, 0, 0, {{"enemy_draw", 2}, {"enemy_mana_penalty", 1}}, "敌抽2 减1费",
         "敌方抽2张牌，下回合可用行动力-1"},
        {E::NONE, 0, 0, {{"enemy_draw", 2}, {"enemy_mana_penalty", 2}}, "敌抽2 减2费",
         "敌方抽2张牌，下回合可用行动力-2"},
    }});
    // The hit is in `damage` and the cold in its own key; levels change damage and cost, while the
    // stacks stay at 2.
    kind(r, "寒气侵袭", 1, {{
        {E::COLD, 2, 1, {{"cold_stacks", 2}}, "1伤 2冷", "造成1点伤害，施加2层寒冷"},
        {E::COLD, 2, 2, {{"cold_stacks", 2}}, "2伤 2冷", "造成2点伤害，施加2层寒冷"},
        {E::COLD, 1, 3, {{"cold_stacks", 2}}, "3伤 2冷", "造成3点伤害，施加2层寒冷"},
    }});
}

void blue_cards(Array& r) {
    // The +1 to the mana cap has no key of its own: the record holds it only as the COST_DOWN code
    // and in the text. 撕裂 below does the same with COST_UP.
    kind(r, "迅捷", 2, {{
        {E::COST_DOWN, 2, 0, {{"heal", 1}}, "+1费 回1", "行动力上限+1，回复1点生命"},
        {E::COST_DOWN, 2, 0, {{"heal", 2}}, "+1费 回2", "行动力上限+1，回复2点生命"},
        {E::COST_DOWN, 1, 0, {{"heal", 2}}, "+1费 回2", "行动力上限+1，回复2点生命"},
    }});
    kind(r, "撕裂", 2, {{
        {E::COST_UP, 4, 3, {}, "3伤 减1费", "造成3点伤害，敌方行动力上限-1"},
        {E::COST_UP, 3, 3, {}, "3伤 减1费", "造成3点伤害，敌方行动力上限-1"},
        {E::COST_UP, 3, 4, {}, "4伤 减1费", "造成4点伤害，敌方行动力上限-1"},
    }});
    // The three levels differ in cost alone: 3, 2, 1.
    kind(r, "有钱任性", 2, {{
        {E::HEAL, 3, 0, {{"use_money", 100}, {"exp_gain", 50}}, "花100钱 +50经验", "消耗100战斗点数，获得50经验"},
        {E::HEAL, 2, 0, {{"use_money", 100}, {"exp_gain", 50}}, "花100钱 +50经验", "消耗100战斗点数，获得50经验"},
        {E::HEAL, 1, 0, {{"use_money", 100}, {"exp_gain", 50}}, "花100钱 +50经验", "消耗100战斗点数，获得50经验"},
    }});
    // Damage stays 0 in the record because the amount depends on the hand when the card is played.
    kind(r, "暗涌", 2, {{
        {E::DAMAGE_BY_HAND, 3, 0, {}, "手牌数伤害", "造成等于手牌数的伤害"},
        {E::DAMAGE_BY_HAND, 2, 0, {}, "手牌数伤害", "造成等于手牌数的伤害"},
        {E::DAMAGE_BY_HAND, 2, 0, {{"draw", 1}}, "抽1 手牌伤", "抽1张牌，造成等于手牌数的伤害"},
    }});
    // heal_percent refers to maximum life, and the top level adds a flat part: with a maximum of
    // 200 the text promises 5 + 10 = 15.
    kind(r, "生命回流", 2, {{
        {E::HEAL, 3, 0, {{"heal_percent", 0.03}}, "回3%最大血", "回复3%最大生命值"},
        {E::HEAL, 3, 0, {{"heal_percent", 0.05}}, "回5%最大血", "回复5%最大生命值"},
        {E::HEAL, 3, 0, {{"heal", 5}, {"heal_percent", 0.05}}, "5+回5%血", "回复5点生命，并额外回复5%最大生命值"},
    }});
    // The flat part is in `damage` and the share of the enemy's maximum life in its own key:
    // against a maximum of 100, the top level's text gives 5 + 5 = 10.
    kind(r, "裂魂一击", 2, {{
        {E::NONE, 3, 0, {{"damage_percent_enemy_max", 0.03}}, "3%最大血伤", "造成敌方3%最大生命值的伤害"},
        {E::NONE, 3, 0, {{"damage_percent_enemy_max", 0.05}}, "5%最大血伤", "造成敌方5%最大生命值的伤害"},
        {E::NONE, 2, 5, {{"damage_percent_enemy_max", 0.05}}, "5+5%血伤",
         "造成5点伤害，并额外造成敌方5%最大生命值的伤害"},
    }});
    // heal_percent_current refers to current life, unlike heal_percent in 生命回流: at 100 of 200
    // life, 0.05 means 5 here and 10 there.
    kind(r, "生命涟漪", 2, {{
        {E::HEAL, 3, 0, {{"heal_percent_current", 0.03}}, "回3%当前血", "回复3%当前生命值"},
        {E::HEAL, 3, 0, {{"heal_percent_current", 0.05}}, "回5%当前血", "回复5%当前生命值"},
        {E::HEAL, 3, 0, {{"heal", 5}, {"heal_percent_current", 0.05}}, "5+回5%血",
         "回复5点生命，并额外回复5%当前生命值"},
    }});
}

void pink_cards(Array& r) {
    kind(r, "旋风击", 3, {{
        {E::NONE, 4, 10, {}, "10伤", "造成10点伤害"},
        {E::NONE, 3, 10, {}, "10伤", "造成10点伤害"},
        {E::NONE, 3, 14, {}, "14伤", "造成14点伤害"},
    }});
    kind(r, "反击", 3, {{
        {E::REFLECT, 4, 0, {{"heal", 5}}, "反伤 回5血", "获得反伤，回复5点生命"},
        {E::REFLECT, 3, 0, {{"heal", 5}}, "反伤 回5血", "获得反伤，回复5点生命"},
        {E::REFLECT, 3, 0, {{"heal", 8}}, "反伤 回8血", "获得反伤，回复8点生命"},
    }});
    // Shared by all three levels, whose rows differ only in name and level.
    const char* copy_text = "随机复制敌方手牌（品质≤己方），该牌为消耗品";
    kind(r, "偷师学艺", 3, {{
        {E::COPY_CARD, 1, 0, {}, "复制敌手牌", copy_text},
        {E::COPY_CARD, 1, 0, {}, "复制敌手牌", copy_text},
        {E::COPY_CARD, 1, 0, {}, "复制敌手牌", copy_text},
    }});
    // require_frozen is a condition for playing the card, not an effect; by its text the card
    // cannot be used on an enemy that is not frozen.
    kind(r, "冰爆术", 3, {{
        {E::NONE, 6, 10, {{"require_frozen", true}}, "冰冻时10伤", "敌方冻结时造成10点伤害，否则无法使用"},
        {E::NONE, 5, 15, {{"require_frozen", true}}, "冰冻时15伤", "敌方冻结时造成15点伤害，否则无法使用"},
        {E::NONE, 5, 20, {{"require_frozen", true}}, "冰冻时20伤", "敌方冻结时造成20点伤害，否则无法使用"},
    }});
}

void purple_cards(Array& r) {
    kind(r, "狂怒", 4, {{
        {E::DAMAGE_BOOST, 4, 0, {{"boost", 5}}, "+5攻", "攻击力+5"},
        {E::DAMAGE_BOOST, 4, 0, {{"boost", 8}}, "+8攻", "攻击力+8"},
        {E::DAMAGE_BOOST, 3, 0, {{"boost", 8}}, "+8攻", "攻击力+8"},
    }});
    kind(r, "生命之泉", 4, {{
        {E::HEAL, 4, 0, {{"heal", 10}}, "回10血", "回复10点生命"},
        {E::HEAL, 4, 0, {{"heal", 15}}, "回15血", "回复15点生命"},
        {E::HEAL, 3, 0, {{"heal", 15}}, "回15血", "回复15点生命"},
    }});
    // The effect code names the draw, yet `damage` is filled too: a code other than NONE does not
    // mean a card without damage.
    kind(r, "暗影突袭", 4, {{
        {E::DRAW, 4, 10, {{"draw", 1}}, "10伤 抽1", "造成10点伤害，抽1张牌"},
        {E::DRAW, 4, 14, {{"draw", 1}}, "14伤 抽1", "造成14点伤害，抽1张牌"},
        {E::DRAW, 3, 14, {{"draw", 1}}, "14伤 抽1", "造成14点伤害，抽1张牌"},
    }});
    // The cost rises with the level, but so does the net gain: 2 - 1 = 1, 4 - 2 = 2, 6 - 3 = 3.
    kind(r, "恩赐", 4, {{
        {E::NONE, 1, 0, {{"mana_bonus", 2}}, "+2费", "本回合行动力+2"},
        {E::NONE, 2, 0, {{"mana_bonus", 4}}, "+4费", "本回合行动力+4"},
        {E::NONE, 3, 0, {{"mana_bonus", 6}, {"next_mana_bonus", 1}}, "+6费/+1", "本回合行动力+6，下回合+1"},
    }});
    // Uses its own effect code and the key max_hp_percent, whereas 裂魂一击 has NONE and
    // damage_percent_enemy_max; the keys are not interchangeable.
    kind(r, "洪流", 4, {{
        {E::MAX_HP_DAMAGE, 10, 0, {{"max_hp_percent", 0.1}}, "10%最大伤", "造成敌方最大生命10%的伤害"},
        {E::MAX_HP_DAMAGE, 9, 0, {{"max_hp_percent", 0.1}}, "10%最大伤", "造成敌方最大生命10%的伤害"},
        {E::MAX_HP_DAMAGE, 9, 0, {{"max_hp_percent", 0.15}}, "15%最大伤", "造成敌方最大生命15%的伤害"},
    }});
    kind(r, "缴械", 4, {{
        {E::DISCARD, 3, 0, {{"discard_count", 1}}, "敌弃1牌", "敌方随机丢弃1张手牌"},
        {E::DISCARD, 3, 0, {{"discard_count", 2}}, "敌弃2牌", "敌方随机丢弃2张手牌"},
        {E::DISCARD, 2, 0, {{"discard_count", 2}}, "敌弃2牌", "敌方随机丢弃2张手牌"},
    }});
    // Upgrades lower only the cost, 10, 9, 8; the freeze stays at one turn.
    kind(r, "千里冰封", 4, {{
        {E::FREEZE, 10, 0, {{"freeze_turns", 1}}, "冻1回合", "敌方冻结1回合"},
        {E::FREEZE, 9, 0, {{"freeze_turns", 1}}, "冻1回合", "敌方冻结1回合"},
        {E::FREEZE, 8, 0, {{"freeze_turns", 1}}, "冻1回合", "敌方冻结1回合"},
    }});
}

// clang-format on

}  // namespace

// The order of the calls fixes the row positions: white 0 to 20, green 21 to 35, blue 36 to 56,
// pink 57 to 68, purple 69 to 89. The equipment cards are appended after these, so an added kind
// would move their indexes and those of the talents.
Array CardDatabase::_build_base_cards() {
    Array rows;
    white_cards(rows);
    green_cards(rows);
    blue_cards(rows);
    pink_cards(rows);
    purple_cards(rows);
    return rows;
}

}  // namespace cp
