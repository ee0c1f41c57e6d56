// Range: a value between a minimum and a maximum, snapped to a step; the
// base of HSlider and ProgressBar.
#pragma once

#include "engine/ui/Control.h"

namespace cp {

class Range : public Control {
public:
    using Control::Control;

    double get_min() const { return _min; }
    void set_min(double v);
    double get_max() const { return _max; }
    void set_max(double v);
    // 0 means no snapping.
    double get_step() const { return _step; }
    void set_step(double v);
    double get_value() const { return _value; }
    // Clamped to [min, max] and snapped to the step; emits value_changed when it changed.
    void set_value(double v);
    void set_value_no_signal(double v);
    // Where the value lies between min and max, 0..1.
    double get_as_ratio() const;
    void set_as_ratio(double r);

    Signal<double> value_changed;

    // "value", "min_value", "max_value", "ratio", then Control's.
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;

protected:
    virtual void _value_changed() {}

private:
    double _fit(double v) const;
    void _refit();

    double _min = 0, _max = 100, _step = 1, _value = 0;
};

}  // namespace cp
