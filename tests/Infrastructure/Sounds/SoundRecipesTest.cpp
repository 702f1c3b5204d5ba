/*
 * Checks the game's synthesised sounds: the numbering of their ids, that nothing is made before it
 * is used, and that the clips are short, audible, quiet at both ends and unlike one another, with
 * the music tested apart as a loop. The measurements share one bank, made before the first test of
 * the suite and released after the last. The test for lazy making builds a bank of its own,
 * because reading the shared one may already have made clips in it.
 */
#include "Infrastructure/Sounds/SoundRecipes.h"

#include "Engine/Audio/SoundBank.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Infrastructure {
namespace {

using Engine::AudioClip;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SoundBank;

// Building the bank once keeps the suite quick; every test only reads it.
class SoundRecipesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _bank = std::make_unique<SoundBank>(MakeGameSoundBank()); }
    static void TearDownTestSuite() { _bank.reset(); }
    static const SoundBank& Bank() { return *_bank; }

private:
    // Static because gtest makes a new fixture object for each test. It is null outside the
    // suite's run, so Bank() may be called only from within the tests.
    static inline std::unique_ptr<SoundBank> _bank;
};

// Largest absolute sample; a clip without samples gives 0 and so fails the audibility check.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.FloatSamples()) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST_F(SoundRecipesTest, NamesFollowTheGamesOrder) {
    ASSERT_EQ(SoundIdCount, 42);
    EXPECT_EQ(SoundIdNames().Name(SoundId::Empty), "Empty");
    EXPECT_EQ(SoundIdNames().Name(SoundId::Click), "Click");
    // Fixed numbers at several places catch an id that was inserted or moved: one added before
    // WoodCrush would push it from 33 to 34.
    EXPECT_EQ(static_cast<int>(SoundId::ScreenOpen), 4);
    EXPECT_EQ(static_cast<int>(SoundId::WoodCrush), 33);
    EXPECT_EQ(static_cast<int>(SoundId::Bounce), 34);
    EXPECT_EQ(static_cast<int>(SoundId::StepSqueak), 41);
    EXPECT_EQ(SoundIdNames().Name(SoundId::StepSqueak), "StepSqueak");
    ASSERT_EQ(SoundRecipes().size(), static_cast<std::size_t>(SoundIdCount));
}

TEST_F(SoundRecipesTest, NothingIsSynthesisedUntilItIsUsed) {
    const SoundBank bank = MakeGameSoundBank();
    EXPECT_EQ(bank.MadeCount(), 0u);
    EXPECT_FALSE(bank.Get("Click").IsMade());
    EXPECT_FALSE(bank.Get(MusicName).IsMade());
}

TEST_F(SoundRecipesTest, EverySoundHasAShortCleanClip) {
    // Starts at 1 to pass over Empty, which has no clip.
    for (int i = 1; i < SoundIdCount; ++i) {
        const std::string_view name = SoundIdNames().Name(static_cast<SoundId>(i));
        SCOPED_TRACE(std::string(name));
        ASSERT_TRUE(Bank().Has(name));
        const AudioClip& clip = Bank().Get(name);
        // Ends the test on an empty clip, as FrameCount() - 1 below would have no frame to point
        // at.
        ASSERT_FALSE(clip.IsEmpty());
        EXPECT_EQ(clip.Name(), name);
        EXPECT_EQ(clip.SampleRate(), SoundSampleRate);
        EXPECT_LE(clip.Length(), 1.2);
        EXPECT_GT(Peak(clip), 0.2f);  // audible
        EXPECT_LE(Peak(clip), 1.0f);  // never clips
        // Starts and ends in silence, so it does not click.
        EXPECT_LT(std::abs(clip.SampleAt(0, 0)), 0.02f);
        EXPECT_LT(std::abs(clip.SampleAt(clip.FrameCount() - 1, 0)), 0.02f);
    }
}

TEST_F(SoundRecipesTest, EmptyHasNoClip) {
    LogCapture log;
    EXPECT_FALSE(Bank().Has("Empty"));
    EXPECT_TRUE(MakeSound(SoundId::Empty).IsEmpty());
    // One past the last id, 42, gives an empty clip too, and neither call logs a warning.
    EXPECT_TRUE(MakeSound(static_cast<SoundId>(SoundIdCount)).IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SoundRecipesTest, NoTwoClipsSoundAlike) {
    // Not only different bytes: the shapes must differ (normalised correlation well below 1).
    const auto& clips = Bank().Clips();
    for (auto a = clips.begin(); a != clips.end(); ++a) {
        // Starting after a compares each pair once and no clip with itself.
        for (auto b = std::next(a); b != clips.end(); ++b) {
            const auto sa = a->second.FloatSamples();
            const auto sb = b->second.FloatSamples();
            EXPECT_FALSE(std::equal(sa.begin(), sa.end(), sb.begin(), sb.end())) << a->first << " = " << b->first;
            // Clips differ in length, so just the stretch both cover is correlated.
            const std::size_t n = std::min(sa.size(), sb.size());
            double ab = 0, aa = 0, bb = 0;
            for (std::size_t i = 0; i < n; ++i) {
                ab += double(sa[i]) * sb[i];
                aa += double(sa[i]) * sa[i];
                bb += double(sb[i]) * sb[i];
            }
            // A silent stretch has zero energy and would make the division below meaningless.
            if (aa > 0 && bb > 0) {
                // Dividing by the energies removes loudness, and abs() makes an inverted copy
                // count as alike: for b = -2a the sums are ab = -2S, aa = S, bb = 4S, giving 2S /
                // 2S = 1, which fails.
                EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.9) << a->first << " ~ " << b->first;
            }
        }
    }
}

TEST_F(SoundRecipesTest, MusicIsASeamlessLoop) {
    ASSERT_TRUE(Bank().Has(MusicName));
    const AudioClip& music = Bank().Get(MusicName);
    EXPECT_GE(music.Length(), 8.0);
    EXPECT_LE(music.Length(), 16.0);
    const float first = music.SampleAt(0, 0);
    const float last = music.SampleAt(music.FrameCount() - 1, 0);
    EXPECT_LT(std::abs(first), 0.01f);
    EXPECT_LT(std::abs(last), 0.01f);
    // The two limits above would still allow a jump at the seam, such as 0.009 to -0.009, which is
    // 0.018.
    EXPECT_LT(std::abs(last - first), 0.01f);

    // Something plays throughout: no quarter-second stretch of silence.
    const std::size_t window = SoundSampleRate / 4;
    // Windows lie end to end, and a shorter rest is not measured: 10.1 s gives 40 windows and
    // leaves 0.1 s.
    for (std::size_t start = 0; start + window <= music.FrameCount(); start += window) {
        float peak = 0;
        for (std::size_t i = start; i < start + window; ++i) peak = std::max(peak, std::abs(music.SampleAt(i, 0)));
        EXPECT_GT(peak, 0.05f) << "silent at " << start / double(SoundSampleRate) << " s";
    }
}

}  // namespace
}  // namespace Infrastructure
