// Tweeners: the steps of a Tween. Each one waits its delay, then runs for its
// duration: a property moving to a value, a method fed an eased number, a
// callback, or a plain interval. The Tween owns them; the references that
// tween_property() and friends return stay valid as long as the Tween.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Variant.h"
#include "engine/time/Easing.h"

namespace cp {

class Node;
class Tween;
struct NodeLife;

class Tweener {
public:
    enum class Progress { RUNNING, DONE, TARGET_LOST };

    virtual ~Tweener() = default;
    // Its step begins (again, on a new loop).
    void start();
    // Advances by `delta`; once done, `delta` holds the part it did not use.
    Progress step(double& delta);
    // Seconds of the tweener's clock until its delay or its run ends; infinity when done.
    double time_to_next_event() const;
    double total_time() const { return _delay + _duration; }
    bool is_done() const { return _done; }

protected:
    Tweener(Tween& tween, const Node* target, double duration);
    // The delay is over: read start values.
    virtual void begin() {}
    // `t` is the linear progress in [0, 1]; 1 is the end.
    virtual void apply(double t) = 0;
    double eased(double t) const;

    Tween& _tween;
    double _delay = 0.0;
    double _duration = 0.0;
    std::optional<Trans> _trans;
    std::optional<Ease> _ease;

private:
    bool target_alive() const;

    std::weak_ptr<NodeLife> _target;
    bool _has_target = false;
    double _elapsed = 0.0;
    bool _begun = false;
    bool _done = false;
};

class PropertyTweener : public Tweener {
public:
    PropertyTweener(Tween& tween, Node* target, std::string property, Variant final_value, double duration);
    PropertyTweener& from(Variant value);  // start here instead of the value the property has when the step begins
    PropertyTweener& as_relative();        // the final value is added to the start value
    PropertyTweener& set_delay(double seconds);
    PropertyTweener& set_trans(Trans trans);
    PropertyTweener& set_ease(Ease ease);

protected:
    void begin() override;
    void apply(double t) override;

private:
    Node* _node;
    std::string _property;
    Variant _final;
    std::optional<Variant> _from;
    bool _relative = false;
    Variant _start, _end;
    bool _warned = false;
};

class MethodTweener : public Tweener {
public:
    MethodTweener(Tween& tween, Node* target, std::function<void(double)> method, double from, double to,
                  double duration);
    MethodTweener& set_delay(double seconds);
    MethodTweener& set_trans(Trans trans);
    MethodTweener& set_ease(Ease ease);

protected:
    void apply(double t) override;

private:
    std::function<void(double)> _method;
    double _from, _to;
};

class CallbackTweener : public Tweener {
public:
    CallbackTweener(Tween& tween, std::function<void()> callback);
    CallbackTweener& set_delay(double seconds);

protected:
    void apply(double t) override;

private:
    std::function<void()> _callback;
};

class IntervalTweener : public Tweener {
public:
    IntervalTweener(Tween& tween, double seconds);

protected:
    void apply(double) override {}
};

// Value arithmetic shared by the property steps: numbers, Vector2 and Color
// interpolate component-wise; anything else jumps to the end value at the end.
Variant tween_interpolate(const Variant& from, const Variant& to, double t);
Variant tween_add(const Variant& a, const Variant& b);

}  // namespace cp
