/*
 * Renders tones into sample buffers and checks values at chosen indices. Low sample rates keep the
 * arithmetic simple: at 1000 Hz, sample 50 lies 50 ms in. Steady gives tones a flat envelope, so
 * the waveform, glide, wrapping and mixing tests see the raw wave. Envelopes are checked directly
 * through LevelAt and again through the sequenced notes.
 */
#include "Engine/Audio/Synth.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {
namespace {

// T is the time since the note began and Hold is how long it is held before the release starts.
struct EnvelopePoint {
    float T;
    float Hold;
    float Level;
};

TEST(SynthEnvelopeTest, FollowsAttackDecaySustainRelease) {
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s. At 0.2 the decay is half done,
    // midway from 1 to 0.5, so 0.75. In the last point the release starts at 0.05 from level 0.5,
    // and 0.2 s later half of it is gone: 0.25.
    const Envelope env{0.1f, 0.2f, 0.5f, 0.4f};
    const EnvelopePoint points[] = {
        {-0.1f, 1.0f, 0.0f},                                                                                       // before the note
        {0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f},    {0.2f, 1.0f, 0.75f}, {0.5f, 1.0f, 0.5f},  // sustain
        {1.2f, 1.0f, 0.25f},                                              // half-way through the release
        {1.4f, 1.0f, 0.0f},  {3.0f, 1.0f, 0.0f},  {0.25f, 0.05f, 0.25f},  // released during the attack: falls from the level reached (0.5)
    };
    for (const auto& p : points) EXPECT_NEAR(env.LevelAt(p.T, p.Hold), p.Level, 1e-5f) << "t=" << p.T << " hold=" << p.Hold;
}

TEST(SynthTest, MidiToHz) {
    // Twelve notes up double the frequency, so 81 is exactly twice 69.
    EXPECT_FLOAT_EQ(MidiToHz(69), 440.0f);
    EXPECT_FLOAT_EQ(MidiToHz(81), 880.0f);
    EXPECT_NEAR(MidiToHz(60), 261.63f, 0.01f);
}

Tone Steady(Waveform wave, float hz, float hold) {
    Tone t;
    t.Wave = wave;
    t.StartHz = hz;
    t.Hold = hold;
    t.Volume = 1.0f;
    // No attack, decay or release and full sustain: the level stays at 1 for the whole hold.
    t.Env = {0.0f, 0.0f, 1.0f, 0.0f};
    return t;
}

TEST(SynthTest, WaveformsHaveTheirShapes) {
    // 100 Hz at 8000 Hz: 80 samples a period.
    struct Case {
        Waveform Wave;
        float AtQuarter;  // value a quarter period in
    };
    for (const Case c :
         {Case{Waveform::Sine, 1.0f}, Case{Waveform::Square, 1.0f}, Case{Waveform::Triangle, 0.0f}, Case{Waveform::Saw, -0.5f}}) {
        SynthBuffer buffer(8000, 0.1);
        buffer.AddTone(Steady(c.Wave, 100, 0.1f), 0);
        // Sample 20 of an 80-sample period is the quarter point: the sine is at its peak, and a
        // saw climbing from -1 to 1 has reached -0.5.
        EXPECT_NEAR(buffer.Samples()[20], c.AtQuarter, 0.05f) << static_cast<int>(c.Wave);
        const auto [lo, hi] = std::minmax_element(buffer.Samples().begin(), buffer.Samples().end());
        EXPECT_GE(*lo, -1.0f);
        EXPECT_LE(*hi, 1.0f);
    }
}

TEST(SynthTest, NoiseIsReproduciblePerSeed) {
    auto render = [](std::uint32_t seed) {
        SynthBuffer buffer(8000, 0.05);
        Tone t = Steady(Waveform::Noise, 4000, 0.05f);
        t.Seed = seed;
        buffer.AddTone(t, 0);
        // The samples are copied out because the buffer ends with the lambda.
        return std::vector<float>(buffer.Samples().begin(), buffer.Samples().end());
    };
    EXPECT_EQ(render(3), render(3));
    EXPECT_NE(render(3), render(4));
}

TEST(SynthTest, GlideEndsNearItsTargetPitch) {
    // Count zero crossings in the last 50 ms of a 200 -> 800 Hz glide.
    SynthBuffer buffer(44100, 0.5);
    Tone t = Steady(Waveform::Sine, 200, 0.5f);
    t.EndHz = 800;
    buffer.AddTone(t, 0);
    const auto s = buffer.Samples();
    int crossings = 0;
    // 2205 samples are 50 ms at 44100 Hz, and a cycle crosses zero twice. The window's middle is
    // 95% through the glide, where a constant-ratio sweep is at 200 * 4^0.95, about 746 Hz. One
    // crossing more or less shifts the result by 10 Hz, hence the wide tolerance.
    for (std::size_t i = s.size() - 2205; i + 1 < s.size(); ++i) crossings += (s[i] < 0) != (s[i + 1] < 0);
    EXPECT_NEAR(crossings / 2.0 / 0.05, 745, 40);
}

TEST(SynthTest, OneShotBufferCutsAndLoopingBufferWraps) {
    const Tone late = Steady(Waveform::Square, 100, 0.2f);
    SynthBuffer cut(1000, 1.0);
    cut.AddTone(late, 0.9);
    SynthBuffer loop(1000, 1.0, true);
    loop.AddTone(late, 0.9);
    // The tone needs 200 samples but starts at 900 of 1000. The last 100 are dropped, or in the
    // loop land on samples 0 to 99, so 50 sounds and 150 does not.
    EXPECT_EQ(cut.Samples()[50], 0.0f);
    EXPECT_NE(loop.Samples()[50], 0.0f);
    EXPECT_EQ(loop.Samples()[150], 0.0f);
}

TEST(SynthTest, MixAndNormalize) {
    SynthBuffer a(1000, 0.1), b(1000, 0.05);
    b.AddTone(Steady(Waveform::Square, 100, 0.05f), 0);
    // The 50 samples of b land at 50 to 99 at half gain, leaving sample 10 silent and 60 at 0.5 in
    // magnitude.
    a.Mix(b, 0.5f, 0.05);
    EXPECT_EQ(a.Samples()[10], 0.0f);
    EXPECT_FLOAT_EQ(std::abs(a.Samples()[60]), 0.5f);
    a.Normalize(0.8f);
    EXPECT_FLOAT_EQ(*std::max_element(a.Samples().begin(), a.Samples().end()), 0.8f);

    LogCapture log;
    // Same length but another sample rate, which mixing reports with one warning.
    SynthBuffer other(2000, 0.1);
    a.Mix(other, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    SynthBuffer silent(1000, 0.1);
    silent.Normalize(1.0f);  // no division by zero
    EXPECT_EQ(silent.Samples()[5], 0.0f);
}

TEST(SynthTest, SequencedNotesStayInsideTheirSlots) {
    // 60 beats a minute: a beat is one second. Each note must be silent by the end of its slot.
    SynthBuffer buffer(1000, 4.0);
    Tone instrument = Steady(Waveform::Square, 440, 0);
    instrument.Env = {0.01f, 0.1f, 0.8f, 0.2f};
    // Each note is start beat, length in beats and MIDI number. The second fills 2.0 to 2.5 s, so
    // 2700 is silent; the third has 0.1 s, less than the 0.2 s release, and must still be over by
    // 3200.
    const std::vector<Note> notes = {{0, 1, 69}, {2, 0.5f, 81}, {3, 0.1f, 57}};
    PlaySequence(buffer, instrument, notes, 60);
    const auto s = buffer.Samples();
    EXPECT_NE(s[500], 0.0f);
    EXPECT_NEAR(s[999], 0.0f, 0.01f);
    EXPECT_EQ(s[1500], 0.0f);  // the gap between the first and second notes
    EXPECT_EQ(s[2700], 0.0f);  // after the half-beat note
    EXPECT_NE(s[3020], 0.0f);  // a note shorter than the release still sounds
    EXPECT_EQ(s[3200], 0.0f);

    LogCapture log;
    // A tempo of zero gives a beat no finite length, so one warning is expected.
    PlaySequence(buffer, instrument, notes, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace Engine
