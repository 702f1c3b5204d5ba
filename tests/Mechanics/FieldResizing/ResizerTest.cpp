/*
 * Checks that the camera and environment resizers scale from a default grid of 9 by 5 cells, and
 * that the installer hands them out in order. The tests call Resize directly and read the result
 * from the camera or node, with no frame stepped. A default size with a zero or negative side must
 * leave both as they were.
 */
#include "Engine/Camera/Camera.h"
#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Mechanics/FieldResizing/CameraResizer.h"
#include "Mechanics/FieldResizing/EnvironmentResizer.h"
#include "Mechanics/FieldResizing/ResizableInstaller.h"

#include <gtest/gtest.h>

using namespace Mechanics;

namespace {

class ResizerTest : public ::testing::Test {
protected:
    ResizerTest() : Scene(Runtime.Scenes().CreateEmpty("Resize")) { Scene.Activate(); }
    // Must stay declared before Scene: members are built in declaration order, and Scene is bound
    // to a scene that Runtime creates.
    Engine::Runtime Runtime;
    Engine::Scene& Scene;
};

TEST_F(ResizerTest, CameraWidensWithTheLargerOfTheTwoRatios) {
    auto& node = Scene.CreateNode("Camera");
    auto& camera = node.AddComponent<Engine::Camera>();
    auto& resizer = node.AddComponent<CameraResizer>();
    struct Case {
        glm::ivec2 Size;
        float Expected;
    };
    // Expected is 5 times the larger of width / 9 and height / 5. For 9 x 8 the ratios are 1 and
    // 1.6, giving 8; for 12 x 5 they are 1.33 and 1, giving about 6.67.
    for (const Case& c : {Case{{9, 5}, 5.0f}, Case{{12, 5}, 5.0f * 12.0f / 9.0f}, Case{{9, 8}, 8.0f}, Case{{18, 10}, 10.0f}}) {
        resizer.Resize(c.Size);
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.Expected) << c.Size.x << "x" << c.Size.y;
    }
}

TEST_F(ResizerTest, EnvironmentStretchesAlongXAndZOnly) {
    auto& node = Scene.CreateNode("Ground");
    auto& resizer = node.AddComponent<EnvironmentResizer>();
    resizer.BaseScale = {2.0f, 3.0f, 4.0f};
    resizer.Resize({18, 10});
    EXPECT_EQ(node.LocalScale(), glm::vec3(4.0f, 3.0f, 8.0f));
    // Going back to 9 x 5 must give BaseScale again, so each resize starts from BaseScale and not
    // from the scale the last one left.
    resizer.Resize({9, 5});
    EXPECT_EQ(node.LocalScale(), glm::vec3(2.0f, 3.0f, 4.0f));
}

TEST_F(ResizerTest, ADefaultSizeWithoutCellsIsRefusedWithAWarning) {
    auto& ground = Scene.CreateNode("Ground");
    auto& environment = ground.AddComponent<EnvironmentResizer>();
    ground.SetLocalScale({1.5f, 1.5f, 1.5f});
    auto& cameraNode = Scene.CreateNode("Camera");
    auto& camera = cameraNode.AddComponent<Engine::Camera>();
    auto& cameraResizer = cameraNode.AddComponent<CameraResizer>();
    for (glm::ivec2 bad : {glm::ivec2(0, 5), glm::ivec2(9, 0), glm::ivec2(-3, 5)}) {
        // A new capture for each size, so the count of 2 below means one warning from each
        // resizer.
        Engine::LogCapture log;
        environment.DefaultGridSize = bad;
        cameraResizer.DefaultGridSize = bad;
        environment.Resize({9, 5});
        cameraResizer.Resize({9, 5});
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Default grid size must be greater than zero."));
        EXPECT_EQ(ground.LocalScale(), glm::vec3(1.5f));
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
    }
}

TEST_F(ResizerTest, InstallerBindsEveryResizerInListOrder) {
    // The two types alternate, so a container that grouped bindings by type would fail the order
    // check.
    auto& first = Scene.CreateNode("A").AddComponent<EnvironmentResizer>();
    auto& second = Scene.CreateNode("B").AddComponent<CameraResizer>();
    auto& third = Scene.CreateNode("C").AddComponent<EnvironmentResizer>();
    Engine::Container container;
    ResizableInstaller installer(
        {Engine::Ref<ResizableBase>(first), Engine::Ref<ResizableBase>(second), Engine::Ref<ResizableBase>(third)});
    installer.InstallBindings(container);
    const std::vector<IResizable*> all = container.ResolveAll<IResizable>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], static_cast<IResizable*>(&first));
    EXPECT_EQ(all[1], static_cast<IResizable*>(&second));
    EXPECT_EQ(all[2], static_cast<IResizable*>(&third));
}

}  // namespace
