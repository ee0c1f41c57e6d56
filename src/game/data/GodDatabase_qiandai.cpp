// 云阶: the gentle god of the sky's stairway, who hugs, apologises for
// things that are not its fault and is the only one to call the player by
// name ("xx" stands for it until the event engine shows the line).
#include "game/data/GodDatabase_builders.h"

namespace cp::god_content {
namespace {

// The letters "xx" are a placeholder for the player's name and must stay exactly so in each text,
// here and in the events below; a changed spelling would no longer be found and would be shown as
// it stands.
Array random_lines() {
    return Array{
        line("xx，今天也辛苦啦，要不要休息一下？", "happy"),
        line("有什么烦心事，都可以跟我说哦。", "normal"),
        line("天上的云一层叠着一层，像不像台阶？", "happy"),
        line("对不起，刚刚在发呆，没注意到你来了……", "sorry"),
    };
}

// None of this god's nodes sets an effect, an affection value or a random branch. Its events
// therefore cost and pay nothing, and only the player's choice and the line that is drawn vary.
Dictionary qiandai_hug() {
    return make_event(
        "qiandai_hug",
        {
            {"start", {.portrait = "happy", .text = "要抱抱吗？我张开手了哦。", .choices = {choice("要抱抱", "hug")}}},
            {"hug",
             {.random_pool = {line("抱紧啦，xx。不管发生什么，我都在这里。", "hug"),
                              line("嘿嘿，暖暖的，像晒过太阳的被子一样。", "hug")},
              .end = true}},
        });
}

// The one event of this god where the choice matters: each nickname leads to its own pool. The
// other events offer a single reply that merely moves the talk on.
Dictionary qiandai_angel_fool() {
    return make_event(
        "qiandai_angel_fool",
        {
            {"start",
             {.portrait = "normal",
              .text = "晨钟说我是小天使，暮鼓说我是小傻子，你觉得呢？",
              .choices = {choice("小天使", "angel"), choice("小傻子", "fool")}}},
            {"angel",
             {.random_pool = {line("真的吗？那我要努力配得上这个称呼！", "happy"),
                              line("嘿嘿，被xx这么一夸，翅膀都要飘起来了。", "happy"),
                              line("小天使要送你一个抱抱作为奖励～", "hug"),
                              line("谢谢你……其实我一直担心自己太笨了。", "sorry")},
              .end = true}},
            {"fool",
             {.random_pool = {line("唔……连你也这么说吗？", "sorry"), line("小傻子就小傻子吧，傻人有傻福嘛。", "happy"),
                              line("对不起，我是不是又做了什么傻事……", "sorry"),
                              line("那我这个小傻子，就赖着你不走啦。", "hug")},
              .end = true}},
        });
}

// The closing node has no portrait of its own because each line in the pool brings one. A line
// without a mood would leave the picture undefined by this node.
Dictionary qiandai_touch() {
    return make_event(
        "qiandai_touch",
        {
            {"start",
             {.portrait = "happy", .text = "我们来贴贴吧，手心对着手心。", .choices = {choice("贴贴", "touch")}}},
            {"touch",
             {.random_pool = {line("你的手好暖和呀(*´▽`*)", "happy"), line("贴贴完，今天的坏运气都被赶跑啦。", "happy"),
                              line("嗯……就这样，再待一会儿吧。", "hug"),
                              line("啊，对不起，我的手是不是太凉了？", "sorry")},
              .end = true}},
        });
}

// The reply is one fixed text, so its mood is set on the node, unlike the pools, where it belongs
// to each line.
Dictionary qiandai_about_duidui() {
    return make_event(
        "qiandai_about_duidui",
        {
            {"start", {.portrait = "sorry", .text = "暮鼓是不是又凶你了？", .choices = {choice("有一点", "q1")}}},
            {"q1",
             {.portrait = "happy",
              .text = "别往心里去，暮鼓嘴上不饶人，其实比谁都护着大家。上次你输了，暮鼓偷偷叹了好久的气呢。",
              .end = true}},
        });
}

// "q1" is used as a node id in several events. That is no clash, since every event has its own
// graph and a next id is looked for within it.
Dictionary qiandai_about_speed() {
    return make_event(
        "qiandai_about_speed",
        {
            {"start", {.portrait = "happy", .text = "晨钟呀？又睡着了吧。", .choices = {choice("晨钟在哪？", "q1")}}},
            {"q1",
             {.random_pool = {line("在钟楼顶上晒太阳呢，尾巴一甩一甩的，好可爱。", "happy"),
                              line("晨钟其实很怕寂寞，所以才总爱捣乱，你别生它的气呀。", "sorry")},
              .end = true}},
        });
}

// Each line of this pool makes sense alone. Keep it so when adding one, because a drawn line
// cannot count on another having been read first.
Dictionary qiandai_about_reader() {
    return make_event(
        "qiandai_about_reader",
        {
            {"start", {.portrait = "normal", .text = "你也听说复读机的事了吗？", .choices = {choice("听说过", "q1")}}},
            {"q1",
             {.random_pool = {line("它以前常来找我，把听来的悄悄话一句一句说给我听。", "happy"),
                              line("复读机没有自己的声音，所以特别珍惜别人说的每一句话。", "normal"),
                              line("要是见到它，替我问声好，它会把这句话带回来的。", "happy"),
                              line("我有一次说错话，被它复读了一整天……好丢脸。", "sorry")},
              .end = true}},
        });
}

// One of the two lines holds the "xx" placeholder, so this text too depends on the name being
// filled in before display.
Dictionary qiandai_likes() {
    return make_event(
        "qiandai_likes",
        {
            {"start", {.portrait = "happy", .text = "你想知道我喜欢什么吗？", .choices = {choice("想知道", "q1")}}},
            {"q1",
             {.random_pool = {line("我喜欢下过雨的天空，还有xx来找我说话的时候。", "happy"),
                              line("我喜欢软软的云朵、甜甜的点心，还有大家都平平安安的。", "hug")},
              .end = true}},
        });
}

}  // namespace

Dictionary build_qiandai() {
    Array events{qiandai_hug(),         qiandai_angel_fool(),   qiandai_touch(), qiandai_about_duidui(),
                 qiandai_about_speed(), qiandai_about_reader(), qiandai_likes()};
    return make_god("云阶", make_portraits("qiandai", {"normal", "happy", "hug", "sorry"}), random_lines(), events,
                    {
                        {"qiandai_hug", "抱抱", "🤗", "张开双手的那个人"},
                        {"qiandai_angel_fool", "小天使 / 小傻子", "😇", "是天使还是傻子？"},
                        {"qiandai_touch", "贴贴", "🤝", "手心对手心？"},
                        {"qiandai_about_duidui", "关于暮鼓", "🗡\uFE0F", "暮鼓真的很凶吗？"},
                        {"qiandai_about_speed", "关于晨钟", "🐱", "晨钟去哪儿了？"},
                        {"qiandai_about_reader", "关于复读机", "📖", "复读机的老朋友？"},
                        {"qiandai_likes", "关于喜好", "💭", "云阶喜欢什么？"},
                    });
}

}  // namespace cp::god_content
