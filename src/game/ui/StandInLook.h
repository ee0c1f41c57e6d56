// StandInLook: the colours of a drawn stand-in for a missing picture, made
// from the record's own colour. The body is that colour muted (its
// saturation capped, so no face glares in pure green or blue), then made
// lighter or darker until the text on it reads: the ink, the large first
// character and the text on the lighter surface all keep a contrast of at
// least MIN_CONTRAST (WCAG) against what lies behind them, for any colour a
// record may hold. Also the colour each pet's drawn pictures take, so a pet
// looks the same on every screen.
#pragma once

#include <cstdint>

#include "engine/core/Variant.h"

namespace cp {

struct StandInLook {
    static constexpr float MIN_CONTRAST = 4.5f;

    // LIGHT: always a pale body under dark ink, as card faces are, whose
    // owners lay their own dark texts on them. EITHER keeps a dark colour
    // dark (a card back, an empty slot) under light ink.
    enum class Tone { EITHER, LIGHT };

    Color fill;     // the body
    Color rim;      // its edge, a shade towards the ink
    Color ink;      // names and numbers on the body (and on the surface)
    Color mark;     // the large first character: the record's own hue, deep or bright enough to read
    Color surface;  // a panel on the body for text, further from the ink than the body

    static StandInLook of(Color record, Tone tone = Tone::EITHER);

    // The colour of a pet's drawn portrait and avatar, by pet id (a neutral
    // grey for an id without one).
    static Color pet_color(int64_t pet_id);
    // A skin's: its pet's colour turned in hue by the skin index (skin 0 is
    // the pet's own), so the skins of one pet stand apart.
    static Color skin_color(int64_t pet_id, int64_t skin_index);
};

}  // namespace cp
