// A small node for the time tests: tweenable "position", "value" (real),
// "count" (integer) and "modulate" properties, and a signal.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Signal.h"

namespace cp::test {

class Probe : public Node {
public:
    using Node::Node;

    Vector2 position;
    double value = 0.0;
    int64_t count = 0;
    Color modulate{1, 1, 1, 1};
    int writes = 0;  // every successful set_property
    Signal<int> poked;

    bool set_property(std::string_view name, const Variant& v) override {
        if (name == "position" && v.is_vector2()) {
            position = v.as_vector2();
        } else if (name == "value" && v.is_number()) {
            value = v.as_float();
        } else if (name == "count" && v.is_number()) {
            count = v.as_int();
        } else if (name == "modulate" && v.is_color()) {
            modulate = v.as_color();
        } else {
            return false;
        }
        ++writes;
        return true;
    }
    Variant get_property(std::string_view name) const override {
        if (name == "position") return position;
        if (name == "value") return value;
        if (name == "count") return count;
        if (name == "modulate") return modulate;
        return {};
    }
};

}  // namespace cp::test
