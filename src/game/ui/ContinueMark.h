// ContinueMark: the small sign in a dialogue box's corner saying that a press
// moves the dialogue on. It shows the typewriter layer's next-page icon when
// that picture exists, else a drawn triangle pointing down in the box's text
// colour (a shape, not a glyph the fonts may lack). It lets presses through.
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Control.h"

namespace cp {

class ContinueMark : public Control {
public:
    static constexpr Vector2 DRAWN_SIZE{24, 24};
    static constexpr float INSET = 20;  // from the box's right and bottom edges

    ContinueMark(std::string name, Color color);

    // Into the bottom-right corner of `box`, a rectangle in the parent's space.
    void place_in_corner(const Rect2& box);
    bool shows_picture() const { return _icon != nullptr; }

    void _draw(DrawContext& ctx) override;

private:
    TexturePtr _icon;
    Color _color;
};

}  // namespace cp
