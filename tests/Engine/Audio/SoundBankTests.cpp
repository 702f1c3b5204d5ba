#include "Engine/Audio/SoundBank.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Engine {
namespace {

// Building the bank once keeps the suite quick; every test only reads it.
class SoundBankTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _bank = std::make_unique<SoundBank>(); }
    static void TearDownTestSuite() { _bank.reset(); }
    static const SoundBank& Bank() { return *_bank; }

private:
    static inline std::unique_ptr<SoundBank> _bank;
};

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.FloatSamples()) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST_F(SoundBankTest, NamesFollowTheGamesOrder) {
    const auto names = SoundBank::SoundNames();
    ASSERT_EQ(names.size(), 42u);
    EXPECT_EQ(names[0], "Empty");
    EXPECT_EQ(names[1], "Click");
    EXPECT_EQ(names[4], "ScreenOpen");
    EXPECT_EQ(names[33], "WoodCrush");
    EXPECT_EQ(names[34], "Bounce");
    EXPECT_EQ(names[41], "StepSqueak");
}

TEST_F(SoundBankTest, EverySoundHasAShortCleanClip) {
    for (std::string_view name : SoundBank::SoundNames()) {
        if (name == SoundBank::EmptyName) continue;
        SCOPED_TRACE(std::string(name));
        ASSERT_TRUE(Bank().Has(name));
        const AudioClip& clip = Bank().Get(name);
        ASSERT_FALSE(clip.IsEmpty());
        EXPECT_EQ(clip.Name(), name);
        EXPECT_EQ(clip.SampleRate(), SoundBank::SampleRate);
        EXPECT_LE(clip.Length(), 1.2);
        EXPECT_GT(Peak(clip), 0.2f);  // audible
        EXPECT_LE(Peak(clip), 1.0f);  // never clips
        // Starts and ends in silence, so it does not click.
        EXPECT_LT(std::abs(clip.SampleAt(0, 0)), 0.02f);
        EXPECT_LT(std::abs(clip.SampleAt(clip.FrameCount() - 1, 0)), 0.02f);
    }
}

TEST_F(SoundBankTest, EmptyHasNoClipAndUnknownNamesWarn) {
    LogCapture log;
    EXPECT_FALSE(Bank().Has("Empty"));
    EXPECT_TRUE(Bank().Get("Empty").IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(Bank().Get("Kaboom").IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Kaboom"));
}

TEST_F(SoundBankTest, NoTwoClipsSoundAlike) {
    // Not only different bytes: the shapes must differ (normalised correlation well below 1).
    const auto& clips = Bank().Clips();
    for (auto a = clips.begin(); a != clips.end(); ++a) {
        for (auto b = std::next(a); b != clips.end(); ++b) {
            const auto sa = a->second.FloatSamples();
            const auto sb = b->second.FloatSamples();
            EXPECT_FALSE(std::equal(sa.begin(), sa.end(), sb.begin(), sb.end())) << a->first << " = " << b->first;
            const std::size_t n = std::min(sa.size(), sb.size());
            double ab = 0, aa = 0, bb = 0;
            for (std::size_t i = 0; i < n; ++i) {
                ab += double(sa[i]) * sb[i];
                aa += double(sa[i]) * sa[i];
                bb += double(sb[i]) * sb[i];
            }
            if (aa > 0 && bb > 0) {
                EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.9) << a->first << " ~ " << b->first;
            }
        }
    }
}

TEST_F(SoundBankTest, MusicIsASeamlessLoop) {
    ASSERT_TRUE(Bank().Has(SoundBank::MusicName));
    const AudioClip& music = Bank().Get(SoundBank::MusicName);
    EXPECT_GE(music.Length(), 8.0);
    EXPECT_LE(music.Length(), 16.0);
    const float first = music.SampleAt(0, 0);
    const float last = music.SampleAt(music.FrameCount() - 1, 0);
    EXPECT_LT(std::abs(first), 0.01f);
    EXPECT_LT(std::abs(last), 0.01f);
    EXPECT_LT(std::abs(last - first), 0.01f);

    // Something plays throughout: no quarter-second stretch of silence.
    const std::size_t window = SoundBank::SampleRate / 4;
    for (std::size_t start = 0; start + window <= music.FrameCount(); start += window) {
        float peak = 0;
        for (std::size_t i = start; i < start + window; ++i) peak = std::max(peak, std::abs(music.SampleAt(i, 0)));
        EXPECT_GT(peak, 0.05f) << "silent at " << start / double(SoundBank::SampleRate) << " s";
    }
}

}  // namespace
}  // namespace Engine
