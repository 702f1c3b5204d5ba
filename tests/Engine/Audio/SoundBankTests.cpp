/*
 * Checks that a sound bank stores recipes and runs one only when its clip's samples are first
 * needed, sharing the result between copies.
 */
#include "Engine/Audio/SoundBank.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

AudioClip Tone(float level) { return AudioClip::FromFloat(std::vector<float>(100, level), 1, 1000); }

TEST(SoundBankTest, SynthesisesAClipOnceOnFirstUse) {
    int made = 0;
    SoundBank bank;
    bank.Add("Beep", [&made] {
        ++made;
        return Tone(0.5f);
    });
    // Taken before synthesis on purpose: the copy must trigger the recipe and share its result.
    const AudioClip copy = bank.Get("Beep");
    EXPECT_EQ(made, 0);  // adding and copying cost nothing
    EXPECT_FALSE(copy.IsMade());
    EXPECT_EQ(bank.MadeCount(), 0u);

    // Asking for the frame count is what runs the recipe.
    EXPECT_EQ(copy.FrameCount(), 100u);
    EXPECT_EQ(made, 1);
    // The recipe gave no name, so this one comes from the bank.
    EXPECT_EQ(copy.Name(), "Beep");
    EXPECT_FLOAT_EQ(bank.Get("Beep").SampleAt(3, 0), 0.5f);  // the bank's clip is the same one
    EXPECT_TRUE(copy.SharesSamplesWith(bank.Get("Beep")));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(bank.MadeCount(), 1u);
}

TEST(SoundBankTest, ARecipeThatMakesNothingGivesAnEmptyClip) {
    SoundBank bank;
    bank.Add("Silence", [] { return AudioClip{}; });
    EXPECT_TRUE(bank.Has("Silence"));
    EXPECT_TRUE(bank.Get("Silence").IsEmpty());
    EXPECT_EQ(bank.Get("Silence").Length(), 0.0);
}

TEST(SoundBankTest, UnknownNamesWarnAndGiveAnEmptyClip) {
    SoundBank bank;
    // The capture must be in place before Get, which logs the warning.
    LogCapture log;
    EXPECT_FALSE(bank.Has("Kaboom"));
    EXPECT_TRUE(bank.Get("Kaboom").IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Kaboom"));
}

}  // namespace
}  // namespace Engine
