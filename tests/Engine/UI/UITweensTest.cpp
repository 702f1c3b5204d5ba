/*
 * Checks the UI tweens by stepping a runtime in 0.1 s frames and reading the values they drive on
 * one image and on the canvas group of the same node. The first test follows tweens to their end
 * values; the second ends them early, by target or by destroying the node.
 */
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UITweens.h"
#include "UITestSupport.h"

using namespace Engine;

namespace {

class UITweensTest : public UITest {
protected:
    Image& image = ImageBox("Image", {0, 0}, {100, 100});
    CanvasGroup& group = image.Node().AddComponent<CanvasGroup>();

    // Tweens start on the frame after they are made; 0.1 s frames.
    void Seconds(double s) { runtime.StepSeconds(s + 0.1, 0.1); }
};

TEST_F(UITweensTest, EachTweenReachesItsEndValue) {
    Tweens::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(image, 0.25f, 0.5f);
    Tweens::FillAmount(image, 0.5f, 0.5f);
    Tweens::AnchoredPosition(image.Rect(), {200, -100}, 0.5f);
    runtime.StepFrames(2, 0.1);  // on the way
    EXPECT_GT(group.Alpha, 0.0f);
    EXPECT_LT(group.Alpha, 1.0f);
    Seconds(0.5);
    EXPECT_EQ(group.Alpha, 0.0f);
    EXPECT_EQ(image.Color.A, 0.25f);
    EXPECT_EQ(image.FillAmount(), 0.5f);
    EXPECT_EQ(image.Rect().AnchoredPosition(), glm::vec2(200, -100));
    // The centre moves from (540, 960) to (740, 860), so the 100-unit box starts at 740 - 50 = 690
    // and 860 - 50 = 810.
    EXPECT_TRUE(RectNear(image.ScreenRect(), {690, 810, 100, 100}));

    Tweens::Color(image, Rgba::Red, 0.3f);
    Seconds(0.3);
    EXPECT_EQ(image.Color, Rgba::Red);
}

TEST_F(UITweensTest, KilledByTargetAndStoppedByDestruction) {
    Tweens::Fade(group, 0.0f, 1.0f);
    Tweens::AnchoredPosition(image.Rect(), {300, 0}, 1.0f);
    runtime.StepFrames(3, 0.1);
    // The fade is found under the component it changes, the move under the node.
    EXPECT_EQ(runtime.Tweens().KillTarget(&group), 1);
    EXPECT_EQ(runtime.Tweens().KillTarget(&image.Node()), 1);

    Tweens::FillAmount(image, 0.0f, 1.0f);
    runtime.StepFrames(2, 0.1);
    Destroy(image.Node());
    runtime.StepFrames(20, 0.1);  // the linked tween ends without touching the freed image
    EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
}

}  // namespace
