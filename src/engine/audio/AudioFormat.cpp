#include "engine/audio/AudioFormat.h"

namespace cp {

namespace {

bool starts_with(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

// A bare MPEG audio frame header: 11 sync bits, a real layer, a usable
// bitrate and sample rate. ADTS (AAC) shares the sync but has layer 0.
bool is_mpeg_frame(std::string_view b) {
    if (b.size() < 4) return false;
    auto u = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    if (u(0) != 0xFF || (u(1) & 0xE0) != 0xE0) return false;
    unsigned version = (u(1) >> 3) & 3, layer = (u(1) >> 1) & 3;
    unsigned bitrate = u(2) >> 4, rate = (u(2) >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 0xF && rate != 3;
}

}  // namespace

AudioFormat detect_audio_format(std::string_view bytes) {
    if (bytes.size() >= 12 && starts_with(bytes, "RIFF") && bytes.substr(8, 4) == "WAVE") return AudioFormat::WAV;
    if (starts_with(bytes, "OggS")) return AudioFormat::OGG;
    if (starts_with(bytes, "fLaC")) return AudioFormat::FLAC;
    if (starts_with(bytes, "ID3") || is_mpeg_frame(bytes)) return AudioFormat::MP3;
    return AudioFormat::UNKNOWN;
}

const char* audio_format_name(AudioFormat format) {
    switch (format) {
        case AudioFormat::WAV:
            return "WAV";
        case AudioFormat::OGG:
            return "OGG";
        case AudioFormat::MP3:
            return "MP3";
        case AudioFormat::FLAC:
            return "FLAC";
        case AudioFormat::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

}  // namespace cp
