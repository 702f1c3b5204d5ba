// The camera's sway in the composed game never slides a cell of the board under the HUD: at every
// extreme of its drift (each axis of position and rotation at its largest offset either way) the
// whole board stays between the phase banner and the bottom tray.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Camera/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Cameras/CameraSwayer.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace {

using FlowTests::GameWorld;

float Edge(GameWorld& world, const char* node, bool bottom) {
    for (auto* rect : world.Runtime.ActiveScene().FindComponents<Engine::RectTransform>(true))
        if (rect->Node().Name() == node && rect->Node().ActiveInHierarchy()) {
            const Engine::RectF r = rect->ScreenRect();
            return bottom ? r.Bottom() : r.Top();
        }
    ADD_FAILURE() << "no " << node;
    return 0.0f;
}

TEST(CameraSwayBoardTest, NoExtremeOfTheSwayHidesACellUnderTheBannerOrTheTray) {
    GameWorld world;
    ASSERT_TRUE(world.StartFirstLevelFromMenu());
    auto* camera = world.Runtime.ActiveScene().FindComponent<Engine::Camera>();
    auto* swayer = camera->Node().GetComponent<Infrastructure::CameraSwayer>();
    ASSERT_NE(swayer, nullptr);
    swayer->SetEnabled(false);  // back at rest, and holds still while the test poses the camera
    const glm::vec3 restPosition = camera->Node().LocalPosition();
    const glm::quat restRotation = camera->Node().LocalRotation();
    world.Step();
    TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "SwayAtRest");  // gives the HUD its screen size
    const float bannerBottom = Edge(world, "PlayerTurnPanel", true);
    const float trayTop = Edge(world, "BottomTray", false);
    auto& field = world.Field();

    float highest = 1e9f, lowest = -1e9f;
    for (int mask = 0; mask < 64; ++mask) {
        auto sign = [mask](int bit) { return (mask >> bit) & 1 ? 1.0f : -1.0f; };
        const float p = swayer->positionStrength, r = swayer->rotationStrength;
        camera->Node().SetLocalPosition(restPosition + glm::vec3(sign(0) * p, sign(1) * p, sign(2) * p));
        const glm::vec3 euler =
            Infrastructure::CameraSwayer::RestingEulerDegrees(restRotation) + glm::vec3(sign(3) * r, sign(4) * r, sign(5) * r);
        camera->Node().SetLocalRotation(glm::quat(glm::radians(euler)));
        for (int x = 0; x < field.Columns(); ++x)
            for (int y = 0; y < field.Rows(); ++y) {
                const glm::vec3 centre = world.Cell(x, y).Node().Position();
                for (const glm::vec3 corner :
                     {glm::vec3(0.5f, 0, 0.5f), glm::vec3(0.5f, 0, -0.5f), glm::vec3(-0.5f, 0, 0.5f), glm::vec3(-0.5f, 0, -0.5f)}) {
                    const float screenY = camera->WorldToScreenPoint(centre + corner).y;
                    highest = std::min(highest, screenY);
                    lowest = std::max(lowest, screenY);
                }
            }
    }
    EXPECT_GE(highest, bannerBottom) << "a cell slides under the banner";
    EXPECT_LE(lowest, trayTop) << "a cell slides under the tray";
}

}  // namespace
