/*
 * Checks each easing curve at its fixed points, then the shape of whole families. The
 * parameterized test takes one curve with its expected middle value and also tests both ends and
 * progress outside the range. The separate shape test covers what a single midpoint can't show:
 * symmetry and overshoot.
 */
#include "Engine/Tweens/Ease.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

using namespace Engine;

namespace {

struct EaseCase {
    Ease Curve;
    float AtHalf;
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "ease " << static_cast<int>(c.Curve); }

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The ends are compared exactly, because a tween must land on its end value without a rounding
// error; only the middle has a tolerance.
TEST_P(EaseTest, StartsAtZeroPassesTheMidValueAndEndsAtOneExactly) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(Evaluate(c.Curve, 0.0f), 0.0f);
    EXPECT_NEAR(Evaluate(c.Curve, 0.5f), c.AtHalf, 1e-5);
    EXPECT_EQ(Evaluate(c.Curve, 1.0f), 1.0f);
    // Progress outside 0..1 is clamped.
    EXPECT_EQ(Evaluate(c.Curve, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.Curve, 1.5f), 1.0f);
}

// Each Out value is one minus its In value, such as 0.125 and 0.875 for the cubic pair. EaseName
// supplies the test names, so its names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                                           EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                                           EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
                                           EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
                                           EaseCase{Ease::InSine, 0.2928932f}, EaseCase{Ease::OutSine, 0.7071068f},
                                           EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
                                           EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f}),
                         [](const auto& info) { return std::string(EaseName(info.param.Curve)); });

// Symmetry means that 0.1 and 0.9 add up to 1.
TEST(EaseShapeTest, InOutCurvesAreSymmetricAndBackCurvesOvershoot) {
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutSine, Ease::InOutBack})
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1 - t), 1.0f, 1e-5) << EaseName(e) << " " << t;
    // Only progress may be clamped: clamping the result as well would flatten the overshoot.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
}

}  // namespace
