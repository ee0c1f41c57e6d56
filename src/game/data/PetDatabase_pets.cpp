// The six contract pets 0-5: records, idle speech bubbles and the line each
// says when it takes over the main menu from another pet.
#include <string>

#include "game/data/PetDatabase.h"

namespace cp {

namespace {

// The std::string from to_string makes both additions string joins; id 3 with the portrait pieces
// gives "assets/pets/pet_3.png".
std::string id_path(const char* pattern_head, int64_t id, const char* tail) {
    return pattern_head + std::to_string(id) + tail;
}

// Pet 1 with skin 1 gives "assets/pets/skins/pet_1_skin_1.png" for the image, and the avatar call
// ends in "pet_1_skin_1_avatar.png". Picture files must follow this pattern, since no row carries
// a path for them.
std::string skin_path(const char* head, int64_t id, int64_t skin, const char* tail) {
    return head + std::to_string(id) + "_skin_" + std::to_string(skin) + tail;
}

Array string_list(std::initializer_list<const char*> items) {
    Array list;
    for (const char* item : items) list.push_back(item);
    return list;
}

}  // namespace

// Turns one row into the Dictionary that the accessors read by key. The key texts must match those
// in the getters: a misspelt one raises no error here, and the reader just falls back to its
// default. Contract pets and bosses both pass through here, so a new field needs adding only once.
Dictionary PetDatabase::_make_pet(const PetRow& s) {
    // Built once and used twice, for the record itself and for skin 0, so the two cannot differ.
    std::string portrait = id_path("assets/pets/pet_", s.id, ".png");
    std::string avatar = id_path("assets/pets/avatars/pet_avatar_", s.id, ".png");
    Array tags;
    for (const char* tag : s.tags) tags.push_back(tag);
    Array skins;
    // The position in the row is the skin index, the same number used by the talent pictures, the
    // glasses corrections and the affection and story skins. Reordering a row's skins therefore
    // means changing those too.
    for (size_t i = 0; i < s.skins.size(); ++i) {
        int64_t index = static_cast<int64_t>(i);
        bool is_default = index == 0;
        skins.push_back(Dictionary{
            {"name", s.skins[i].first},
            {"image", is_default ? portrait : skin_path("assets/pets/skins/pet_", s.id, index, ".png")},
            {"avatar", is_default ? avatar : skin_path("assets/pets/skins/avatars/pet_", s.id, index, "_avatar.png")},
            {"desc", s.skins[i].second},
        });
    }
    Dictionary talent_textures;
    for (size_t i = 0; i < s.talent_textures.size(); ++i) {
        // Keyed by integer, as get_talent_texture looks it up. A row should list at least the
        // skin-0 picture, since that is the fallback for skins without their own.
        talent_textures.set(static_cast<int64_t>(i), s.talent_textures[i]);
    }
    Dictionary glasses_by_skin;  // keyed by the skin index as decimal text
    // The text key has to match the std::to_string lookup in get_glasses_offset; an integer key
    // would not serve it. Only skins that need a correction are listed, and the others use the
    // plain offset.
    for (const auto& [skin, fix] : s.glasses_offset_by_skin) glasses_by_skin.set(std::to_string(skin), fix);

    Dictionary pet;
    pet.set("id", s.id);
    pet.set("name", s.name);
    pet.set("race", s.race);
    pet.set("hp", s.hp);
    // A stored -1 would be used as real growth and lower the HP: at level 10 the two values would
    // give 9 x -1 + 1 x -1 = -10. Left out, they read as 5 and 5, which gives 50. A 0 is stored
    // and means no growth.
    if (s.hp_per_level >= 0) pet.set("hp_per_level", s.hp_per_level);
    if (s.hp_per_10 >= 0) pet.set("hp_per_10", s.hp_per_10);
    pet.set("trait", s.trait);
    pet.set("portrait", portrait);
    pet.set("avatar", avatar);
    pet.set("desc", s.desc);
    pet.set("full_affection_desc", s.full_affection_desc);
    // _tables copies these names into its index once, so a tag added to the record later would not
    // be seen by has_tag.
    pet.set("tags", tags);
    pet.set("glasses_anchor", Vector2(0, 0));
    pet.set("glasses_offset", s.glasses_offset);
    pet.set("skins", skins);
    pet.set("talent_texture_by_skin", talent_textures);
    pet.set("glasses_offset_by_skin", glasses_by_skin);
    // Unlike the growth values, a -1 here is stored, so readers of these two keys must expect it.
    pet.set("affection_skin", s.affection_skin);
    pet.set("story_skin", s.story_skin);
    // Contract pets pass an empty list and so have no "decks" key.
    if (!s.decks.empty()) pet.set("decks", s.decks);
    // Runs while _tables is still being initialised, so _stories_of must not read the tables
    // through an accessor.
    pet.set("stories", _stories_of(s.id));
    return pet;
}

namespace {

// Takes the table key from the record's own "id", so the two cannot disagree.
void add_records(Dictionary& pets, std::initializer_list<Dictionary> records) {
    for (const Dictionary& pet : records) pets.set(pet.get("id"), pet);
}

}  // namespace

// clang-format off
PetDatabase::Tables PetDatabase::_build_contract_pets() {
    Tables t;
    // Rows stand in ascending id order because the tables promise the order 0..7, with the bosses
    // following. In each row the two -1 after the HP leave growth at the default: pet 0 at level
    // 100 has 35 + 99 x 5 + 10 x 5 = 580 HP. The two numbers before the closing empty deck list
    // are the affection skin and the story skin.
    add_records(t.pets, {
        _make_pet({0, "乌黔", "点蛇", 35, -1, -1,
                   "特性·休眠：免疫冰冻，每回合未使用的行动力保留至下回合，可溢出上限。", "冇钱",
                   "由点而成，又化点而散", {"immune_freeze", "snake_form", "mana_storage"}, Vector2(95, 30),
                   {{"默认", "乌黔的原始形态，一条迷你小蛇。"}, {"有钱", "乌黔有钱时候，虽然并不是真钱。"}},
                   {"assets/cards/talent_space.png", "assets/cards/talent_space_skin_1.png"}, {}, -1, -1, {}}),
        _make_pet({1, "不朽", "亡语鸟", 30, -1, -1,
                   "特性·共鸣：自身每击败10个目标，永久获得1层魂魄，初始自带1层。", "它们只传达死者最真挚的话语",
                   "不朽的一切都很简单也很单纯。喜欢\n所以靠近，爱所以奋不顾身。", {"soul_stack", "immortal"},
                   Vector2(120, 30),
                   {{"默认", "不朽的原始形态，一只可爱的虎皮鹦鹉。"}, {"梦中的相遇", "梦里，她又喊了一声不朽。"}},
                   {"assets/cards/talent_undead.png", "assets/cards/talent_undead_skin_1.png"},
                   {{1, Vector2(0, 30)}}, 1, 1, {}}),
        _make_pet({2, "何木子", "矾灼草", 35, -1, -1,
                   "特性·顽强：首次跌破5+5%最大血，低血+10甲/回合，否则+5甲/回合。",
                   "由杂草幻化而来的卡宠，拥有着极其\n顽强的生命力", "希望的歌声将传遍大陆", {"tenacious"},
                   Vector2(95, 30),
                   {{"默认", "何木子的原始形态，矾灼草中觉醒的个体。"},
                    {"灵魂的共振", "灵魂与灵魂之间，只隔着一首歌的距离。"}},
                   {"assets/cards/talent_insect.png", "assets/cards/talent_insect_skin_1.png"}, {}, 1, 1, {}}),
        _make_pet({3, "有白", "吸血狐", 30, -1, -1, "特性·浊血：治疗效果提高10%，造成伤害恢复1%最大生命。",
                   "超绝摆烂狐", "还是最好别让他饿着吧…", {"heal_boost_10", "life_steal_on_hit"}, Vector2(95, 70),
                   {{"默认", "有白的原始形态，一只被诅咒的吸血鬼。"}}, {"assets/cards/talent_blood.png"}, {}, -1, -1,
                   {}}),
        _make_pet({4, "猕猴桃", "果狐", 30, -1, -1,
                   "特性·果肉再生：每5回合恢复5%最大生命，永久攻击+1，永久易伤+1。", "它怎么没有脸？",
                   "它只是不想被吃啊", {"periodic_growth"}, Vector2(120, 30),
                   {{"默认", "猕猴桃的原始形态，一只没有五官的果狐。"},
                    {"猕猴桃与她", "看不见的羁绊，比看得见的更牢固。"}},
                   {"assets/cards/talent_food.png", "assets/cards/talent_food_skin_1.png"}, {{1, Vector2(5, 30)}}, 1,
                   1, {}}),
        _make_pet({5, "羽毛", "羽飘飘", 40, -1, -1, "特性·求不得：50%闪避攻击，受到的debuff效果翻三倍。",
                   "“奸商”毛毛", "究竟从何开始的悲剧，我们至今无法分辨", {"dodge_50", "debuff_x3"}, Vector2(95, 70),
                   {{"默认", "羽毛的原始形态，尾巴是一片大大的羽毛。"}, {"以梦开场", "开始一段全新的冒险吧。"}},
                   {"assets/cards/talent_light.png", "assets/cards/talent_light_skin_1.png"}, {{1, Vector2(40, 0)}},
                   -1, -1, {}}),
    });

    // The lists differ in length, from five lines for pet 3 to nine for pet 5, so a reader must go
    // by the list's size.
    t.bubbles.set(0, string_list({"冇钱，真系冇钱。", "别戳啦，我在冬眠……虽然现在不是冬天。",
                                  "今天没用完的力气，攒到明天用，这叫理财。", "我是由一个个小点连起来的，少一个都不行哦。",
                                  "冻住我？不可能的，我本来就是睡着的。", "等我有钱了，就请你吃饭……先记账上。"}));
    t.bubbles.set(1, string_list({"不朽！不朽！……是她教我说的。", "你身上有风的味道，我喜欢。",
                                  "有人托我带一句话给你：别太累了。", "喜欢就要靠过去呀，这很简单。",
                                  "你在难过吗？我的翅膀可以借你挡一挡。", "死去的人，也会想念活着的人哦。",
                                  "魂魄今天很安静，它们在发光。", "你说过的每一句话，我都会记得。"}));
    t.bubbles.set(2, string_list({"被踩倒了也没关系，明天我还会站起来。", "晒晒太阳，心情就会变好啦。",
                                  "我以前只是路边的一株草，现在是你的伙伴。", "要听我唱歌吗？只唱一小段哦。",
                                  "越是难熬的时候，我的根扎得越深。", "别给我浇太多水啦，我会不好意思的。",
                                  "总有一天，我的歌声会传遍整片大陆。"}));
    t.bubbles.set(3, string_list({"不想动，让我再躺五分钟……不，五天。", "饿了。不是那种饿，是那种饿。",
                                  "摆烂也是一种战术，懂吗？", "别靠太近，我怕忍不住咬你一口。",
                                  "诅咒？习惯了，反正也死不了。"}));
    t.bubbles.set(4, string_list({"噗噜噗噜！（不要咬我！）", "沙沙……（我在用绒毛听你说话）",
                                  "咕噜？（你闻起来不像要吃我的样子）", "噗噜——（今天也没有被吃掉，真好）",
                                  "沙沙沙！（被摸头了！再来一下！）", "咕……（她说，我没有脸也很好看）",
                                  "噗噜噜！（新的果肉长出来啦）"}));
    t.bubbles.set(5, string_list({"摸一下十点数，友情价，不讲价。", "想打中我？先问问风答不答应。",
                                  "奸商？我这叫做生意有原则。", "本店概不赊账，熟客也一样。",
                                  "想要的东西，总像羽毛一样抓不住。", "嘘，别问我从哪里来，打听消息另收费。",
                                  "debuff别往我身上丢，我可受不起三倍的。", "有些账，算了好多年也算不清。",
                                  "今天心情好，给你打个九九折。"}));

    t.first_meet_lines.set(0, "又换我出场？先讲好，我冇钱。");
    t.first_meet_lines.set(1, "你回来啦！我一直在等你。");
    t.first_meet_lines.set(2, "你来啦，我刚好又长高了一点点。");
    t.first_meet_lines.set(3, "又是你啊……带吃的了吗？");
    t.first_meet_lines.set(4, "噗噜？（是你呀，不是来吃我的吧）");
    t.first_meet_lines.set(5, "哟，老主顾，今天买点什么？");
    // The tag index is still empty at this point; _tables fills it once the bosses have joined.
    return t;
}
// clang-format on

}  // namespace cp
