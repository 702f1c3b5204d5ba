#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

using namespace Engine;

namespace {

// A seed gives the same draws on every processor the game ships on: the tests run this table on
// x86-64 and, cross-built, on arm64. A fused multiply-add in the float draws (the compiler's
// contraction, which arm64 has and x86-64 has not) or another standard library's distributions
// would move these, and with them every seeded replay.
TEST(RandomTest, ASeedGivesTheSameDrawsOnEveryProcessor) {
    Random::ClearScript();
    Random::Seed(1);
    std::vector<int> digits;
    for (int i = 0; i < 8; ++i) digits.push_back(Random::Range(0, 9));
    EXPECT_EQ(digits, (std::vector<int>{3, 8, 6, 8, 0, 1, 2, 8}));
    std::vector<int> wide;
    for (int i = 0; i < 4; ++i) wide.push_back(Random::Range(-5, 1000000));
    EXPECT_EQ(wide, (std::vector<int>{146751, 236085, 92334, 396577}));

    struct FloatDraws {
        float Min, Max;
        std::vector<float> Expected;
    };
    const std::vector<FloatDraws> floats = {
        {0.0f, 1.0f, {0.186260223f, 0.387910813f, 0.345560759f, 0.669746101f, 0.396767527f, 0.935539186f}},
        {-3.7f, 12.9f, {5.24435806f, 10.3487616f, 3.25862908f, 1.5003407f, 7.67464447f, 5.00749969f}},
        {0.0f, 2.0f * std::numbers::pi_v<float>, {1.28461146f, 2.78629708f, 5.51737499f, 1.44247627f, 0.172081366f, 3.35782218f}},
    };
    for (const FloatDraws& row : floats) {
        for (std::size_t i = 0; i < row.Expected.size(); ++i) {
            // Bit for bit: a draw one step apart is a different game.
            EXPECT_EQ(Random::Range(row.Min, row.Max), row.Expected[i]) << "[" << row.Min << ", " << row.Max << "] draw " << i;
        }
    }
}

}  // namespace
