// ProgressBar: shows a Range as a filled part of a bar ("background" and
// "fill" styles), optionally with the percentage written over it.
#pragma once

#include "engine/ui/CachedText.h"
#include "engine/ui/Range.h"

namespace cp {

class ProgressBar : public Range {
public:
    enum FillMode { FILL_BEGIN_TO_END, FILL_END_TO_BEGIN, FILL_TOP_TO_BOTTOM, FILL_BOTTOM_TO_TOP };

    ProgressBar();
    explicit ProgressBar(std::string name);

    FillMode get_fill_mode() const { return _fill_mode; }
    void set_fill_mode(FillMode m);
    bool is_percentage_shown() const { return _show_percentage; }
    void set_show_percentage(bool on);

    Vector2 get_minimum_size() const override;
    std::string_view get_theme_type() const override { return "ProgressBar"; }
    void _draw(DrawContext& ctx) override;

private:
    FillMode _fill_mode = FILL_BEGIN_TO_END;
    bool _show_percentage = true;
    CachedText _percent_text;
};

}  // namespace cp
