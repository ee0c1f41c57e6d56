/*
 * Builds placeholder graphics out of plain panels and colours, with no image files involved. An
 * avatar id or a frame id is first turned into a colour, and StandInLook then derives the matching
 * fill, rim and text colours for a frame. The two add_ functions hang a small tree of nodes under
 * the node they are given and return its root. Every node they create ignores the mouse, so a
 * control underneath still gets the clicks.
 */
#include "game/player/AvatarStandIns.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/player/core/PlayerProfile.h"
#include "game/ui/GameTheme.h"
#include "game/ui/StandInLook.h"

namespace cp::player_look {

namespace {

constexpr Color PLAYER_AVATAR_COLOR{0.62f, 0.45f, 0.78f};

constexpr float RING_WIDTH = 0.08f;  // of the ring's size
constexpr float BADGE = 0.28f;       // across, of the ring's size; it sits inside the ring's foot
constexpr Color LOCK_BODY{0.96f, 0.82f, 0.36f, 1};
constexpr Color LOCK_RIM{0.1f, 0.1f, 0.16f, 1};

Panel* passive_panel(Node* parent, const char* name, Rect2 rect, StyleBoxPtr style) {
    auto* panel = parent->make_child<Panel>(name);
    panel->set_rect(rect);
    panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    panel->add_theme_stylebox_override("panel", std::move(style));
    return panel;
}

// A rim without a fill.
StyleBoxPtr ring_style(Color rim, float width, float radius) {
    auto box = std::make_shared<StyleBoxFlat>();
    // With the centre left undrawn, whatever lies inside the ring stays visible.
    box->draw_center = false;
    box->set_border_color(rim);
    box->set_border_width_all(width);
    box->set_corner_radius_all(radius);
    return box;
}

}  // namespace

// The player avatar is tested first, so its id never reaches the range test. From SKIN_AVATAR_BASE
// upwards the rest of the id packs two numbers: an id of SKIN_AVATAR_BASE + 305 gives
// skin_color(3, 5). The second number must stay below 100, or it spills into the first.
Color avatar_color(int64_t avatar_id) {
    if (avatar_id == player::PLAYER_AVATAR_ID) return PLAYER_AVATAR_COLOR;
    if (avatar_id < player::SKIN_AVATAR_BASE) return StandInLook::pet_color(avatar_id);
    int64_t key = avatar_id - player::SKIN_AVATAR_BASE;
    return StandInLook::skin_color(key / 100, key % 100);
}

Color frame_color(std::string_view frame_id) {
    struct Entry {
        std::string_view id;
        Color color;
    };
    static constexpr Entry BY_FRAME[] = {
        {"frame_1", {0.60f, 0.72f, 0.88f}},  // silver blue
        {"frame_2", {0.36f, 0.74f, 0.55f}},  // jade
        {"frame_3", {0.86f, 0.56f, 0.30f}},  // bronze
        {"frame_4", {0.96f, 0.80f, 0.26f}},  // gold
        {"frame_5", {0.52f, 0.44f, 0.70f}},  // dusk violet
    };
    for (const Entry& e : BY_FRAME)
        if (e.id == frame_id) return e.color;
    return GameTheme::GREY;
}

// For a size of 100 the ring is 8 wide, its thin inner edge starts at 8 and is 84 across, and the
// badge is 28 across at x 36, y 72, so that it touches the bottom of the square.
Control* add_frame_stand_in(Node* parent, const std::string& name, const player::AvatarFrame& frame, float size) {
    StandInLook look = StandInLook::of(frame_color(frame.id));
    auto* root = parent->make_child<Control>(name);
    root->set_size({size, size});
    root->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    float width = std::round(size * RING_WIDTH);
    passive_panel(root, "Ring", Rect2(0, 0, size, size), ring_style(look.fill, width, size / 2));
    passive_panel(root, "RingEdge", Rect2(width, width, size - 2 * width, size - 2 * width),
                  ring_style(look.rim, 2, size / 2 - width));
    float badge = std::round(size * BADGE);
    Panel* disc = passive_panel(root, "Badge", Rect2((size - badge) / 2, size - badge, badge, badge),
                                GameTheme::rimmed_style(look.fill, look.rim, 2, badge / 2));
    // Cutting by characters, not bytes, keeps a Chinese first character whole. The font size
    // follows the badge, 16 for a badge of 28, but does not drop below 10.
    Label* initial = GameTheme::add_label(disc, "Initial", utf8::substr(std::string(frame.name), 0, 1),
                                          std::max(10, int(badge * 0.6f)), look.ink);
    initial->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    initial->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    initial->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    initial->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return root;
}

// A shackle above a body with a keyhole, about 40 % of the face across.
Control* add_lock_mark(Control* face) {
    // The size comes from the custom minimum size, not the laid-out one, so the caller must set
    // that minimum before this call. A face of 100 by 120 gives s = 40.
    Vector2 room = face->get_custom_minimum_size();
    float s = std::round(std::min(room.x, room.y) * 0.4f);
    auto* lock = face->make_child<Control>("Lock");
    // All four anchors sit at the middle and the offsets reach s / 2 each way, which keeps the
    // lock centred when the face is resized.
    for (Edge side : {SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM}) {
        lock->set_anchor(side, 0.5f);
        lock->set_offset(side, side == SIDE_LEFT || side == SIDE_TOP ? -s / 2 : s / 2);
    }
    lock->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    float shackle_w = s * 0.6f, bar = std::max(3.0f, std::round(s * 0.12f));
    passive_panel(lock, "Shackle", Rect2((s - shackle_w) / 2, 0, shackle_w, s * 0.7f),
                  ring_style(LOCK_RIM, bar + 2, shackle_w / 2));
    // Inset by 1 and 2 thinner than the dark ring before it, this leaves a dark line of 1 on both
    // sides of the yellow bar.
    passive_panel(lock, "ShackleInner", Rect2((s - shackle_w) / 2 + 1, 1, shackle_w - 2, s * 0.7f - 2),
                  ring_style(LOCK_BODY, bar, shackle_w / 2 - 1));
    // The body starts at 0.42 s while the shackle reaches down to 0.7 s, so the two overlap and no
    // gap shows between them.
    Panel* body = passive_panel(lock, "Body", Rect2(0, s * 0.42f, s, s * 0.58f),
                                GameTheme::rimmed_style(LOCK_BODY, LOCK_RIM, 2, s * 0.1f));
    float hole = std::max(4.0f, std::round(s * 0.16f));
    passive_panel(body, "Keyhole", Rect2((s - hole) / 2, (s * 0.58f - hole) / 2, hole, hole),
                  GameTheme::flat_style(LOCK_RIM, hole / 2));
    return lock;
}

}  // namespace cp::player_look
