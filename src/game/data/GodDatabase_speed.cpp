// 晨钟: a sleepy, greedy, cat-like god who pockets the player's points and
// knows more about the world's old secrets than it lets on.
#include "game/data/GodDatabase_builders.h"

namespace cp::god_content {
namespace {

// These lines use just four of the eight moods: "happy", "sleep", "normal" and "surprise". The
// rest appear only inside events. None of the lines carries an effect, so even the ones that talk
// about sharing points or gold leave the player's points as they are.
Array random_lines() {
    return Array{
        line("嘿嘿，今天的阳光晒得本神暖洋洋的～(=^･ω･^=)", "happy"),
        line("Zzz……再睡五分钟……", "sleep"),
        line("卡宠要好好喂，战斗点数要好好存，懂？", "normal"),
        line("哇！突然戳本神干嘛！", "surprise"),
        line("你来啦！本神正好想找人说话喵！", "happy"),
        line("呼……别戳了……钟还没响呢……", "sleep"),
        line("本神掌管清晨的钟声，顺便也掌管你的闹钟哦。", "normal"),
        line("咦？你口袋里怎么叮当响？给本神看看。", "surprise"),
        line("叮——晨钟一响，好运登场！", "happy"),
        line("（翻身）梦里有好多好多金币……", "sleep"),
        line("又在发呆？去打一场吧，赢了分本神一点。", "normal"),
        line("诶诶？！本神躲得这么好也被你找到了？", "surprise"),
        line("摸头可以，顺便给条小鱼干就更好啦～", "happy"),
        line("晨钟也是要睡懒觉的……zzz", "sleep"),
        line("星塔那边最近不太安分，出门小心点喵。", "normal"),
        line("今天也是元气满满的主神大人喵～☆", "happy"),
        line("唔……谁在戳本神的脸……", "sleep"),
    };
}

// The theft is an effect of "start", before any reply is chosen, and both replies lead to the same
// roll, so the answer does not change the odds. "return" pays 2 back, for a net of -2 + 2 = 0, and
// "keep" pays nothing, for a net of -2. With weights of 50 and 50 that averages a loss of 1 point
// per event. The repayment sits on the node, so each of its lines is covered. The number 2 also
// stands in the texts of "start" and "keep" and has to change with the effects.
Dictionary steal_money() {
    return make_event(
        "steal_money",
        {
            {"start",
             {.effect = points(-2),
              .portrait = "steal",
              .text = "嘘——本神刚从你口袋里摸走了2点战斗点数，你什么都没看见喵～",
              .choices = {choice("还给我！", "roll"), choice("算了算了", "roll")}}},
            {"roll", {.random_branch = {branch("return", 50), branch("keep", 50)}}},
            {"return",
             {.effect = points(2),
              .random_pool = {line("呜……还你就是了嘛，凶什么凶。", "cry"), line("切，小气鬼，拿去拿去。", "angry"),
                              line("开个玩笑啦，点数原封不动还你喵～", "happy"),
                              line("被抓包了？！下次本神一定偷得更隐蔽……", "surprise")},
              .end = true}},
            {"keep",
             {.random_pool = {line("嘿嘿，到了本神手里的东西，哪有还回去的道理～", "steal"),
                              line("没收了！就当是给主神的香火钱喵。", "happy"),
                              line("你说什么？风太大，本神听不见～", "steal"),
                              line("这2点本神拿去买小鱼干了，不用谢。", "happy"),
                              line("（叼着点数一溜烟跑远了）", "steal"), line("想要回去？先打赢本神再说！", "angry")},
              .end = true}},
        });
}

// The long way runs from "start" through "q1", "q2" and "q3" to "end"; the bold reply goes to
// "brave" and closes at once. Both replies in "q2" lead to "q3", so they differ in tone only. The
// node called "end" is an ordinary id: it closes the talk because its shape sets end = true, and
// without that flag it would be a node with neither a choice nor a way on.
Dictionary blood_contract() {
    return make_event(
        "blood_contract",
        {
            {"start",
             {.portrait = "surprise",
              .text = "你手腕上那道红色印记……是血色契约吧？",
              .choices = {choice("那是什么？", "q1"), choice("我不怕", "brave")}}},
            {"q1",
             {.portrait = "normal",
              .text = "血色契约是卡宠与契约者以血为誓的约定。立下它的人，从此命运相连。",
              .choices = {choice("命运相连？", "q2")}}},
            {"q2",
             {.portrait = "normal",
              .text = "卡宠受了伤，你会疼；你倒下了，它也撑不住。",
              .choices = {choice("听起来好沉重", "q3"), choice("我愿意承担", "q3")}}},
            {"q3",
             {.text_pool = {line("可也正因为这样，契约者和卡宠才能发挥出真正的力量。", "normal"),
                            line("很久以前，也有人为了守护自己的卡宠，赌上了一切……", "cry")},
              .choices = {choice("后来呢？", "end")}}},
            {"end",
             {.portrait = "cry", .text = "后来的事，本神不想说了。你只要记住，好好对待你的卡宠喵。", .end = true}},
            {"brave", {.portrait = "happy", .text = "哈，嘴硬！不过这份胆量，本神喜欢。", .end = true}},
        });
}

// Both replies name "__END__", which is not a node of this graph, and no node here sets end.
// Whoever walks the graph has to test for that word before looking up the next node, or the lookup
// finds nothing. It is the only event of the three gods that closes this way; the others finish on
// a node with end = true.
Dictionary maoli_warn() {
    return make_event("maoli_warn", {
                                        {"start",
                                         {.portrait = "normal",
                                          .text = "喵利托本神给你捎句话，你可听好了喵～",
                                          .choices = {choice("什么话？", "q1")}}},
                                        {"q1",
                                         {.portrait = "happy",
                                          .text = "商店的货每隔一阵就会刷新，看中了就早点下手，砍价也别砍得太狠哦。",
                                          .choices = {choice("知道啦", "__END__"), choice("喵利想涨价吧", "__END__")}}},
                                    });
}

// The smallest form of an event: an opening with one reply, then a fixed closing text. Each node
// sets its own portrait, so the mood changes from "normal" to "happy" along with the text.
Dictionary pet_past() {
    return make_event("pet_past", {
                                      {"start",
                                       {.portrait = "normal",
                                        .text = "你知道吗？卡宠在遇见契约者之前，一直在做些什么？",
                                        .choices = {choice("在做什么？", "q1")}}},
                                      {"q1",
                                       {.portrait = "happy",
                                        .text = "它们在大陆的各个角落游荡，等一个愿意喊出它们名字的人，就像你一样喵。",
                                        .end = true}},
                                  });
}

// The closing node uses text_pool, not random_pool. Its second line goes on from the first, from
// the wish that enters the egg to the shell that breaks, so the order of the entries carries the
// meaning. Keep that order, and do not move such lines to a random pool, where one could appear
// without the other.
Dictionary pet_birth() {
    return make_event(
        "pet_birth",
        {
            {"start",
             {.portrait = "happy", .text = "卡宠是怎么来的？本神悄悄告诉你。", .choices = {choice("快说快说", "q1")}}},
            {"q1",
             {.text_pool = {line("每当有人真心许下一个愿望，愿望的光就会落进一颗卡宠蛋里。", "normal"),
                            line("蛋壳裂开的那一刻，卡宠会记住它听见的第一个声音——那就是它的契约者。", "happy")},
              .end = true}},
        });
}

// A jest about another god, without affection or points. Nothing said here reaches the duidui
// god's affection, since no node of the event carries a value for it.
Dictionary about_dui() {
    return make_event(
        "about_dui",
        {
            {"start",
             {.portrait = "surprise", .text = "听说暮鼓又在到处怼人了？", .choices = {choice("你也挺会怼", "q1")}}},
            {"q1",
             {.portrait = "happy",
              .text = "哼，论怼人，本神才是祖师爷！暮鼓那两下子，全是跟晨钟偷学的喵。",
              .end = true}},
        });
}

// Two nodes in a row hold a text_pool. "q1" has choices as well, so the talk goes on to "q2" after
// its lines, while "q2" sets end. The last line of "q2" gives the reason for the line before it
// and makes no sense alone or in another place.
Dictionary about_reader() {
    return make_event("about_reader",
                      {
                          {"start",
                           {.portrait = "normal",
                            .text = "你在大陆上见过一台会说话的复读机吗？",
                            .choices = {choice("复读机？", "q1")}}},
                          {"q1",
                           {.text_pool = {line("那家伙能把听过的每一句话原样说出来，一个字都不差。", "surprise"),
                                          line("据说它记下了主神们吵架的全部内容，所以谁都拿它没办法。", "happy")},
                            .choices = {choice("它现在在哪？", "q2")}}},
                          {"q2",
                           {.text_pool = {line("没人知道。有时它出现在星塔底下，有时又蹲在喵利的店门口。", "normal"),
                                          line("要是你遇见它，千万别说本神的坏话。", "surprise"),
                                          line("因为它会一字不漏地复述给本神听的喵！", "happy")},
                            .end = true}},
                      });
}

// "q1" has a text but no portrait, so make_node writes no portrait key for it. Code that shows the
// node must cope with the missing key, for instance by leaving the picture as it was. In "q2" the
// lines name the gods one after another and the last one draws a conclusion from them, so their
// order matters.
Dictionary about_4gods() {
    return make_event(
        "about_4gods",
        {
            {"start",
             {.portrait = "normal", .text = "你知道这片大陆曾经有四大主神吗？", .choices = {choice("四个？", "q1")}}},
            {"q1", {.text = "对，四个。可现在你能见到的，只有三个。", .choices = {choice("另一个呢？", "q2")}}},
            {"q2",
             {.text_pool = {line("晨钟掌管清晨，唤醒沉睡的大陆——也就是本神啦。", "happy"),
                            line("暮鼓掌管黄昏，敲响归家的鼓声，就是嘴巴毒了点。", "normal"),
                            line("云阶掌管天上的阶梯，给迷路的魂灵指一条回去的路。", "normal"),
                            line("至于第四位……很久以前走进了星塔，再也没有出来。", "cry"),
                            line("所以现在，清晨和黄昏之间，总有一段时间没人看着。", "sleep")},
              .end = true}},
        });
}

// The opening takes it as known that there were four gods, which is what about_4gods tells.
// Nothing in this graph requires that event to have been seen: the link is in the words only. The
// last line uses "glitch", a mood found in this event and in about_black and nowhere else.
Dictionary about_5th() {
    return make_event(
        "about_5th",
        {
            {"start",
             {.portrait = "steal", .text = "四大主神你听说过了，那第五神呢？", .choices = {choice("第五神？", "q1")}}},
            {"q1",
             {.text_pool = {line("传说大陆诞生那天，天上落下了五颗星，却只有四颗亮了起来。", "normal"),
                            line("第五颗星一直藏在暗处，看着所有的主神和卡宠。", "surprise"),
                            line("本神也没见过它……可每次钟声走调，本神总觉得有谁在偷笑。", "glitch")},
              .end = true}},
        });
}

// The question offers two sides, but the only reply asks what they are, so no side is chosen or
// recorded. The three lines present one side, then the other, then the god's own view, and depend
// on that order.
Dictionary about_faction() {
    return make_event("about_faction",
                      {
                          {"start",
                           {.portrait = "normal",
                            .text = "说起来，你是晨钟派的，还是反叛派的？",
                            .choices = {choice("那是啥？", "q1")}}},
                          {"q1",
                           {.text_pool = {line("晨钟派相信钟声会准时响起，每天按部就班，好好过日子。", "normal"),
                                          line("反叛派却觉得被钟声叫醒的人生太无聊，成天想着把钟拆了。", "angry"),
                                          line("本神倒无所谓啦，只要别拆本神的钟，大家都是好孩子喵。", "happy")},
                            .end = true}},
                      });
}

// Both closing lines use "glitch", so the picture stays the same through the whole pool. The
// broken words and block characters are part of the text as displayed and should be kept as they
// are when the file is edited or saved in another encoding.
Dictionary about_black() {
    return make_event(
        "about_black",
        {
            {"start",
             {.portrait = "surprise", .text = "你见过一根黑色的羽毛吗？", .choices = {choice("没见过", "q1")}}},
            {"q1",
             {.text_pool = {line("那根羽毛不属于这里……它在改写……改写……改写……", "glitch"),
                            line("滋——▓▒░ 钟声……被……打断……了 ░▒▓", "glitch")},
              .end = true}},
        });
}

// This one uses random_pool, because each line is a complete anecdote about the robot and needs
// none of the others. The moods differ from line to line, which is why the node sets no portrait:
// a single mood could not suit them all.
Dictionary about_robot() {
    return make_event("about_robot",
                      {
                          {"start",
                           {.portrait = "normal",
                            .text = "最近大陆上冒出来一种会打卡牌的机器人。",
                            .choices = {choice("真的假的？", "q1")}}},
                          {"q1",
                           {.random_pool = {line("真的！它出牌又快又准，就是不会砍价，被喵利坑惨了。", "happy"),
                                            line("本神跟它打了一局，它居然算出了本神下一张要出什么！", "surprise"),
                                            line("听说它是用星塔里的废零件拼起来的，半夜还会发光。", "normal"),
                                            line("它问本神「主神也需要睡觉吗」，本神当场睡给它看了。", "sleep"),
                                            line("它把本神的小鱼干当电池吃掉了！不可原谅！", "angry"),
                                            line("机器人不会累，也不会饿……听起来好寂寞啊。", "cry")},
                            .end = true}},
                      });
}

// The penalty exists in the words alone. Neither node has an effect, so no points change, whatever
// line is drawn, and nothing in the graph looks at whether a duel was really lost.
Dictionary cut_chicken() {
    return make_event("cut_chicken", {
                                         {"start",
                                          {.portrait = "steal",
                                           .text = "今天又打输了吧？按规矩，扣你一个鸡腿。",
                                           .choices = {choice("凭什么！", "q1")}}},
                                         {"q1",
                                          {.random_pool = {line("就凭本神是主神！鸡腿没收，归本神了。", "happy"),
                                                           line("哼，再顶嘴就扣两个。", "angry"),
                                                           line("好啦好啦，不扣了……其实本神自己也饿了呜呜。", "cry"),
                                                           line("（啃啃啃）嗯？你说什么鸡腿？本神没看见哦～", "steal")},
                                           .end = true}},
                                     });
}

// The challenge never becomes a duel: the one reply leads to a fixed text that puts it off, and
// the event ends there. No key of the graph asks for a battle, so the event can be offered at any
// time without touching one.
Dictionary fight_me() {
    return make_event(
        "fight_me",
        {
            {"start",
             {.portrait = "angry", .text = "喂！闲着也是闲着，来和本神打一架！", .choices = {choice("来就来", "q1")}}},
            {"q1", {.portrait = "sleep", .text = "等等，本神突然想起来今天还没睡醒，改天再打喵～", .end = true}},
        });
}

// Shaped like duidui_cute, with the same two node ids, but without affection, so here the answer
// selects the pool and nothing more. The equal ids do not clash, since each belongs to the graph
// of its own event.
Dictionary cute_or_not() {
    return make_event("cute_or_not", {
                                         {"start",
                                          {.portrait = "happy",
                                           .text = "老实说，本神可不可爱？",
                                           .choices = {choice("可爱", "cute"), choice("不可爱", "not_cute")}}},
                                         {"cute",
                                          {.random_pool = {line("嘿嘿，算你有眼光喵～(=^･ω･^=)", "happy"),
                                                           line("这还用问？本神可是全大陆最可爱的主神！(≧▽≦)", "happy"),
                                                           line("诶？你、你这么直接，本神会不好意思的啦！", "surprise"),
                                                           line("知道就好，退下吧，本神要美美地睡个午觉了。", "sleep")},
                                           .end = true}},
                                         {"not_cute",
                                          {.random_pool = {line("什么？！你再说一遍？！", "angry"),
                                                           line("呜哇——本神要去告诉云阶，你欺负神！", "cry"),
                                                           line("哼，不可爱就不可爱，本神走了，别想本神。", "angry"),
                                                           line("……本神记住你了，明天的闹钟提前一小时。", "steal")},
                                           .end = true}},
                                     });
}

// Each line names a different secret task, so the pool can be drawn from in any order. The deeds
// they mention, such as changed price tags or a card slipped into the deck, are not carried out:
// no line has an effect.
Dictionary sneaky() {
    return make_event("sneaky", {
                                    {"start",
                                     {.portrait = "steal",
                                      .text = "嘘，小声点，本神正在执行秘密任务。",
                                      .choices = {choice("什么任务？", "q1")}}},
                                    {"q1",
                                     {.random_pool = {line("偷偷把喵利的价签都改贵一点点，嘿嘿。", "steal"),
                                                      line("偷偷往你的卡组里塞一张本神的签名照。", "happy"),
                                                      line("偷偷睡个觉，别告诉暮鼓本神在这儿。", "sleep"),
                                                      line("任务失败……被你看见了，本神要重新潜伏。", "cry")},
                                      .end = true}},
                                });
}

// The same two-step roll as in duidui_give_points, without the affection. By weight, 50 of 100
// tries pay 5 points, 50 * 80 / 100 = 40 change nothing and 50 * 20 / 100 = 10 cost 2, which
// averages (50 * 5 - 10 * 2) / 100 = 2.3 points gained per try. In "give" the effect is on each
// line, so a line added without points(5) would promise points and pay none. "deny_penalty" has
// one fixed text, so its effect is on the node.
Dictionary give_points() {
    return make_event(
        "give_points",
        {
            {"start",
             {.portrait = "surprise",
              .text = "你这眼神……是想问本神要点数吧？",
              .choices = {choice("给点给点！", "roll")}}},
            {"roll", {.random_branch = {branch("give", 50), branch("deny_roll", 50)}}},
            {"give",
             {.random_pool = {line("今天心情好，赏你5点，拿去买糖吃喵～", "happy", points(5)),
                              line("好吧好吧，就5点，不许告诉别的契约者！", "normal", points(5))},
              .end = true}},
            {"deny_roll", {.random_branch = {branch("deny", 80), branch("deny_penalty", 20)}}},
            {"deny",
             {.random_pool = {line("不给！本神的点数是要留着买小鱼干的。", "angry"),
                              line("想要点数？自己打架赢回来呀。", "normal"),
                              line("Zzz……本神睡着了，什么都没听见……", "sleep"),
                              line("给了你，那本神吃什么？喝西北风吗？", "cry"),
                              line("门都没有，窗户也没有喵～", "steal")},
              .end = true}},
            {"deny_penalty",
             {.effect = points(-2), .portrait = "steal", .text = "贪心的孩子要受惩罚！没收你2点，嘿嘿。", .end = true}},
        });
}

}  // namespace

// To add an event, write its function above, call it in this list and give it an entry in the
// table below under the same id. Leave out the call and the menu texts describe an event that is
// not in the pool; leave out the entry and the event has no name, icon or teaser.
Dictionary build_speed() {
    Array events{steal_money(),  blood_contract(), maoli_warn(),  pet_past(),      pet_birth(),   about_dui(),
                 about_reader(), about_4gods(),    about_5th(),   about_faction(), about_black(), about_robot(),
                 cut_chicken(),  fight_me(),       cute_or_not(), sneaky(),        give_points()};
    // Every mood except "normal" has a picture of its own here, for example
    // assets/pets/speed_sleep.png, because no shared moods are passed. The event entries follow
    // the order of the events array, which makes a missing one easy to spot, but they are matched
    // by id and not by position. The string_views in the entries point at literals, which live as
    // long as the program.
    return make_god(
        "晨钟", make_portraits("speed", {"normal", "sleep", "steal", "cry", "angry", "surprise", "glitch", "happy"}),
        random_lines(), events,
        {
            {"steal_money", "偷金币", "💰", "口袋怎么变轻了？"},
            {"blood_contract", "血色契约", "🩸", "手腕上的红印是什么？"},
            {"maoli_warn", "喵利提醒", "💡", "有人托主神捎话？"},
            {"pet_past", "卡宠的过去", "🌿", "卡宠从前在做什么？"},
            {"pet_birth", "卡宠诞生", "🥚", "卡宠是怎么来的？"},
            {"about_dui", "怼人晨钟", "🗡\uFE0F", "谁才是怼人祖师爷？"},
            {"about_reader", "关于复读机", "📖", "谁能一字不差？"},
            {"about_4gods", "四大主神", "✨", "主神一共有几位？"},
            {"about_5th", "第五神", "🌟", "天上落下几颗星？"},
            {"about_faction", "晨钟派与反叛派", "⚔\uFE0F", "你站在哪一边？"},
            {"about_black", "关于黑羽毛", "🖤", "那根羽毛是什么颜色？"},
            {"about_robot", "关于机器人", "🤖", "会打牌的铁疙瘩？"},
            {"cut_chicken", "扣鸡腿", "🍗", "输了要付出什么？"},
            {"fight_me", "来打一架", "💥", "想和主神过两招？"},
            {"cute_or_not", "可爱 / 不可爱", "💕", "主神可不可爱？"},
            {"sneaky", "秒偷偷", "🥷", "嘘，有人在潜伏"},
            {"give_points", "给点给点", "💸", "伸手要点数试试？"},
        });
}

}  // namespace cp::god_content
