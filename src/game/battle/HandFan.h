// HandFan: where each card of a hand rests. The cards lie on an ellipse, the
// player's bulging up from the bottom of the hand area and the enemy's, its
// mirror image, hanging from the top; the selected card's neighbours move
// aside and a lifted card rises upright above the others. A hand that would
// reach past the screen's edge or over the board's controls is fanned less
// widely and moved back inside. Pure arithmetic, so the screen and its tests
// share one formula.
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
    // Where the cards may lie, in the hand area's space: inside `bounds`
    // (when it has an area) and off every `keep_clear` box.
    Rect2 bounds;
    std::vector<Rect2> keep_clear;
};

class HandFan {
public:
    static constexpr Vector2 CARD_SIZE{100, 140};
    static constexpr float HALF_HEIGHT = 130;  // the ellipse's vertical half-axis
    static constexpr float NEIGHBOUR_PUSH = 20;
    static constexpr float LIFT = 50;
    static constexpr float LIFT_SCALE = 1.12f;
    static constexpr int LIFTED_Z = 10;
    static constexpr float CLEARANCE = 8;  // the gap kept to a keep-clear box

    // The spread to either side of the middle, in degrees.
    static double max_angle_degrees(int count);
    static std::vector<FanPlace> layout(const FanRequest& request);
    // The upright box a card covers at its place, turned and scaled about its centre.
    static Rect2 covered_box(const FanPlace& place);

private:
    // The fan with its spread narrowed to `spread` (1 = the full fan) and
    // moved down by `drop` px; a resting fan has no card selected or lifted.
    static std::vector<FanPlace> _place(const FanRequest& r, double spread, float drop, bool resting);
    // How far the resting fan must move down (or up, negative) to lie
    // within the bounds' height.
    static float _drop_into_bounds(const FanRequest& r, double spread);
    // Whether the resting fan at that spread, every card widened by the push
    // a selected neighbour gives it, lies where the request allows.
    static bool _fits(const FanRequest& r, double spread, float drop);
    static double _widest_fitting_spread(const FanRequest& r);
};

}  // namespace cp
