/*
 * Builds clips from interleaved float or 16-bit samples, then reads back their shape, values and
 * resampled forms. Malformed input is expected to yield a usable clip plus one log entry, so each
 * LogCapture is created before the call it counts. The resampling tests mostly use Ramp, where a
 * value tells which source position it was read from. Bad shapes and pitch-to-length cases come
 * from tables that run through one test body each.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {
namespace {

// A rising ramp, value = frame index / 1000, so resampled values can be read back as positions.
AudioClip Ramp(std::size_t frames) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / 1000.0f;
    return AudioClip::FromFloat(std::move(samples), 1, 44100, "ramp");
}

TEST(AudioClipTest, DescribesItsSamples) {
    // Samples are interleaved, so four values in two channels make two frames: (0, 16384) and
    // (-16384, 32767). SampleAt takes frame then channel and scales to floats, 16384 / 32768 =
    // 0.5.
    const auto clip = AudioClip::FromInt16({0, 16384, -16384, 32767}, 2, 8000, "pair");
    EXPECT_EQ(clip.Format(), SampleFormat::Int16);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.FrameCount(), 2u);
    EXPECT_DOUBLE_EQ(clip.Length(), 2.0 / 8000.0);
    EXPECT_FLOAT_EQ(clip.SampleAt(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(clip.SampleAt(1, 0), -0.5f);
    EXPECT_FLOAT_EQ(clip.SampleAt(5, 0), 0.0f);  // past the end reads as silence
    EXPECT_EQ(clip.Name(), "pair");

    const auto second = AudioClip::FromFloat(std::vector<float>(44100), 1, 44100);
    EXPECT_DOUBLE_EQ(second.Length(), 1.0);
}

struct BadShape {
    int Channels;
    int Rate;
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const BadShape& c, std::ostream* os) { *os << c.Channels << " channel(s) at " << c.Rate; }

class AudioClipBadShape : public ::testing::TestWithParam<BadShape> {};

TEST_P(AudioClipBadShape, IsLoggedAndEmpty) {
    LogCapture log;
    // Twelve samples divide evenly by one, two or three channels, so no leftover samples muddy the
    // case: the channel count or the rate alone is what gets refused.
    const auto clip = AudioClip::FromFloat(std::vector<float>(12, 0.1f), GetParam().Channels, GetParam().Rate, "bad");
    EXPECT_TRUE(clip.IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(AudioClip, AudioClipBadShape,
                         ::testing::Values(BadShape{0, 44100}, BadShape{3, 44100}, BadShape{1, 0}, BadShape{2, -5}));

TEST(AudioClipTest, PartialFrameIsDropped) {
    LogCapture log;
    // Three samples in stereo make one whole frame and one spare value. That costs a warning, not
    // an error, and the whole frame is kept.
    const auto clip = AudioClip::FromFloat({0.1f, 0.2f, 0.3f}, 2, 44100);
    EXPECT_EQ(clip.FrameCount(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

struct PitchCase {
    double Pitch;
    std::size_t Frames;
    std::size_t Expected;
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.Pitch << " of " << c.Frames; }

class AudioClipResample : public ::testing::TestWithParam<PitchCase> {};

TEST_P(AudioClipResample, ChangesTheFrameCount) {
    const auto& c = GetParam();
    const auto clip = Ramp(c.Frames);
    const auto resampled = clip.Resampled(c.Pitch);
    EXPECT_EQ(clip.ResampledFrameCount(c.Pitch), c.Expected);
    EXPECT_EQ(resampled.FrameCount(), c.Expected);
    EXPECT_EQ(resampled.SampleRate(), clip.SampleRate());
    EXPECT_EQ(clip.FrameCount(), c.Frames);  // the original is untouched
}

// The expected length is the frame count divided by the pitch, as a whole number: 1000 / 1.5 =
// 666.67 gives 667. One frame at pitch 3 would be a third of a frame, yet a clip that has sound
// keeps at least one.
INSTANTIATE_TEST_SUITE_P(AudioClip, AudioClipResample,
                         ::testing::Values(PitchCase{2.0, 1000, 500}, PitchCase{0.5, 1000, 2000}, PitchCase{1.5, 1000, 667},
                                           PitchCase{1.05, 44100, 42000}, PitchCase{3.0, 1, 1}, PitchCase{1.0, 123, 123}));

TEST(AudioClipTest, ResamplingInterpolatesBetweenFrames) {
    const auto clip = Ramp(1000);
    const auto faster = clip.Resampled(2.0);
    // Output frame n reads source position n * pitch: 10 * 2.0 = 20 gives 0.020. Below, 21 * 0.5 =
    // 10.5 falls midway between 0.010 and 0.011.
    EXPECT_FLOAT_EQ(faster.SampleAt(10, 0), 0.020f);
    const auto slower = clip.Resampled(0.5);
    EXPECT_NEAR(slower.SampleAt(21, 0), 0.0105f, 1e-6);
    // Past the last source frame the last value holds, never reading beyond the samples.
    EXPECT_FLOAT_EQ(slower.SampleAt(1999, 0), 0.999f);
}

TEST(AudioClipTest, ResamplingKeepsFormatAndChannels) {
    std::vector<std::int16_t> stereo;
    for (int i = 0; i < 100; ++i) {
        // The channels mirror each other, so mixing them up while interpolating would show. At
        // pitch 2, output frame 10 reads source frame 20, hence 2000 and -2000.
        stereo.push_back(static_cast<std::int16_t>(i * 100));
        stereo.push_back(static_cast<std::int16_t>(-i * 100));
    }
    const auto clip = AudioClip::FromInt16(std::move(stereo), 2, 22050);
    const auto faster = clip.Resampled(2.0);
    EXPECT_EQ(faster.Format(), SampleFormat::Int16);
    EXPECT_EQ(faster.Channels(), 2);
    EXPECT_EQ(faster.FrameCount(), 50u);
    EXPECT_EQ(faster.Int16Samples()[2 * 10], 2000);
    EXPECT_EQ(faster.Int16Samples()[2 * 10 + 1], -2000);
}

TEST(AudioClipTest, PitchOneSharesAndBadPitchIsLogged) {
    const auto clip = Ramp(100);
    EXPECT_TRUE(clip.Resampled(1.0).SharesSamplesWith(clip));
    EXPECT_FALSE(clip.Resampled(2.0).SharesSamplesWith(clip));

    // NaN is listed because it fails every ordered comparison, so a plain "pitch <= 0" test would
    // let it through. The capture sits inside the loop to count each value's warning from zero.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        LogCapture log;
        EXPECT_EQ(clip.Resampled(bad).FrameCount(), 100u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << bad;
    }
    EXPECT_TRUE(AudioClip().Resampled(2.0).IsEmpty());
}

}  // namespace
}  // namespace Engine
