// PanelContainer: draws its "panel" style and keeps every child inside the
// style's content margins.
#pragma once

#include "engine/ui/Container.h"

namespace cp {

class PanelContainer : public Container {
public:
    PanelContainer() { set_mouse_filter(MOUSE_FILTER_STOP); }
    explicit PanelContainer(std::string name) : Container(std::move(name)) { set_mouse_filter(MOUSE_FILTER_STOP); }

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "PanelContainer"; }
    void _draw(DrawContext& ctx) override;

protected:
    void _sort_children() override;
};

}  // namespace cp
