/*
 * Chooses once, at construction, between a loaded texture and a drawn triangle and sizes the
 * control to match, so placing and drawing both work from get_size().
 */
#include "game/ui/ContinueMark.h"

#include <array>

#include "engine/render/DrawContext.h"
#include "engine/render/Resources.h"
#include "game/services/DialogManager.h"

namespace cp {

ContinueMark::ContinueMark(std::string name, Color color) : Control(std::move(name)), _color(color) {
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    if (Resources::exists(DialogManager::NEXT_ICON_PATH))
        _icon = Resources::load_texture(DialogManager::NEXT_ICON_PATH);
    set_size(_icon ? _icon->get_size() : DRAWN_SIZE);
}

// With the 24 px drawn size, a box ending at (800, 600) puts the mark's top-left at (756, 556).
void ContinueMark::place_in_corner(const Rect2& box) { set_position(box.end() - Vector2(INSET, INSET) - get_size()); }

void ContinueMark::_draw(DrawContext& ctx) {
    Vector2 s = get_size();
    if (_icon) {
        ctx.draw_texture(_icon, Rect2({}, s));
        return;
    }
    const std::array<Vector2, 3> down{Vector2(s.x * 0.1f, s.y * 0.2f), Vector2(s.x * 0.9f, s.y * 0.2f),
                                      Vector2(s.x * 0.5f, s.y * 0.85f)};
    ctx.draw_colored_polygon(down, _color);
}

}  // namespace cp
