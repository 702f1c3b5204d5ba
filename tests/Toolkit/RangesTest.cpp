/*
 * Checks the small range and tuple types: how a random value is drawn between two ends, how the
 * integer difference behaves at the limits, and what the constructors store. Exact results come
 * from scripted unit draws, where 0 and 1 stand for the two ends of a range. Seeded loops then
 * check that ordinary draws stay inside.
 */
#include "Toolkit/CustomType/CustomTuple.h"
#include "Toolkit/CustomType/Range2.h"
#include "Toolkit/CustomType/Range2Int.h"
#include "Toolkit/CustomType/Vector2Range2.h"

#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace Toolkit;
using Engine::Random;

namespace {

class RangesTest : public ::testing::Test {
protected:
    // The script is shared by all tests, so unused draws must not pass from one to the next.
    void SetUp() override { Random::ClearScript(); }
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(RangesTest, IntegerRangeExcludesItsMax) {
    const Range2Int range(0, 50);
    // Unit draws 0 and 1 are the lowest and highest results: 0 and 49, as 50 itself is excluded.
    Random::ScriptUnits({0.0, 1.0});
    EXPECT_EQ(range.RandomRange(), 0);
    EXPECT_EQ(range.RandomRange(), 49);

    Random::Seed(7);
    for (int i = 0; i < 500; ++i) {
        const int value = range.RandomRange();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 50);
    }
}

TEST_F(RangesTest, IntegerRangeWithEqualEndsGivesThem) {
    Random::ScriptUnits({0.7});
    EXPECT_EQ(Range2Int(5, 5).RandomRange(), 5);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);  // the draw is still made, so scripts stay in step
    // No script is left, so this draw comes from the generator and must still give 5.
    EXPECT_EQ(Range2Int(5, 5).RandomRange(), 5);
}

TEST_F(RangesTest, DifferenceWrapsLikeThirtyTwoBitArithmetic) {
    struct Case {
        int Min, Max, Difference;
    };
    // INT_MAX - INT_MIN is 4294967295, which wraps to -1, and the reverse wraps to 1. Plain int
    // subtraction would overflow there, which C++ leaves undefined.
    const Case cases[] = {{0, 50, 50}, {50, 0, -50}, {-3, 4, 7}, {INT_MIN, INT_MAX, -1}, {INT_MAX, INT_MIN, 1}};
    for (const auto& c : cases) EXPECT_EQ(Range2Int(c.Min, c.Max).Difference(), c.Difference) << c.Min << " " << c.Max;
}

TEST_F(RangesTest, FloatRangeIncludesBothEnds) {
    const Range2 range(1.0f, 2.0f);
    Random::ScriptUnits({0.0, 1.0, 0.25});
    EXPECT_EQ(range.RandomRange(), 1.0f);
    EXPECT_EQ(range.RandomRange(), 2.0f);
    // 1 + 0.25 * (2 - 1) = 1.25. The ends above are compared exactly, this inner value with a
    // rounding tolerance.
    EXPECT_FLOAT_EQ(range.RandomRange(), 1.25f);

    Random::Seed(11);
    for (int i = 0; i < 500; ++i) {
        const float value = range.RandomRange();
        ASSERT_GE(value, 1.0f);
        // The upper check allows equality, unlike the integer range, because the max can be drawn.
        ASSERT_LE(value, 2.0f);
    }
}

TEST_F(RangesTest, ValueTypesStoreWhatTheyAreGiven) {
    const Range2 range(-1.5f, 3.0f);
    EXPECT_EQ(range.Min, -1.5f);
    EXPECT_EQ(range.Max, 3.0f);
    const Vector2Range2 axes;
    EXPECT_EQ(axes.Z.Max, 0.0f);
    const CustomTuple<int, std::string> pair(3, "panel");
    EXPECT_EQ(pair.Item1, 3);
    EXPECT_EQ(pair.Item2, "panel");
}

}  // namespace
