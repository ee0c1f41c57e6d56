// The drawn stand-ins of the player's avatars and avatar frames, for
// pictures that are missing: each avatar its own colour under its first
// character (GamePicture draws it), each frame a ring in its own colour with
// its name's first character on a badge, and the lock mark a locked choice
// of the picker wears over its dimmed picture. Their texts read on what lies
// behind them (StandInLook).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Variant.h"
#include "game/player/core/AchievementCatalogue.h"

namespace cp {

class Control;
class Node;

namespace player_look {

// A pet's avatar takes its pet's colour, a skin's its skin colour, the
// player avatar a violet no pet has.
Color avatar_color(int64_t avatar_id);
// Each frame of AVATAR_FRAMES a colour of its own (grey for an unknown id).
Color frame_color(std::string_view frame_id);
// A frame's ring of `size` across, named `name`, under `parent`; it lets
// the pointer through. Node names: Ring, Badge (with Initial).
Control* add_frame_stand_in(Node* parent, const std::string& name, const player::AvatarFrame& frame, float size);
// The lock over a locked choice's picture: a padlock drawn in plain shapes,
// centred on `face`, named Lock.
Control* add_lock_mark(Control* face);

}  // namespace player_look
}  // namespace cp
