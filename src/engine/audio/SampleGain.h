// Level arithmetic for the mixer. The mixer can only attenuate (volume 0 to
// 128), so a sound asked to play louder than recorded has its decoded
// samples scaled here, clipped at full scale instead of wrapping around.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cp {

double db_to_linear(double db);
// The mixer volume (0..128) for a level in dB; -80 dB and below is 0.
int mixer_volume_for_db(double db);
// Scales samples in place by `gain`. `sdl_format` is an SDL audio format
// code in native byte order (8, 16, 32-bit integer or 32-bit float); other
// formats are left as they are. Returns false when the format was not handled.
bool apply_gain(void* samples, size_t bytes, uint16_t sdl_format, double gain);

}  // namespace cp
