// HandFan: where each card of a hand rests. The cards lie on an ellipse, the
// player's bulging up from the bottom of the hand area and the enemy's, its
// mirror image, hanging from the top; the selected card's neighbours move
// aside and a lifted card rises upright above the others. Pure arithmetic,
// so the screen and its tests share one formula.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace cp {

struct FanPlace {
    Vector2 position;  // top-left corner of the card's box
    Vector2 scale{1, 1};
    float rotation = 0;  // radians
    int z_index = 0;
};

struct FanRequest {
    int count = 0;
    Vector2 area;  // the hand area's size
    bool is_player = true;
    int selected = -1;         // index of the selected card, -1 for none (player only)
    std::vector<bool> lifted;  // per card; shorter means "not lifted"
};

class HandFan {
public:
    static constexpr Vector2 CARD_SIZE{100, 140};
    static constexpr float HALF_HEIGHT = 130;  // the ellipse's vertical half-axis
    static constexpr float NEIGHBOUR_PUSH = 20;
    static constexpr float LIFT = 50;
    static constexpr float LIFT_SCALE = 1.12f;
    static constexpr int LIFTED_Z = 10;

    // The spread to either side of the middle, in degrees.
    static double max_angle_degrees(int count);
    static std::vector<FanPlace> layout(const FanRequest& request);
};

}  // namespace cp
