/*
 * Plays two patterns through the haptics interface and checks that the player without a device
 * logs one line for each, in order, and reports having no device.
 */
#include "Engine/Core/Log.h"
#include "Engine/Ports/HapticsPlayer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(HapticsPlayerTest, LogsEachPatternWithoutADevice) {
    LoggingHapticsPlayer player;
    IHapticsPlayer& haptics = player;
    LogCapture log;
    haptics.Play("SoftImpact");
    haptics.Play("Failure");
    EXPECT_FALSE(haptics.HasDevice());
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].Text, "[Haptics] SoftImpact");
    EXPECT_EQ(log.Entries()[1].Text, "[Haptics] Failure");
}

}  // namespace
}  // namespace Engine
