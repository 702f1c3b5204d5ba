/*
 * Plays voices on a silent AudioSystem, whose clock the tests move with Advance instead of waiting
 * for real time. Scripts apply one action at a time to a source or to the clock and check the
 * playing and paused states after each. The remaining tests cover clip changes, clamping, pitch
 * rounding and moves. A source is tied to the system it was built with, so the system is declared
 * first and outlives it.
 */
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace Engine {
namespace {

// 500 frames at 1000 Hz: a half-second clip with easy numbers.
AudioClip HalfSecondClip() { return AudioClip::FromFloat(std::vector<float>(500, 0.25f), 1, 1000, "half"); }

TEST(AudioSystemTest, SilentWhenAskedLogsOneLine) {
    LogCapture log;
    // The line is logged during construction, so the capture has to exist before the system does.
    AudioSystem system(AudioSettings{.Silent = true});
    EXPECT_TRUE(system.IsSilent());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("silent"));
}

TEST(AudioSystemTest, DummyDriverCountsAsNoDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL takes its driver from the environment variable, which is why it is set before the system
    // is constructed. The dummy driver opens without hardware, yet the system must still report
    // itself silent.
    LogCapture log;
    AudioSystem system;
    EXPECT_TRUE(system.IsSilent());
    EXPECT_EQ(log.Entries().size(), 1u);

    // Every voice call still works and does nothing audible.
    AudioSource source(system);
    source.SetClip(HalfSecondClip());
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSystemTest, AdvanceIgnoresBadDeltas) {
    AudioSystem system(AudioSettings{.Silent = true});
    system.Advance(0.5);
    // Neither a negative nor a NaN delta may touch the clock. Adding a NaN would be permanent,
    // since every later sum would be NaN too.
    system.Advance(-3);
    system.Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(system.SilentTime(), 0.5);
}

enum class Act { Play, Pause, UnPause, Stop, LoopOn, LoopOff, Wait };

// One action and the state expected right after it. Playing and Paused are never both true; both
// false means the voice has not started, was stopped or ran out. Actions other than Wait carry 0
// seconds.
struct Step {
    Act Action;
    double Seconds;  // for Wait
    bool Playing;
    bool Paused;
};

// The name also becomes the suffix of the generated test, so it must be unique in the table and
// hold just letters, digits or underscores.
struct Script {
    std::string Name;
    float Pitch;
    std::vector<Step> Steps;
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const Script& c, std::ostream* os) { *os << c.Name; }

class SilentVoiceScript : public ::testing::TestWithParam<Script> {};

TEST_P(SilentVoiceScript, FollowsTheClipOnTheSystemClock) {
    AudioSystem system(AudioSettings{.Silent = true});
    AudioSource source(system);
    source.SetClip(HalfSecondClip());
    // The pitch is set before the first step, so the script's first Play already uses it.
    source.SetPitch(GetParam().Pitch);
    // Counts from zero and is printed on failure, since every step shares the same two checks.
    int index = 0;
    for (const Step& step : GetParam().Steps) {
        switch (step.Action) {
            case Act::Play: source.Play(); break;
            case Act::Pause: source.Pause(); break;
            case Act::UnPause: source.UnPause(); break;
            case Act::Stop: source.Stop(); break;
            case Act::LoopOn: source.SetLoop(true); break;
            case Act::LoopOff: source.SetLoop(false); break;
            case Act::Wait: system.Advance(step.Seconds); break;
        }
        EXPECT_EQ(source.IsPlaying(), step.Playing) << "step " << index;
        EXPECT_EQ(source.IsPaused(), step.Paused) << "step " << index;
        ++index;
    }
}

// The clip lasts 0.5 s, and the waits land on either side of its end, not on it, to keep rounding
// out of the result: 0.49 still plays, 0.51 has ended. With a pause, 0.2 + 0.29 = 0.49 s are
// played and the 10 paused seconds do not count. In the restart scripts 0.4 + 0.4 would pass the
// end, so playing on proves that Play went back to the start. Pitch divides the length: 0.25 s at
// 2.0, 1 s at 0.5.
INSTANTIATE_TEST_SUITE_P(
    AudioSource, SilentVoiceScript,
    ::testing::Values(
        Script{
            "PlaysForTheClipLength", 1.0f, {{Act::Play, 0, true, false}, {Act::Wait, 0.49, true, false}, {Act::Wait, 0.02, false, false}}},
        Script{"PauseHoldsThePosition",
               1.0f,
               {{Act::Play, 0, true, false},
                {Act::Wait, 0.2, true, false},
                {Act::Pause, 0, false, true},
                {Act::Wait, 10, false, true},
                {Act::UnPause, 0, true, false},
                {Act::Wait, 0.29, true, false},
                {Act::Wait, 0.02, false, false}}},
        Script{"StopEndsAndUnPauseCannotRevive",
               1.0f,
               {{Act::Play, 0, true, false}, {Act::Pause, 0, false, true}, {Act::Stop, 0, false, false}, {Act::UnPause, 0, false, false}}},
        Script{"PlayRestartsFromTheStart",
               1.0f,
               {{Act::Play, 0, true, false},
                {Act::Wait, 0.4, true, false},
                {Act::Play, 0, true, false},
                {Act::Wait, 0.4, true, false},
                {Act::Wait, 0.11, false, false}}},
        Script{"PlayAfterPauseRestarts",
               1.0f,
               {{Act::Play, 0, true, false},
                {Act::Wait, 0.4, true, false},
                {Act::Pause, 0, false, true},
                {Act::Play, 0, true, false},
                {Act::Wait, 0.4, true, false}}},
        Script{"PauseOnAFinishedVoiceDoesNothing",
               1.0f,
               {{Act::Play, 0, true, false}, {Act::Wait, 1, false, false}, {Act::Pause, 0, false, false}, {Act::UnPause, 0, false, false}}},
        Script{"LoopPlaysUntilStop",
               1.0f,
               {{Act::LoopOn, 0, false, false},
                {Act::Play, 0, true, false},
                {Act::Wait, 100, true, false},
                {Act::Pause, 0, false, true},
                {Act::UnPause, 0, true, false},
                {Act::Stop, 0, false, false}}},
        Script{"LoopFlagAppliesFromTheNextPlay",
               1.0f,
               {{Act::Play, 0, true, false},
                {Act::LoopOn, 0, true, false},
                {Act::Wait, 0.6, false, false},
                {Act::Play, 0, true, false},
                {Act::Wait, 5, true, false},
                {Act::LoopOff, 0, true, false},
                {Act::Wait, 5, true, false},
                {Act::Play, 0, true, false},
                {Act::Wait, 0.6, false, false}}},
        Script{"DoublePitchHalvesTheLength",
               2.0f,
               {{Act::Play, 0, true, false}, {Act::Wait, 0.24, true, false}, {Act::Wait, 0.02, false, false}}},
        Script{"HalfPitchDoublesTheLength",
               0.5f,
               {{Act::Play, 0, true, false}, {Act::Wait, 0.99, true, false}, {Act::Wait, 0.02, false, false}}}),
    [](const auto& info) { return info.param.Name; });

class AudioSourceTest : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so every clock starts at zero, and it outlives the
    // sources local to the test body.
    AudioSystem _system{AudioSettings{.Silent = true}};
};

TEST_F(AudioSourceTest, NoClipOrEmptyClipPlaysNothing) {
    AudioSource source(_system);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(AudioClip());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NewClipStopsTheVoice) {
    AudioSource source(_system);
    source.SetClip(HalfSecondClip());
    source.Play();
    // Even a clip with identical content stops the voice; another Play is needed to hear it.
    source.SetClip(HalfSecondClip());
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
    AudioSource source(_system);
    source.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    source.SetPitch(10.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), AudioSource::MaxPitch);
    source.SetPitch(0.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), AudioSource::MinPitch);
    // A valid pitch goes in first so that the NaN can be seen to be ignored: the result is the
    // earlier 1.2, not one of the limits.
    source.SetPitch(1.2f);
    source.SetPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.Pitch(), 1.2f);
}

TEST_F(AudioSourceTest, EffectivePitchIsRoundedToTheCacheStep) {
    // Nearby pitches collapse onto one value: 1.0123 goes down to 1.01 and 1.0476 up to 1.05.
    // Out-of-range input is clamped as well, so 9 gives MaxPitch.
    EXPECT_DOUBLE_EQ(AudioSource::EffectivePitch(1.0f), 1.0);
    EXPECT_NEAR(AudioSource::EffectivePitch(1.0123f), 1.01, 1e-9);
    EXPECT_NEAR(AudioSource::EffectivePitch(1.0476f), 1.05, 1e-9);
    EXPECT_NEAR(AudioSource::EffectivePitch(9.0f), AudioSource::MaxPitch, 1e-6);
}

TEST_F(AudioSourceTest, MovedSourceKeepsItsVoice) {
    AudioSource first(_system);
    first.SetClip(HalfSecondClip());
    first.Play();
    AudioSource second(std::move(first));
    EXPECT_TRUE(second.IsPlaying());
    // The moved-to source must still follow the clock: 0.6 s is past the 0.5 s clip, so the voice
    // ends.
    _system.Advance(0.6);
    EXPECT_FALSE(second.IsPlaying());

    // No capacity is reserved, so the growing vector relocates voices that are already playing.
    // The clock stands still meanwhile, so all 40 must still be playing afterwards.
    std::vector<AudioSource> voices;
    for (int i = 0; i < 40; ++i) {
        voices.emplace_back(_system);
        voices.back().SetClip(HalfSecondClip());
        voices.back().Play();
    }
    for (const auto& v : voices) EXPECT_TRUE(v.IsPlaying());
}

}  // namespace
}  // namespace Engine
