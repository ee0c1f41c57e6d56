// CenterContainer: keeps every child at its minimum size in its centre.
#pragma once

#include "engine/ui/Container.h"

namespace cp {

class CenterContainer : public Container {
public:
    using Container::Container;

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "CenterContainer"; }

protected:
    void _sort_children() override;
};

}  // namespace cp
