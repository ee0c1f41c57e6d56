// BoxContainer: places its children in a column (vertical) or a row, with a
// gap between them ("separation"). Children that expand share the spare
// room by their stretch ratios; when none expands, the alignment puts the
// group at the begin, centre or end.
#pragma once

#include "engine/ui/Container.h"

namespace cp {

class BoxContainer : public Container {
public:
    using enum BoxAlignment;

    explicit BoxContainer(bool vertical = false, std::string name = {});

    bool is_vertical() const { return _vertical; }
    void set_vertical(bool v);
    BoxAlignment get_alignment() const { return _alignment; }
    void set_alignment(BoxAlignment a);

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return _vertical ? "VBoxContainer" : "HBoxContainer"; }

protected:
    void _sort_children() override;

private:
    bool _vertical;
    BoxAlignment _alignment = ALIGNMENT_BEGIN;
};

}  // namespace cp
