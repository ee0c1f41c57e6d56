// Pictures and their drawn fallbacks: a missing or refused path draws the
// record's panel, a picture inside the asset root is shown.
#include "game/ui/GamePicture.h"

#include "engine/core/ColorMath.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/ui/GameTheme.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

using Kind = GamePicture::Kind;

class GamePictureTest : public test::ScreenFixture {
protected:
    // The scene owns the returned picture. Each one gets the same name, so a test that makes
    // several frees one before making the next; otherwise its lookups by name could meet the
    // children of an earlier picture.
    GamePicture* make(Kind kind, Vector2 size) {
        auto* p = scene()->make_child<GamePicture>("Pic", kind);
        p->set_size(size);
        return p;
    }
};

TEST_F(GamePictureTest, AMissingOrRefusedPathDrawsTheFallbackAnAllowedPictureShows) {
    open_empty_screen();
    ASSERT_TRUE(assets().write_picture("assets/pets/wuqian.png", 40, 60, Color(0.9f, 0.4f, 0.2f, 1)));
    struct Case {
        const char* path;
        bool fallback;
    };
    // The first four paths must fall back: empty, no such file, climbing out with "..", and
    // absolute. The last two name the one file written above, with and without the leading
    // "assets/", and both must load.
    const Case cases[] = {
        {"", true},
        {"assets/pets/missing.png", true},
        {"../pets/wuqian.png", true},
        {"/etc/hostname", true},
        {"assets/pets/wuqian.png", false},
        {"pets/wuqian.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GamePicture* p = make(Kind::PET_PORTRAIT, {300, 400});
        p->set_picture(c.path, "乌黔", Color(0.3f, 0.6f, 0.9f, 1));
        EXPECT_EQ(p->is_fallback(), c.fallback);
        // Exactly one of the two is visible: the texture for a loaded picture, the panel for a
        // fallback.
        EXPECT_EQ(p->get_texture_rect()->is_visible(), !c.fallback);
        EXPECT_EQ(find<Panel>("Fallback")->is_visible(), c.fallback);
        p->free();
    }
}

// The name and the first character read on the panel as it is drawn; a card
// face is pale under navy whatever its colour, so its owner's dark texts read.
TEST_F(GamePictureTest, TheFallbackShowsTheNameInColoursThatReadOnThePanel) {
    open_empty_screen();
    struct Case {
        Kind kind;
        Color fill;
        bool name_shown;
    };
    const Case cases[] = {
        {Kind::CARD_FACE, Color(0, 0, 1), true},  // blue quality
        {Kind::CARD_FACE, Color(1, 0.75f, 0.8f), true},
        {Kind::PET_PORTRAIT, Color(0.16f, 0.5f, 0.3f), true},
        {Kind::PET_PORTRAIT, Color(0.35f, 0.55f, 0.85f), true},
        {Kind::ITEM_ICON, Color(1, 1, 1), false},
        {Kind::AVATAR, Color(0.63f, 0.13f, 0.94f), false},
    };
    for (const Case& c : cases) {
        GamePicture* p = make(c.kind, {150, 210});
        // The empty path forces the fallback. The name starts with a multi-byte character, so the
        // initial expected below has to be cut by character and not by byte.
        p->set_picture("", "千里冰封+", c.fill);
        advance(0.02);
        auto* box = dynamic_cast<StyleBoxFlat*>(find<Panel>("Fallback")->get_theme_stylebox("panel").get());
        ASSERT_NE(box, nullptr);
        // The panel is compared with the picture's own look, not with c.fill, because the drawn
        // colour may differ from the one passed in, as it does for a card face.
        EXPECT_EQ(box->bg_color, p->get_look().fill);
        auto* initial = find<Label>("FallbackInitial");
        auto* name = find<Label>("FallbackText");
        EXPECT_EQ(initial->get_text(), "千");
        EXPECT_EQ(name->is_visible(), c.name_shown);
        // Both labels must reach the minimum contrast, even for the icon and avatar kinds, where
        // the name is hidden.
        for (Label* l : {initial, name})
            EXPECT_GE(color_math::contrast_ratio(l->get_theme_color("font_color"), box->bg_color),
                      StandInLook::MIN_CONTRAST)
                << l->get_name();
        if (c.kind == Kind::CARD_FACE) {
            EXPECT_EQ(name->get_theme_color("font_color"), GameTheme::NAVY);
        }
        p->free();
    }
}

TEST_F(GamePictureTest, ARoundPictureIsCutToItsCircleAndCoversItsSquare) {
    open_empty_screen();
    // The source is opaque and not square. Covering a 100 x 100 square scales it by 100 / 40 = 2.5
    // to 100 x 150, so 50 px of height overflow instead of leaving empty bands.
    ASSERT_TRUE(assets().write_picture("assets/pets/avatars/round.png", 40, 60, Color(0.9f, 0.4f, 0.2f, 1)));
    GamePicture* p = make(Kind::AVATAR, {100, 100});
    p->set_round(true);
    p->set_picture("assets/pets/avatars/round.png", "圆", Color(0.3f, 0.6f, 0.9f, 1));
    ASSERT_FALSE(p->is_fallback());
    TexturePtr shown = p->get_texture_rect()->get_texture();
    ASSERT_NE(shown, nullptr);
    // Alpha is read from the texture itself, so the cut must be in its pixels and not just a clip
    // at draw time. (20, 30) is the centre of the 40 x 60 source.
    EXPECT_EQ(shown->get_pixel(0, 0).a, 0.0f);    // a corner is cut away
    EXPECT_EQ(shown->get_pixel(20, 30).a, 1.0f);  // the middle stays
    EXPECT_EQ(p->get_texture_rect()->get_stretch_mode(), TextureRect::STRETCH_KEEP_ASPECT_COVERED);
}

}  // namespace
}  // namespace cp
