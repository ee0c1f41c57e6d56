#include "game/battle/HandFan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cp {

double HandFan::max_angle_degrees(int count) { return 8.0 + 47.0 * (count - 1) / 8.0; }

std::vector<FanPlace> HandFan::layout(const FanRequest& r) {
    std::vector<FanPlace> places;
    if (r.count <= 0) return places;
    const double to_rad = std::numbers::pi / 180.0;
    double a = 0.45 * r.area.x;
    double b = HALF_HEIGHT;
    double centre_x = r.area.x / 2.0;
    double max_deg = max_angle_degrees(r.count);
    double step = 2.0 * max_deg / std::max(r.count - 1, 1);
    double base = r.is_player ? r.area.y - 30.0 - CARD_SIZE.y : 30.0;
    double centre_y = r.is_player ? base + b * std::cos(max_deg * to_rad) : base - b;

    for (int i = 0; i < r.count; ++i) {
        double theta = r.count == 1 ? 0.0 : -max_deg + i * step;
        double t = theta * to_rad;
        double x = centre_x + a * std::sin(t);
        double y = r.is_player ? centre_y - b * std::cos(t) + 40.0 : centre_y + b * std::cos(t) + 40.0;
        FanPlace p;
        p.rotation = static_cast<float>((r.is_player ? t : -t) / 4.0);
        if (r.is_player && r.selected >= 0) {
            if (i == r.selected - 1) x -= NEIGHBOUR_PUSH;
            if (i == r.selected + 1) x += NEIGHBOUR_PUSH;
        }
        bool lifted = i < static_cast<int>(r.lifted.size()) && r.lifted[static_cast<size_t>(i)];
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

}  // namespace cp
