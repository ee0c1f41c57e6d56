// Panel: a control that draws its "panel" style over its whole rectangle.
#pragma once

#include "engine/ui/Control.h"

namespace cp {

class Panel : public Control {
public:
    using Control::Control;

    std::string_view get_theme_type() const override { return "Panel"; }
    void _draw(DrawContext& ctx) override;
};

}  // namespace cp
