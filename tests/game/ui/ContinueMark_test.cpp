// The continue mark in a box's bottom-right corner: a drawn triangle pointing
// down without the typewriter layer's next-page icon, the icon when it exists.
#include "game/ui/ContinueMark.h"

#include "engine/render/Renderer.h"
#include "game/services/DialogManager.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

class ContinueMarkTest : public test::ScreenFixture {
protected:
    std::unique_ptr<Renderer> frame() {
        auto r = Renderer::create_headless();
        r->begin_frame();
        r->draw_tree(tree());
        return r;
    }
};

void expect_colour(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 0.01);
    EXPECT_NEAR(got.g, want.g, 0.01);
    EXPECT_NEAR(got.b, want.b, 0.01);
}

TEST_F(ContinueMarkTest, ADrawnTriangleOrTheNextPageIconInTheCorner) {
    open_empty_screen();
    const Rect2 box(100, 100, 400, 200);
    const Color navy(0.1f, 0.1f, 0.4f, 1);
    auto* drawn = scene()->add_child(std::make_unique<ContinueMark>("Drawn", navy));
    drawn->place_in_corner(box);
    EXPECT_FALSE(drawn->shows_picture());
    EXPECT_EQ(drawn->get_rect(), Rect2(456, 256, 24, 24)) << "20 px in from the box's right and bottom edges";
    auto drawn_frame = frame();
    expect_colour(drawn_frame->read_pixel(468, 264), navy);  // the triangle's wide top
    expect_colour(drawn_frame->read_pixel(458, 277), drawn_frame->read_pixel(300, 200));  // beside its point

    drawn->free();

    ASSERT_TRUE(assets().write_picture(DialogManager::NEXT_ICON_PATH, 30, 40, Color(1, 0.5f, 0, 1)));
    auto* icon = scene()->add_child(std::make_unique<ContinueMark>("Icon", navy));
    icon->place_in_corner(box);
    EXPECT_TRUE(icon->shows_picture());
    EXPECT_EQ(icon->get_rect(), Rect2(450, 240, 30, 40)) << "the icon at its own size";
    expect_colour(frame()->read_pixel(452, 278), Color(1, 0.5f, 0, 1));
}

}  // namespace
}  // namespace cp
