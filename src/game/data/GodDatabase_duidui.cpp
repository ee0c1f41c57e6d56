// 暮鼓: the sharp-tongued god of dusk who roasts everyone and would rather
// die than admit to liking the player. Its events are the only ones that
// move the god's affection, which in turn unlocks its softer lines.
#include "game/data/GodDatabase_builders.h"

namespace cp::god_content {
namespace {

// Tap lines carry a text and a mood but no effect, so they give and take nothing. The other god
// files define a function of the same name; the unnamed namespace keeps each one private to its
// file, and without it the definitions would collide at link time.
Array random_lines() {
    return Array{
        line("看什么看，没见过主神啊？", "annoyed"),
        line("黄昏的鼓声响了，该回家了，笨蛋。", "normal"),
        line("啧，戳够了没有？再戳就敲你脑门。", "annoyed"),
        line("今天的卡组还是那么烂，我都懒得说你。", "normal"),
    };
}

// Two rolls in a row decide the outcome. Taken as shares of 100, the weights give 50 for "give",
// 50 * 80 / 100 = 40 for "fail" and 50 * 20 / 100 = 10 for "fail_penalty". Affection sits on the
// node, so it is the same whichever line is drawn, while points sit on the lines: a new line in
// "give" or "fail_penalty" needs its own points(), and the amount in its text has to agree with
// it.
Dictionary duidui_give_points() {
    return make_event(
        "duidui_give_points",
        {
            {"start",
             {.portrait = "annoyed",
              .text = "又来要点数？你是不是把我当提款机了。",
              .choices = {choice("就一点点嘛", "roll")}}},
            {"roll", {.random_branch = {branch("give", 50), branch("fail_roll", 50)}}},
            {"give",
             {.affection = 3,
              .random_pool = {line("……拿去，5点。别误会，只是看你太穷，可怜你而已。", "frown", points(5))},
              .end = true}},
            {"fail_roll", {.random_branch = {branch("fail", 80), branch("fail_penalty", 20)}}},
            {"fail",
             {.affection = -1,
              .random_pool = {line("不给。下一个。", "annoyed"), line("想得美，点数自己去赚。", "mocking"),
                              line("你当我是晨钟那只傻猫吗？伸手就给？", "angry"),
                              line("哈？我凭什么要给你？", "mocking"),
                              line("求人也要有个求人的样子，重来。", "annoyed"), line("没有。有也不给。", "normal")},
              .end = true}},
            {"fail_penalty",
             {.affection = -3,
              .random_pool = {line("得寸进尺？扣你2点，长长记性。", "angry", points(-2)),
                              line("再烦我，就不是扣2点这么简单了。", "mocking", points(-2))},
              .end = true}},
        });
}

// The ordinary replies to the nickname, kept out of the event table because the list is long. They
// go into random_pool of "call_duidui" and carry no effect, since the affection gain is set on
// that node.
Array call_duidui_lines() {
    return Array{
        line("怼怼？谁允许你这么叫的。", "annoyed"),
        line("……哼，随你便吧。", "normal"),
        line("别以为叫得亲热，我就会对你手下留情。", "mocking"),
        line("叫那么大声干嘛，我又没聋。", "annoyed"),
        line("怼怼就怼怼，反正你也记不住别的。", "normal"),
        line("这种称呼，全大陆也就你敢叫。", "surprised"),
        line("再叫一声，我就怼你一整天。", "mocking"),
        line("叫得可爱一点我就会给你点数？想太多。", "mocking"),
        line("啧，幼稚。", "annoyed"),
        line("……在外面别这么叫，听见没有。", "annoyed"),
        line("行吧，看在你今天还算顺眼的份上。", "normal"),
        line("怼怼是你能叫的吗？……好吧，是。", "surprised"),
        line("你叫了，我听见了，然后呢？", "normal"),
        line("哼，叫得再甜，卡组烂还是烂。", "mocking"),
        line("别笑，我说了别笑！", "angry"),
    };
}

// The softer replies, stored as random_pool_high beside the threshold high_affection = 30. All of
// them use "frown", the mood this god also wears for its other reluctant kindnesses, such as
// handing over points.
Array call_duidui_high_lines() {
    return Array{
        line("……嗯，在呢。", "frown"),
        line("叫这么多遍，你不腻我都腻了……才怪。", "frown"),
        line("别老是这么叫……会让人习惯的。", "frown"),
        line("要是哪天你不这么叫了，我大概会有点不习惯吧。", "frown"),
        line("哼，也就只有你会这么叫我了。", "frown"),
        line("……再叫一次。不是，我什么都没说。", "frown"),
        line("今天的鼓声，就当是为你一个人敲的好了。", "frown"),
    };
}

// Each choice leads straight to its own closing node, with no roll between them. Only
// "call_duidui" raises affection, by 2; "call_speed" costs 2 and the other two names cost 1 each.
// It is also the one node in this file with a second pool, so random_pool_high and high_affection
// have to stay together: the pool alone would say nothing about when it applies.
Dictionary duidui_call_name() {
    return make_event(
        "duidui_call_name",
        {
            {"start",
             {.portrait = "mocking",
              .text = "你平时都怎么称呼我？说来听听。",
              .choices = {choice("晨钟", "call_speed"), choice("怼怼", "call_duidui"), choice("暮鼓酱", "call_sauce"),
                          choice("老大", "call_boss")}}},
            {"call_speed",
             {.affection = -2,
              .random_pool = {line("晨钟？你眼睛瞎了吗，我哪里像那只猫！", "angry"),
                              line("……你再叫一次试试。", "angry"),
                              line("好啊，那你去找那只猫要点数吧，别来烦我。", "annoyed"),
                              line("连主神都认不清，你这契约者当得真够失败的。", "mocking"),
                              line("我跟那个睡不醒的家伙可不一样，记清楚了。", "annoyed"),
                              line("把我认成晨钟？你今天出门忘带脑子了？", "mocking"),
                              line("……算了，跟你计较显得我很幼稚。", "normal"),
                              line("这话要是被晨钟听见，能得意一整个月。你赔得起吗？", "surprised")},
              .end = true}},
            {"call_duidui",
             {.affection = 2,
              .random_pool = call_duidui_lines(),
              .random_pool_high = call_duidui_high_lines(),
              .high_affection = 30,
              .end = true}},
            {"call_sauce",
             {.affection = -1,
              .random_pool = {line("暮鼓酱？你当我是什么吉祥物吗！", "angry"), line("酱什么酱，肉麻死了。", "annoyed"),
                              line("这种叫法，是跟晨钟学的吧？", "mocking"),
                              line("下次再加个「酱」字，我就把你的卡组扔进河里。", "angry"),
                              line("……我起鸡皮疙瘩了，你满意了？", "surprised")},
              .end = true}},
            {"call_boss",
             {.affection = -1,
              .random_pool = {line("老大？我可没收过你这种小弟。", "mocking"),
                              line("少拍马屁，拍了也没用。(￣へ￣)", "annoyed"),
                              line("叫老大也不给点数，死心吧。", "normal"),
                              line("想让我罩着你？先把卡组练好再说。", "mocking")},
              .end = true}},
        });
}

// Both answers please this god: "cute" adds 2 and "not_cute" adds 1. Neither is a wrong answer, so
// a player who picks either one gains affection.
Dictionary duidui_cute() {
    return make_event(
        "duidui_cute",
        {
            {"start",
             {.portrait = "frown",
              .text = "你觉得……我可爱吗？",
              .choices = {choice("可爱", "cute"), choice("不可爱", "not_cute")}}},
            {"cute",
             {.affection = 2,
              .random_pool = {line("……少、少胡说八道！", "surprised"), line("哼，算你还有点眼光。", "frown"),
                              line("这种话对我没用，我才不会脸红。", "dodge"),
                              line("可爱这个词跟我有什么关系，笨蛋。", "annoyed")},
              .end = true}},
            {"not_cute",
             {.affection = 1,
              .random_pool = {line("正合我意，可爱是晨钟那种傻猫的事。", "mocking"),
                              line("说得好，我本来就不需要可爱。", "normal"), line("……哦。", "frown"),
                              line("诚实是好事，就是诚实得有点欠揍。", "mocking")},
              .end = true}},
        });
}

// The single choice leads to a roll whose base weights are 20 for "touch_high" and 80 for
// "touch_normal". At those weights ten tries would bring about 2 * 1 - 8 * 1 = -6 affection. The
// first branch also carries affection_boost_max = 60; that limit is only stored here, and a plain
// branch() in its place would drop the key and leave the weight at its base.
Dictionary duidui_touch() {
    return make_event(
        "duidui_touch",
        {
            {"start",
             {.portrait = "surprised", .text = "干嘛张开手？你想贴贴？", .choices = {choice("贴贴！", "touch_roll")}}},
            {"touch_roll", {.random_branch = {boosted_branch("touch_high", 20, 60), branch("touch_normal", 80)}}},
            {"touch_high",
             {.affection = 1,
              .random_pool = {line("……就一下，一下下而已。", "frown"), line("别抱那么紧，我又不会跑。", "frown"),
                              line("哼，今天就破例让你贴一次。", "normal"), line("你身上……有黄昏的味道。", "normal"),
                              line("贴够了没？……再等一会儿也行。", "frown"),
                              line("要是让晨钟看见，我就说是你硬扑上来的。", "annoyed")},
              .end = true}},
            {"touch_normal",
             {.affection = -1,
              .random_pool = {line("（侧身一闪）想得美。", "dodge"), line("别过来，离我三步远。", "annoyed"),
                              line("扑空了吧，笨蛋。", "mocking"), line("贴什么贴，热死了。", "annoyed"),
                              line("再靠近一步，我就敲鼓把你震飞。", "angry"),
                              line("哈，动作这么慢，还想贴我？", "mocking"),
                              line("（往后一跳）你刚刚是不是想偷袭？", "dodge"), line("我跟你很熟吗？", "normal"),
                              line("去贴你的卡宠吧，它比较好骗。", "mocking")},
              .end = true}},
        });
}

// The only choice costs 2 affection, whichever line is drawn. The loss sits on "kiss" and not on
// "start", so the opening question has no price of its own.
Dictionary duidui_kiss() {
    return make_event(
        "duidui_kiss",
        {
            {"start",
             {.portrait = "surprised", .text = "你……凑这么近想干什么？", .choices = {choice("亲亲！", "kiss")}}},
            {"kiss",
             {.affection = -2,
              .random_pool = {line("（一巴掌糊过来）清醒点没？", "angry"),
                              line("（闪身躲开）你脑子进水了吧！", "dodge"), line("离我远点，变态！", "angry"),
                              line("……你再这样，我就去告诉云阶。", "frown"),
                              line("哈？做梦去吧，梦里什么都有。", "mocking")},
              .end = true}},
        });
}

}  // namespace

// Every mood used by a line or node above must be in the portrait list, or it has no picture to
// look up. The spelling counts: this god has "surprised" where the speed god has "surprise", so a
// line moved between the files needs its mood changed. "dodge" reuses the normal picture.
Dictionary build_duidui() {
    Array events{duidui_give_points(), duidui_call_name(), duidui_cute(), duidui_touch(), duidui_kiss()};
    return make_god(
        "暮鼓",
        make_portraits("duidui", {"normal", "angry", "mocking", "surprised", "annoyed", "frown", "dodge"}, {"dodge"}),
        random_lines(), events,
        {
            {"duidui_give_points", "给点给点", "💸", "毒舌主神会施舍吗？"},
            {"duidui_call_name", "称呼", "📢", "你会怎么称呼它？"},
            {"duidui_cute", "可爱 / 不可爱", "💕", "问问暮鼓可不可爱？"},
            {"duidui_touch", "贴贴", "🤗", "能和暮鼓贴贴吗？"},
            {"duidui_kiss", "亲亲", "💋", "凑近一点会怎样？"},
        });
}

}  // namespace cp::god_content
