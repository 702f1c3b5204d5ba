#include "Engine/App/Application.h"
#include "Engine/Core/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

// A headless run's clock moves by the time played, not by the host's: a slow host (an emulator, a
// sanitizer build) must see the same advertising cooldowns and timers as a fast one.
TEST(HeadlessClockTest, MovesWithThePlayedFramesFromTheStart) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "headless-clock";
    std::filesystem::remove_all(folder);
    AppOptions options;
    options.Headless = true;
    options.Seconds = 5;
    options.DataDir = folder;
    const DateTime before = SystemClock().UtcNow();
    {
        Application app(options, "towermerge-test", "test");
        ASSERT_TRUE(app.Init());
        const DateTime start = Clocks::UtcNow();
        // The run starts at the host's present moment, in its zone.
        EXPECT_GE(start.SecondsSince(before), 0.0);
        EXPECT_LT(start.SecondsSince(before), 60.0);
        EXPECT_EQ(Clocks::Now().UtcOffsetSeconds(), SystemClock().Now().UtcOffsetSeconds());
        app.Run();
        // 300 frames of 1/60 s, however long the host took to draw them.
        EXPECT_DOUBLE_EQ(Clocks::UtcNow().SecondsSince(start), 5.0);
    }
    // Once the run is over, the host's clock is read again.
    EXPECT_NE(dynamic_cast<const SystemClock*>(&Clocks::Current()), nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
