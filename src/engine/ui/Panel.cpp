/*
 * Looks up the style at each draw and paints nothing without one.
 */
#include "engine/ui/Panel.h"

namespace cp {

void Panel::_draw(DrawContext& ctx) {
    if (StyleBoxPtr style = get_theme_stylebox("panel")) style->draw(ctx, Rect2({}, size_now()));
}

}  // namespace cp
