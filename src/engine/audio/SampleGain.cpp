/*
 * Converts decibel levels to linear factors or mixer volumes, and rescales raw sample buffers in
 * place. apply_gain reads the sample width, signedness and byte order from the SDL format bits and
 * passes the buffer to the integer or float helper. Both helpers move each sample through memcpy,
 * so the buffer needs no particular alignment. No state is kept between calls.
 */
#include "engine/audio/SampleGain.h"

#include <SDL2/SDL_audio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace cp {

namespace {

constexpr double SILENT_DB = -80.0;

template <class T>
void scale_integers(void* samples, size_t bytes, double gain, double offset) {
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    auto* p = static_cast<unsigned char*>(samples);
    // A trailing piece shorter than one sample is left untouched.
    for (size_t i = 0; i + sizeof(T) <= bytes; i += sizeof(T)) {
        T s;
        std::memcpy(&s, p + i, sizeof(T));
        // Unsigned samples rest at `offset`, not at 0, so only the distance from it is scaled.
        // With uint8_t and gain 2, 150 becomes 22 * 2 + 128 = 172, while 228 gives 328 and is
        // clamped to 255.
        double v = (static_cast<double>(s) - offset) * gain + offset;
        s = static_cast<T>(std::clamp(std::round(v), lo, hi));
        std::memcpy(p + i, &s, sizeof(T));
    }
}

void scale_floats(void* samples, size_t bytes, double gain) {
    auto* p = static_cast<unsigned char*>(samples);
    for (size_t i = 0; i + sizeof(float) <= bytes; i += sizeof(float)) {
        float s;
        std::memcpy(&s, p + i, sizeof(float));
        s = std::clamp(static_cast<float>(s * gain), -1.0f, 1.0f);
        std::memcpy(p + i, &s, sizeof(float));
    }
}

}  // namespace

double db_to_linear(double db) { return std::pow(10.0, db / 20.0); }

int mixer_volume_for_db(double db) {
    // The negated test also sends NaN to 0, which a plain `db <= SILENT_DB` would let through.
    if (!(db > SILENT_DB)) return 0;
    // Levels above 0 dB stop at full volume. For -6 dB the factor is about 0.501, and 0.501 * 128
    // rounds to 64.
    double v = std::min(1.0, db_to_linear(db)) * SDL_MIX_MAXVOLUME;
    return static_cast<int>(std::lround(v));
}

bool apply_gain(void* samples, size_t bytes, uint16_t f, double gain) {
    // Single-byte samples have no byte order, so they pass whatever the endian bit says.
    bool native = SDL_AUDIO_BITSIZE(f) == 8 || (SDL_AUDIO_ISBIGENDIAN(f) != 0) == (SDL_BYTEORDER == SDL_BIG_ENDIAN);
    if (!native) return false;
    bool is_signed = SDL_AUDIO_ISSIGNED(f);
    switch (SDL_AUDIO_BITSIZE(f)) {
        case 8:
            is_signed ? scale_integers<int8_t>(samples, bytes, gain, 0)
                      : scale_integers<uint8_t>(samples, bytes, gain, 128);
            return true;
        case 16:
            is_signed ? scale_integers<int16_t>(samples, bytes, gain, 0)
                      : scale_integers<uint16_t>(samples, bytes, gain, 32768);
            return true;
        case 32:
            if (SDL_AUDIO_ISFLOAT(f))
                scale_floats(samples, bytes, gain);
            else
                scale_integers<int32_t>(samples, bytes, gain, 0);
            return true;
        default:
            return false;
    }
}

}  // namespace cp
