// The stand-in colours: every text colour reads against what lies behind it
// for each colour a card record or a pet carries, and for any colour at all;
// the record's colour stays recognisable but muted.
#include "game/ui/StandInLook.h"

#include <gtest/gtest.h>

#include "engine/core/ColorMath.h"
#include "support/CardColors.h"

namespace cp {
namespace {

using namespace color_math;
using Tone = StandInLook::Tone;

void expect_readable(Color record, Tone tone) {
    SCOPED_TRACE(testing::Message() << "colour " << record.r << " " << record.g << " " << record.b << " tone "
                                    << int(tone));
    StandInLook look = StandInLook::of(record, tone);
    EXPECT_GE(contrast_ratio(look.ink, look.fill), StandInLook::MIN_CONTRAST) << "ink on the body";
    EXPECT_GE(contrast_ratio(look.ink, look.surface), StandInLook::MIN_CONTRAST) << "ink on the surface";
    EXPECT_GE(contrast_ratio(look.mark, look.fill), StandInLook::MIN_CONTRAST) << "first character on the body";
    EXPECT_LE(to_hsl(look.fill).s, 0.5f + 1e-3f) << "muted";
    if (tone == Tone::LIGHT) {
        EXPECT_GT(relative_luminance(look.fill), relative_luminance(look.ink)) << "pale";
    }
}

TEST(StandInLook, EveryTextReadsOnTheCatalogueAndPetColours) {
    for (Color c : test::card_record_colors()) expect_readable(c, Tone::LIGHT);
    for (int64_t pet = -1; pet < 9; ++pet) expect_readable(StandInLook::pet_color(pet), Tone::EITHER);
}

TEST(StandInLook, EveryTextReadsOnAnyColour) {
    for (int r = 0; r <= 10; ++r)
        for (int g = 0; g <= 10; ++g)
            for (int b = 0; b <= 10; ++b)
                for (Tone tone : {Tone::EITHER, Tone::LIGHT})
                    expect_readable(Color(r / 10.f, g / 10.f, b / 10.f), tone);
}

TEST(StandInLook, PureGreenAndBlueFacesAreMutedButKeepTheirHue) {
    for (Color pure : {Color(0, 1, 0), Color(0, 0, 1)}) {
        StandInLook look = StandInLook::of(pure, Tone::LIGHT);
        EXPECT_NE(look.fill, pure);
        EXPECT_NEAR(to_hsl(look.fill).h, to_hsl(pure).h, 1.0f);
        EXPECT_GT(to_hsl(look.fill).s, 0.2f) << "still a tint, not grey";
    }
    // A dark record stays dark where dark is allowed, under light ink.
    StandInLook back = StandInLook::of(Color(0.16f, 0.2f, 0.38f), Tone::EITHER);
    EXPECT_LT(relative_luminance(back.fill), 0.1f);
    EXPECT_GT(relative_luminance(back.ink), relative_luminance(back.fill));
    // The body keeps the record's alpha; texts are opaque.
    StandInLook glass = StandInLook::of(Color(0.05f, 0.05f, 0.08f, 0.85f));
    EXPECT_EQ(glass.fill.a, 0.85f);
    EXPECT_EQ(glass.mark.a, 1.0f);
}

TEST(StandInLook, EachPetHasAColourOfItsOwn) {
    for (int64_t a = 0; a < 8; ++a)
        for (int64_t b = a + 1; b < 8; ++b) {
            Color x = StandInLook::of(StandInLook::pet_color(a)).fill,
                  y = StandInLook::of(StandInLook::pet_color(b)).fill;
            EXPECT_GT(std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b), 0.15f) << a << " " << b;
        }
}

}  // namespace
}  // namespace cp
