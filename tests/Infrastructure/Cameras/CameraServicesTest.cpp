/*
 * Runs the camera's sway and shake frame by frame in a bare runtime and checks that both leave the
 * camera where they should. MakeCamera builds a posed camera that announces itself through
 * SingletonCamera, which is how a CameraController finds it. The sway tests bound the drift around
 * the rest pose and then stop it; the shake tests look at where the camera ends up.
 */
#include "Infrastructure/Cameras/CameraController.h"
#include "Infrastructure/Cameras/CameraSwayer.h"
#include "Infrastructure/Cameras/SingletonCamera.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

using namespace Infrastructure;

namespace {

constexpr double Dt = 1.0 / 60.0;

class CameraServicesTest : public ::testing::Test {
protected:
    // A fixed seed makes the random motion the same on each run.
    void SetUp() override { Engine::Random::Seed(7); }

    // The main camera at its resting pose, with or without a swayer.
    Engine::SceneNode& MakeCamera(bool sway) {
        Engine::SceneNode& node = scene.CreateNode("Main Camera");
        // The pose is set before the swayer is added, because the swayer takes the pose it finds
        // as its rest.
        node.SetLocalPosition(rest);
        node.SetLocalRotation(restRotation);
        node.AddComponent<Engine::Camera>();
        if (sway) node.AddComponent<CameraSwayer>();
        node.AddComponent<SingletonCamera>();
        return node;
    }
    // The angle in degrees of the single rotation that leads from a to b, whatever its axis.
    static float Turn(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

    Engine::Runtime runtime;
    // Bound to the runtime's scene, so runtime must stay declared above it: members are
    // initialised in that order.
    Engine::Scene& scene = runtime.ActiveScene();
    const glm::vec3 rest{1.0f, 10.0f, -2.0f};
    const glm::quat restRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
};

TEST_F(CameraServicesTest, AShakeWithoutACameraDoesNothing) {
    CameraController controller;
    controller.DoShake(0.5f, 1.0f);
    runtime.StepFrames(40, Dt);
    EXPECT_FALSE(SingletonCamera::Instance);
}

TEST_F(CameraServicesTest, TheCameraIsFoundWhileItLivesAndItsSwayStopsWhenItGoes) {
    CameraController controller;  // made first, so it sees the camera arrive
    int unassigned = 0;
    auto connection = SingletonCamera::OnCameraUnassigned.Subscribe([&] { ++unassigned; });
    Engine::SceneNode& node = MakeCamera(true);
    ASSERT_TRUE(SingletonCamera::Instance);
    EXPECT_EQ(SingletonCamera::Instance.Get(), node.GetComponent<Engine::Camera>());

    runtime.StepFrames(50, Dt);
    EXPECT_NE(node.LocalPosition(), rest) << "it drifts";
    // Only this component goes. The node and its swayer stay, so the position can still be read
    // and would keep drifting if nobody stopped the sway.
    Engine::Destroy(*node.GetComponent<SingletonCamera>());
    runtime.Step(Dt);
    EXPECT_FALSE(SingletonCamera::Instance);
    EXPECT_EQ(unassigned, 1);
    EXPECT_EQ(node.LocalPosition(), rest) << "the controller stopped the sway";
}

TEST_F(CameraServicesTest, TheSwayStaysNearItsRestAndComesBackToItExactly) {
    Engine::SceneNode& node = MakeCamera(true);
    auto& swayer = *node.GetComponent<CameraSwayer>();
    for (int i = 0; i < 12; ++i) {
        runtime.StepFrames(30, Dt);  // several legs
        const glm::vec3 off = glm::abs(node.LocalPosition() - rest);
        // The strength bounds each axis by itself, so the largest component is compared and not
        // the length of the offset.
        EXPECT_LE(std::max({off.x, off.y, off.z}), swayer.positionStrength + 1e-5f);
        // Three Euler angles, each off by up to the strength, can add up to about 1.73 times it
        // (the square root of 3), so twice the strength leaves some room.
        EXPECT_LE(Turn(node.LocalRotation(), restRotation), 2.0f * swayer.rotationStrength);
    }
    swayer.SetEnabled(false);
    // No frame runs in between: disabling puts the pose back at once. The position must match
    // exactly, while the rotation is allowed a tiny rounding error.
    EXPECT_EQ(node.LocalPosition(), rest);
    EXPECT_LT(Turn(node.LocalRotation(), restRotation), 1e-3f);

    // Enabled again, it rests where it is now.
    const glm::vec3 moved = rest + glm::vec3(0, 0, 3);
    // Moved while the swayer is off, so that enabling it takes the new place, z 1 instead of -2,
    // as the rest.
    node.SetLocalPosition(moved);
    swayer.SetEnabled(true);
    runtime.StepFrames(40, Dt);
    swayer.SetEnabled(false);
    EXPECT_EQ(node.LocalPosition(), moved);
}

// Turned 90 degrees about y, as the game's camera looking down at the board is, the x and z Euler
// angles turn about one axis: the sway must still stay by the rest, whatever the rounding.
TEST_F(CameraServicesTest, TheSwayStaysNearARestTurnedAQuarterAboutY) {
    const auto about = [](float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); };
    // Products of quaternions apply the right-hand turn first, so each rest is a tilt about x
    // followed by a quarter turn about y, one of them the other way round.
    for (const glm::quat rest : {about(90.0f, {0, 1, 0}) * about(90.0f, {1, 0, 0}), about(-90.0f, {0, 1, 0}) * about(30.0f, {1, 0, 0}),
                                 about(90.0f, {0, 1, 0}) * about(10.0f, {1, 0, 0})}) {
        Engine::SceneNode& node = scene.CreateNode("Swaying");
        node.SetLocalRotation(rest);
        auto& swayer = node.AddComponent<CameraSwayer>();
        for (int i = 0; i < 6; ++i) {
            runtime.StepFrames(30, Dt);
            EXPECT_LE(Turn(node.LocalRotation(), rest), 2.0f * swayer.rotationStrength);
        }
    }
}

TEST_F(CameraServicesTest, AShakeEndsWhereTheCameraWasWhenItBegan) {
    CameraController controller;
    // Made without a swayer, so only the shake can move the camera.
    Engine::SceneNode& node = MakeCamera(false);
    controller.DoShake(0.3f, 0.5f);
    // A tenth of a second, so the first shake is still under way when the second begins.
    runtime.StepFrames(6, Dt);
    EXPECT_NE(node.LocalPosition(), rest);
    // A second shake over the first remembers the shaken place and puts the camera back there.
    const glm::vec3 shaken = node.LocalPosition();
    controller.DoShake(0.5f, 0.5f);
    // A full second outlasts both shakes, so the first one can no longer pull the camera back to
    // its original rest.
    runtime.StepFrames(60, Dt);
    EXPECT_EQ(node.LocalPosition(), shaken);
}

}  // namespace
