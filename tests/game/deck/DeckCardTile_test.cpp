// The deck builder's card tile over an empty asset folder: its drawn face is
// the card's colour, muted, and the name and its line read on it for every
// colour a card record of the game carries.
#include "game/deck/DeckCardTile.h"

#include <gtest/gtest.h>

#include "engine/core/ColorMath.h"
#include "engine/ui/Label.h"
#include "game/ui/GamePicture.h"
#include "game/ui/StandInLook.h"
#include "support/CardColors.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

using DeckCardTileTest = test::ScreenFixture;

TEST_F(DeckCardTileTest, TheDrawnTileReadsInEveryColourOfTheCatalogue) {
    Control* screen = open_empty_screen();
    for (Color colour : test::card_record_colors()) {
        SCOPED_TRACE(testing::Message() << colour.r << " " << colour.g << " " << colour.b);
        Dictionary card{
            {"name", "寒气侵袭+"}, {"cost", 1}, {"damage", 3}, {"short_desc", "3伤 2冷"}, {"color", colour}};
        auto* tile = screen->add_child(std::make_unique<DeckCardTile>("Tile", card, Vector2(150, 210), 0));
        auto* face = tile->get_node_as<GamePicture>("Face");
        ASSERT_TRUE(face->is_fallback());
        auto* box =
            dynamic_cast<StyleBoxFlat*>(face->get_node_as<Control>("Fallback")->get_theme_stylebox("panel").get());
        ASSERT_NE(box, nullptr);
        for (const char* label : {"NameLabel", "DescLabel"})
            EXPECT_GE(color_math::contrast_ratio(tile->get_node_as<Label>(label)->get_theme_color("font_color"),
                                                 box->bg_color),
                      StandInLook::MIN_CONTRAST)
                << label;
        tile->free();
    }
}

}  // namespace
}  // namespace cp
