/*
 * Checks AudioMixer by comparing mixed samples with sums worked out by hand, and checks generated
 * tones for length, difference and loudness. A clip is a shared read-only buffer of interleaved
 * samples; starting it gives a voice id, with 0 meaning that nothing was started.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"

namespace rot {
namespace {

ClipSamples clip(std::vector<float> s) {
    return std::make_shared<const std::vector<float>>(std::move(s));
}

TEST(AudioMixer, AddsVoicesWithVolumesAndEndsThem) {
    AudioMixer mixer(1);
    const VoiceId a = mixer.start(clip({0.5f, 0.5f}), 1.0f, false);
    const VoiceId b = mixer.start(clip({0.25f, 0.25f, 0.25f}), 0.5f, false);
    ASSERT_NE(a, 0u);
    mixer.setListenerVolume(0.5f);
    std::vector<float> out(4);
    mixer.mix(out.data(), 4);
    // The first sample is (0.5 * 1.0 + 0.25 * 0.5) * 0.5 = 0.3125; the third has only b left,
    // 0.125 * 0.5 = 0.0625. These values are exact in binary, so they can be compared for
    // equality.
    EXPECT_EQ(out, (std::vector<float>{0.3125f, 0.3125f, 0.0625f, 0.0f}));
    EXPECT_FALSE(mixer.playing(a));
    EXPECT_FALSE(mixer.playing(b));
}

TEST(AudioMixer, LoopsUntilStoppedAndClipsLoudSums) {
    AudioMixer mixer(2);
    const VoiceId v = mixer.start(clip({0.9f, -0.9f}), 1.0f, true);
    mixer.start(clip({0.9f, -0.9f, 0.9f, -0.9f}), 1.0f, false);
    std::vector<float> out(6);
    mixer.mix(out.data(), 3);
    // With two channels the looping clip is one frame long. While both voices run, 0.9 + 0.9 = 1.8
    // is cut to 1; in the third frame the loop is alone.
    EXPECT_EQ(out, (std::vector<float>{1, -1, 1, -1, 0.9f, -0.9f}));
    mixer.advance(1000001);
    EXPECT_TRUE(mixer.playing(v));
    mixer.stop(v);
    EXPECT_FALSE(mixer.playing(v));
    EXPECT_EQ(mixer.start(clip({}), 1, false), 0u);  // nothing to play
}

TEST(AudioMixer, GeneratedTonesDifferByName) {
    const auto a = generateTone("click", 44100, 2);
    const auto b = generateTone("shot", 44100, 2);
    // 0.15 s at 44100 Hz is 6615 frames, or 13230 samples for two channels.
    ASSERT_EQ(a.size(), static_cast<size_t>(0.15f * 44100) * 2);
    EXPECT_NE(a, b);
    float peak = 0;
    for (float s : a) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.25f);
}

}  // namespace
}  // namespace rot
