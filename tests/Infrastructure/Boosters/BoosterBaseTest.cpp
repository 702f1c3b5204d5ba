#include "Infrastructure/Boosters/BoosterEffects.h"
#include "Mechanics/Grid/GridField.h"
#include "Support/StubSoundService.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Infrastructure;

namespace {

// Each booster names its own kind and plays its own activation sound; the double fire has one
// of its own, not the freeze's.
TEST(BoosterBaseTest, TheDoubleFirePlaysItsOwnSoundAndNamesItsKind) {
    TestSupport::StubSoundService sounds;
    DoubleFireBooster booster(sounds);
    EXPECT_EQ(booster.Type(), BoosterType::DoubleAttack);
    EXPECT_FALSE(booster.IsBlock());
    Mechanics::GridField emptyBoard;
    Engine::Task<> launch = booster.Launch(emptyBoard, {});
    EXPECT_TRUE(launch.IsCompleted());
    EXPECT_FALSE(booster.IsBlock());
    EXPECT_EQ(sounds.Played, std::vector<SoundId>{SoundId::Firebuff});
}

}  // namespace
