/*
 * Checks the orthographic camera and the ray casts that turn a screen point into a picked object.
 * The fixture builds a runtime with one camera looking straight down, so world x and z map on to
 * the screen at 100 pixels a unit. Most tests take a world point to a pixel, turn that pixel back
 * into a ray and see which box the ray meets first. The last ones cover the choice of main camera,
 * refused settings and calls made with no runtime alive.
 */
#include "Engine/Camera/BoxCollider.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Camera/Physics.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// One absolute tolerance serves both world units and pixels.
constexpr float kEps = 1e-3f;

// The quarter turn about x takes forward (+z) to -y and up (+y) to +z, so on screen world +x runs
// right and world +z runs up.
glm::quat LookingDown() { return glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)); }

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

// A camera 10 above the origin looking straight down: 5 units up and down, 2.5 left and right.
class CameraTest : public ::testing::Test {
protected:
    // These four are initialised in the order they are declared, and each reference is taken from
    // the one before, so the order must stay.
    Runtime runtime;
    Scene& scene = runtime.ActiveScene();
    SceneNode& cameraNode = scene.CreateNode("Camera");
    Camera& camera = cameraNode.AddComponent<Camera>();

    void SetUp() override {
        cameraNode.SetPosition({0, 10, 0});
        cameraNode.SetLocalRotation(LookingDown());
        camera.SetOrthographicSize(5.0f);
        camera.SetViewportSize({500, 1000});
    }

    // The default size is a flat 1 x 1 tile, 0.2 thick. With a zero centre its top face lies 0.1
    // above the given position.
    BoxCollider& AddBox(const std::string& name, glm::vec3 position, glm::vec3 size = {1, 0.2f, 1}) {
        auto& node = scene.CreateNode(name);
        node.SetPosition(position);
        return node.AddComponent<BoxCollider>(glm::vec3(0.0f), size);
    }

    // What a tap on the screen point of a world point picks.
    std::string PickAt(glm::vec3 world) {
        // The depth in screen.z is dropped, so the world point just chooses a pixel. The answer is
        // the nearest collider under that pixel, at whatever height it lies.
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        RaycastHit hit;
        if (!Physics::Raycast(camera.ScreenPointToRay({screen.x, screen.y}), hit)) return "none";
        return hit.Collider->Node().Name();
    }
};

TEST_F(CameraTest, LookingDownTheBoardFillsTheScreenTopLeftFirst) {
    struct Case {
        glm::vec3 World;
        glm::vec3 Screen;
    };
    // Screen y grows downwards and z is the depth from the camera. 1000 pixels cover 10 units, so
    // x = 1 lands at 250 + 100 = 350, z = 1 at 500 - 100 = 400, and a point 4 up has depth 10 - 4
    // = 6.
    const Case cases[] = {
        {{0, 0, 0}, {250, 500, 10}}, {{2.5f, 0, 5}, {500, 0, 10}}, {{-2.5f, 0, -5}, {0, 1000, 10}},
        {{1, 0, 0}, {350, 500, 10}}, {{0, 0, 1}, {250, 400, 10}},  {{0, 4, 0}, {250, 500, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.World.x << "," << c.World.y << "," << c.World.z);
        ExpectNear(camera.WorldToScreenPoint(c.World), c.Screen);
    }
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
}

TEST_F(CameraTest, ScreenPointRayComesBackToTheWorldPointForAnyRotation) {
    const glm::quat rotations[] = {
        LookingDown(),
        glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)),
        glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 0, 1)) * glm::angleAxis(glm::radians(75.0f), glm::vec3(1, 0, 0)),
    };
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, 0, -2}, {-2, 0, 3}};
    for (const auto& rotation : rotations) {
        cameraNode.SetLocalRotation(rotation);
        for (const auto& p : points) {
            const glm::vec3 screen = camera.WorldToScreenPoint(p);
            const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
            EXPECT_NEAR(glm::length(ray.Direction), 1.0f, kEps);
            // The ray starts on the near plane and not at the camera, so distances along it are
            // shorter than the screen depth by NearClipPlane.
            EXPECT_NEAR(glm::dot(ray.Origin - cameraNode.Position(), ray.Direction), camera.NearClipPlane(), kEps);
            // The division below needs a ray that heads down, so a failure here must stop the
            // test.
            ASSERT_LT(ray.Direction.y, 0.0f);
            const float distance = -ray.Origin.y / ray.Direction.y;  // down to the board's plane
            ExpectNear(ray.GetPoint(distance), p);
            EXPECT_NEAR(distance + camera.NearClipPlane(), screen.z, kEps);
        }
    }
}

TEST_F(CameraTest, RayPicksTheCellUnderThePointAndMissesOffTheBoard) {
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) AddBox("Cell " + std::to_string(x) + "," + std::to_string(z), {x, 0, z});
    // The 0.3 offsets stay inside a cell's half width of 0.5, and their opposite signs tell x from
    // z.
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) EXPECT_EQ(PickAt({x + 0.3f, 0, z - 0.3f}), "Cell " + std::to_string(x) + "," + std::to_string(z));
    // The outer cells end at 1.5, so 2.0 and -1.6 both fall off the board.
    EXPECT_EQ(PickAt({2.0f, 0, 0}), "none");
    EXPECT_EQ(PickAt({0, 0, -1.6f}), "none");

    RaycastHit hit;
    // A stale value shows that a miss resets the hit and does not leave the old contents behind.
    hit.Distance = 42;
    EXPECT_FALSE(Physics::Raycast(camera.ScreenPointToRay({1, 1}), hit));
    EXPECT_TRUE(hit.Collider == nullptr);
    EXPECT_EQ(hit.Distance, 0.0f);
}

TEST_F(CameraTest, NearestColliderWinsAndHitPointIsOnItsSurface) {
    AddBox("Low", {0, 0, 0});
    AddBox("High", {0, 2, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay({250, 500}), hit));
    EXPECT_EQ(hit.Collider->Node().Name(), "High");
    ExpectNear(hit.Point, {0, 2.1f, 0});
    // The top of High is at 2 + 0.1 = 2.1, and the ray sets out from the near plane below the
    // camera's height of 10.
    EXPECT_NEAR(hit.Distance, 10.0f - camera.NearClipPlane() - 2.1f, kEps);

    EXPECT_FALSE(Physics::Raycast(camera.ScreenPointToRay({250, 500}), 5.0f, hit));  // the top is 7.6 away
}

TEST_F(CameraTest, InactiveDisabledAndDestroyedCollidersAreIgnored) {
    AddBox("Low", {0, 0, 0});
    auto& high = AddBox("High", {0, 2, 0});
    auto& top = AddBox("Top", {0, 4, 0});
    // Each of the three boxes above Low would win as the nearest if it still counted. Destroy has
    // to take effect at once, since no frame runs before the pick.
    auto& higher = AddBox("Higher", {0, 3, 0});
    top.Node().SetActive(false);
    high.SetEnabled(false);
    Destroy(higher.Node());
    EXPECT_EQ(PickAt({0, 0, 0}), "Low");
}

TEST_F(CameraTest, ColliderFollowsItsNodesTurnAndScale) {
    auto& box = AddBox("Turned", {0, 0, 0}, {1, 0.2f, 0.25f});
    box.Node().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    box.Node().SetLocalScale({2, 1, 2});
    // Centre 0.5 and size 1 span 0 to 1 on local x, and the scale of 2 makes that 0 to 2. Local z
    // gives 0.25 * 2 = 0.5, which is 0.25 to each side.
    box.SetCenter({0.5f, 0, 0});
    // Local x now runs along world -z: the box covers x in [-0.25, 0.25], z in [-2, 0].
    EXPECT_EQ(PickAt({0, 0, -1.8f}), "Turned");
    EXPECT_EQ(PickAt({0.2f, 0, -0.1f}), "Turned");
    EXPECT_EQ(PickAt({0, 0, 0.2f}), "none");
    EXPECT_EQ(PickAt({0.4f, 0, -1}), "none");

    box.Node().SetLocalScale({0, 1, 1});  // flattened to nothing
    EXPECT_EQ(PickAt({0, 0, -0.5f}), "none");
}

TEST_F(CameraTest, RayStartingInsideABoxDoesNotHitIt) {
    // This box spans y 9 to 11, so the ray starts within it. Leaving through the bottom face must
    // not count as a hit.
    AddBox("Around", {0, 10, 0}, {2, 2, 2});
    AddBox("Below", {0, 0, 0});
    EXPECT_EQ(PickAt({0, 0, 0}), "Below");
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), &camera);
    // Neither camera was marked by the test, so a new camera counts as main by default. The first
    // one has to give up the mark before this one is found.
    auto& other = scene.CreateNode("Other").AddComponent<Camera>();
    camera.SetMainCamera(false);
    EXPECT_EQ(Camera::Main(), &other);
    other.Node().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera.SetMainCamera(true);
    // Marked main again but disabled: the mark alone is not enough.
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, BadSizesAreLoggedAndIgnored) {
    LogCapture log;
    camera.SetViewportSize({0, 100});
    camera.SetOrthographicSize(0.0f);
    // NaN compares false with everything, so a plain "size <= 0" check would let it through.
    camera.SetOrthographicSize(std::nanf(""));
    EXPECT_EQ(camera.ViewportSize(), glm::vec2(500, 1000));
    EXPECT_EQ(camera.OrthographicSize(), 5.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// Uses TEST and not the fixture because the fixture would create a Runtime. Both calls must cope
// with there being no scene to search.
TEST(CameraWithoutRuntimeTest, MainAndRaycastFindNothing) {
    EXPECT_EQ(Camera::Main(), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray{}, hit));
}

}  // namespace
