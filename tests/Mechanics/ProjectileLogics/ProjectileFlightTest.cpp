/*
 * Launches pooled cannonballs at a target node and steps the runtime by hand to check the arc, the
 * timing, the impact and the way back to the pool. The fixture builds a launcher and a target four
 * units away, and each test then drives the task that LaunchProjectile returns. That task
 * completes on arrival, while the impact plays on afterwards and only its end makes the copy idle
 * again. A test that counts idle copies or launches a second shot therefore has to let the impact
 * run out first. Time scale is global state, so the test that changes it sets it back to 1.
 */
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Scene.h"
#include "Mechanics/ProjectileLogics/Projectile.h"
#include "Mechanics/ProjectileLogics/ProjectileLauncher.h"
#include "Mechanics/UnitActions/ActionsWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace Mechanics;
using ActionTests::ActionsWorld;
using Infrastructure::SoundId;

namespace {

// Holds one launcher, one target and the pool's idle count before any shot. The tests compare
// against that count, not a fixed number, so they do not depend on how many copies the pool
// prepares.
class ProjectileFlight : public ::testing::Test {
protected:
    ProjectileFlight() {
        Engine::SceneNode& node = World.Runtime.ActiveScene().CreateNode("Launcher");
        Launcher = &node.AddComponent<ProjectileLauncher>();
        // The launcher gets its dependencies by hand because it is added directly to a node. This
        // has to come before the first launch.
        World.Container().Inject(*Launcher);
        Launcher->ProjectilePrefab = World.Actions.Cannonball;
        Target = &World.Runtime.ActiveScene().CreateNode("Target");
        Target->SetPosition({4.0f, 0.0f, 0.0f});
        // One frame passes before the idle count is taken, so the count describes a running scene
        // with no shot in it.
        World.Runtime.Step(ActionsWorld::Dt);
        IdleAtStart = World.InjectedPool->IdleCount(World.Actions.Cannonball);
    }

    // The one copy in flight or showing its impact.
    Projectile* Flying() {
        // Idle copies hang under the pool's holder node, so a copy without a parent is one in use.
        // The first match is returned, which is clear only while a single shot is out, and null
        // means that none is.
        for (Projectile* p : World.Runtime.ActiveScene().FindComponents<Projectile>())
            if (p->Node().Parent() == nullptr) return p;
        return nullptr;
    }

    ActionsWorld World;
    ProjectileLauncher* Launcher = nullptr;
    Engine::SceneNode* Target = nullptr;
    std::size_t IdleAtStart = 0;
};

TEST_F(ProjectileFlight, FliesAnArcAndArrivesAfterItsDuration) {
    Engine::Task<> flight = Launcher->LaunchProjectile({0.0f, 0.0f, 0.0f}, *Target);
    Projectile* projectile = Flying();
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(World.InjectedPool->IdleCount(World.Actions.Cannonball), IdleAtStart - 1);
    // The first step ran in the launch frame.
    EXPECT_GT(projectile->Node().Position().x, 0.0f);

    // The highest point is found by sampling once a frame, before each step, so it can lie
    // slightly beside the true top of the arc.
    float peak = 0.0f, xAtPeak = 0.0f;
    int frames = 0;
    while (!flight.IsCompleted() && frames < 100) {
        const glm::vec3 p = projectile->Node().Position();
        if (p.y > peak) {
            peak = p.y;
            xAtPeak = p.x;
        }
        World.Runtime.Step(ActionsWorld::Dt);
        ++frames;
    }
    ASSERT_TRUE(flight.IsCompleted());
    // 0.5 s at 60 frames a second, give or take the rounding of the summed frame times.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_NEAR(peak, 2.0f, 0.01f) << "the arc tops out ArcHeight above the line at mid-flight";
    // Half of the four units is 2. One frame covers about 4 / 30 = 0.13 units, so the tolerance
    // allows the sampled peak to be one frame off the middle.
    EXPECT_NEAR(xAtPeak, 2.0f, 0.15f);
    // Exact equality: the last step has to land on the target itself, not merely near it.
    EXPECT_EQ(projectile->Node().Position(), Target->Position());
}

TEST_F(ProjectileFlight, FollowsAMovingTarget) {
    Engine::Task<> flight = Launcher->LaunchProjectile({0.0f, 0.0f, 0.0f}, *Target);
    Projectile* projectile = Flying();
    // Ten of about thirty frames, so the target moves while the shot is a third of the way along
    // and two thirds remain to bend towards the new place.
    World.Runtime.StepFrames(10, ActionsWorld::Dt);
    Target->SetPosition({3.0f, 0.0f, 2.0f});
    ASSERT_TRUE(World.Finish(flight));
    EXPECT_EQ(projectile->Node().Position(), glm::vec3(3.0f, 0.0f, 2.0f));
}

TEST_F(ProjectileFlight, RunsOnScaledTime) {
    struct Case {
        float Scale;
        int MinFrames, MaxFrames;
    };
    // The half second of flight is measured in scaled time. At scale 2 a frame counts for 1/30 s,
    // so 15 frames are enough; at 0.5 it counts for 1/120 s and 60 are needed. The extra frame
    // allows for rounding.
    for (const Case c : {Case{2.0f, 15, 16}, Case{0.5f, 60, 61}}) {
        Engine::Time::SetTimeScale(c.Scale);
        World.Runtime.Step(ActionsWorld::Dt);  // the launch frame's step uses the frame's own delta
        Engine::Task<> flight = Launcher->LaunchProjectile({0.0f, 0.0f, 0.0f}, *Target);
        int frames = 0;
        while (!flight.IsCompleted() && frames < 200) {
            World.Runtime.Step(ActionsWorld::Dt);
            ++frames;
        }
        EXPECT_GE(frames, c.MinFrames) << c.Scale;
        EXPECT_LE(frames, c.MaxFrames) << c.Scale;
    }
    // A time scale of 0 holds the shot where it is.
    Engine::Time::SetTimeScale(0.0f);
    Engine::Task<> held = Launcher->LaunchProjectile({0.0f, 0.0f, 0.0f}, *Target);
    World.Runtime.StepFrames(120, ActionsWorld::Dt);
    EXPECT_FALSE(held.IsCompleted());
    // Must come before Finish, since the held shot cannot arrive at scale 0. It also leaves normal
    // time for the tests that follow, because the scale is static.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(World.Finish(held));
}

TEST_F(ProjectileFlight, ATargetGoneInFlightIsFlownToWhereItWasLastSeen) {
    Engine::LogCapture log;
    Engine::Task<> flight = Launcher->LaunchProjectile({0.0f, 0.0f, 0.0f}, *Target);
    Projectile* projectile = Flying();
    World.Runtime.StepFrames(5, ActionsWorld::Dt);
    // Moved first and destroyed five frames later, so the place remembered has to be this later
    // one and not the position at launch.
    Target->SetPosition({3.0f, 0.0f, 1.0f});
    World.Runtime.StepFrames(5, ActionsWorld::Dt);
    Engine::Destroy(*Target);
    ASSERT_TRUE(World.Finish(flight));
    EXPECT_FALSE(flight.IsFaulted());
    // The projectile can still be read after the flight because it is pooled and not destroyed.
    EXPECT_EQ(projectile->Node().Position(), glm::vec3(3.0f, 0.0f, 1.0f));
    // Arrival alone does not free the copy; the impact has to play out before the idle count is
    // whole again.
    World.Settle();
    EXPECT_EQ(World.InjectedPool->IdleCount(World.Actions.Cannonball), IdleAtStart) << "back in the pool after its impact";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(ProjectileFlight, ImpactShowsForItsDelayThenTheProjectileGoesBackIdle) {
    // The whole list is compared below, so sounds from the setup must not be in it.
    World.Sounds.Played.clear();
    Engine::Task<> flight = Launcher->LaunchProjectile({0.0f, 0.0f, 0.0f}, *Target);
    Projectile* projectile = Flying();
    ASSERT_NE(projectile, nullptr);
    EXPECT_FALSE(projectile->ImpactEffect->ActiveSelf()) << "in flight only the model shows";
    EXPECT_FALSE(projectile->ProjectileAnimator->Enabled());
    ASSERT_TRUE(World.Finish(flight));

    // The impact starts with the arrival and plays on by itself.
    EXPECT_TRUE(projectile->ImpactEffect->ActiveSelf());
    EXPECT_TRUE(projectile->ProjectileAnimator->Enabled());
    EXPECT_EQ(World.Sounds.Played, std::vector<SoundId>{SoundId::CannonHit});
    // Six frames are 0.1 s into the impact, while it is still showing.
    World.Runtime.StepFrames(6, ActionsWorld::Dt);
    EXPECT_LT(projectile->Model->GetComponent<Engine::ShapeRenderer>()->Size.x, 0.3f) << "the model shrinks on impact";

    // Together with the six frames above this makes 0.45 s since arrival, by which time the impact
    // has to be over.
    World.Runtime.StepSeconds(0.35, ActionsWorld::Dt);
    EXPECT_FALSE(projectile->ImpactEffect->ActiveSelf());
    EXPECT_FALSE(projectile->ProjectileAnimator->Enabled());
    // The copy will be launched again, so its model has to be back at full scale when it goes
    // idle.
    EXPECT_EQ(projectile->Model->LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(projectile->Node().ActiveSelf());
    EXPECT_EQ(projectile->Node().Parent(), World.InjectedPool->HolderOf(World.Actions.Cannonball));
    EXPECT_EQ(World.InjectedPool->IdleCount(World.Actions.Cannonball), IdleAtStart);
}

TEST_F(ProjectileFlight, TurnsByItsRotationMode) {
    // Towards the movement: its forward follows the path.
    Launcher->RotationMode = ProjectileRotationMode::TowardsMovement;
    // Without an arc the path is a straight line along z, so the expected forward is the same in
    // every frame. An arc would tilt it up and then down.
    Launcher->ArcHeight = 0.0f;
    Target->SetPosition({0.0f, 0.0f, 4.0f});
    Engine::Task<> straight = Launcher->LaunchProjectile({0.0f, 0.0f, 0.0f}, *Target);
    Projectile* projectile = Flying();
    World.Runtime.StepFrames(5, ActionsWorld::Dt);
    const glm::vec3 forward = projectile->Node().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(glm::dot(forward, glm::vec3(0.0f, 0.0f, 1.0f)), 0.999f);
    ASSERT_TRUE(World.Finish(straight));
    // The first copy has to return to its holder, or Flying could find it in place of the second
    // shot.
    World.Settle();

    // Constant: it spins about its own axes at the set speed.
    Launcher->RotationMode = ProjectileRotationMode::Constant;
    Launcher->ConstantRotationSpeed = {0.0f, 90.0f, 0.0f};
    Engine::Task<> spinning = Launcher->LaunchProjectile({0.0f, 0.0f, 0.0f}, *Target);
    projectile = Flying();
    // Taken after the launch, whose own first step may already have turned the projectile, so only
    // the turn of the next twenty frames is measured.
    const glm::quat start = projectile->Node().LocalRotation();
    World.Runtime.StepFrames(20, ActionsWorld::Dt);  // one step a frame
    // The inverse of the start leaves just the rotation added since then, and its angle is
    // converted from radians.
    const float turned = glm::degrees(glm::angle(glm::inverse(start) * projectile->Node().LocalRotation()));
    // 90 degrees a second over 20 / 60 s is 30 degrees. Twenty frames also end well before the
    // half second of flight, so the shot spins throughout.
    EXPECT_NEAR(turned, 90.0f * 20.0f / 60.0f, 0.1f);
    ASSERT_TRUE(World.Finish(spinning));
}

}  // namespace
