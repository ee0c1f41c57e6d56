// The card widget on a screen of its own: what it shows, its tap, drag and
// throttle rules on the test's clock, and its moves.
#include "game/battle/Card.h"

#include <gtest/gtest.h>

#include "engine/core/ColorMath.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollContainer.h"
#include "game/battle/core/HitColors.h"
#include "game/data/CardDatabase.h"
#include "game/ui/GamePicture.h"
#include "game/ui/StandInLook.h"
#include "support/CardColors.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

// Counts the left releases that reach it and leaves them unconsumed. A count of 0 means that a
// node earlier in the input order kept the release.
struct ReleaseCounter : Node {
    int releases = 0;
    void _input(InputEvent& e) override {
        if (e.is_left_release()) ++releases;
    }
};

// Each test starts with one player card at (600, 500) in a hand that fills the screen. Every card
// made by add_card reports to the same three vectors. They are not cleared within a test, so the
// expected sizes are running totals.
class CardTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        Control* screen = open_empty_screen();
        hand = screen->make_child<Control>("Hand");
        hand->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        // The hand covers the whole screen, so it ignores the mouse and leaves presses to the
        // cards inside it.
        hand->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        card = add_card({600, 500});
    }

    // The hand owns the new card; the returned pointer is good only until the card is freed. A
    // card added later is a later sibling, so it lies above the earlier ones where they overlap.
    Card* add_card(Vector2 at, bool is_player = true) {
        auto w = std::make_unique<Card>();
        w->set_data(Dictionary{{"name", "爪击"}, {"cost", 1}, {"damage", 3}, {"description", "造成3点伤害"}});
        w->set_player_card(is_player);
        w->state = Card::CardState::IN_HAND;
        Card* raw = hand->add_child(std::move(w));
        raw->set_position(at);
        raw->card_clicked.connect([this](Card* c) { clicks.push_back(c); });
        raw->card_drag_started.connect([this](Card* c) { drag_starts.push_back(c); });
        // The lambda's own `at` is the point of the drop and hides the parameter of the same name,
        // the card's starting place.
        raw->card_dropped.connect([this](Card* c, Vector2 at) { drops.push_back({c, at}); });
        advance(0.02);
        return raw;
    }
    Vector2 centre(Card* c) { return c->get_global_rect().center(); }
    // The centre is read again for the release, so the offset counts from where the card is by
    // then. No move is sent in between: the release itself carries the new position.
    void release_after(Card* c, double seconds, Vector2 offset = {}) {
        pointer_down(centre(c));
        advance(seconds);
        pointer_up(centre(c) + offset);
        advance(0.02);
    }

    Control* hand = nullptr;
    Card* card = nullptr;
    std::vector<Card*> clicks, drag_starts;
    std::vector<std::pair<Card*, Vector2>> drops;
};

TEST_F(CardTest, ShowsItsNumbersNameAndShortText) {
    struct Row {
        Dictionary data;
        const char* damage;
        const char* short_text;
    };
    // Damage wins over heal (3 and 5 show "3"), and heal alone gets a plus sign. The short text is
    // the first line of the description, cut after 14 characters, not bytes: 14 stay whole, and
    // the 15th gives way to "…". A short_desc is taken instead of the description.
    const Row rows[] = {
        {Dictionary{{"damage", 3}, {"heal", 5}, {"description", "一二三四五六七八九十一二三四"}}, "3",
         "一二三四五六七八九十一二三四"},
        {Dictionary{{"heal", 5}, {"description", "一二三四五六七八九十一二三四五\n下一行"}}, "+5",
         "一二三四五六七八九十一二三四…"},
        {Dictionary{{"short_desc", "短"}, {"description", "长长的描述"}}, "", "短"},
        {Dictionary{{"description", "第一行\n第二行"}}, "", "第一行"},
    };
    for (const Row& r : rows) {
        // The same card is filled again for each row, so a value the new record lacks must clear
        // the old one: the third row expects an empty damage text right after "+5".
        card->set_data(r.data);
        EXPECT_EQ(card->get_node_as<Label>("DamageLabel")->get_text(), r.damage);
        EXPECT_EQ(card->get_node_as<Label>("DescLabel")->get_text(), r.short_text);
        EXPECT_EQ(card->get_node_as<Label>("CostLabel")->get_text(), "0");
    }
    Dictionary record{{"name", "爪击"}, {"cost", 2}};
    card->set_data(record);
    // The card writes through to the dictionary it was given, so the caller's `record` goes from 2
    // to 4 as well. A card holding a separate copy would fail the next check.
    card->update_cost(4);
    EXPECT_EQ(record.get_int("cost", 0), 4) << "the battle's own record";
    EXPECT_EQ(card->get_node_as<Label>("CostLabel")->get_text(), "4");
    EXPECT_EQ(card->get_node_as<Label>("NameLabel")->get_text(), "爪击");

    card->set_player_card(false);
    EXPECT_FALSE(card->get_node_as<Control>("CardFace")->is_visible());
    EXPECT_FALSE(card->get_node_as<Control>("NameLabel")->is_visible());
    EXPECT_TRUE(card->get_node_as<Control>("CardBack")->is_visible());
}

// A picture path from a saved record is used only inside the asset folder;
// anything else, like a missing picture, gets the drawn face in the card's
// colour.
TEST_F(CardTest, PicturesOutsideTheAssetsFolderAreNeverLoaded) {
    ASSERT_TRUE(assets().write_picture("assets/cards/claw.png", 100, 140, Color(1, 0, 0, 1)));
    auto face = [&] { return card->get_node_as<GamePicture>("CardFace"); };
    // In turn: an absolute path, one that climbs out at once, one that begins with the right
    // folder but goes up two levels from it, and one inside the folder with no file behind it. The
    // third is why comparing the beginning of the path is not enough.
    for (const char* path : {"/etc/passwd", "../../secret.png", "assets/../../x.png", "assets/cards/missing.png"}) {
        card->set_data(Dictionary{{"name", "爪击"}, {"front_texture", path}, {"color", Color(0, 0, 1, 1)}});
        EXPECT_TRUE(face()->is_fallback()) << path;
        EXPECT_EQ(face()->get_color(), Color(0, 0, 1, 1));
    }
    // The card last showed the drawn face, so this also checks that a valid picture replaces it.
    card->set_data(Dictionary{{"name", "爪击"}, {"front_texture", "assets/cards/claw.png"}});
    EXPECT_FALSE(face()->is_fallback());
}

// A panel whose style is not a flat box, or is null, gives transparent black.
Color panel_fill(Control* panel) {
    auto* box = dynamic_cast<StyleBoxFlat*>(panel->get_theme_stylebox("panel").get());
    return box ? box->bg_color : Color(0, 0, 0, 0);
}

// Without its picture the face is the record's colour, muted, and each text
// reads against what is drawn behind it, inside the card, for every colour a
// card record of the game carries.
TEST_F(CardTest, TheDrawnFaceReadsInEveryColourOfTheCatalogue) {
    for (Color colour : test::card_record_colors()) {
        SCOPED_TRACE(testing::Message() << colour.r << " " << colour.g << " " << colour.b);
        // Long values on purpose: two-digit numbers and a description of 19 characters, which is
        // shown as its first 14 and "…".
        card->set_data(Dictionary{{"name", "寒气侵袭+"},
                                  {"cost", 10},
                                  {"damage", 14},
                                  {"description", "造成3点伤害，施加2层寒冷，抽1张牌"},
                                  {"color", colour}});
        advance(0.02);
        auto* face = card->get_node_as<GamePicture>("CardFace");
        ASSERT_TRUE(face->is_fallback());
        EXPECT_EQ(face->get_color(), colour);
        // The face's colour is the record's, but the fill drawn from it is muted, so contrast is
        // measured against the panel's actual fill.
        Color body = panel_fill(face->get_node_as<Control>("Fallback"));
        Color window = panel_fill(card->get_node_as<Control>("DescWindow"));
        EXPECT_TRUE(card->get_node_as<Control>("DescWindow")->is_visible());
        struct Part {
            const char* label;
            Color behind;
        };
        for (const Part& p :
             {Part{"CostLabel", body}, Part{"DamageLabel", body}, Part{"NameLabel", body}, Part{"DescLabel", window}}) {
            auto* label = card->get_node_as<Label>(p.label);
            EXPECT_GE(color_math::contrast_ratio(label->get_theme_color("font_color"), p.behind),
                      StandInLook::MIN_CONTRAST)
                << p.label;
            Rect2 rect = label->get_rect();
            // Merging with a rectangle that lies inside changes nothing, so equality means
            // containment. A label from x = 90 with width 20 would stretch the result to 110 and
            // fail.
            EXPECT_TRUE(Rect2(0, 0, 100, 140).merge(rect) == Rect2(0, 0, 100, 140)) << p.label << " leaves the card";
        }
        Rect2 window_rect = card->get_node_as<Control>("DescWindow")->get_rect();
        EXPECT_TRUE(window_rect.merge(card->get_node_as<Label>("DescLabel")->get_rect()) == window_rect)
            << "the short text fits its window";
    }
}

// The five quality tiers keep faces a player tells apart; the gallery shows
// them at twice their size beside an item's, a skill's and a heart demon's.
TEST_F(CardTest, TheQualitiesKeepDistinctDrawnFaces) {
    // Keeps the fixture's own card out of the screenshot. `card` dangles from here on, so this
    // test works with `c` alone.
    card->free();
    // Order matters: the first five rows are the tiers compared pair by pair below, while the last
    // three are only drawn.
    const Dictionary rows[] = {
        CardDatabase::get_card_by_name("爪击-"),
        CardDatabase::get_card_by_name("寒气侵袭+"),
        CardDatabase::get_card_by_name("撕裂"),
        CardDatabase::get_card_by_name("冰爆术-"),
        CardDatabase::get_card_by_name("暗影突袭+"),
        CardDatabase::get_card_by_name("猫猫墨镜"),
        CardDatabase::get_card_by_name("债务负身"),
        Dictionary{{"name", "归源"}, {"cost", 2}, {"color", hit_colors::GOLD}},
    };
    std::vector<Color> fills;
    for (size_t i = 0; i < std::size(rows); ++i) {
        ASSERT_FALSE(rows[i].empty()) << i;
        // At double size a card is 200 px wide, so steps of 230 leave 30 px between neighbours.
        Card* c = add_card({60 + float(i) * 230, 300});
        c->set_data(rows[i]);
        c->set_scale({2, 2});
        advance(0.02);
        ASSERT_TRUE(c->get_node_as<GamePicture>("CardFace")->is_fallback());
        fills.push_back(c->get_node_as<GamePicture>("CardFace")->get_look().fill);
    }
    for (size_t a = 0; a < 5; ++a)
        for (size_t b = a + 1; b < 5; ++b) {
            Color x = fills[a], y = fills[b];
            // The sum of the differences in the three channels: 0.05 in each gives 0.15 and
            // passes, 0.03 in each gives 0.09 and fails.
            float apart = std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
            EXPECT_GT(apart, 0.12f) << "tiers " << a << " and " << b;
        }
    screenshot("card_drawn_faces.png", "Battle",
               "drawn card faces: the five tiers, an item, a heart demon, a skill (2x)");
}

TEST_F(CardTest, ATapIsAQuickReleaseInsideTheCard) {
    release_after(card, 0.3);
    EXPECT_EQ(clicks.size(), 1u) << "0.3 s is a tap";
    // Waits out the throttle, so that the next release can be refused only for being held too
    // long.
    advance(0.2);
    release_after(card, 0.35);
    EXPECT_EQ(clicks.size(), 1u) << "0.35 s is not";
    advance(0.2);
    // The card is 140 px high, so 200 px below its centre is 130 px past its lower edge.
    release_after(card, 0.05, {0, 200});
    EXPECT_EQ(clicks.size(), 1u) << "released outside";
    // Without drag play the pointer may wander: a quick release inside taps.
    pointer_down(centre(card));
    pointer_move(centre(card) + Vector2(300, 0));
    advance(0.05);
    pointer_move(centre(card));
    pointer_up(centre(card));
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(CardTest, TapsCloserThanAThrottleCountOnce) {
    tap(centre(card));
    advance(0.05);
    tap(centre(card));
    EXPECT_EQ(clicks.size(), 1u);
    // The third tap comes 0.1 s after the refused one and at least 0.15 s after the one that
    // counted.
    advance(0.1);
    tap(centre(card));
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(CardTest, WhereCardsOverlapTheLaterOneTakesThePress) {
    // The cards cover x 600 to 700 and 660 to 760, so the tap at x = 690 hits both. A single click
    // shows that the press does not go on to the card below.
    Card* later = add_card({660, 500});
    tap({690, 570});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], later);
}

TEST_F(CardTest, DragsPastTwentyPixelsAndTheDropIsConsumed) {
    card->drag_enabled = true;
    Vector2 rest = card->get_position();
    Vector2 start = centre(card);
    pointer_down(start);
    // The distance must exceed 20 px, not just reach it; the move to 21 px below is the first to
    // start a drag.
    pointer_move(start + Vector2(20, 0));
    advance(0.05);
    EXPECT_TRUE(drag_starts.empty()) << "exactly 20 px starts nothing";
    pointer_move(start + Vector2(21, 0));
    advance(0.05);
    ASSERT_EQ(drag_starts.size(), 1u);
    EXPECT_EQ(card->state, Card::CardState::FLYING);
    EXPECT_EQ(card->get_z_index(), Card::DRAG_Z);
    pointer_move(start + Vector2(221, -300));
    advance(0.2);
    // Grabbed 21 px right of the press point, moved 200 px further.
    EXPECT_NEAR(card->get_position().x, rest.x + 200, 0.5) << "the grabbed point stays under the pointer";
    EXPECT_NEAR(card->get_scale().x, 1.15f, 0.001);

    // Input goes last sibling first, so a node before the hand sees what
    // the cards leave.
    auto* watcher = hand->get_parent()->add_child(std::make_unique<ReleaseCounter>(), 0);
    pointer_up(start + Vector2(221, -300));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(watcher->releases, 0) << "the release that ends a drag is consumed";
    EXPECT_EQ(drops[0].second, start + Vector2(221, -300));
    EXPECT_TRUE(clicks.empty()) << "a drag never taps";

    // The drop leaves the card where it was let go; this call sends it home. The state is IN_HAND
    // at once, but position and scale take up to 0.21 s to return, so IN_HAND alone does not mean
    // the card is at rest.
    card->cancel_drag();
    EXPECT_EQ(card->state, Card::CardState::IN_HAND);
    advance(0.21);
    EXPECT_EQ(card->get_position(), rest) << "back where it was pressed";
    EXPECT_EQ(card->get_scale(), Vector2(1, 1));
}

TEST_F(CardTest, TheEnemysCardsAndCardsWithoutDragPlayNeverDrag) {
    Card* enemy = add_card({900, 200}, false);
    // Enabled on purpose: belonging to the enemy must outweigh the flag. The player's card below
    // has the opposite case, its flag left at the default.
    enemy->drag_enabled = true;
    drag(centre(enemy), centre(enemy) + Vector2(100, 100));
    drag(centre(card), centre(card) + Vector2(100, 100));
    EXPECT_TRUE(drag_starts.empty());
    EXPECT_TRUE(drops.empty());
}

TEST_F(CardTest, ThePressOnTheDetailPanelScrollsItAndNeverTaps) {
    card->drag_enabled = true;
    std::string text;
    // Thirty lines make the text taller than its panel, so there is something to scroll.
    for (int i = 0; i < 30; ++i) text += "这是很长的一段卡牌说明文字。\n";
    card->show_detail(text);
    advance(0.3);
    Panel* panel = card->get_detail_panel();
    ASSERT_TRUE(panel && panel->is_visible());
    auto* scroll = panel->get_node_as<ScrollContainer>("DetailScroll");
    Vector2 at = panel->get_global_rect().center();
    pointer_down(at);
    // The move is 40 px with drag play enabled, twice the drag threshold, so a press that reached
    // the card would start a drag. Moving up by 40 raises the scroll value by 40.
    pointer_move(at + Vector2(0, -40));
    advance(0.05);
    pointer_up(at + Vector2(0, -40));
    advance(0.05);
    EXPECT_EQ(scroll->get_v_scroll(), 40) << "the text follows the finger";
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(drag_starts.empty());
    tap(at);
    EXPECT_TRUE(clicks.empty());

    card->hide_detail();
    advance(0.2);
    EXPECT_FALSE(panel->is_visible());
}

TEST_F(CardTest, FlightsAndTheGraveyard) {
    TweenRef flight = card->fly_to({100, 100}, {0.5f, 0.5f}, 0.3);
    EXPECT_EQ(card->state, Card::CardState::FLYING);
    // Just past the flight's 0.3 s. On landing the card takes the target as its new original
    // position and scale.
    advance(0.31);
    EXPECT_EQ(card->state, Card::CardState::IN_HAND);
    EXPECT_EQ(card->original_position, Vector2(100, 100));
    EXPECT_EQ(card->original_scale, Vector2(0.5f, 0.5f));

    tree().time_scale = 2.0;
    // The card frees itself at the end of this flight. The reference then turns false, whereas the
    // raw pointer would dangle.
    NodeRef<Card> ref(card);
    card->fly_to_graveyard({1500, 900});
    EXPECT_TRUE(ref) << "returns at once";
    advance(0.1);
    EXPECT_TRUE(ref);
    // At double speed 0.1 s on the test's clock is 0.2 s of game time, and this brings it to 0.34
    // s, past the flight's 0.3 s.
    advance(0.07);
    EXPECT_FALSE(ref) << "gone 0.3 s of game time later (0.15 s at 2x)";
    tree().time_scale = 1.0;
}

}  // namespace
}  // namespace cp
