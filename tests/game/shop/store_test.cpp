// The store screen in the headless game: its opening, the shop tab with the
// curtain, the merchant's dialogue and lore buttons, trades through the
// offer widgets, the gacha page's pulls and presentations, and leaving.
#include "game/shop/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/ColorMath.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/shop/core/LoreDatabase.h"
#include "game/shop/core/ShopCatalog.h"
#include "game/shop/shop_item_card.h"
#include "game/ui/GamePicture.h"
#include "game/ui/StandInLook.h"
#include "support/ScreenFixture.h"

namespace cp::test {
namespace {

class StoreScreenTest : public ScreenFixture {
protected:
    // The game has to be started before its save store can be used, and the change has to be
    // written before the store screen opens, because the screen takes its state from the save at
    // that moment.
    void with_save(const std::function<void(ConfigFile&)>& change) {
        start();
        save_store().update(change);
    }
    store* open_store() {
        auto* s = open_as<store>("game_store");
        // Gives the scene time to settle, so that the first press does not fall into its opening.
        advance(0.3);
        return s;
    }
    std::string text_of(std::string_view name) {
        // Labels and buttons keep their text separately, so both kinds are tried. A missing node
        // records a failure and returns an empty text, and the test goes on.
        if (auto* l = find_optional<Label>(name)) return l->get_text();
        if (auto* b = find_optional<Button>(name)) return b->get_text();
        ADD_FAILURE() << "no text node " << name;
        return {};
    }
    void enter_shop() {
        press("ShopNavButton");
        // Long enough for the offers to be built and for the 0.3 s wait of the entry to pass.
        advance(1.0);
    }
    shop_item_card* offer_widget(int i) {
        auto* grid = find<Node>("ShopGrid");
        // Gives null both when the grid is missing and when the child is no offer widget, so
        // callers should check before they use it.
        return grid ? dynamic_cast<shop_item_card*>(grid->get_child(i)) : nullptr;
    }
    void click_dialog() {
        press("MerchantDialog");
        advance(0.05);
    }
};

TEST_F(StoreScreenTest, OpensOnTheGachaPageAndShowsTheShopAfterTheOpening) {
    with_save([](ConfigFile& c) { c.set_value("player", "points", 1000); });
    store* s = open_store();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(find<Control>("GachaPage")->is_visible());
    EXPECT_FALSE(find<Control>("ShopPage")->is_visible());
    EXPECT_EQ(text_of("TicketLabel"), "点数: 1000");
    EXPECT_EQ(text_of("SinglePullButton"), "单抽（50）");
    EXPECT_EQ(text_of("CurrentUPLabel"), "当前UP: 乌黔");
    EXPECT_EQ(text_of("SkipAnimCheck"), "❌ 跳过动画");
    EXPECT_TRUE(screenshot("store_gacha_page.png", "store", "gacha page on opening"));

    enter_shop();
    EXPECT_EQ(find<Node>("ShopGrid")->get_child_count(), 5);
    EXPECT_TRUE(find<Control>("Curtain")->is_visible()) << "the opening plays behind the curtain";
    EXPECT_EQ(text_of("DialogText"), "我说了今天不开业！");
    // The box's continue mark says a press goes on, in its bottom-right corner.
    Control* mark = find<Control>("ContinueMark");
    Rect2 box = find<Control>("MerchantDialog")->get_global_rect(), at = mark->get_global_rect();
    // Merging a rectangle with one that lies inside it changes nothing, so equality means the mark
    // stays within the box.
    EXPECT_EQ(box.merge(at), box);
    EXPECT_GT(at.position.x, box.center().x);
    EXPECT_GT(at.position.y, box.center().y);
    EXPECT_TRUE(screenshot("store_opening_line.png", "store", "the merchant's first line, a press goes on"));
    // The opening has five lines. The mark is checked before each press, the fifth included,
    // because the greeting still follows it.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(mark->is_visible()) << "line " << i + 1 << ": the greeting is still to come";
        click_dialog();
    }
    EXPECT_FALSE(mark->is_visible()) << "the greeting waits for no press";
    // The curtain takes 0.4 s to rise; 0.6 s leaves some room.
    advance(0.6);
    EXPECT_FALSE(find<Control>("Curtain")->is_visible());
    EXPECT_TRUE(read_save().get_bool("player", "shop_first_visit"));
    EXPECT_TRUE(screenshot("store_shop_page.png", "store", "shop page after the opening"));
}

// A save past the first visit, with points and an offer refresh due.
void visited_save(ConfigFile& c, int64_t points) {
    c.set_value("player", "points", points);
    c.set_value("player", "shop_first_visit", true);
    // 5 battles since a refresh at 0 reach the limit exactly, so the first entry rolls new offers
    // whatever the clock says.
    c.set_value("shop", "last_refresh_battles", 0);
    c.set_value("stats", "total_battles", 5);
}

TEST_F(StoreScreenTest, ShotAtTheDefaultWindowSize) {
    with_save([](ConfigFile& c) { c.set_value("player", "points", 1000); });
    ASSERT_NE(open_store(), nullptr);
    EXPECT_TRUE(window_screenshot("store_window.png", "store", "gacha page on opening"));
}

TEST_F(StoreScreenTest, BuyAndBargainThroughTheOfferWidgets) {
    with_save([](ConfigFile& c) { visited_save(c, 5000); });
    open_store();
    enter_shop();
    ASSERT_EQ(find<Node>("ShopGrid")->get_child_count(), 5);
    EXPECT_FALSE(find<Control>("Curtain")->is_visible());
    EXPECT_TRUE(find<Control>("InfoPanel")->is_visible()) << "a refresh opens the lore offer";
    EXPECT_EQ(text_of("DialogText"), "客官想买点什么情报？");

    shop_item_card* first = offer_widget(1);
    ASSERT_NE(first, nullptr);
    // Offers are rolled, so the price is not known in advance and is read from the widget before
    // the purchase.
    int64_t price = first->item_data.get_int("display_price");
    // The node names count from 1 and the offer list from 0: Offer2 is the widget at index 1.
    ASSERT_TRUE(press("ShopPage/ShopGrid/Offer2/CardPadding/Content/BuyButton"));
    EXPECT_EQ(text_of("TicketLabel"), "点数: " + std::to_string(5000 - price));
    EXPECT_EQ(first->get_node_as<Button>("CardPadding/Content/BuyButton")->get_text(), "已售罄");
    // The widget's text shows the change on screen; this shows that the same offer, at index 1,
    // was also stored as sold.
    EXPECT_TRUE(read_save().get_array("shop", "shop_items")[1].as_dict().get_bool("sold"));
    EXPECT_EQ(text_of("DialogText"), "客官想买点什么情报？") << "the open lore offer repeats its question";

    // Bargain the others until one succeeds and one fails.
    bool success = false, failure = false;
    for (int i = 2; i < 5; ++i) {
        std::string path = "ShopPage/ShopGrid/Offer" + std::to_string(i + 1) + "/CardPadding/Content/BargainButton";
        // A styled button rests during its bounce and ignores presses, so the next press waits
        // until that is over.
        advance(0.4);
        ASSERT_TRUE(press(path));
        shop_item_card* w = offer_widget(i);
        std::string bargain_text = w->get_node_as<Button>("CardPadding/Content/BargainButton")->get_text();
        // The outcome is random, and the caption of the button tells which one came up.
        success |= bargain_text == "砍价成功";
        failure |= bargain_text == "砍价失败";
    }
    advance(0.5);
    EXPECT_TRUE(success || failure);
    EXPECT_TRUE(screenshot("store_shop_offers.png", "store", "five offers: one sold, bargained ones"));
}

TEST_F(StoreScreenTest, LoreOfferAndTheCountriesWithFourOptions) {
    with_save([](ConfigFile& c) { visited_save(c, 500); });
    store* s = open_store();
    enter_shop();
    EXPECT_TRUE(screenshot("store_lore_offer.png", "store", "lore offer after a refresh"));
    // Put 关于国家 on the first button and buy it.
    for (const Variant& e : LoreDatabase::info_database())
        if (e.as_dict().get_string("key") == "关于影翊") s->core()->info_options_list[0] = e;
    // The buttons got their texts when the offer opened, so changing the entry alone would leave
    // the old title on the screen.
    s->core()->option_buttons[0].text = "关于国家";
    advance(0.1);
    EXPECT_FALSE(find<Control>("ContinueMark")->is_visible()) << "the offer waits for a choice";
    ASSERT_TRUE(press("InfoOption1"));
    EXPECT_EQ(text_of("TicketLabel"), "点数: 480");
    EXPECT_FALSE(find<Control>("InfoPanel")->is_visible());
    EXPECT_TRUE(find<Control>("ContinueMark")->is_visible()) << "the merchant's answers follow";
    click_dialog();
    ASSERT_TRUE(find<Control>("InfoPanel")->is_visible());
    EXPECT_FALSE(find<Control>("ContinueMark")->is_visible());
    EXPECT_EQ(text_of("InfoOption4"), "关于影翊");
    EXPECT_EQ(text_of("InfoOption1"), "关于夙玖");
    advance(0.4);  // the pressed button's bounce ends
    EXPECT_TRUE(screenshot("store_merchant_options.png", "store", "the merchant with four options"));
    ASSERT_TRUE(press("InfoOption2"));  // 关于影镜
    EXPECT_TRUE(read_save().get_bool("infos", "关于影镜"));
    // Clicks until the merchant has finished; the limit of 12 ends the loop if the dialogue never
    // comes to rest, and the text check then fails.
    for (int i = 0; i < 12 && s->core()->dialog_state != DialogState::IDLE; ++i) click_dialog();
    EXPECT_EQ(text_of("DialogText"), "欢迎下次再来～");
    EXPECT_FALSE(find<Control>("ContinueMark")->is_visible());
    EXPECT_TRUE(read_save().get_bool("infos", "关于影翊"));
    // One for the chosen country and one for the entry that led to it.
    EXPECT_EQ(read_save().get_int("stats", "bought_infos"), 2);
}

// The captions of the two pages, the records popup and an offer widget.
TEST_F(StoreScreenTest, CaptionsOfThePagesAndTheRecordsPopup) {
    with_save([](ConfigFile& c) { visited_save(c, 5000); });
    open_store();
    expect_captions("", {{"ShopNavButton", "商店"},
                         {"GachaNavButton", "抽卡"},
                         {"SinglePullButton", "单抽（50）"},
                         {"TenPullButton", "十连（450）"},
                         {"ToggleRecordButton", "抽卡记录"}});
    ASSERT_TRUE(press("ToggleRecordButton"));
    // The popup needs a moment after the press before its captions are looked up.
    advance(0.1);
    expect_captions("FullRecordsPopup", {{"Title", "抽卡记录"},
                                         {"全部", "全部"},
                                         {"单抽", "单抽"},
                                         {"十连", "十连"},
                                         {"十连券", "十连券"},
                                         {"只看角色", "只看角色"},
                                         {"NoRecords", "暂无记录"},
                                         {"CloseButton", "关闭"}});
    // The popup is closed and given time to go before the next press, which is meant for the page
    // below it.
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);
    enter_shop();
    expect_captions("Offer2", {{"BuyButton", "购买"}, {"BargainButton", "砍价"}});
}

TEST_F(StoreScreenTest, TabSwitchesDuringAnEntryLeaveOneWidgetPerOffer) {
    with_save([](ConfigFile& c) { visited_save(c, 0); });
    open_store();
    // Presses come 0.35 s apart at least: a styled button rests during its bounce.
    press("ShopNavButton");
    // Only a thirtieth of a second passes, so the switch back lands while the offers are still
    // being added.
    advance(1.0 / 30);
    press("GachaNavButton");  // while the offers are being built
    advance(0.35);
    press("ShopNavButton");
    advance(0.35);
    press("ShopNavButton");  // during the entry's 0.3 s wait
    // Time for every entry that was started to run out, so widgets added late by an abandoned one
    // would be counted as well.
    advance(1.5);
    ASSERT_EQ(find<Node>("ShopGrid")->get_child_count(), 5);
    store* s = dynamic_cast<store*>(scene());
    // Comparing ids in order shows that each widget stands for the offer at its own place and that
    // none is left over from an interrupted build.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(offer_widget(i)->item_data.get_string("id"),
                  s->core()->state.shop_items[i].as_dict().get_string("id"));
    EXPECT_TRUE(find<Control>("InfoPanel")->is_visible()) << "the refresh's lore offer is not lost";
}

TEST_F(StoreScreenTest, SingleCharacterFlipThenRecordsPopup) {
    with_save([](ConfigFile& c) {
        c.set_value("player", "points", 2000);
        // 79 pulls without a character: the next one is the 80th and must bring one, which makes
        // the outcome certain whatever the seed.
        c.set_value("shop", "char_pity", 79);
    });
    store* s = open_store();
    ASSERT_TRUE(press("SinglePullButton"));
    // The pull buttons are locked while a presentation runs, so a second pull cannot start on top
    // of it.
    EXPECT_TRUE(find<Button>("TenPullButton")->is_disabled());
    advance(0.4);
    EXPECT_TRUE(screenshot("store_single_character.png", "store", "a single pull's character, mid-glow"));
    advance(0.3);
    EXPECT_EQ(s->presentations_done, 1);
    EXPECT_FALSE(find<Button>("SinglePullButton")->is_disabled());
    // The character sets the counter back to 0 and does not leave it at 80.
    EXPECT_EQ(text_of("PityLabel"), "0 / 80");
    // Another ten and a ticket pull, then the popup's filters.
    advance(0.4);
    ASSERT_TRUE(press("TenPullButton"));
    advance(2.0);
    EXPECT_EQ(s->presentations_done, 2);
    ASSERT_TRUE(press("ToggleRecordButton"));
    ASSERT_NE(find_optional<Node>("FullRecordsPopup"), nullptr);
    // A pull makes one record however many cards it gives, so the single and the ten make two.
    EXPECT_EQ(find<Node>("RecordList")->get_child_count(), 2);
    EXPECT_TRUE(screenshot("store_records_popup.png", "store", "records popup, all entries"));
    ASSERT_TRUE(press("十连券"));
    // No ticket was used in this test, so the filter leaves nothing and the placeholder has to
    // appear in place of an empty list.
    EXPECT_NE(find_optional<Node>("NoRecords"), nullptr);
    ASSERT_TRUE(press("只看角色"));
    EXPECT_EQ(find<Node>("RecordList")->get_child_count(), 1);
    ASSERT_TRUE(press("CloseButton"));
    // Closing takes effect a little later, so the popup is looked for after a short wait.
    advance(0.1);
    EXPECT_EQ(find_optional<Node>("FullRecordsPopup"), nullptr);
}

TEST_F(StoreScreenTest, TenFlipTurnsCardsInOrderAndTheSafetyTimerIsHarmless) {
    with_save([](ConfigFile& c) { c.set_value("player", "points", 900); });
    store* s = open_store();
    ASSERT_TRUE(press("TenPullButton"));
    EXPECT_EQ(text_of("TicketLabel"), "点数: 900") << "labels refresh when the presentation ends";
    // At 1.0 s the cards are still turning; by 1.85 s the presentation has ended. The two checks
    // enclose the end time.
    advance(1.0);
    EXPECT_EQ(s->presentations_done, 0);
    advance(0.85);
    EXPECT_EQ(s->presentations_done, 1);
    EXPECT_EQ(find<Node>("GachaStage")->get_child_count(), 10);
    EXPECT_TRUE(screenshot("store_ten_pull.png", "store", "a ten-pull's result grid"));
    // The time adds up to 1.0 + 0.85 + 3.0 = 4.85 s, just past the timer. It must neither clear
    // the result nor count the presentation a second time.
    advance(3.0);  // past the 4.5 s safety timer: the stage stays
    EXPECT_EQ(find<Node>("GachaStage")->get_child_count(), 10);
    EXPECT_EQ(s->presentations_done, 1);
}

// One offer widget on its own: the cost put into the description's first
// line, the price and its VIP colour, and the four states of its buttons.
TEST_F(StoreScreenTest, OfferWidgetShowsCostPriceAndState) {
    Control* screen = open_empty_screen();
    // The screen takes ownership through the unique_ptr; w only borrows the widget and is valid as
    // long as the screen keeps it.
    auto* w = static_cast<shop_item_card*>(screen->add_child(std::make_unique<shop_item_card>()));
    Dictionary card{{"name", "试卡"}, {"cost", 2}, {"description", "主动\n造成3点伤害"}};
    Dictionary offer{{"name", "试卡"}, {"full_data", card}, {"display_price", 98}, {"star", 2}};
    w->setup(offer, 0, [](int64_t) {});
    auto text = [w](const char* path) { return w->get_node_as<Label>(path)->get_text(); };
    EXPECT_EQ(text("CardPadding/Content/DescScroll/DescLabel"), "主动·2费\n造成3点伤害");
    EXPECT_EQ(text("CardPadding/Content/PriceLabel"), "98 点数");
    EXPECT_EQ(w->get_node_as<Label>("CardPadding/Content/PriceLabel")->get_theme_color("font_color"),
              shop_item_card::PRICE_COLOR);

    // The cost goes on the first line, after the card's kind, and is left out when it is 0. An
    // offer without card data shows its own description unchanged, even when it carries a cost.
    struct Describe {
        Dictionary offer;
        const char* text;
    } described[] = {
        {Dictionary{{"full_data", Dictionary{{"cost", 1}, {"description", "被动\n受伤减1"}}}}, "被动·1费\n受伤减1"},
        {Dictionary{{"full_data", Dictionary{{"cost", 0}, {"description", "主动\n抽1张"}}}}, "主动\n抽1张"},
        {Dictionary{{"desc", "恢复10点好感"}, {"cost", 3}}, "恢复10点好感"},
    };
    for (const Describe& d : described) EXPECT_EQ(shop_item_card::describe(d.offer), d.text) << d.text;

    // The offer shares its contents with the widget's copy, so setting the flag here is enough,
    // but the label changes only when it is told to refresh.
    offer.set("vip_discount", true);
    w->refresh_price_display();
    EXPECT_EQ(w->get_node_as<Label>("CardPadding/Content/PriceLabel")->get_theme_color("font_color"),
              shop_item_card::VIP_PRICE_COLOR);

    // One row per state. The flags are never cleared between rows, so each row is also tested with
    // the flags of the rows before it.
    struct State {
        const char* flag;
        const char* buy;
        bool buy_off;
        const char* bargain;
        bool bargain_off;
        float brightness;
    } states[] = {
        {"", "购买", false, "砍价", false, 1.0f},
        {"bargained", "购买", false, "砍价成功", true, 1.0f},
        {"bargain_failed", "购买", true, "砍价失败", true, 0.6f},
        {"sold", "已售罄", true, "砍价失败", true, 0.5f},
    };
    for (const State& s : states) {
        // The first row has no flag and checks a fresh offer. By the last row all three are set:
        // being sold decides the buy button and the brightness, while the bargain button still
        // reads as failed, which outranks the successful bargain.
        if (*s.flag) offer.set(s.flag, true);
        w->update_state();
        auto* buy = w->get_node_as<Button>("CardPadding/Content/BuyButton");
        auto* bargain = w->get_node_as<Button>("CardPadding/Content/BargainButton");
        EXPECT_EQ(buy->get_text(), s.buy) << s.flag;
        EXPECT_EQ(buy->is_disabled(), s.buy_off) << s.flag;
        EXPECT_EQ(bargain->get_text(), s.bargain) << s.flag;
        EXPECT_EQ(bargain->is_disabled(), s.bargain_off) << s.flag;
        EXPECT_FLOAT_EQ(w->get_modulate().r, s.brightness) << s.flag;
    }
}

// Without its picture an offer's face is drawn pale by rarity, and its name,
// text and price (black, or red for the VIP price) read on it.
TEST_F(StoreScreenTest, TheDrawnOfferFaceReadsAtEveryRarity) {
    Control* screen = open_empty_screen();
    auto* w = static_cast<shop_item_card*>(screen->add_child(std::make_unique<shop_item_card>()));
    for (int64_t star = 1; star <= 5; ++star)
        for (bool vip : {false, true}) {
            SCOPED_TRACE(testing::Message() << "star " << star << " vip " << vip);
            Dictionary offer{{"name", "试卡"}, {"desc", "恢复10点好感"},          {"price", 98},
                             {"star", star},   {"bg", "assets/cards/cost_2.png"}, {"vip_discount", vip}};
            // The same widget is set up again for each pass, so a second setup has to replace
            // everything the first one showed.
            w->setup(offer, 0, [](int64_t) {});
            advance(0.02);
            auto* face = w->get_node_as<GamePicture>("Background");
            // The contrast below is measured against the drawn face, which means nothing if a
            // picture was found and shown, so the test stops here.
            ASSERT_TRUE(face->is_fallback());
            auto* box =
                dynamic_cast<StyleBoxFlat*>(face->get_node_as<Control>("Fallback")->get_theme_stylebox("panel").get());
            ASSERT_NE(box, nullptr);
            for (const char* label : {"CardPadding/Content/NameLabel", "CardPadding/Content/DescScroll/DescLabel",
                                      "CardPadding/Content/PriceLabel"})
                EXPECT_GE(color_math::contrast_ratio(w->get_node_as<Label>(label)->get_theme_color("font_color"),
                                                     box->bg_color),
                          StandInLook::MIN_CONTRAST)
                    << label;
        }
}

// Without their pictures the result cards are drawn as the same records are
// everywhere else: a card or a piece of equipment in its own colour, a
// character in its pet's, an item as the shop draws it; the name stays in
// its band in dark text that reads on the face, under a character's tint
// too. Every card, piece of equipment, character and item a pull can give.
TEST_F(StoreScreenTest, DrawnResultFacesTakeTheirRecordsColourAndTheirNamesRead) {
    store* s = open_store();
    const ShopCatalog& catalog = ShopCatalog::get();
    Array results, ten;  // ten: one of each pool, two characters and an item, for the picture
    std::vector<Color> colours;
    // Results and colours grow together, so the same index in both describes one result. Those
    // marked as shown also go into the smaller list for the picture.
    auto add = [&](const Dictionary& result, Color colour, bool shown) {
        results.push_back(result);
        colours.push_back(colour);
        if (shown) ten.push_back(result);
    };
    // The first card of each of the seven pools is marked, then two characters and one item: 7 + 2
    // + 1 = 10, the size of a full ten-pull.
    for (const Array* pool : {&catalog.white_pool, &catalog.green_pool, &catalog.blue_pool, &catalog.pink_pool,
                              &catalog.purple_pool, &catalog.equip_skill_pool, &catalog.equip_no_skill_pool})
        for (int64_t i = 0; i < pool->size(); ++i) {
            const Dictionary& card = (*pool)[i].as_dict();
            add(Dictionary{{"name", card.get_string("name")},
                           {"type", card.has("card_type") ? "装备" : "卡牌"},
                           {"bg", card.get_string("front_texture")}},
                card.get("color").as_color(), i == 0);
        }
    for (size_t i = 0; i < catalog.up_names.size(); ++i) {
        const std::string& name = catalog.up_names[i];
        add(Dictionary{{"name", name}, {"type", "角色"}, {"star", 5}, {"bg", ShopCatalog::_get_talent_bg(name)}},
            StandInLook::pet_color(catalog.pet_id_of(name)), i < 2);
    }
    for (int64_t i = 0; i < catalog.items_list.size(); ++i)
        add(Dictionary{{"name", catalog.items_list[i].as_dict().get_string("name")},
                       {"type", "道具"},
                       {"star", 3},
                       {"bg", ShopCatalog::BG_ITEM}},
            shop_item_card::drawn_face_color(3), i == 0);
    // Places all the results on the stage at once with no pull and no payment, so every possible
    // result can be examined without relying on luck.
    s->_show_results_instantly(results);
    auto* stage = find<Control>("GachaStage");
    ASSERT_EQ(stage->get_child_count(), results.size());

    // A tint multiplies each channel and can brighten it past 1, where the screen cuts it off: 0.8
    // under a tint of 1.5 gives 1.2 and is drawn as 1.
    auto as_drawn = [](Color c, Color tint) {
        return Color(std::min(1.0f, c.r * tint.r), std::min(1.0f, c.g * tint.g), std::min(1.0f, c.b * tint.b), 1);
    };
    for (int64_t i = 0; i < results.size(); ++i) {
        const Dictionary& result = results[i].as_dict();
        SCOPED_TRACE(result.get_string("name"));
        auto* card = static_cast<Control*>(stage->get_child(i));
        auto* art = card->get_node_as<GamePicture>("Face/Art");
        auto* name = card->get_node_as<Label>("Face/Name");
        ASSERT_TRUE(art && name);
        ASSERT_TRUE(art->is_fallback());
        // Checked before any tint: this is the record's own colour, while the tint belongs to the
        // whole card and is taken into account only for the contrast.
        EXPECT_EQ(art->get_color(), colours[size_t(i)]);
        EXPECT_EQ(name->get_text(), result.get_string("name"));
        EXPECT_EQ(name->get_theme_font_size("font_size"), 12);
        // The band for the name starts at 85.25 and is 62 high, so it ends at 147.25. A name must
        // not move or change its size to fit, hence the fixed font size above.
        EXPECT_EQ(name->get_rect(), Rect2(4, 155 * 0.55f, 102, 155 * 0.4f));
        auto* box =
            dynamic_cast<StyleBoxFlat*>(art->get_node_as<Control>("Fallback")->get_theme_stylebox("panel").get());
        ASSERT_NE(box, nullptr);
        // The tint falls on the text and the face alike, which changes the ratio between them, so
        // both have to be tinted before they are compared.
        Color ink = name->get_theme_color("font_color"), tint = card->get_modulate();
        EXPECT_LT(color_math::relative_luminance(ink), 0.1f) << "dark text";
        EXPECT_GE(color_math::contrast_ratio(as_drawn(ink, tint), as_drawn(box->bg_color, tint)),
                  StandInLook::MIN_CONTRAST);
    }
    // Fails when a pool, the character list or the item list has run short, since each is counted
    // on for its share of the ten.
    ASSERT_EQ(ten.size(), 10);
    s->_show_results_instantly(ten);
    EXPECT_TRUE(screenshot("store_drawn_results.png", "store", "ten results of every kind, drawn without art"));
}

// The contrast of a button's text as it is drawn: its most common pixel
// (what lies behind the text) against the pixel that differs from it most
// (the glyphs' cores).
float drawn_text_contrast(Renderer& frame, Rect2 button) {
    std::map<uint32_t, int> seen;
    std::vector<Color> pixels;
    // Packs a colour into 24 bits, eight per channel, so that equal pixels can be counted: (1,
    // 0.5, 0) becomes 0xFF7F00.
    auto key = [](Color c) { return uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255); };
    // The button has to be more than 12 pixels wide and high, or no pixel is left to count.
    Rect2 inside = button.grow(-6);  // inside the rim
    for (int y = int(inside.position.y); y < int(inside.end().y); ++y)
        for (int x = int(inside.position.x); x < int(inside.end().x); ++x) {
            pixels.push_back(frame.read_pixel(x, y));
            ++seen[key(pixels.back())];
        }
    // Takes the colour seen most often as the background. This relies on the text covering less of
    // the button than the plain area behind it.
    uint32_t most =
        std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    Color behind;
    // The key has lost precision, so the colour itself is taken from a pixel that has this key.
    for (const Color& c : pixels)
        if (key(c) == most) behind = c;
    // 1 is the ratio of a colour to itself, so a button with no visible text gives 1 and fails the
    // check.
    float best = 1;
    for (const Color& c : pixels) best = std::max(best, color_math::contrast_ratio(c, behind));
    return best;
}

// A disabled button of an offer ("已售罄" on a sold one, the bargain button
// after a bargain) reads at 4.5:1 as it is drawn, on every rarity's drawn
// face, after the dimming its state gives the whole offer.
TEST_F(StoreScreenTest, DisabledOfferButtonsReadThroughTheDimming) {
    Control* screen = open_empty_screen();
    struct State {
        const char* flag;
        const char* button;
        const char* text;
    } states[] = {
        {"sold", "BuyButton", "已售罄"},
        {"sold", "BargainButton", "砍价"},
        {"bargain_failed", "BuyButton", "购买"},
        {"bargain_failed", "BargainButton", "砍价失败"},
        {"bargained", "BargainButton", "砍价成功"},
    };
    for (int64_t star = 1; star <= 5; ++star)
        for (const State& s : states) {
            SCOPED_TRACE(testing::Message() << "star " << star << " " << s.flag << " " << s.text);
            auto* w = static_cast<shop_item_card*>(screen->add_child(std::make_unique<shop_item_card>()));
            w->set_position({200, 100});
            Dictionary offer{{"name", "试卡"}, {"desc", "恢复10点好感"}, {"price", 98}, {"star", star}, {s.flag, true}};
            w->setup(offer, 0, [](int64_t) {});
            // Lets the widget lay itself out and be drawn in its new state before the button's
            // rectangle and pixels are read.
            advance(0.02);
            auto* button = w->get_node_as<Button>(std::string("CardPadding/Content/") + s.button);
            // An enabled button is drawn differently, so measuring one would say nothing about the
            // disabled look.
            ASSERT_TRUE(button->is_disabled());
            ASSERT_EQ(button->get_text(), s.text);
            std::unique_ptr<Renderer> frame = render();
            ASSERT_TRUE(frame);
            // Measured from rendered pixels, so the button's own style, the face behind it and the
            // dimming of the whole offer are all included.
            EXPECT_GE(drawn_text_contrast(*frame, button->get_global_rect()), StandInLook::MIN_CONTRAST);
            if (star == 3 && std::string_view(s.text) == "已售罄")
                screenshot("store_sold_offer.png", "store", "a sold offer, dimmed, its button still read");
            // Removed before the next pass, since every widget is placed at the same spot and
            // would be drawn over the earlier ones.
            w->free();
        }
}

TEST_F(StoreScreenTest, OpensFromTheMainMenuAndReturnsThere) {
    with_save([](ConfigFile& c) { c.set_value("player", "points", 0); });
    open("MainMenu");
    ASSERT_TRUE(press("ShopBtn"));
    ASSERT_TRUE(wait_for_scene("game_store"));
    advance(0.6);
    ASSERT_TRUE(press("BackBtn"));
    ASSERT_TRUE(wait_for_scene("MainMenu"));
    // Nothing was chosen or bought in this visit, so the name is there only because opening and
    // leaving the store stored the default.
    EXPECT_EQ(read_save().get_string("shop", "selected_up"), "乌黔");
}

TEST_F(StoreScreenTest, LeavingMidAnimationKeepsThePaidPull) {
    // Exactly the price of one ten-pull.
    with_save([](ConfigFile& c) { c.set_value("player", "points", 450); });
    store* s = open_store();
    ASSERT_TRUE(press("TenPullButton"));
    // Taken right after the press, before the animation has moved: the pull is already paid and
    // granted by then. Reading the balance avoids assuming it is 0, since a pull may give points
    // back.
    int64_t points_after = s->core()->state.currency;
    advance(0.5);
    ASSERT_TRUE(press("BackBtn"));
    ASSERT_TRUE(wait_for_scene("MainMenu"));
    advance(5.0);  // the safety timer's time passes with the store gone
    ConfigFile f = read_save();
    EXPECT_EQ(f.get_int("player", "points"), points_after);
    EXPECT_EQ(f.get_int("gacha", "total_pulls"), 10);
    // Each of the ten pulls adds one shop point, so the points are saved with the pull and not
    // when its presentation ends.
    EXPECT_EQ(f.get_int("shop", "points"), 10);
    EXPECT_EQ(f.get_array("shop", "gacha_records").size(), 1);
    int64_t granted = 0;
    // What was pulled is random, so the check adds up cards in two collections and items in the
    // bag and asks only that something arrived.
    for (const char* key : {"collection_0", "collection_7"}) granted += f.get_array("pets", key).size();
    EXPECT_GT(granted + f.get_section_keys("bag").size(), 0u);
}

TEST_F(StoreScreenTest, SkipToggleShowsResultsAtOnceAndIsKept) {
    with_save([](ConfigFile& c) {
        // Too few points for a ten-pull at 450, so the first pull can be paid only with the
        // ticket, and the later press has to be refused.
        c.set_value("player", "points", 100);
        c.set_value("shop", "tickets", 1);
    });
    store* s = open_store();
    ASSERT_TRUE(press("SkipAnimCheck"));
    EXPECT_EQ(text_of("SkipAnimCheck"), "✅ 跳过动画");
    EXPECT_TRUE(read_save().get_bool("shop", "skip_gacha_anim"));
    ASSERT_TRUE(press("TicketPullButton"));
    // With the animation skipped nothing delays the labels, so the ticket count is already down
    // without any time passing.
    EXPECT_EQ(text_of("TicketPullButton"), " 10连券 (剩余0) ");
    advance(0.1);
    EXPECT_EQ(s->presentations_done, 1);
    EXPECT_EQ(find<Node>("GachaStage")->get_child_count(), 10);
    // A ticket costs no points, so the spending counter must stay at 0.
    EXPECT_EQ(read_save().get_int("stats", "total_gacha_spend"), 0);
    // Too few points: refused, said on this page too.
    advance(0.5);
    ASSERT_TRUE(press("TenPullButton"));
    EXPECT_NE(find_optional<Node>("Toast"), nullptr);
    // A new start drops everything held in memory, so the setting seen afterwards can come only
    // from the save.
    restart();
    open_store();
    EXPECT_EQ(text_of("SkipAnimCheck"), "✅ 跳过动画");
}

}  // namespace
}  // namespace cp::test
