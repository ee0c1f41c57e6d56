/*
 * Checks that the audio container is recognised from its leading bytes alone, pairing valid heads
 * with near misses that share a tag or sync pattern but must stay UNKNOWN.
 */
#include "engine/audio/AudioFormat.h"

#include <gtest/gtest.h>

#include <string>

using namespace cp;
using namespace std::string_literals;

namespace {

// Takes ints so that values above 0x7F can be listed without a cast at each one.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s.push_back(static_cast<char>(c));
    return s;
}

}  // namespace

TEST(AudioFormat, DetectsTheContainerFromTheFirstBytes) {
    struct Case {
        std::string head;
        AudioFormat expected;
    };
    // The s suffix keeps the embedded zero bytes; a plain literal would end at the first one,
    // leaving "RIFF\x24\0..." only 5 bytes long.
    const Case cases[] = {
        {"RIFF\x24\0\0\0WAVEfmt "s, AudioFormat::WAV},
        {"RIFF\x24\0\0\0AVI LIST"s, AudioFormat::UNKNOWN},  // RIFF but not audio
        {"OggS\0\x02"s, AudioFormat::OGG},
        {"fLaC\0\0\0\x22"s, AudioFormat::FLAC},
        {"ID3\x04\0\0"s, AudioFormat::MP3},
        {bytes({0xFF, 0xFB, 0x90, 0x64}), AudioFormat::MP3},      // MPEG-1 layer III frame
        {bytes({0xFF, 0xF3, 0x48, 0xC4}), AudioFormat::MP3},      // MPEG-2 layer III frame
        {bytes({0xFF, 0xF1, 0x50, 0x80}), AudioFormat::UNKNOWN},  // ADTS AAC: layer 0
        {bytes({0xFF, 0xFB, 0xF0, 0x64}), AudioFormat::UNKNOWN},  // bad bitrate index
        {"RIFF"s, AudioFormat::UNKNOWN},                          // truncated
        {"", AudioFormat::UNKNOWN},
        {"hello world", AudioFormat::UNKNOWN},
    };
    for (const Case& c : cases) EXPECT_EQ(detect_audio_format(c.head), c.expected) << audio_format_name(c.expected);
}
