// Audio container detection from a file's first bytes. File names lie (the
// game ships an Ogg file named "*.mp3.ogg", and renamed files are common),
// so the decoder is always chosen from the content.
#pragma once

#include <string_view>

namespace cp {

enum class AudioFormat { UNKNOWN, WAV, OGG, MP3, FLAC };

AudioFormat detect_audio_format(std::string_view bytes);
const char* audio_format_name(AudioFormat format);

}  // namespace cp
