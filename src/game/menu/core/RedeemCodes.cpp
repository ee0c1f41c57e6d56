/*
 * Turns a typed code into changes of the save and a message. redeem trims the text, looks up its
 * record in a fixed table and runs apply_record inside one store update, which picks a function by
 * the record's "points" or "type". That function edits the open config and returns a Reward, whose
 * text and god id go into the result only when the write succeeded. God codes change nothing in
 * the save; they pass an id back for the menu to act on.
 */
#include "game/menu/core/RedeemCodes.h"

#include <functional>
#include <map>

#include "engine/core/utf8.h"
#include "game/data/CardDatabase.h"
#include "game/data/GodDatabase.h"
#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"
#include "game/deck/core/CardCollection.h"
#include "game/deck/core/PetSkins.h"
#include "game/menu/core/GodEventRunner.h"
#include "game/menu/core/GodLog.h"
#include "game/player/core/LoreCodex.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

namespace {

// The souls reward spells this id out in its "pet_1_" keys, so the two must change together.
constexpr int64_t IMMORTAL_PET = 1;

// What one reward kind does to the open save, and its reward text.
struct Reward {
    std::string text;
    // Filled only by start_god, and only when the god was found.
    std::string god_id;
};
using RewardFn = std::function<Reward(ConfigFile&, const Dictionary&)>;

void add_name_once(Array& names, const std::string& name) {
    if (!name.empty() && !names.has(name)) names.push_back(name);
}

Reward give_points(ConfigFile& cfg, const Dictionary& record) {
    int64_t amount = record.get_int("points", 0);
    // The spendable balance and the lifetime total grow by the same amount; the code for 9999 adds
    // 9999 to both.
    daily::add_int(cfg, "player", "points", amount);
    daily::add_int(cfg, "stats", "total_points_earned", amount);
    return {"获得 " + std::to_string(amount) + " 点战斗点数", {}};
}

Reward unlock_all_pets_skins(ConfigFile& cfg, const Dictionary&) {
    // Built afresh from the database, so the old list is replaced and leaves no duplicates. The
    // skins below are added to the existing dictionary instead.
    Array unlocked;
    for (int64_t id : PetDatabase::get_all_ids()) unlocked.push_back(id);
    cfg.set_value("pets", "unlocked", unlocked);
    Dictionary skins = cfg.get_dict("pets", "skins_unlocked");
    for (int64_t id : PetDatabase::get_all_ids()) {
        // At least one, so a pet with no listed skins still gets skin 0; a pet with three gets 0,
        // 1 and 2.
        int64_t count = std::max<int64_t>(1, PetDatabase::get_skins(id).size());
        for (int64_t skin = 0; skin < count; ++skin) PetSkins::unlock_in(skins, id, skin);
    }
    cfg.set_value("pets", "skins_unlocked", skins);
    return {"已解锁全部卡宠与皮肤", {}};
}

Reward all_items_99(ConfigFile& cfg, const Dictionary&) {
    // Adds to what the bag holds, so a second use brings another 99 of each.
    for (const std::string& item : RedeemCodes::BAG_ITEMS()) daily::add_int(cfg, "bag", item, 99);
    return {"所有道具 +99", {}};
}

Reward all_cards(ConfigFile& cfg, const Dictionary&) {
    RedeemCodes::_grant_all_cards(cfg);
    return {"已解锁全部卡牌，图鉴已同步更新", {}};
}

Reward unlock_everything(ConfigFile& cfg, const Dictionary&) {
    for (const std::string& name : RedeemCodes::ALL_ACHIEVEMENT_NAMES()) daily::set_achievement_flags(cfg, name);
    for (const std::string& name : RedeemCodes::ALL_TITLE_NAMES()) {
        cfg.set_value("titles", name, true);
        // Every title is also flagged in title_new, including titles the player already had.
        cfg.set_value("title_new", name, true);
    }
    for (const std::string& name : RedeemCodes::ALL_INFO_NAMES()) cfg.set_value("infos", name, true);
    for (const Variant& god : GodDatabase::get_all_god_ids()) GodLog::mark_event_pool_seen(cfg, god.as_string());
    return {"已解锁全部成就、称号、情报、主神图鉴，奖励请在成就界面手动领取", {}};
}

Reward full_souls_immortal(ConfigFile& cfg, const Dictionary&) {
    int64_t cap = RedeemCodes::immortal_souls_cap(cfg);
    // A cap of 9 asks for (9 - 1) * 10 = 80 wins. A higher win count is kept, while the souls are
    // set to the cap whatever they were.
    int64_t wins_needed = std::max<int64_t>(0, (cap - 1) * 10);
    if (cfg.get_int("pets", "pet_1_wins", 0) < wins_needed) cfg.set_value("pets", "pet_1_wins", wins_needed);
    cfg.set_value("pets", "pet_1_souls", cap);
    std::string shown = std::to_string(cap);
    return {"不朽魂魄已满（" + shown + "/" + shown + "）", {}};
}

Reward start_god(ConfigFile&, const Dictionary& record) {
    std::string name = record.get_string("god_name");
    // The record carries the display name, so it is turned back into an id here; an unknown name
    // yields a message and no event.
    std::string god_id = GodEventRunner::_find_god_id_by_name(name);
    if (god_id.empty()) return {"找不到主神：" + name, {}};
    return {"正在唤起 " + name + "……", god_id};
}

// Keys must equal the "type" strings in redeem_codes(); a type without an entry here gives an
// empty reward and leaves the save as it is.
const std::map<std::string, RewardFn, std::less<>>& reward_kinds() {
    static const std::map<std::string, RewardFn, std::less<>> kinds = {
        {"unlock_all_pets_skins", unlock_all_pets_skins},
        {"all_items_99", all_items_99},
        {"all_cards", all_cards},
        {"unlock_all_achievements_titles_infos", unlock_everything},
        {"full_souls_immortal", full_souls_immortal},
        {"start_god", start_god},
    };
    return kinds;
}

Reward apply_record(ConfigFile& cfg, const Dictionary& record) {
    // Tested before the type, because a points record has none.
    if (record.has("points")) return give_points(cfg, record);
    auto kind = reward_kinds().find(record.get_string("type"));
    if (kind == reward_kinds().end()) return {};
    return kind->second(cfg, record);
}

}  // namespace

const Dictionary& RedeemCodes::redeem_codes() {
    // Built on the first call, so the god names are read from GodDatabase then and not during
    // program start.
    static const Dictionary table = [] {
        auto god = [](const char* god_id) {
            return Dictionary{{"type", "start_god"}, {"god_name", GodDatabase::get_god_name(god_id)}};
        };
        return Dictionary{
            {"星河馈赠", Dictionary{{"points", 9999}}},
            {"群宠降临", Dictionary{{"type", "unlock_all_pets_skins"}}},
            {"88宝箱", Dictionary{{"type", "all_items_99"}}},
            {"万卡归一", Dictionary{{"type", "all_cards"}}},
            {"功德满", Dictionary{{"type", "unlock_all_achievements_titles_infos"}}},
            {"魂灯长明", Dictionary{{"type", "full_souls_immortal"}}},
            {"晨钟", god("speed")},
            {"暮鼓", god("duidui")},
            {"云阶", god("qiandai")},
        };
    }();
    return table;
}

// The names double as flag keys, so the spelling counts to the character: "Hello word！" with its
// full-width mark is the same key MenuOpening grants after 365 days.
const std::vector<std::string>& RedeemCodes::ALL_ACHIEVEMENT_NAMES() {
    static const std::vector<std::string> names = {
        "首战告捷",
        "万象流转",
        "初拥",
        "初代卡宠",
        "不归路",
        "欧皇",
        "非酋",
        "七日之约",
        "携手并肩",
        "至死不渝",
        "进军",
        "直面深渊",
        "史莱姆也有春天",
        "史莱姆之梦",
        "断流",
        "永恒的解脱",
        "本该的结局",
        "逆子",
        "同归于尽",
        "这一掌会很帅",
        "Hello word！",
        "阅尽众生",
        "全能全才",
        "铁与火的挽歌",
        "此盒已无物可装",
        "此间无缺",
        "勤勉",
        "纳尼？！",
        "优势在我",
        "我是训羽毛大师！",
        "vip",
        "svip",
        "打我不痛啊",
        "鬼魅",
        "悬壶济世",
        "不要小瞧我和卡宠的羁绊啊！",
        "极限反杀",
        "棋差一招",
        "势如破竹",
        "完美主义者",
        "自虐狂",
        "你们不要再打了",
        "不善言辞",
        "规则是死的，你也是",
        "十连跪",
        "惨败",
        "显圣！",
        "不要乱教不朽啊！",
        "专业对口",
        "猕猴桃过敏",
        "尘归尘土归土",
        "告辞",
        "溜了溜了",
        "热死了",
        "是你呀",
    };
    return names;
}

// Used as keys in both titles and title_new.
const std::vector<std::string>& RedeemCodes::ALL_TITLE_NAMES() {
    static const std::vector<std::string> names = {"卡宠大师", "技不压身", "武器大师",
                                                   "装备大师", "不曾缺席", "无所不能"};
    return names;
}

// The lore codex owns the info titles (the keys of section infos), so the
// code unlocks exactly the entries the player page and the merchant know.
const std::vector<std::string>& RedeemCodes::ALL_INFO_NAMES() {
    static const std::vector<std::string> names = [] {
        // The codex lists string views; they are copied once into strings so this list has the
        // same type as the others.
        std::vector<std::string> v;
        for (std::string_view title : player::LoreCodex::ALL_INFO_NAMES()) v.emplace_back(title);
        return v;
    }();
    return names;
}

// Each name is the item's key in section bag.
const std::vector<std::string>& RedeemCodes::BAG_ITEMS() {
    static const std::vector<std::string> items = {"哎呀哎呀草", "白䓘", "逢留果", "不返之甜", "乌迦尔之泉"};
    return items;
}

RedeemCodes::RedeemCodes(SaveStore& save) : _save(save) {}

RedeemResult RedeemCodes::redeem(std::string_view typed) {
    std::string code = utf8::strip_edges(typed);
    // Blank input ends here without touching the save, and clears_field leaves the text field
    // alone.
    if (code.empty()) return {RedeemResult::Kind::EMPTY, "请输入兑换码", {}};
    // Points into the static table, so it stays valid while the update runs.
    const Variant* record = redeem_codes().getptr(Variant(code));
    if (!record) return {RedeemResult::Kind::INVALID, "无效的兑换码", {}};
    // Declared outside the lambda because the text and god id are needed after the update returns.
    Reward reward;
    bool written = _save.update([&](ConfigFile& cfg) { reward = apply_record(cfg, record->as_dict()); });
    // The filled reward is dropped on a failed write, so no god event starts either; this holds
    // for god codes too, since they go through the same update.
    if (!written) return {RedeemResult::Kind::WRITE_FAILED, "兑换失败：存档无法写入，请稍后再试", {}};
    return {RedeemResult::Kind::REDEEMED, "兑换成功！" + reward.text, reward.god_id};
}

// The collections gain the shared cards only; the exclusive cards and the
// talents reach the card dex through its list of names.
void RedeemCodes::_grant_all_cards(ConfigFile& config) {
    Array dex = config.get_array("player", "dex_unlocked_cards");
    CardCollection::grant_all_cards(config, CardCollection::ExclusiveCards::NONE);
    // Rows without "exclusive_pet" are skipped here, being the shared cards the call above deals
    // with.
    for (const Variant& row : CardDatabase::ALL_CARDS())
        if (row.as_dict().has("exclusive_pet")) add_name_once(dex, row.as_dict().get_string("name"));
    for (const auto& [pet, talents] : CardDatabase::PET_TALENTS())
        for (const Variant& talent : talents.as_array()) add_name_once(dex, talent.as_dict().get_string("name"));
    config.set_value("player", "dex_unlocked_cards", dex);
}

int64_t RedeemCodes::immortal_souls_cap(const ConfigFile& config) {
    // One more soul for every ten full levels: level 9 gives 7, level 10 gives 8, level 25 gives
    // 9.
    return 7 + save_keys::pet_level(config, IMMORTAL_PET) / 10;
}

}  // namespace cp
