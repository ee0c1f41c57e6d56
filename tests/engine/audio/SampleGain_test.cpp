/*
 * Checks the two ways a gain is applied: as an SDL mixer volume, which stops at 128, and directly
 * on sample buffers, which can amplify and clips at the format's limits.
 */
#include "engine/audio/SampleGain.h"

#include <SDL2/SDL_audio.h>
#include <gtest/gtest.h>

#include <vector>

using namespace cp;

TEST(SampleGain, MixerVolumeFollowsDecibelsAndNeverAmplifies) {
    struct Case {
        double db;
        int volume;
    };
    // The volume is 128 * 10^(db/20), rounded: -2 dB gives 101.7 and so 102, -40 dB gives 1.28 and
    // so 1.
    const Case cases[] = {{0.0, 128}, {-6.0, 64}, {-2.0, 102}, {6.0, 128}, {-40.0, 1}, {-80.0, 0}, {-120.0, 0}};
    for (const Case& c : cases) EXPECT_EQ(mixer_volume_for_db(c.db), c.volume) << c.db;
}

TEST(SampleGain, SixteenBitSamplesAreScaledAndClippedAtFullScale) {
    std::vector<int16_t> s = {1000, -1000, 20000, -20000, 32767, -32768, 0};
    // The length is in bytes, hence the factor of 2.
    ASSERT_TRUE(apply_gain(s.data(), s.size() * 2, AUDIO_S16SYS, 2.0));
    EXPECT_EQ(s, (std::vector<int16_t>{2000, -2000, 32767, -32768, 32767, -32768, 0}));
}

TEST(SampleGain, UnsignedAndFloatSamplesClipAroundTheirOwnMiddle) {
    // Silence is 128 in this format: 160 lies 32 above it and doubles to 192, while 5 would fall
    // to -118 and stops at 0.
    std::vector<uint8_t> u = {128, 160, 96, 250, 5};
    ASSERT_TRUE(apply_gain(u.data(), u.size(), AUDIO_U8, 2.0));
    EXPECT_EQ(u, (std::vector<uint8_t>{128, 192, 64, 255, 0}));

    std::vector<float> f = {0.25f, -0.25f, 0.75f, -0.9f};
    ASSERT_TRUE(apply_gain(f.data(), f.size() * 4, AUDIO_F32SYS, 2.0));
    EXPECT_EQ(f, (std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f}));
}

TEST(SampleGain, ForeignByteOrderIsLeftAlone) {
    uint16_t foreign = SDL_BYTEORDER == SDL_BIG_ENDIAN ? AUDIO_S16LSB : AUDIO_S16MSB;
    std::vector<int16_t> s = {1000};
    EXPECT_FALSE(apply_gain(s.data(), 2, foreign, 2.0));
    EXPECT_EQ(s[0], 1000);
}
