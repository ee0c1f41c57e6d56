// BattleCore: the duel's constant tables (field effects, status keys, the
// log filter, the pets' battle lines) and the card-quality rule.
#include <string_view>

#include "game/battle/core/BattleCore.h"
#include "game/data/CardDatabase.h"

namespace cp {

namespace {

// One field effect as plain constant data. The row holds only the number and the texts; what the
// effect does is written where its id is tested.
struct FieldBuffRow {
    // The number the rules test for. Id 34, for example, is the row shown as 脆弱 and the one that
    // runs _fragile at the start of a turn. Renumbering a row would tie its text to another rule.
    int id;
    const char* name;
    const char* desc;
    // One of positive, negative or neutral.
    const char* type;
};

// clang-format off
constexpr FieldBuffRow FIELD_BUFF_ROWS[] = {
    {1, "抽卡回费", "每次抽卡获得1行动值", "positive"},
    {2, "行动力溢出", "行动力上限10，溢出转化为下回合抽卡", "positive"},
    {3, "抽卡增攻", "每次抽卡本回合攻击+1（临时）", "positive"},
    {4, "绿卡共鸣", "手牌≥4张绿卡时，所有绿卡费用-1", "positive"},
    {5, "缓慢愈合", "每回合+3血", "positive"},
    {6, "战斗鼓舞", "每回合+1临时攻击", "positive"},
    {7, "铁壁", "每回合+1临时护甲", "positive"},
    {8, "坚固", "每回合+2临时护甲", "positive"},
    {9, "节奏优势", "每2回合额外抽1张牌", "positive"},
    {10, "能量涌动", "每2回合额外+1行动值，溢出转抽卡", "positive"},
    {11, "先发制人", "开局双方满行动力", "positive"},
    {12, "后期决战", "回合数从10开始计算", "positive"},
    {13, "不屈意志", "首次致命伤复活+潜行1回合，丢弃所有手牌", "positive"},
    {14, "连锁反应", "每打出3张卡，额外抽一张", "positive"},
    {15, "首卡免费", "每回合第一张卡免费", "positive"},
    {16, "透支未来", "可透支5%生命获得1行动点", "positive"},
    {17, "溢出转化", "行动值溢出时，每溢出2点本回合临时攻+1", "positive"},
    {18, "护甲转换", "每3点护甲可转换1永久攻（临时护甲也算）", "positive"},
    {19, "口袋多多", "手牌上限+2", "positive"},
    {20, "无尽能源", "每回合费用999，但每回合只能出2张牌", "positive"},
    {21, "纯净模式", "受到debuff减半（寒冷，灼烧这些）", "positive"},
    {22, "生生不息", "每回合回复2%最大血量", "positive"},
    {23, "金币多多", "本场战斗获胜额外获得5%点数", "positive"},
    {24, "猎杀进化", "本场战斗获胜额外获得5%经验", "positive"},
    {25, "微观调控", "开局可丢弃任意数量的手牌，重抽等量手牌", "positive"},
    {26, "心流体验", "本局游戏可突破行动力上限", "positive"},
    {27, "备用方案", "每回合打出的第一张卡获得一张低阶衍生卡", "positive"},
    {28, "背水一战", "生命低于30%时，所有卡牌费用-1（最低1费）", "positive"},
    {29, "狭路相逢", "每回合第一次攻击伤害若低于50则+10%，若高于则+2%", "positive"},
    {30, "最佳野王", "本场战斗获胜额外获得1逢留果", "positive"},
    {31, "四象祝福", "每回合随机获得一个buff", "positive"},
    {32, "同种唯一", "本局限制同种卡至多携带一张", "negative"},
    {33, "退化时代", "携带的卡全部变为xx-（最低级别）", "negative"},
    {34, "脆弱", "每回合获得1层易伤", "negative"},
    {35, "虚弱", "血量减半", "negative"},
    {36, "治疗封锁", "我方禁治疗", "negative"},
    {37, "护甲封锁", "我方禁护甲", "negative"},
    {38, "重复惩罚", "同种牌重复使用时，之后每次使用费用+1（最高10）", "negative"},
    {39, "时间限制", "回合数15时结束游戏自动战败", "negative"},
    {40, "护盾代价", "获得护盾时扣除自身2%的最大生命值", "negative"},
    {41, "耗卡反噬", "每消耗一张牌对自己造成费用数的固定伤害", "negative"},
    {42, "状态反噬", "使用状态卡时提升手牌费用1点，可叠加", "negative"},
    {43, "首攻削弱", "每回合第一次攻击造成伤害减少25%", "negative"},
    {44, "铁壁敌", "敌方血量翻倍", "negative"},
    {45, "火山", "每回合+3灼烧", "negative"},
    {46, "心魔劫", "每回合心魔牌+2", "negative"},
    {47, "疲惫感", "每打出2张牌可用费用-1", "negative"},
    {48, "物极必反", "伤害超过敌方当前生命值则改为对敌方治疗此次伤害的血量", "negative"},
    {49, "雪峰", "每三轮冻结我方一轮，每五轮扣除双方8%最大生命", "negative"},
    {50, "心事重重", "出牌时将手牌里随机一个手牌变成心魔牌", "neutral"},
    {51, "奥能刻印", "施加debuff层数翻倍", "neutral"},
    {52, "荆棘屏障", "双方永久获得反伤", "neutral"},
    {53, "通天塔", "每回合可使用费用增加5点，每使用三点费用使造成伤害永久降低2%", "neutral"},
    {54, "玻璃大炮", "双方伤害+50%受到的伤害+50%", "neutral"},
    {55, "泥沼", "每轮至多打出三张牌，敌方先攻", "neutral"},
};

// One status as the screen knows it. BUFF_KEYS, BUFF_ICONS and BUFF_DESCRIPTIONS are all built
// from these rows, so a status added here appears in the three of them together.
struct StatusRow {
    // Has to be unique: the icon and description tables are looked up by it, and a repeated key
    // would stand twice in BUFF_KEYS.
    const char* key;
    // A file name without a folder. Two statuses may share one, as cost_down and cost_penalty do,
    // so an icon doesn't identify a status.
    const char* icon;
    const char* name;
    const char* desc;
};

// The order of the rows is the order of BUFF_KEYS. The descriptions are only text: the burn row
// says that damage equals the stacks and that they are then halved, but _burn_tick does it. A
// changed rule needs its sentence changed here as well.
constexpr StatusRow STATUS_ROWS[] = {
    {"immune", "immune.png", "免疫", "免疫下一次攻击或效果，触发后消失。"},
    {"stealth", "stealth.png", "潜行", "无法被攻击或敌方目标效果指定。"},
    {"reflect", "reflect.png", "反伤", "受到攻击时反弹 50% 伤害，触发后消失。"},
    {"corrode", "corrode.png", "腐蚀", "本回合内无法使用治疗或护盾类卡牌。"},
    {"damage_up", "damage_up.png", "伤害提升", "下一次造成的伤害提升（由特定装备或技能提供）。"},
    {"burn", "burn.png", "灼烧", "回合开始时受到等于层数的伤害，之后层数减半。"},
    {"poison", "poison.png", "中毒", "每层降低 1 点可恢复生命上限。"},
    {"parasite", "parasite.png", "寄生", "回合开始时受到等于层数的伤害，并给对方回复等量生命，之后层数减半。"},
    {"cold", "cold.png", "寒冷", "每回合累积，达到 5 层时转化为冰冻。"},
    {"heavy", "heavy.png", "沉重", "本回合造成的伤害和获得的护甲均 -1。"},
    {"vulnerable", "vulnerable.png", "易伤", "受到攻击时额外受到等于层数的伤害。"},
    {"break_shield", "break_shield.png", "破盾", "接下来的 层数 次攻击对有护甲目标造成双倍伤害。"},
    {"freeze", "freeze.png", "冻结", "被冻结期间无法行动，回合将被跳过。"},
    {"regen", "regen.png", "回复", "每回合回复指定生命值，持续指定回合数。"},
    {"temp_attack", "temp_attack.png", "临时攻击", "本局攻击力提升（一次性），打出伤害后清除。"},
    {"perm_attack", "perm_attack.png", "永久攻击", "本局内永久提升的攻击力。"},
    {"equip_attack", "equip_attack.png", "装备攻击", "由装备提供的攻击力加成。"},
    {"temp_defense", "temp_defense.png", "临时护甲", "本回合抵挡伤害的护甲，回合结束后清除。"},
    {"equip_defense", "equip_defense.png", "装备防御", "由装备提供的防御力加成。"},
    {"cost_up", "cost_up.png", "行动力+", "行动力上限提升。"},
    {"cost_down", "cost_down.png", "行动力-", "行动力上限降低。"},
    {"cost_penalty", "cost_down.png", "下回合行动力-", "下回合可用行动力减少。"},
    {"barrier", "barrier.png", "屏障", "每层可完全抵挡一次伤害。"},
    {"soul", "soul.png", "魂魄", "不朽的特殊资源，可用于强化卡牌效果。"},
    {"prayer", "prayer.png", "祷告", "回合结束时触发特定效果。"},
};
// clang-format on

}  // namespace

// Built on the first call and kept for the whole run; later calls return the same array. The order
// is that of the rows, by rising id.
const Array& BattleCore::field_buff_pool() {
    static const Array pool = [] {
        Array rows;
        // Each row becomes a dictionary with the keys id, name, desc and type.
        // apply_turn_start_effects reads the same "id" key from the active effects, so these key
        // names can't be changed on one side alone.
        for (const FieldBuffRow& r : FIELD_BUFF_ROWS)
            rows.push_back(Dictionary{{"id", r.id}, {"name", r.name}, {"desc", r.desc}, {"type", r.type}});
        return rows;
    }();
    return pool;
}

// The keys as owned strings in row order, made once on the first call. Code that needs a fixed
// order of statuses can rely on this list.
const std::vector<std::string>& BattleCore::BUFF_KEYS() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const StatusRow& r : STATUS_ROWS) out.emplace_back(r.key);
        return out;
    }();
    return keys;
}

// Maps each status key to its icon's file name. Made once, so the returned reference stays valid
// until the program ends.
const Dictionary& BattleCore::BUFF_ICONS() {
    static const Dictionary icons = [] {
        Dictionary out;
        for (const StatusRow& r : STATUS_ROWS) out.set(r.key, r.icon);
        return out;
    }();
    return icons;
}

// Maps each status key to a small dictionary with name and desc. The key is the same as in
// BUFF_ICONS, so one lookup key serves for both the picture and the text.
const Dictionary& BattleCore::BUFF_DESCRIPTIONS() {
    static const Dictionary descriptions = [] {
        Dictionary out;
        for (const StatusRow& r : STATUS_ROWS) out.set(r.key, Dictionary{{"name", r.name}, {"desc", r.desc}});
        return out;
    }();
    return descriptions;
}

// Keyed by pet id, 0 to 7. The lists differ in length, eight lines for pet 0 and six for pet 6, so
// a random pick has to use the size of the list it found. An id outside that range has no entry.
const Dictionary& BattleCore::battle_pet_lines() {
    static const Dictionary lines{
        {0, Array{"嘶——别想逃出我的视线。", "冷静，慢慢来，机会会来的。", "这点寒意，对我可没用。",
                  "攒着的力气，都会变成反击。", "盘好身子，准备出击！", "你的破绽，我看到了。", "乌黔在此，寸步不让。",
                  "蛇珠护身，不慌不忙。"}},
        {1, Array{"魂魄在低语……", "不朽之名，可不是白叫的。", "倒下？那只是开始。", "每一场胜利，都让魂魄更亮。",
                  "灵魂的锁链，已经扣上了。", "让我听听你的亡语。", "羽翼未折，战意不熄。", "我记得每一次战斗。"}},
        {2, Array{"扎根于此，绝不后退！", "越是危险，越要站稳。", "阳光会给我力量。", "小小的草，也有硬骨头。",
                  "顽强，是我的天性。", "枝叶再少，根还在。", "别小看一株草的执着。", "一起撑过这一回合！"}},
        {3,
         Array{"你的生命力，借我一点吧。", "伤口？舔一舔就好了。", "狐狸的耐心，比你想的多。",
               "每一击，都让我更有精神。", "嘻嘻，下一口更香。", "别紧张，很快就结束了。", "白色的影子，最难捉住。"}},
        {4, Array{"再等等，我还在长大！", "熟透的时候，就是反击的时候。", "左手一刀，右手一剑！",
                  "一点一点变强，才最踏实。", "酸酸甜甜，打得你团团转。", "果子落地，胜负已分。", "这回合，看我的！"}},
        {5, Array{"打不着，打不着～", "风一吹，我就飘走啦。", "轻一点，羽毛会痛的。", "闪开！再闪开！",
                  "求不得，才最让人惦记。", "你的攻击慢了半拍。", "飘啊飘，飘到你身后。", "这回合也要轻飘飘地赢。"}},
        {6, Array{"咕噜咕噜……", "软软的，弹回去！", "分裂！再分裂！", "米粒才不怕疼。", "黏住你啦！",
                  "吃饱了，继续战斗。"}},
        {7, Array{"潮水退去，才知谁在裸泳。", "听，浪在嚎叫。", "断流之刻，已经到了。", "狼王不会低头。",
                  "寒潮将至，做好准备。", "水无常形，攻无定势。", "你的气息，乱了。"}},
    };
    return lines;
}

// Passes the question on, so the quality rule itself is kept in CardDatabase alone.
int BattleCore::get_card_quality(const Dictionary& card) { return CardDatabase::get_card_quality(card); }

}  // namespace cp
