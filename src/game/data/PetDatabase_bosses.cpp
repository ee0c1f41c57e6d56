// The two Star Tower bosses, pets 6 and 7, with their prepared enemy decks.
// Deck entries name cards by kind and level suffix ("守护-", "守护", "守护+")
// or, for talents and items, by their exact name.
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

// Packs a deck under the keys "name" and "cards", which StarTowerDatabase::build_boss_deck reads.
// Cards stay plain names until that method looks them up, and a repeated name stands for another
// copy.
Dictionary deck(const char* name, std::initializer_list<const char*> cards) {
    Array list;
    for (const char* card : cards) list.push_back(card);
    return Dictionary{{"name", name}, {"cards", list}};
}

// Both lists hold 18 names, the size build_boss_deck fills up to. A shorter list would be topped
// up with "守护", while a longer one would not be cut.
Array slime_decks() {
    return Array{
        deck("再生之壁", {"守护-", "守护", "守护", "守护+", "舔伤", "舔伤", "生命回流", "生命之泉", "反击", "迅捷",
                          "再生", "再生", "撞击", "撞击", "分裂增殖", "守护", "舔伤", "撞击"}),
        deck("持久战", {"守护-", "守护", "守护", "守护", "舔伤", "舔伤", "舔伤+", "生命回流", "生命回流", "生命之泉",
                        "反击", "迅捷", "再生", "再生", "撞击", "撞击", "撞击", "分裂增殖"}),
    };
}

// Also 18 names each; build_boss_deck draws one of the two lists for a fight.
Array wolf_decks() {
    return Array{
        deck("寒潮", {"寒气侵袭-", "寒气侵袭", "寒气侵袭", "寒气侵袭+", "缴械-", "缴械", "缴械", "千里冰封", "冰爆术",
                      "撕裂", "借两步", "守护", "守护", "舔伤", "水之环", "水之环", "水之灵域", "听潮"}),
        deck("断流", {"缴械", "缴械", "缴械+", "甜蜜陷阱", "甜蜜陷阱", "撕裂", "撕裂", "暗涌", "守护", "守护", "舔伤",
                      "舔伤", "借两步", "水之环", "水之环", "水之灵域", "听潮", "灾厄"}),
    };
}

// The unnamed namespace keeps this apart from the helper of the same name used for the contract
// pets.
Array string_list(std::initializer_list<const char*> items) {
    Array list;
    for (const char* item : items) list.push_back(item);
    return list;
}

}  // namespace

// clang-format off
void PetDatabase::_register_star_tower_bosses(Tables& t) {
    // The id appears twice, as table key and as the row's first field, and the two must agree.
    // Growth is stored here, so level 10 gives 20 + 9 x 3 + 1 x 5 = 52 HP.
    t.pets.set(6, _make_pet({6, "米粒", "史莱姆", 20, 3, 5,
                             "特性·史莱姆：所有恢复量+1，每回合获得护甲（基础2点，每20级+1）。",
                             "打败它，不需要任何代价。", "世界唯三的史莱姆之一。",
                             {"slime_regen", "armor_per_turn", "not_gacha"}, Vector2(108, 80),
                             {{"默认", "米粒的原始形态，一团小小的史莱姆。"}}, {"assets/cards/talent_slime.png"}, {}, -1,
                             -1, slime_decks()}));
    // The values 5 and 5 equal the readers' defaults but are stored all the same. Level 10 gives
    // 35 + 45 + 5 = 85 HP.
    t.pets.set(7, _make_pet({7, "泫", "水尾鸢狼王", 35, 5, 5,
                             "特性·断流：回合结束按手牌/行动值差造成伤害（每5级额外+1点）。", "它似乎一直在第一层。",
                             "孤独的狼守望着任何地方。", {"break_flow", "not_gacha"}, Vector2(150, 60),
                             {{"默认", "泫的原始形态，一只尾巴呈水状的狼王。"}}, {"assets/cards/talent_water.png"}, {}, -1,
                             -1, wolf_decks()}));

    // Uses the same key as the pet record; without an entry get_bubbles would answer with its
    // single placeholder line.
    t.bubbles.set(6, string_list({"噗叽！（再生中，请勿打扰）", "咕啾咕啾……（被打扁了也能弹回来）",
                                  "啵！（冒了一个泡泡，送给你）", "噗叽噗叽！（世界上只有三只史莱姆哦）",
                                  "咕啾？（粒子，你在哪里呀）", "噗——（护甲又厚了一层，好安心）",
                                  "啵啵！（多喝水，身体才会圆滚滚）"}));
    t.bubbles.set(7, string_list({"水不争，却能磨穿石头。", "我一直在这一层。等谁，我也忘了。",
                                  "别急着出手，先看清对方的节奏。", "你手里的牌太多了，心也是。",
                                  "狼群散了，我便守着这里。", "潮水退去的时候，最容易看见真相。",
                                  "冷吗？那是我尾巴上的水。", "断流不是终点，是另一条河的开始。",
                                  "你比上一次来的时候更强了。", "塔里很静，静得能听见水滴的声音。",
                                  "孤独？习惯之后，它也算一种陪伴。", "下一层有什么？我也没有上去过。"}));

    t.first_meet_lines.set(6, "噗叽！（从桌角弹到你的手心里）");
    t.first_meet_lines.set(7, "你也是来登塔的吗？");
}
// clang-format on

}  // namespace cp
