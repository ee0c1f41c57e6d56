#include "game/ui/StandInLook.h"

#include <algorithm>
#include <array>

#include "engine/core/ColorMath.h"
#include "game/ui/GameTheme.h"

namespace cp {

using namespace color_math;

namespace {

// A little above the least contrast, so rounding on the way to the screen
// never takes a text below it.
constexpr float TARGET_CONTRAST = StandInLook::MIN_CONTRAST + 0.5f;
constexpr float MAX_SATURATION = 0.5f;
constexpr float MARK_MAX_SATURATION = 0.8f;
// Light bodies stop short of white, so a white record still reads as a card.
constexpr float MAX_LIGHTNESS = 0.92f;
// A pale body stays pale enough that its hue shows as a tint, not a colour.
constexpr float LIGHT_MIN_LIGHTNESS = 0.72f;
constexpr float RIM_SHADE = 0.35f;
constexpr float SURFACE_SHADE = 0.6f;
constexpr float SKIN_HUE_STEP = 47;  // degrees per skin index, so neighbouring skins differ

// The record's alpha stays with the body (a translucent stand-in such as
// sunglasses over a portrait); its texts are opaque.
Color muted(Color record, StandInLook::Tone tone) {
    Hsl hsl = to_hsl(record);
    hsl.s = std::min(hsl.s, MAX_SATURATION);
    float min_l = tone == StandInLook::Tone::LIGHT ? LIGHT_MIN_LIGHTNESS : 0.0f;
    hsl.l = std::clamp(hsl.l, min_l, MAX_LIGHTNESS);
    return from_hsl(hsl, record.a);
}

// The first character starts from the body's lightness in more of the
// record's own saturation, so once pushed to its contrast it still shows
// the hue rather than a grey.
Color mark_base(Color record, Color base) {
    Hsl hsl = to_hsl(base);
    hsl.s = std::min(to_hsl(record).s, MARK_MAX_SATURATION);
    return from_hsl(hsl);
}

}  // namespace

StandInLook StandInLook::of(Color record, Tone tone) {
    Color base = muted(record, tone);
    StandInLook look;
    look.ink = tone == Tone::LIGHT ? GameTheme::NAVY : GameTheme::text_on(base);
    bool light_body = relative_luminance(look.ink) < relative_luminance(base);
    look.fill = push_to_contrast(base, look.ink, TARGET_CONTRAST, light_body);
    look.rim = mix(look.fill, look.ink, RIM_SHADE);
    look.surface = mix(look.fill, light_body ? Color(1, 1, 1) : Color(0, 0, 0), SURFACE_SHADE);
    look.mark = push_to_contrast(mark_base(record, base), look.fill, TARGET_CONTRAST, !light_body);
    look.mark.a = 1;
    return look;
}

Color StandInLook::pet_color(int64_t pet_id) {
    static constexpr std::array<Color, 8> BY_PET = {{
        {0.42f, 0.45f, 0.62f},  // slate
        {0.93f, 0.78f, 0.35f},  // gold
        {0.40f, 0.68f, 0.40f},  // green
        {0.72f, 0.40f, 0.45f},  // rose
        {0.60f, 0.78f, 0.30f},  // lime
        {0.95f, 0.62f, 0.40f},  // orange
        {0.45f, 0.75f, 0.80f},  // cyan
        {0.35f, 0.55f, 0.85f},  // blue
    }};
    if (pet_id < 0 || pet_id >= int64_t(BY_PET.size())) return Color(0.5f, 0.5f, 0.55f);
    return BY_PET[size_t(pet_id)];
}

Color StandInLook::skin_color(int64_t pet_id, int64_t skin_index) {
    Hsl hsl = to_hsl(pet_color(pet_id));
    hsl.h += SKIN_HUE_STEP * float(skin_index);
    return from_hsl(hsl);
}

}  // namespace cp
