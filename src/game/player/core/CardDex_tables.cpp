// The card dex's constant tables: the 64 dex entries, the page's own card
// table and the detail texts of talents and exclusive equipment.
#include <initializer_list>

#include "game/data/CardDatabase.h"
#include "game/player/core/CardDex.h"

namespace cp::player {

namespace {

// The list does not own its names, it only refers to an array. That works because kGroups is a
// namespace-scope constant, whose array lives as long as it does; a Group copied from a temporary
// list would be left dangling.
struct Group {
    // Copied into each entry's quality, which get_dex_card_tags and quality_color compare as text,
    // so a new group needs a case in both.
    const char* quality;
    std::initializer_list<const char*> names;
};

// clang-format off
const Group kGroups[] = {
    {"c0", {"爪击", "守护", "舔伤", "借两步", "灾厄", "55开", "以我为基"}},
    {"c1", {"鼓舞", "佯攻", "潜伏", "甜蜜陷阱", "寒气侵袭"}},
    {"c2", {"迅捷", "撕裂", "有钱任性", "暗涌", "生命回流", "裂魂一击", "生命涟漪"}},
    {"c3", {"旋风击", "反击", "偷师学艺", "冰爆术"}},
    {"c4", {"狂怒", "生命之泉", "暗影突袭", "恩赐", "洪流", "缴械", "千里冰封"}},
    {"eq", {"银匕首", "圆盾", "板砖", "清风靴", "凤凰石", "冰丝袖", "幸运硬币", "猫猫墨镜"}},
    {"talent", {"虚空裂隙", "相位转移", "相依", "亡语", "叶绿素", "招蜂引蝶", "吞噬", "摆烂", "沉重音符", "生死一念",
                "随遇而安", "不死不灭", "再生", "撞击", "水之环", "水之灵域"}},
    {"exclusive", {"灵魂锁链", "木之星纹", "自然纹理", "镇魂铃", "点了", "生命树之叶", "猴刀左葬", "猕剑右生",
                   "分裂增殖", "听潮"}},
};
// clang-format on

DexEntry make_entry(const char* quality, const char* name) {
    // Cost and short text come from the card catalogue, not from the patched pool, so the changes
    // in apply_pool_differences do not show in these fields. Fields absent from the row read as 0
    // and as empty text.
    DexEntry e;
    e.name = name;
    e.quality = quality;
    std::string_view q = quality;
    // Level cards are shown by their middle level; the others by their own record.
    bool levelled = q.size() == 2 && q[0] == 'c';
    // The base name is what links an entry to the pool records of its kind. Talents and exclusive
    // equipment leave it empty, so their dex key is the name and the level search in
    // get_card_detail_entries is skipped.
    if (levelled || q == "eq") e.base_name = name;
    Dictionary row = CardDatabase::get_card_by_name(name);
    e.cost = row.get_int("cost", 0);
    e.desc = row.get_string("short_desc");
    return e;
}

// Changes every record of exactly that name, and does nothing, without notice, when there is none.
// Level suffixes are part of the name: a patch for 55开 leaves 55开+ alone. Keys are erased after
// the values are set, so a key given in both lists ends up absent.
void patch(Array& pool, std::string_view name, std::initializer_list<Dictionary::Entry> values,
           std::initializer_list<const char*> erase = {}) {
    for (Variant& v : pool) {
        // The edits are written through this handle and never stored back into v, so it has to
        // share its data with the pool's record. A deep copy here would lose them.
        Dictionary card = v.as_dict();
        if (card.get_string("name") != name) continue;
        for (const auto& [key, value] : values) card.set(key, value);
        for (const char* key : erase) card.erase(key);
    }
}

// clang-format off
// The differences of the page's copy from the card catalogue, kept as the
// page has always had them; a pet's collection repairs granted copies to the
// catalogue's values when its deck builder next opens.
void apply_pool_differences(Array& pool) {
    patch(pool, "撕裂+", {{"cost", 2}, {"damage", 3}, {"description", "主动\n造成3点伤害，敌方行动力上限-1"},
                          {"short_desc", "3伤 减1费"}});
    patch(pool, "潜伏-", {{"description", "主动\n获得潜行"}});
    // The three forms of this card are separate records, so each has to be named.
    for (const char* name : {"千里冰封-", "千里冰封", "千里冰封+"}) patch(pool, name, {{"freeze_turns", 2}});
    // Having a card_type also makes get_card_detail_entries show this card as a single entry
    // instead of a list of levels.
    patch(pool, "圆盾", {{"card_type", "weapon"}, {"front_texture", "assets/cards/weapon_normal.png"}});
    // The second list removes skill_passive from this record, so a test for that key finds nothing
    // here.
    patch(pool, "板砖", {{"skill_cost", 4}, {"short_desc", "+1攻 大力"}}, {"skill_passive"});
    patch(pool, "55开", {{"short_desc", "5%当前血伤+1"}});
    patch(pool, "55开+", {{"short_desc", "5%当前血伤+2"}});
    patch(pool, "以我为基-", {{"short_desc", "自伤5%当前血"}});
    patch(pool, "生命回流+", {{"short_desc", "5+回5%最大血"}});
    patch(pool, "裂魂一击+", {{"short_desc", "5+5%最大血伤"}});
    patch(pool, "生命涟漪+", {{"short_desc", "5+回5%当前血"}});
}
// clang-format on

}  // namespace

// Built once, on the first call, group by group, which makes the order of kGroups the display
// order. The groups add up as 7 + 5 + 7 + 4 + 7 = 30 level cards, 8 ordinary pieces of equipment,
// 16 talents and 10 exclusive ones, 64 in all. Pointers handed out by filter lead into this
// vector, so it must not change after it is built.
const std::vector<DexEntry>& CardDex::dex_card_pool() {
    static const std::vector<DexEntry> pool = [] {
        std::vector<DexEntry> entries;
        for (const Group& g : kGroups)
            for (const char* name : g.names) entries.push_back(make_entry(g.quality, name));
        return entries;
    }();
    return pool;
}

// Holds the catalogue's cards without those that have an exclusive_pet key, whatever its value.
// Code that wants to alter a drawn record should duplicate it first, because this one pool serves
// every caller.
const Array& CardDex::RANDOM_CARD_POOL() {
    static const Array pool = [] {
        Array rows;
        for (const Variant& v : CardDatabase::ALL_CARDS()) {
            const Dictionary& card = *v.dict_ptr();
            // The deep copy keeps the patches below away from the catalogue itself, which other
            // code reads through CardDatabase.
            if (!card.has("exclusive_pet")) rows.push_back(card.duplicate(true));
        }
        // Runs while the array is still local and changeable; after the return the pool is const.
        apply_pool_differences(rows);
        return rows;
    }();
    return pool;
}

// clang-format off
const std::vector<std::pair<std::string, CardDetailTableRow>>& CardDex::TALENT_CARD_DATA() {
    // Rows are found by exact name, so each must be spelled as in the talent group. A row here
    // wins over any pool record: 虚空裂隙 shows "5 费" and this text. The numbers are fixed text and do
    // not follow the catalogue, so a change to a talent's cost or effect has to be made here as
    // well.
    static const std::vector<std::pair<std::string, CardDetailTableRow>> rows = {
        {"虚空裂隙", {5, "主动\n造成（3+5%当前生命）点伤害，并使敌方下回合可用行动力-1。"}},
        {"相位转移", {4, "主动\n抽3张牌，并获得免疫。"}},
        {"相依", {6, "主动\n恢复3×魂魄层数的生命值，并抽取魂魄层数张牌（最多7张）。"}},
        {"亡语", {1, "主动\n费用等于魂魄层数+1（最高7费），造成（2×魂魄+自身等级）点伤害。"}},
        {"叶绿素", {5, "主动\n恢复5点外加5%最大生命值的生命，并获得1层屏障。"}},
        {"招蜂引蝶", {2, "主动\n造成9点伤害，并施加2层中毒。"}},
        {"吞噬", {5, "主动\n造成1点伤害，并施加腐蚀，使敌方一回合内无法治疗或获得护盾。"}},
        {"摆烂", {2, "主动\n获得潜行，消耗所有剩余行动力，每点行动力恢复8%最大生命值。"}},
        {"沉重音符", {2, "主动\n使敌方本回合造成的伤害和获得的护甲均降低1点。"}},
        {"生死一念", {4, "主动\n获得潜行并使攻击力+2，附带祷告1（护甲+4），生命低于20%时费用-2。"}},
        {"随遇而安", {5, "主动\n随机获得3~9点攻击力，或回复8~28点生命值。"}},
        {"不死不灭", {5, "被动\n在手牌中时免疫秒杀。\n\n主动\n打出后每回合恢复5点生命，持续3回合。"}},
        {"再生", {2, "主动\n回复10点生命，每5级额外回复1点。"}},
        {"撞击", {1, "主动\n造成3点伤害，每10级额外造成1点。"}},
        {"水之环", {1, "主动\n回复7点生命，每5级额外回复1点。"}},
        {"水之灵域", {7, "主动\n施加2层寒冷，并丢弃敌方全部手牌。"}},
    };
    return rows;
}

const std::vector<std::pair<std::string, CardDetailTableRow>>& CardDex::EXCLUSIVE_CARD_DATA() {
    // The cost field is that of the card itself, while a cost inside the text belongs to its
    // skill: 自然纹理 shows "2 费" on the cost line and mentions 3 费 for 生命之光 in the body. This table
    // is searched before the talents, so a name in both would take its row from here.
    static const std::vector<std::pair<std::string, CardDetailTableRow>> rows = {
        {"灵魂锁链", {2, "被动\n装备后最大生命增加魂魄数。\n\n【共鸣】被动\n实时复制敌方所有buff与debuff，并与自身叠加。"}},
        {"木之星纹", {4, "被动\n装备后攻击力+2。\n\n【阴阳互调】被动\n每回合将敌方攻击加成的一半转化为自身护甲。"}},
        {"自然纹理", {2, "主动\n装备后攻击力+2。\n\n【生命之光】3 费\n回复20%最大生命值。"}},
        {"镇魂铃", {2, "主动\n装备后防御力+2。\n\n【邪魂】8 费\n复制敌方所有数值状态（攻击加成、灼烧、中毒、易伤等）到自己身上并+1攻击，"
                     "然后选择将其中30%转化为敌方易伤，或转化为自身生命回复。"}},
        {"点了", {2, "主动\n装备后最大生命+10。\n\n【归源】5 费\n暂时扣除当前一半生命，获得1层屏障并进入持续2回合的蛇珠形态；"
                   "2回合后恢复扣除的生命，期间受到致命伤害时立即恢复生命并抵挡该伤害。"}},
        {"生命树之叶", {2, "主动\n装备后最大生命+10。\n\n【生命树之叶】10 费\n回复全部生命，但永久易伤+10。"}},
        {"猴刀左葬", {2, "主动\n装备后攻击力+2。\n\n【斩首】2 费\n概率秒杀敌方（首回合7%，低血2%，其余1%），使用后返回手牌并+1费。"}},
        {"猕剑右生", {5, "主动\n装备后每回合获得2点护甲。\n\n【断生】0 费\n自扣20%当前生命，+1攻击，接下来3次攻击对护盾的伤害翻倍。"}},
        {"分裂增殖", {4, "被动\n装备后无属性加成。\n\n【增殖】被动\n每回合自动获得1张「再生」。"}},
        {"听潮", {2, "被动\n装备后攻击力+2。\n\n【弃潮反噬】被动\n我方使敌方弃牌时，每张弃牌扣除敌方生命（每10级额外+1点）。"}},
    };
    return rows;
}

// Expects a dex key, not a level's name: 撕裂 has a line, 撕裂+ has none. All levels of a card thus
// share one flavour. The returned view points at a string literal and stays valid for the whole
// run.
std::string_view CardDex::card_flavor(std::string_view dex_key) {
    static const std::pair<std::string_view, std::string_view> kFlavor[] = {
        {"爪击", "一击破风。"},
        {"守护", "先站稳，再说别的。"},
        {"舔伤", "舔一舔，就不那么疼了。"},
        {"借两步", "今天借来的力气，明天总要还。"},
        {"灾厄", "厄运从不挑人，要倒霉一起倒霉。"},
        {"55开", "五五开，谁也别想多拿一分。"},
        {"以我为基", "先伤己，再谋人。"},
        {"鼓舞", "喊一嗓子，劲就上来了。"},
        {"佯攻", "虚晃一枪，顺手摸张牌。"},
        {"潜伏", "看不见我，就打不着我。"},
        {"甜蜜陷阱", "糖衣之下，是下回合的饥荒。"},
        {"寒气侵袭", "冷意先到，刀锋随后。"},
        {"迅捷", "快一步，就多一分余地。"},
        {"撕裂", "撕开的不只是皮肉，还有对手的底气。"},
        {"有钱任性", "点数花出去，经验涨上来。"},
        {"暗涌", "手里的牌越多，浪就越高。"},
        {"生命回流", "流走的，终会流回来。"},
        {"裂魂一击", "对手越强壮，裂得越深。"},
        {"生命涟漪", "一圈圈荡开的，是活下去的力气。"},
        {"旋风击", "转起来，谁也别想靠近。"},
        {"反击", "你打我一下，我还你一下。"},
        {"偷师学艺", "看一遍就会，这叫天赋。"},
        {"冰爆术", "先冻住，再敲碎。"},
        {"狂怒", "怒气烧到顶，拳头就重了。"},
        {"生命之泉", "一口清泉，满身是劲。"},
        {"暗影突袭", "影子里伸出的手，最难防。"},
        {"恩赐", "天上掉下来的行动力，不要白不要。"},
        {"洪流", "大水漫过，谁也站不住。"},
        {"缴械", "除你武器。"},
        {"千里冰封", "冰封千里，寸步难行。"},
        {"银匕首", "小巧锋利，藏在袖子里刚好。"},
        {"圆盾", "圆圆的，挡得住也滚得动。"},
        {"板砖", "一砖在手，道理我有。"},
        {"清风靴", "穿上它，走路都带风。"},
        {"凤凰石", "碎过一次，还能再燃一次。"},
        {"冰丝袖", "袖口一抖，寒意全收。"},
        {"幸运硬币", "正面赢，反面……再抛一次。"},
        {"猫猫墨镜", "戴上墨镜，气场两米八。"},
        {"虚空裂隙", "点同点之间，就系裂缝啦。"},
        {"相位转移", "睡着嘅我，你打唔到嘅。"},
        {"相依", "靠过来一点，魂魄也会暖一点。"},
        {"亡语", "这是她托我带给你的话。"},
        {"叶绿素", "晒一晒太阳，伤口就长好啦。"},
        {"招蜂引蝶", "花一开，蜜蜂和麻烦都会来。"},
        {"吞噬", "饿了，别怪我不客气。"},
        {"摆烂", "不想动……那就躺着回血吧。"},
        {"沉重音符", "咕噜——（这首歌很沉，你扛不住的）"},
        {"生死一念", "噗噜！（这一次，谁也别想吃掉我）"},
        {"随遇而安", "来什么收什么，做生意讲究随缘。"},
        {"不死不灭", "想要我的命？这笔买卖可不划算。"},
        {"再生", "咕啾咕啾……（一点一点鼓回圆滚滚）"},
        {"撞击", "啵！（史莱姆努力弹跳着撞了过来）"},
        {"水之环", "水绕一圈，伤口便静了。"},
        {"水之灵域", "在这片水里，你什么也握不住。"},
        {"灵魂锁链", "你的样子，我都记下来了。"},
        {"木之星纹", "根扎得深，星光也会落在叶上。"},
        {"自然纹理", "听，叶脉里有歌在流。"},
        {"镇魂铃", "铃一响，连诅咒都安静了。"},
        {"点了", "点咗就散，散咗又聚。"},
        {"生命树之叶", "一片叶子换一条命，童叟无欺。"},
        {"猴刀左葬", "唔哒！（我与刀共生死）"},
        {"猕剑右生", "沙沙！（剑在右手，命在自己手里）"},
        {"分裂增殖", "噗叽噗叽！（一个我变成好多个我）"},
        {"听潮", "潮水退去时，弃下的都会回来咬人。"},
    };
    for (const auto& [key, line] : kFlavor)
        if (key == dex_key) return line;
    // An unlisted key yields an empty view, which detail_text passes on as an empty flavour.
    return {};
}
// clang-format on

}  // namespace cp::player
