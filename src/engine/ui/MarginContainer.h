// MarginContainer: keeps every child inside its rectangle less the margins
// given by the "margin_left", "margin_top", "margin_right" and
// "margin_bottom" constants; children overlap each other.
#pragma once

#include "engine/ui/Container.h"

namespace cp {

class MarginContainer : public Container {
public:
    using Container::Container;

    // Sets all four margin constants at once.
    void set_margin_all(int px);

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "MarginContainer"; }

protected:
    void _sort_children() override;

private:
    Rect2 _inner() const;
};

}  // namespace cp
