/*
 * Checks two roadmap widgets inside a real Runtime. The fitter tests build a canvas with one
 * child, give that child a size, run a single frame and read back its scale and size. The button
 * test wires a start button to a launcher that records the level it is given, then raises the
 * click by hand.
 */
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Mechanics/Roadmap/LevelStartButton.h"
#include "Mechanics/Roadmap/UniformScaleFitter.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class FitterTest : public ::testing::Test {
protected:
    Runtime runtime;
    // Members are initialized in declaration order: the node needs the runtime, and the map needs
    // the node.
    SceneNode& canvasNode = runtime.ActiveScene().CreateNode("Canvas");
    RectTransform& map = CreateUINode(canvasNode, "Map");

    void SetUp() override {
        RectOf(canvasNode);
        canvasNode.AddComponent<CanvasScaler>();
        // The canvas gets its layout before a fitter is added, so the first frame already has a
        // canvas size to fit to.
        canvasNode.AddComponent<Canvas>().UpdateLayout();
    }
    Mechanics::UniformScaleFitter& Fitter(glm::vec2 size) {
        map.SetSizeDelta(size);
        auto& fitter = map.Node().AddComponent<Mechanics::UniformScaleFitter>();
        runtime.Step(1.0 / 60.0);
        return fitter;
    }
};

TEST_F(FitterTest, ScalesToTheCanvasWidthAndShortensWhatWouldNotFit) {
    Fitter({540.0f, 1200.0f});
    // The scale brings the 540 width to 1080. At that scale the 1200 height would take 2400, more
    // than the 1920 available, so the height is cut to 960.
    EXPECT_FLOAT_EQ(map.Node().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(map.Node().LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(map.SizeDelta().y, 960.0f);  // 1920 / 2
    EXPECT_FLOAT_EQ(map.SizeDelta().x, 540.0f);
}

TEST_F(FitterTest, AZeroWidthIsLeftAlone) {
    Fitter({0.0f, 300.0f});
    EXPECT_FLOAT_EQ(map.Node().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(map.SizeDelta().y, 300.0f);
}

class RecordingLauncher final : public Infrastructure::ILevelLauncher {
public:
    // Left empty on purpose of the check: a click that came through the index overload would leave
    // Started null and fail the test.
    void TryStartLevel(int) override {}
    void TryStartLevel(const Infrastructure::LevelConfigPtr& level) override { Started = level; }
    Infrastructure::LevelConfigPtr Started;
};

TEST(LevelStartButtonTest, AClickStartsItsOwnLevel) {
    Runtime runtime;
    RecordingLauncher launcher;
    SceneNode& node = runtime.ActiveScene().CreateNode("Start");
    // The node stays inactive until the button, the level and the launcher are all set, so the
    // component is first activated fully wired.
    node.SetActive(false);
    auto& button = node.AddComponent<Button>();
    auto& start = node.AddComponent<Mechanics::LevelStartButton>();
    start.clickButton = button;
    auto level = std::make_shared<Infrastructure::LevelConfigData>();
    level->LevelId = "Endless";
    start.levelToStart = Infrastructure::SingleLevelConfig(level);
    start.Construct(launcher);
    node.SetActive(true);
    button.OnClick.Raise();
    ASSERT_TRUE(launcher.Started);
    EXPECT_EQ(launcher.Started->LevelId, "Endless");
}

}  // namespace
