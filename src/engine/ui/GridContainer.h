// GridContainer: places its children in rows of `columns` cells, filled row
// by row. A column is as wide as its widest child and a row as tall as its
// tallest; columns (rows) holding an expanding child share the spare room.
// Gaps come from the "h_separation" and "v_separation" constants.
#pragma once

#include "engine/ui/Container.h"

namespace cp {

class GridContainer : public Container {
public:
    using Container::Container;

    int get_columns() const { return _columns; }
    void set_columns(int columns);

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "GridContainer"; }

protected:
    void _sort_children() override;

private:
    Vector2 _separation() const;
    int _columns = 1;
};

}  // namespace cp
