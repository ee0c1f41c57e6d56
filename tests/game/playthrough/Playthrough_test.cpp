// The whole game played once as a new player plays it: started as cardpet
// starts it (the services installed, MainMenu first) on an empty data
// folder, with an empty asset folder, virtual time and a seeded Rng, and
// driven only by presses, taps, drags and typing on widgets found by their
// node names. After every step both save files are read back from disk and
// what changed is compared with what that step must write; at the end the
// files parse, hold only keys some step wrote, and a second start of the
// game opens on the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextEdit.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/BattleScreenFixture.h"
#include "game/data/CardDatabase.h"
#include "game/data/PetDatabase.h"
#include "game/data/StarTowerDatabase.h"
#include "game/ui/Toast.h"

namespace cp {
namespace {

// Every value of both files by "save:section/key" or "daily:section/key",
// each in the file's own text form.
using Entries = std::map<std::string, std::string>;

// What one step must leave in the files and what else it may change.
struct StepWrites {
    std::map<std::string, std::string> values;  // must hold exactly these afterwards
    std::vector<std::string> changed;           // must have changed, to any value
    std::vector<std::string> may;               // may have changed ("prefix*" for a group)
};

std::string str(const std::string& s) { return ConfigFile::encode_value(Variant(s)); }
std::string num(int64_t n) { return std::to_string(n); }

// The eighteen cards the player builds the deck from: every one is in the
// collection once the code 万卡归一 has given the pets every card.
const std::vector<std::string> DECK = {"爪击",     "爪击+",     "旋风击-",   "旋风击", "旋风击+", "暗影突袭-",
                                       "暗影突袭", "暗影突袭+", "裂魂一击+", "鼓舞-",  "鼓舞",    "鼓舞+",
                                       "佯攻+",    "佯攻",      "恩赐-",     "舔伤+",  "守护+",   "生命之泉+"};

std::vector<std::string> names_in(const Array& cards) {
    std::vector<std::string> out;
    for (const Variant& c : cards) out.push_back(c.as_dict().get_string("name"));
    return out;
}

// "获得 47 战斗点数" somewhere in a result text: 47; 0 without such a line.
int64_t points_in(const std::string& text) {
    auto at = text.find("获得 ");
    return at == std::string::npos ? 0 : std::atoll(text.c_str() + at + std::string("获得 ").size());
}

class PlaythroughTest : public BattleScreenFixture {
protected:
    // --- the files ------------------------------------------------------------
    Entries entries() const {
        Entries out;
        auto add = [&](const char* file, const ConfigFile& cfg) {
            for (const std::string& s : cfg.get_sections())
                for (const std::string& k : cfg.get_section_keys(s))
                    out[std::string(file) + ":" + s + "/" + k] = ConfigFile::encode_value(cfg.get_value(s, k));
        };
        add("save", read_save());
        add("daily", read_daily());
        return out;
    }

    static bool matches(const std::string& key, const std::vector<std::string>& patterns) {
        for (const std::string& p : patterns)
            if (p == key || (p.ends_with('*') && key.starts_with(p.substr(0, p.size() - 1)))) return true;
        return false;
    }

    // Compares the files with how they stood after the previous step.
    void check_step(const char* step, const StepWrites& w) {
        SCOPED_TRACE(step);
        Entries now = entries();
        std::set<std::string> diff;
        for (const auto& [k, v] : now)
            if (auto it = _last.find(k); it == _last.end() || it->second != v) diff.insert(k);
        for (const auto& [k, v] : _last)
            if (!now.count(k)) diff.insert(k);
        for (const std::string& k : diff) {
            // The daily service writes the seconds played now and then, whatever the screen.
            bool declared = w.values.count(k) || matches(k, w.changed) || matches(k, w.may) ||
                            k == "daily:daily/online_seconds_today";
            if (!declared) ADD_FAILURE() << step << " wrote " << k << " = " << (now.count(k) ? now[k] : "(removed)");
            _written.insert(k);
        }
        for (const auto& [k, v] : w.values) EXPECT_EQ(now.count(k) ? now[k] : "(missing)", v) << k;
        for (const std::string& k : w.changed) EXPECT_TRUE(diff.count(k)) << k << " was not written";
        _last = now;
    }

    int64_t saved(const char* section, const char* key) { return read_save().get_int(section, key, 0); }

    // --- input ------------------------------------------------------------------
    // A press, then the 0.32 s in which a button in the common look rests.
    void press_now(std::string_view name) {
        ASSERT_TRUE(press(name)) << name;
        advance(0.4);
    }
    void go(std::string_view button, std::string_view scene) {
        ASSERT_TRUE(press(button)) << button;
        ASSERT_TRUE(wait_for_scene(scene)) << "still on " << scene_name();
        advance(0.5);
    }
    bool press_control(Control* c) {
        std::string why = why_not_pressable(c);
        if (!why.empty()) {
            ADD_FAILURE() << "cannot press: " << why;
            return false;
        }
        tap(c->get_global_rect().center());
        return true;
    }
    // Drags the page up until the named control lies inside the scroll area.
    void scroll_to(const char* scroll_name, std::string_view name) {
        auto* scroll = find<ScrollContainer>(scroll_name);
        auto* item = find<Control>(name);
        ASSERT_TRUE(scroll && item);
        for (int i = 0; i < 20; ++i) {
            SceneTree::run_layout_hook();
            Rect2 view = scroll->get_global_rect(), at = item->get_global_rect();
            if (at.position.y >= view.position.y && at.position.y + at.size.y <= view.position.y + view.size.y) return;
            Vector2 from = view.center();
            drag(from, from + Vector2(0, at.position.y < view.position.y ? 300.0f : -300.0f));
            advance(0.1);
        }
        ADD_FAILURE() << name << " never came into view";
    }
    std::string text(std::string_view name) {
        if (auto* l = find_optional<Label>(name)) return l->get_text();
        if (auto* b = find_optional<Button>(name)) return b->get_text();
        ADD_FAILURE() << "no label or button " << name;
        return {};
    }
    // The main menu's toasts now showing, oldest first.
    std::vector<std::string> menu_toasts() {
        std::vector<std::string> out;
        if (Node* layer = find_optional<Node>("PopupLayer"))
            for (Node* n : layer->get_children())
                if (auto* t = dynamic_cast<Toast*>(n); t && !t->is_queued_for_deletion())
                    out.push_back(t->get_label()->get_text());
        return out;
    }
    void redeem(const std::string& code, const std::string& toast) {
        ASSERT_TRUE(type_text("CodeInput", code));
        ASSERT_TRUE(press("ConfirmBtn"));
        std::vector<std::string> shown = menu_toasts();
        EXPECT_TRUE(!shown.empty() && shown.back() == toast) << code;
        advance(0.4);
    }
    std::string layer_status(int64_t layer) {
        auto* l = dynamic_cast<Label*>(find<Node>("LayerCard" + num(layer))->find_child("StatusLabel"));
        return l ? l->get_text() : "(none)";
    }
    Battle* duel_opened() {
        auto* battle = dynamic_cast<Battle*>(scene());
        if (!battle) return nullptr;
        for (int i = 0; i < 1200 && !battle->is_opening_done(); ++i) advance(1.0 / 60);
        settle(battle);
        return battle;
    }

    // --- the steps ------------------------------------------------------------
    void first_contract();
    void redeem_codes();
    void sign_in();
    void pet_training();
    void deck_builder();
    void daily_chest();
    void arena_duel();
    void tower_first_layer();
    void shop_and_gacha();
    void player_page();
    void second_start();

    int64_t pet = -1;
    std::string pet_key;  // "pet_<id>"
    std::string deck_code;
    Entries _last;
    std::set<std::string> _written;
};

// First start: the first-run save, the log-in of the day and the
// first-contract animation, then the menu's buttons.
void PlaythroughTest::first_contract() {
    ASSERT_TRUE(open("MainMenu"));
    pet = read_save().get_int("player", "pet_id", -1);
    ASSERT_GE(pet, 0);
    ASSERT_LE(pet, 5);
    pet_key = "pet_" + num(pet);
    EXPECT_EQ(text("AwakeningCaption"), "契约卡宠：" + PetDatabase::get_pet_name(pet));
    EXPECT_NE(why_not_pressable(find<Control>("BattleBtn")), "") << "the animation covers the menu";
    run_until_idle(5);
    EXPECT_EQ(find_optional<Node>("AwakeningCaption"), nullptr);
    EXPECT_EQ(text("PetNameLabel"), "卡宠：" + PetDatabase::get_pet_name(pet));
    EXPECT_EQ(text("PointsLabel"), "点数: 0");

    StepWrites w;
    w.values = {{"save:player/pet_id", num(pet)},
                {"save:player/points", "0"},
                {"save:player/collection", "[]"},
                {"save:player/first_deck", "false"},  // the animation played
                {"save:player/update_v1_0_shown", "false"},
                {"save:player/last_main_menu_pet_id", num(pet)},
                {"save:pets/unlocked", "[" + num(pet) + "]"},
                {"save:pets/" + pet_key + "_skin", "0"},
                {"save:achievements/初拥", "true"},
                {"save:achievement_new/初拥", "true"},
                {"daily:activity/points", "10"},
                {"daily:activity/last_date", str("2026-01-01")},
                {"daily:task_done/login", "true"},
                {"daily:signin/consecutive_days", "0"},
                {"daily:signin/last_sign_date", str("")}};
    // The rest of the daily state: its defaults and the day's targets.
    w.may = {"daily:*"};
    check_step("first start", w);
    EXPECT_EQ(read_daily().get_section_keys("task_done").size(), 12u);
}

// A new player owns eleven cards (too few for a deck of eighteen), no
// points and no items. The redeem panel is the menu's own way to get them,
// so the player types three codes there: every card for every pet, 9999
// points, and 99 of every bag item.
void PlaythroughTest::redeem_codes() {
    press_now("RedeemBtn");
    redeem("万卡归一", "兑换成功！已解锁全部卡牌，图鉴已同步更新");
    redeem("星河馈赠", "兑换成功！获得 9999 点战斗点数");
    redeem("88宝箱", "兑换成功！所有道具 +99");
    redeem("不存在的码", "无效的兑换码");
    press_now("CloseBtn");
    EXPECT_EQ(text("PointsLabel"), "点数: 9999");

    StepWrites w;
    w.values = {{"save:player/points", "9999"}, {"save:stats/total_points_earned", "9999"}};
    for (const char* item : {"哎呀哎呀草", "白䓘", "逢留果", "不返之甜", "乌迦尔之泉"})
        w.values["save:bag/" + std::string(item)] = "99";
    for (int64_t id : PetDatabase::get_all_ids()) w.changed.push_back("save:pets/collection_" + num(id));
    w.changed.push_back("save:player/dex_unlocked_cards");
    check_step("redeem codes", w);
    int64_t plain = 0;
    for (const Variant& c : CardDatabase::ALL_CARDS()) plain += !c.as_dict().has("exclusive_pet");
    EXPECT_EQ(read_save().get_array("pets", "collection_" + num(pet)).size(), plain);
}

void PlaythroughTest::sign_in() {
    press_now("DailyBtn");
    EXPECT_EQ(text("ProgressLabel"), "活跃度: 10/150");
    EXPECT_TRUE(find<Button>("Chest50")->is_disabled());
    ASSERT_TRUE(press("SignBtn"));
    std::vector<std::string> shown = menu_toasts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().rfind("签到成功！\n获得 50 战斗点数\n", 0), 0u) << shown.back();
    EXPECT_NE(shown.back().find("首签福利 10连券×2"), std::string::npos) << shown.back();
    advance(0.4);
    EXPECT_EQ(text("SignLabel"), "今日已签到");
    EXPECT_TRUE(find<Button>("SignBtn")->is_disabled());
    press_now("DailyCloseBtn");
    EXPECT_EQ(text("PointsLabel"), "点数: 10049");

    // The save's record of the sign-in it paid for.
    Dictionary paid{{"last_sign_date", "2026-01-01"},
                    {"last_sign_timestamp", static_cast<int64_t>(clock.unix_time())},
                    {"consecutive_days", 1}};
    StepWrites w;
    w.values = {{"save:player/points", "10049"},
                {"save:stats/total_points_earned", "10049"},
                {"save:stats/total_signin_days", "1"},
                {"save:shop/tickets", "2"},
                {"daily:signin/consecutive_days", "1"},
                {"daily:signin/last_sign_date", str("2026-01-01")},
                {"daily:signin/last_sign_timestamp", num(clock.unix_time())},
                {"save:stats/last_signin", ConfigFile::encode_value(Variant(paid))}};
    // The day's gift: an item or a card for the current pet.
    w.may = {"save:bag/乌迦尔之泉", "save:bag/逢留果", "save:bag/哎呀哎呀草", "save:pets/collection_" + num(pet)};
    check_step("sign-in", w);
}

// Grass for experience through the quantity dialog, then level-ups.
void PlaythroughTest::pet_training() {
    go("PetTrainingBtn", "PetTraining");
    EXPECT_EQ(text("PetNameLabel"), PetDatabase::get_pet_name(pet));
    EXPECT_EQ(text("PetLevelLabel"), "Lv.1");
    EXPECT_EQ(text("PetExpLabel"), "0 / 100");
    EXPECT_TRUE(find<Button>("LevelUpBtn")->is_disabled());
    // Selecting the current pet saves every pet's progress keys.
    StepWrites opened;
    for (int64_t id : PetDatabase::get_all_ids()) {
        std::string p = "save:pets/pet_" + num(id);
        opened.values[p + "_level"] = "1";
        opened.values[p + "_exp"] = "0";
        opened.values[p + "_affection"] = "0";
        opened.values[p + "_skin"] = "0";
        opened.values["save:stories/pet_" + num(id) + "_read"] = "[false, false, false]";
    }
    opened.values["save:player/last_selected_pet"] = num(pet);
    opened.values["save:player/pet_id"] = num(pet);
    opened.changed = {"save:pets/skins_unlocked"};
    check_step("pet training opened", opened);
    EXPECT_EQ(read_save().get_dict("pets", "skins_unlocked").get_array(pet), (Array{0}));

    int64_t grass = saved("bag", "哎呀哎呀草");
    ASSERT_TRUE(press("BagItem_哎呀哎呀草"));
    EXPECT_EQ(text("ItemEffectLabel"), "使用后获得50点经验");
    press_now("ItemUseBtn");
    // The slider pulled to its right end: every grass in the bag.
    Rect2 slider = find<Control>("Slider")->get_global_rect();
    tap({slider.position.x + slider.size.x - 2, slider.position.y + slider.size.y / 2});
    EXPECT_EQ(text("ValueLabel"), "× " + num(grass));
    press_now("ConfirmButton");
    EXPECT_EQ(text("PetExpLabel"), num(grass * 50) + " / 100");
    StepWrites fed;
    fed.values = {{"save:bag/哎呀哎呀草", "0"},
                  {"save:pets/" + pet_key + "_exp", num(grass * 50)},
                  {"daily:task_done/feed_pet", "true"},
                  {"daily:activity/points", "20"}};
    check_step("grass used", fed);

    // One press, one level, while the experience lasts: 100 + 150 + ... + 1000.
    int presses = 0;
    for (; presses < 20 && !find<Button>("LevelUpBtn")->is_disabled(); ++presses) press_now("LevelUpBtn");
    EXPECT_EQ(presses, 9);
    EXPECT_EQ(text("PetLevelLabel"), "Lv.10");
    int64_t spent = 100 + 150 + 220 + 300 + 400 + 520 + 660 + 820 + 1000;
    EXPECT_EQ(text("PetExpLabel"), num(grass * 50 - spent) + " / 1200");
    StepWrites levelled;
    levelled.values = {{"save:pets/" + pet_key + "_level", "10"},
                       {"save:pets/" + pet_key + "_exp", num(grass * 50 - spent)}};
    check_step("level-ups", levelled);
}

// Craft, sell, build the deck by searching each card, export its code,
// change the deck, and import the code back.
void PlaythroughTest::deck_builder() {
    go("DeckBtn", "DeckBuilder");
    EXPECT_EQ(text("PetNameLabel"), "卡宠：" + PetDatabase::get_pet_name(pet));
    EXPECT_EQ(text("PointsLabel"), "点数: 10049");
    // The first opening for the pet adds its starter cards to the collection.
    StepWrites opened;
    opened.values = {{"save:pets/initial_cards_granted_" + num(pet), "true"},
                     {"save:pets/deck_" + num(pet), "[]"},
                     {"save:decks/saved_decks_" + num(pet), "[]"},
                     {"save:decks/current_index_" + num(pet), "-1"}};
    opened.changed = {"save:pets/collection_" + num(pet), "save:stats/owned_cards", "save:stats/owned_card_types"};
    check_step("deck builder opened", opened);
    {
        ConfigFile f = read_save();
        std::set<std::string> names;
        for (int64_t id : PetDatabase::get_all_ids())
            for (const char* list : {"collection_", "deck_"})
                for (const std::string& n : names_in(f.get_array("pets", list + num(id)))) names.insert(n);
        EXPECT_EQ(f.get_int("stats", "owned_cards"), int64_t(names.size()));
        EXPECT_EQ(f.get_int("stats", "owned_card_types"), int64_t(names.size()));
    }
    const std::string collection = "save:pets/collection_" + num(pet);
    auto count_in_file = [&](const std::string& name) {
        std::vector<std::string> all = names_in(read_save().get_array("pets", "collection_" + num(pet)));
        return std::count(all.begin(), all.end(), name);
    };

    press_now("CraftBtn");
    ASSERT_TRUE(find<Control>("CraftPanel")->is_visible());
    Node* row = find<Node>("CraftRow0");
    ASSERT_TRUE(row);
    std::string recipe = static_cast<Label*>(row->find_child("CraftText"))->get_text();
    auto arrow = recipe.find(" → ");
    ASSERT_NE(arrow, std::string::npos) << recipe;
    std::string from = recipe.substr(recipe.find(' ') + 1, arrow - recipe.find(' ') - 1);
    std::string to = recipe.substr(arrow + std::string(" → ").size());
    auto before_from = count_in_file(from), before_to = count_in_file(to);
    ASSERT_TRUE(press_control(static_cast<Button*>(row->find_child("CraftItemBtn"))));
    EXPECT_EQ(text("MessageLabel"), "合成成功！" + to + " 已升级");
    advance(0.4);
    press_now("CraftCloseBtn");
    advance(0.3);  // the delayed save
    EXPECT_EQ(count_in_file(from), before_from - 3);
    EXPECT_EQ(count_in_file(to), before_to + 1);
    StepWrites crafted;
    crafted.values = {
        {"save:player/points", "9999"}, {"daily:task_done/craft_card", "true"}, {"daily:activity/points", "40"}};
    crafted.changed = {collection};
    crafted.may = {"save:stats/owned_cards", "save:stats/owned_card_types"};  // recounted, likely the same
    check_step("card crafted", crafted);

    press_now("SellBtn");
    ASSERT_TRUE(type_text("SearchBox", "板砖"));
    advance(0.4);
    ASSERT_TRUE(press("Stack_板砖"));
    EXPECT_EQ(text("MessageLabel"), "已选1张 获得10点");
    ASSERT_TRUE(press("SellConfirmBtn"));
    EXPECT_EQ(text("MessageLabel"), "卖出成功！获得10点");
    EXPECT_EQ(count_in_file("板砖"), 0);
    StepWrites sold;
    sold.values = {
        {"save:player/points", "10009"}, {"daily:task_done/sell_card", "true"}, {"daily:activity/points", "50"}};
    sold.changed = {collection};
    check_step("card sold", sold);

    advance(0.4);
    for (const std::string& name : DECK) {
        ASSERT_TRUE(type_text("SearchBox", name));
        advance(0.4);  // the search waits 0.3 s after the last change
        ASSERT_TRUE(press("Stack_" + name)) << name;
        advance(0.25);
    }
    advance(0.6);
    EXPECT_EQ(names_in(read_save().get_array("pets", "deck_" + num(pet))), DECK);
    StepWrites built;
    built.changed = {collection, "save:pets/deck_" + num(pet)};
    check_step("deck built", built);

    press_now("PlanBtn");
    press_now("ExportCodeBtn");
    deck_code = find<TextEdit>("CodeText")->get_text();
    EXPECT_EQ(deck_code.rfind("D#", 0), 0u);
    EXPECT_EQ(deck_code.size(), 2 + 2 * DECK.size());
    set_clipboard_text("");
    press_now("CopyCodeBtn");
    EXPECT_EQ(get_clipboard_text(), deck_code);
    tap({40, 1040});  // the dimmed backdrop closes the popup
    advance(0.2);
    EXPECT_EQ(find_optional<Control>("ExportPopup"), nullptr);
    press_now("PlanCloseBtn");

    // Two cards out of the deck, then the code brings the deck back.
    ASSERT_TRUE(press("DeckSlot0"));
    advance(0.3);
    ASSERT_TRUE(press("DeckSlot0"));
    advance(0.6);
    EXPECT_EQ(read_save().get_array("pets", "deck_" + num(pet)).size(), DECK.size() - 2);
    press_now("PlanBtn");
    press_now("ImportCodeBtn");
    press_now("PasteCodeBtn");
    EXPECT_EQ(find<TextEdit>("ImportText")->get_text(), deck_code);
    ASSERT_TRUE(press("ConfirmImportBtn"));
    EXPECT_EQ(text("MessageLabel"), "导入成功！共 18 张");
    advance(0.4);
    press_now("PlanCloseBtn");
    advance(0.6);
    EXPECT_EQ(names_in(read_save().get_array("pets", "deck_" + num(pet))), DECK);
    // The same deck and collection as before the two cards went out.
    StepWrites shared;
    shared.may = {collection, "save:pets/deck_" + num(pet)};
    check_step("share code exported and imported", shared);

    go("BackBtn", "PetTraining");
    go("BackBtn", "MainMenu");
    // Back on the menu, its opening sees the three pieces of equipment the
    // collection holds now.
    StepWrites back;
    back.values = {{"save:achievements/此盒已无物可装", "true"}, {"save:achievement_new/此盒已无物可装", "true"}};
    check_step("back on the menu", back);
}

// Log-in, feeding, crafting and selling made 50 activity points: the first chest.
void PlaythroughTest::daily_chest() {
    press_now("DailyBtn");
    EXPECT_EQ(text("ProgressLabel"), "活跃度: 50/150");
    EXPECT_EQ(find<Node>("Task_feed_pet")->get_node_as<Label>("Done")->get_text(), "完成");
    ASSERT_TRUE(press("Chest50"));
    std::vector<std::string> shown = menu_toasts();
    EXPECT_TRUE(!shown.empty() && shown.back() == "领取了50活跃度宝箱：20 战斗点数");
    advance(0.4);
    EXPECT_TRUE(find<Button>("Chest50")->is_disabled());
    press_now("DailyCloseBtn");
    EXPECT_EQ(text("PointsLabel"), "点数: 10029");
    StepWrites w;
    w.values = {{"save:player/points", "10029"},
                {"save:stats/total_points_earned", "10069"},
                {"daily:activity/claimed_20", "true"}};
    check_step("daily chest", w);
}

// What the end of a duel may write besides the keys a step checks.
const std::vector<std::string> BATTLE_END = {"save:stats/*",
                                             "save:achievements/*",
                                             "save:achievement_new/*",
                                             "save:achievement_meta/*",
                                             "save:titles/*",
                                             "save:title_new/*",
                                             "daily:*"};

void PlaythroughTest::arena_duel() {
    press_now("BattleBtn");
    ASSERT_NE(find_optional<Node>("ModeSelectPopup"), nullptr);
    ASSERT_TRUE(press("ArenaBtn"));
    ASSERT_TRUE(wait_for_scene("Battle"));
    Battle* battle = duel_opened();
    ASSERT_TRUE(battle && battle->is_opening_done());
    EXPECT_FALSE(battle->core()->star_tower._star_tower_active);
    ASSERT_TRUE(play_until_over(battle));
    advance(0.6);
    ASSERT_TRUE(find<Control>("GameOverPanel")->is_visible_in_tree());
    std::string result = text("ResultLabel");
    bool won = result.starts_with("胜利！");
    EXPECT_EQ(text("MenuBtn"), "返回主菜单");
    int64_t points = saved("player", "points");
    EXPECT_EQ(points, 10029 + points_in(result)) << result;
    go("MenuBtn", "MainMenu");
    EXPECT_EQ(text("PointsLabel"), "点数: " + num(points));

    StepWrites w;
    w.values = {{"save:stats/total_battles", "1"},
                {"save:stats/wins", won ? "1" : "0"},
                {"save:pets/" + pet_key + "_battles", "1"}};
    w.changed = {"save:pets/" + pet_key + "_exp"};
    w.may = BATTLE_END;
    for (const char* k : {"_kills", "_souls", "_level"}) w.may.push_back("save:pets/" + pet_key + k);
    w.values["save:player/points"] = num(points);
    check_step("arena duel", w);
    if (won) {
        EXPECT_TRUE(read_save().get_bool("achievements", "首战告捷"));
    }
}

// Floor 0 of the tower at difficulty N0, tried again until it is won.
void PlaythroughTest::tower_first_layer() {
    press_now("BattleBtn");
    go("StarTowerBtn", "StarTower");
    EXPECT_EQ(text("ProgressLabel"), "最高通关 N0 丨 解锁 0/2");
    check_step("tower opened", {});
    ASSERT_TRUE(press("LayerCard1"));
    EXPECT_EQ(text("BossName"), PetDatabase::get_pet_name(StarTowerDatabase::get_layer(1).get_int("boss_id")));
    EXPECT_EQ(text("StartButton"), "开始挑战");
    ASSERT_TRUE(press("StartButton"));
    ASSERT_TRUE(wait_for_scene("Battle"));

    int64_t points = saved("player", "points");
    bool won = false;
    for (int attempt = 0; attempt < 3 && !won; ++attempt) {
        Battle* battle = duel_opened();
        ASSERT_TRUE(battle && battle->is_opening_done());
        ASSERT_TRUE(battle->core()->star_tower._star_tower_active);
        EXPECT_EQ(battle->core()->star_tower._st_layer, 1);
        if (attempt == 0) {
            // The screen saves the tower's section, then hands the battle over.
            StepWrites started;
            started.values = {{"save:star_tower/current_n", "0"},
                              {"save:star_tower/current_progress", "0"},
                              {"save:star_tower/failed_layer", "-1"},
                              {"save:star_tower/max_n_unlocked", "0"},
                              // The hand-off, with mode and boss cleared by the duel that took it.
                              {"save:pending_battle/mode", str("")},
                              {"save:pending_battle/boss_id", "-1"},
                              {"save:pending_battle/layer", "1"},
                              {"save:pending_battle/difficulty", "0"},
                              {"save:pending_battle/hp_bonus", "0.0"},
                              {"save:pending_battle/atk_bonus", "0"},
                              {"save:pending_battle/multiplier", "1.0"},
                              {"save:pending_battle/field_rule", str("none")}};
            for (int layer = 1; layer <= 9; ++layer) {
                std::string l = "save:star_tower/layer_" + num(layer);
                started.values[l + "_cleared"] = "false";
                started.values[l + "_first_clear_claimed"] = "false";
                started.values[l + "_max_cleared_n"] = "-1";
            }
            check_step("tower battle started", started);
        }
        ASSERT_TRUE(play_until_over(battle));
        advance(0.6);
        std::string result = text("ResultLabel");
        won = result.starts_with("胜利！");
        points += points_in(result);
        if (!won) {
            EXPECT_EQ(text("NewGameBtn"), "再 战");
            ASSERT_TRUE(press("NewGameBtn"));
            for (int i = 0; i < 240 && scene() == battle; ++i) advance(1.0 / 60);
            continue;
        }
        // The first-clear bonus is paid beside the battle's own points.
        EXPECT_NE(result.find("★ 首次通关，奖励 50 点数"), std::string::npos) << result;
        points += 50;
        EXPECT_EQ(saved("star_tower", "current_progress"), 1) << "a run under way";
        EXPECT_EQ(text("NewGameBtn"), "继 续");
        EXPECT_EQ(text("MenuBtn"), "返回游戏");
    }
    ASSERT_TRUE(won) << "three tries at floor 0 lost";
    // Back to the tower ends the run; floor 0 stays cleared.
    go("MenuBtn", "StarTower");
    EXPECT_EQ(text("ProgressLabel"), "最高通关 N0 丨 解锁 1/2");
    // The run ended, so the next one starts at floor 0 again; floor 1 is
    // only reached inside a run.
    EXPECT_EQ(layer_status(1), "✨ 可挑战");
    EXPECT_EQ(layer_status(2), "🔒 未解锁");
    EXPECT_EQ(saved("player", "points"), points);

    StepWrites w;
    w.values = {{"save:star_tower/layer_1_cleared", "true"},
                {"save:star_tower/layer_1_first_clear_claimed", "true"},
                {"save:star_tower/layer_1_max_cleared_n", "0"},
                {"save:star_tower/current_progress", "0"},
                {"save:player/points", num(points)}};
    w.may = BATTLE_END;
    for (const char* k : {"_battles", "_kills", "_souls", "_level", "_exp"})
        w.may.push_back("save:pets/" + pet_key + k);
    w.may.insert(w.may.end(), {"save:star_tower/failed_layer", "save:pending_battle/*"});
    check_step("tower floor 0 won", w);
    go("BackButton", "MainMenu");
    check_step("back from the tower", {});
}

// A single pull and a ten-pull on the gacha page, then the merchant's first
// greeting, a purchase and a bargain on the shop page.
void PlaythroughTest::shop_and_gacha() {
    int64_t points = saved("player", "points");
    go("ShopBtn", "game_store");
    EXPECT_TRUE(find<Control>("GachaPage")->is_visible());
    EXPECT_EQ(text("TicketLabel"), "点数: " + num(points));
    StepWrites opened;
    opened.values = {{"save:player/shop_first_visit", "false"},
                     {"save:shop/selected_up", str("乌黔")},
                     {"save:shop/last_refresh_battles", num(saved("stats", "total_battles"))},
                     {"save:shop/gacha_records", "[]"}};
    opened.changed = {"save:shop/shop_items"};
    opened.may = {"save:shop/*"};
    check_step("store opened", opened);

    const std::vector<std::string> pull_grants = {"save:pets/collection_*",
                                                  "save:bag/*",
                                                  "save:pets/unlocked",
                                                  "save:pets/pet_*",
                                                  "save:stats/total_points_earned",
                                                  "save:gacha/*",
                                                  "save:shop/char_pity",
                                                  "save:shop/is_guaranteed",
                                                  "save:achievements/*",
                                                  "save:achievement_new/*",
                                                  "save:achievement_meta/*",
                                                  "daily:*"};
    press_now("SinglePullButton");
    advance(1.0);
    points -= 50;
    EXPECT_EQ(text("TicketLabel"), "点数: " + num(points));
    StepWrites single;
    single.values = {{"save:player/points", num(points)},
                     {"save:gacha/total_pulls", "1"},
                     {"save:stats/total_gacha_spend", "50"},
                     {"save:shop/points", "1"},
                     {"daily:task_done/pull_gacha", "true"}};
    single.changed = {"save:shop/gacha_records"};
    single.may = pull_grants;
    check_step("single pull", single);

    press_now("TenPullButton");
    advance(2.5);
    points -= 450;
    EXPECT_EQ(find<Node>("GachaStage")->get_child_count(), 10);
    StepWrites ten;
    ten.values = {{"save:player/points", num(points)},
                  {"save:gacha/total_pulls", "11"},
                  {"save:stats/total_gacha_spend", "500"},
                  {"save:shop/points", "11"},
                  {"daily:task_done/spend_200", "true"}};
    ten.changed = {"save:shop/gacha_records"};
    ten.may = pull_grants;
    check_step("ten-pull", ten);
    EXPECT_EQ(read_save().get_array("shop", "gacha_records").size(), 2);

    // The first visit: five opening lines behind the curtain, each click saved.
    press_now("ShopNavButton");
    advance(0.6);
    EXPECT_EQ(text("DialogText"), "我说了今天不开业！");
    for (int line = 1; line <= 5; ++line) {
        ASSERT_TRUE(find<Control>("Curtain")->is_visible()) << line;
        ASSERT_TRUE(press("MerchantDialog"));
        advance(0.1);
        EXPECT_EQ(saved("shop", "opening_progress"), line == 5 ? 0 : line) << line;
        advance(0.5);
    }
    advance(0.6);
    EXPECT_FALSE(find<Control>("Curtain")->is_visible());
    StepWrites opening;
    opening.values = {{"save:player/shop_first_visit", "true"}, {"save:shop/opening_progress", "0"}};
    check_step("the merchant's opening", opening);

    const std::string offer = "ShopPage/ShopGrid/Offer2/CardPadding/Content/";
    std::string price_text = find<Label>(offer + "PriceLabel")->get_text();
    int64_t price = std::atoll(price_text.c_str());
    ASSERT_GT(price, 0) << price_text;
    ASSERT_TRUE(press(offer + "BuyButton"));
    points -= price;
    EXPECT_EQ(text(offer + "BuyButton"), "已售罄");
    EXPECT_EQ(text("TicketLabel"), "点数: " + num(points));
    EXPECT_TRUE(read_save().get_array("shop", "shop_items")[1].as_dict().get_bool("sold"));
    StepWrites bought;
    bought.values = {{"save:player/points", num(points)}, {"save:stats/total_shop_spend", num(price)}};
    bought.changed = {"save:shop/shop_items"};
    // What was bought: a card, an item, or a pet (with its reward when owned).
    bought.may = {
        "save:pets/*", "save:bag/*", "save:stats/total_points_earned", "save:achievements/*", "save:achievement_new/*",
        "daily:*"};
    check_step("offer bought", bought);

    advance(0.4);
    const std::string bargain = "ShopPage/ShopGrid/Offer3/CardPadding/Content/BargainButton";
    ASSERT_TRUE(press(bargain));
    std::string outcome = text(bargain);
    ASSERT_TRUE(outcome == "砍价成功" || outcome == "砍价失败") << outcome;
    StepWrites bargained;
    bargained.changed = {"save:shop/shop_items"};
    if (outcome == "砍价失败") {
        bargained.values = {{"save:shop/points", "10"}, {"save:stats/bargain_fail_count", "1"}};
        bargained.may = {"save:achievements/*", "save:achievement_new/*", "daily:*"};
    }
    check_step("bargain", bargained);
    EXPECT_TRUE(read_save().get_array("shop", "shop_items")[2].as_dict().get_bool(
        outcome == "砍价成功" ? "bargained" : "bargain_failed"));
    advance(0.5);
    go("BackBtn", "MainMenu");
    EXPECT_EQ(text("PointsLabel"), "点数: " + num(points));
    check_step("back from the store", {});
}

// A claim, a new name, a card in the dex and the gods' log pages.
void PlaythroughTest::player_page() {
    int64_t points = saved("player", "points"), earned = saved("stats", "total_points_earned");
    go("MyPageBtn", "player_home");
    EXPECT_EQ(text("ContractLabel"), "契约卡宠：" + PetDatabase::get_pet_name(pet));
    EXPECT_EQ(text("MoneyLabel"), "💰 " + num(points));
    EXPECT_EQ(text("NameLabel"), "玩家名称");
    check_step("player page opened", {});

    press_now("AchBtn");
    ASSERT_NE(find<Control>("Ach_初拥")->get_node("Row/Marks/Claimable"), nullptr);
    ASSERT_TRUE(press("Ach_初拥"));
    advance(0.1);
    ASSERT_TRUE(press("ClaimButton"));
    advance(0.2);
    EXPECT_TRUE(find<Control>("ClaimedLabel")->is_visible());
    press_now("CloseButton");
    EXPECT_EQ(text("MoneyLabel"), "💰 " + num(points + 50));
    EXPECT_EQ(find<Control>("Ach_初拥")->get_node("Row/Marks/Claimable"), nullptr);
    StepWrites claimed;
    claimed.values = {{"save:achievements_claimed/初拥", "true"},
                      {"save:achievement_new/初拥", "false"},
                      {"save:player/points", num(points + 50)},
                      {"save:stats/total_points_earned", num(earned + 50)}};
    check_step("claim", claimed);

    ASSERT_TRUE(press("NameLabel"));
    advance(0.1);
    EXPECT_EQ(find<LineEdit>("NameEdit")->get_selected_text(), "玩家名称");
    InputEvent typed;
    typed.type = InputType::TEXT;
    typed.text = "  小林\n";
    tree().dispatch_input(typed);
    key(KEY_ENTER);
    advance(0.3);
    EXPECT_EQ(find_optional<Node>("NameEditPopup"), nullptr);
    EXPECT_EQ(text("NameLabel"), "小林");
    StepWrites renamed;
    renamed.values = {{"save:player/name", str("小林")}};
    check_step("rename", renamed);

    press_now("DexBtn");
    advance(0.4);
    scroll_to("PageScroll", "Card_" + DECK[0]);
    ASSERT_TRUE(press("Card_" + DECK[0]));
    advance(0.1);
    EXPECT_EQ(text("Title"), DECK[0]);
    press_now("CloseButton");
    ASSERT_TRUE(press("InfoSubBtn2"));
    advance(0.3);
    // No god has come by: with no portrait pictures they cannot appear, so
    // every event of the log is still unknown.
    auto* list = find<VBoxContainer>("SpeedLogList");
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->get_child_count(), 0);
    ASSERT_TRUE(press("Event_steal_money"));
    advance(0.1);
    EXPECT_EQ(text("Title"), "？？？");
    press_now("CloseButton");
    ASSERT_TRUE(press("God_duidui"));
    advance(0.3);
    EXPECT_GT(find<VBoxContainer>("SpeedLogList")->get_child_count(), 0);
    check_step("dex and god log", {});

    go("BackBtn", "MainMenu");
    EXPECT_EQ(text("PointsLabel"), "点数: " + num(points + 50));
    check_step("back to the main menu", {});
}

void PlaythroughTest::second_start() {
    // Both files read as whole files, and nothing lies half-written beside them.
    for (const char* file : {SAVE_FILE, DAILY_FILE}) {
        ConfigFile cfg;
        EXPECT_EQ(cfg.load((data_dir() / file).string()), OK) << file;
    }
    for (const auto& f : std::filesystem::directory_iterator(data_dir())) {
        std::string name = f.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
    }
    Entries before = entries();
    for (const auto& [k, v] : before) EXPECT_TRUE(_written.count(k)) << k << " was written by no step";

    restart();
    ASSERT_TRUE(open("MainMenu"));
    run_until_idle(5);
    EXPECT_EQ(find_optional<Node>("AwakeningCaption"), nullptr) << "the contract plays once";
    EXPECT_EQ(text("PetNameLabel"), "卡宠：" + PetDatabase::get_pet_name(pet));
    EXPECT_EQ(text("PointsLabel"), "点数: " + num(saved("player", "points")));
    EXPECT_EQ(why_not_pressable(find<Control>("BattleBtn")), "");
    press_now("DailyBtn");
    EXPECT_EQ(text("SignLabel"), "今日已签到");
    EXPECT_TRUE(find<Button>("Chest50")->is_disabled());
    press_now("DailyCloseBtn");
    Entries after = entries();
    before.erase("daily:daily/online_seconds_today");
    after.erase("daily:daily/online_seconds_today");
    EXPECT_EQ(after, before);
}

TEST_F(PlaythroughTest, ANewPlayerPlaysEveryScreenAndTheSavesHoldWhatEachStepWrote) {
    ASSERT_NO_FATAL_FAILURE(first_contract());
    ASSERT_NO_FATAL_FAILURE(redeem_codes());
    ASSERT_NO_FATAL_FAILURE(sign_in());
    ASSERT_NO_FATAL_FAILURE(pet_training());
    ASSERT_NO_FATAL_FAILURE(deck_builder());
    ASSERT_NO_FATAL_FAILURE(daily_chest());
    ASSERT_NO_FATAL_FAILURE(arena_duel());
    ASSERT_NO_FATAL_FAILURE(tower_first_layer());
    ASSERT_NO_FATAL_FAILURE(shop_and_gacha());
    ASSERT_NO_FATAL_FAILURE(player_page());
    ASSERT_NO_FATAL_FAILURE(second_start());
}

}  // namespace
}  // namespace cp
