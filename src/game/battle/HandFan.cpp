#include "game/battle/HandFan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cp {

namespace {

constexpr float EDGE_SLACK = 0.01f;  // rounding never counts as leaving the bounds
constexpr int SPREAD_STEPS = 20;

}  // namespace

double HandFan::max_angle_degrees(int count) { return 8.0 + 47.0 * (count - 1) / 8.0; }

// The fan as drawn when it fits; otherwise the widest spread at which the
// resting hand stays inside the bounds and off the keep-clear boxes, moved
// up or down just enough to stay inside the bounds' height.
std::vector<FanPlace> HandFan::layout(const FanRequest& r) {
    if (r.count <= 0) return {};
    if (_fits(r, 1.0, 0)) return _place(r, 1.0, 0, false);
    double spread = _widest_fitting_spread(r);
    return _place(r, spread, _drop_into_bounds(r, spread), false);
}

Rect2 HandFan::covered_box(const FanPlace& p) {
    Transform2D t = Transform2D::from_parts(p.position, p.rotation, p.scale, CARD_SIZE * 0.5f);
    Rect2 box(t.xform({0, 0}), {});
    for (Vector2 corner : {Vector2(CARD_SIZE.x, 0), CARD_SIZE, Vector2(0, CARD_SIZE.y)})
        box = box.merge(Rect2(t.xform(corner), {}));
    return box;
}

std::vector<FanPlace> HandFan::_place(const FanRequest& r, double spread, float drop, bool resting) {
    std::vector<FanPlace> places;
    const double to_rad = std::numbers::pi / 180.0;
    double a = 0.45 * r.area.x;
    double b = HALF_HEIGHT;
    double centre_x = r.area.x / 2.0;
    double max_deg = max_angle_degrees(r.count) * spread;
    double step = 2.0 * max_deg / std::max(r.count - 1, 1);
    double base = r.is_player ? r.area.y - 30.0 - CARD_SIZE.y : 30.0;
    double centre_y = r.is_player ? base + b * std::cos(max_deg * to_rad) : base - b;
    int selected = resting ? -1 : r.selected;

    for (int i = 0; i < r.count; ++i) {
        double theta = r.count == 1 ? 0.0 : -max_deg + i * step;
        double t = theta * to_rad;
        double x = centre_x + a * std::sin(t);
        double y = r.is_player ? centre_y - b * std::cos(t) + 40.0 : centre_y + b * std::cos(t) + 40.0;
        if (drop != 0) y += drop;
        FanPlace p;
        p.rotation = static_cast<float>((r.is_player ? t : -t) / 4.0);
        if (r.is_player && selected >= 0) {
            if (i == selected - 1) x -= NEIGHBOUR_PUSH;
            if (i == selected + 1) x += NEIGHBOUR_PUSH;
        }
        bool lifted = !resting && i < static_cast<int>(r.lifted.size()) && r.lifted[static_cast<size_t>(i)];
        if (lifted) {
            y -= LIFT;
            p.scale = {LIFT_SCALE, LIFT_SCALE};
            p.z_index = LIFTED_Z;
            p.rotation = 0;
        } else {
            float s = r.count == 1 ? 1.0f : static_cast<float>(0.93 + 0.07 * (1.0 - std::abs(theta) / max_deg));
            p.scale = {s, s};
        }
        p.position = Vector2(static_cast<float>(x), static_cast<float>(y)) - CARD_SIZE * 0.5f;
        places.push_back(p);
    }
    return places;
}

float HandFan::_drop_into_bounds(const FanRequest& r, double spread) {
    if (!r.bounds.has_area()) return 0;
    float top = r.bounds.end().y, bottom = r.bounds.position.y;
    for (const FanPlace& p : _place(r, spread, 0, true)) {
        Rect2 box = covered_box(p);
        top = std::min(top, box.position.y);
        bottom = std::max(bottom, box.end().y);
    }
    // Whole pixels, so rounding never leaves a card a hair outside.
    if (top < r.bounds.position.y) return std::ceil(r.bounds.position.y - top);
    if (bottom > r.bounds.end().y) return std::floor(r.bounds.end().y - bottom);
    return 0;
}

// The selection may push any of the player's cards aside, so each is judged
// with that room on both sides: selecting a card never narrows the fan.
bool HandFan::_fits(const FanRequest& r, double spread, float drop) {
    float push = r.is_player ? NEIGHBOUR_PUSH : 0;
    Rect2 inside = r.bounds.grow(EDGE_SLACK);
    for (const FanPlace& p : _place(r, spread, drop, true)) {
        Rect2 box = covered_box(p);
        box = Rect2(box.position.x - push, box.position.y, box.size.x + 2 * push, box.size.y);
        if (r.bounds.has_area() && inside.merge(box) != inside) return false;
        for (const Rect2& k : r.keep_clear)
            if (box.intersects(k.grow(CLEARANCE))) return false;
    }
    return true;
}

double HandFan::_widest_fitting_spread(const FanRequest& r) {
    if (_fits(r, 1.0, _drop_into_bounds(r, 1.0))) return 1.0;
    double fits = 0, fails = 1;
    for (int i = 0; i < SPREAD_STEPS; ++i) {
        double mid = (fits + fails) / 2;
        (_fits(r, mid, _drop_into_bounds(r, mid)) ? fits : fails) = mid;
    }
    // Nothing fits (controls over the middle of the hand): the tightest fan tried.
    return fits > 0 ? fits : fails;
}

}  // namespace cp
