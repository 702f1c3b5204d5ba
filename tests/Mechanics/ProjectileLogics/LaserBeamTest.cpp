/*
 * Fires a pooled laser beam between two scene nodes and follows its line frame by frame. A shot
 * grows from the start to the target, may be held, and then draws its start in towards the target
 * before the beam switches itself off. Fire returns a task that completes at the end of the shot,
 * and the tests step the runtime by hand to look at the line in between. They also cover ends that
 * move or are destroyed during the shot.
 */
#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Mechanics/ProjectileLogics/LaserBeam.h"
#include "Mechanics/UnitActions/ActionsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Mechanics;
using ActionTests::ActionsWorld;
using Infrastructure::SoundId;

namespace {

class LaserBeamShot : public ::testing::Test {
protected:
    LaserBeamShot() {
        Engine::Scene& scene = World.Runtime.ActiveScene();
        Beam = World.InjectedPool->Spawn<LaserBeam>(World.Actions.LaserBeam, glm::vec3(0.0f), nullptr);
        From = &scene.CreateNode("From");
        To = &scene.CreateNode("To");
        To->SetPosition({3.0f, 0.0f, 0.0f});
    }

    const Engine::LineRenderer& Line() const { return *Beam->Line; }

    // Declared first and so destroyed last. The pointers below are borrowed from its scene and
    // pool.
    ActionsWorld World;
    LaserBeam* Beam = nullptr;
    Engine::SceneNode* From = nullptr;
    Engine::SceneNode* To = nullptr;
};

TEST_F(LaserBeamShot, GrowsToTheTargetThenRetractsIntoIt) {
    ASSERT_NE(Beam, nullptr);
    Engine::Task<> shot = Beam->Fire(*From, *To);
    EXPECT_TRUE(Line().Enabled());
    EXPECT_TRUE(Beam->ImpactEffect->ActiveSelf());
    EXPECT_EQ(Line().From, glm::vec3(0.0f));
    EXPECT_GT(Line().To.x, 0.0f);  // the first step ran in the call

    // Four steps into growing (the launch frame's and three more) the end has come 4/60 s of 0.15 s
    // of the way, and the impact rides on it.
    World.Runtime.StepFrames(3, ActionsWorld::Dt);
    // 4/60 s is 0.0667 s, or 0.444 of the growing time, which puts the end at about x = 1.33.
    EXPECT_NEAR(Line().To.x, 3.0f * (4.0f / 60.0f) / 0.15f, 0.01f);
    EXPECT_EQ(Beam->ImpactEffect->Position(), Line().To);

    // Starts at 3 to count the frames already stepped above.
    int frames = 3;
    while (!shot.IsCompleted() && frames < 100) {
        World.Runtime.Step(ActionsWorld::Dt);
        ++frames;
        // Retracting: the end stays on the target.
        if (!shot.IsCompleted() && Line().From.x > 0.0f) {
            EXPECT_EQ(Line().To, To->Position());
        }
    }
    ASSERT_TRUE(shot.IsCompleted());
    // 0.15 s growing and 0.15 s retracting with no hold between.
    EXPECT_GE(frames, 18);
    // 0.3 s at 60 frames a second is 18 frames, with two to spare for rounding and the change of
    // phase.
    EXPECT_LE(frames, 20);
    EXPECT_FALSE(Line().Enabled());
    EXPECT_FALSE(Beam->ImpactEffect->ActiveSelf());
    EXPECT_FALSE(Beam->Node().ActiveSelf());
}

// One beam is fired twice, so the second round also shows that a finished beam can be used again.
// The target and the list of sounds are reset because the first round changed them.
TEST_F(LaserBeamShot, AHeldBeamFollowsMovingEndsOnlyWhenAskedTo) {
    for (const bool follow : {false, true}) {
        Beam->Duration = 0.6f;  // 0.3 s held between growing and retracting
        Beam->InstantPositionUpdate = follow;
        Beam->SoundOnHit = SoundId::Electricity;
        To->SetPosition({3.0f, 0.0f, 0.0f});
        World.Sounds.Played.clear();
        Engine::Task<> shot = Beam->Fire(*From, *To);
        // Growing ends at 0.15 s and retracting starts at 0.45 s, so the target moves while the
        // beam is held.
        World.Runtime.StepSeconds(0.25, ActionsWorld::Dt);
        To->SetPosition({3.0f, 0.0f, 2.0f});
        World.Runtime.StepFrames(2, ActionsWorld::Dt);
        EXPECT_EQ(Line().To, follow ? glm::vec3(3.0f, 0.0f, 2.0f) : glm::vec3(3.0f, 0.0f, 0.0f)) << follow;
        EXPECT_EQ(std::count(World.Sounds.Played.begin(), World.Sounds.Played.end(), SoundId::Electricity) > 0, follow)
            << "the hit sound loops only while the beam is held live";
        ASSERT_TRUE(World.Finish(shot));
        EXPECT_FALSE(Beam->Node().ActiveSelf());
    }
}

TEST_F(LaserBeamShot, AnEndThatGoesMidShotDoesNotBreakIt) {
    Beam->Duration = 0.6f;
    Beam->InstantPositionUpdate = true;
    Engine::LogCapture log;
    Engine::Task<> shot = Beam->Fire(*From, *To);
    // Also within the hold, with the retraction still to come after the target is gone.
    World.Runtime.StepSeconds(0.2, ActionsWorld::Dt);
    Engine::Destroy(*To);
    ASSERT_TRUE(World.Finish(shot));
    EXPECT_FALSE(shot.IsFaulted());
    EXPECT_EQ(Line().To, glm::vec3(3.0f, 0.0f, 0.0f)) << "the shot plays out on the ends as they were";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
