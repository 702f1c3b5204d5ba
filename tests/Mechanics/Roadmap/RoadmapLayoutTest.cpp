/*
 * Checks the pure layout step that spreads levels over chapters and picks each point's state, with
 * no scene or nodes. A table feeds level counts, chapter sizes and completed levels to
 * RoadmapLayout::Build and compares the result as a short drawing. Two further tests fix the error
 * text for an empty catalogue and limit how often progress is read.
 */
#include "Mechanics/Roadmap/RoadmapLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Infrastructure::LevelPointState;
using Mechanics::RoadmapLayout;

namespace {

struct LayoutCase {
    const char* Name;
    int Levels;
    int Opening;
    std::vector<int> Looped;
    std::set<int> Complete;
    // Chapters split by "|"; per point "C" complete, "S" selected, "." closed, "-" hidden.
    // Empty: the layout is refused.
    std::string Expected;
    int FirstIncomplete;
};

// Turns a layout into the notation of the Expected column, so a failed case shows both maps as
// readable text.
std::string Draw(const RoadmapLayout& layout) {
    std::string text;
    for (const auto& chapter : layout.Chapters) {
        if (!text.empty()) text += "|";
        for (const auto& point : chapter.Points) {
            // A negative level marks a point that has no level and is hidden; its state is not
            // looked at.
            if (point.Level < 0) {
                text += "-";
            } else {
                text += point.State == LevelPointState::Complete ? "C" : point.State == LevelPointState::Selected ? "S" : ".";
            }
        }
    }
    return text;
}

class RoadmapLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RoadmapLayoutTable, PointStatesAndTheFirstIncompleteLevel) {
    const LayoutCase& c = GetParam();
    std::string error, warning;
    const auto layout = RoadmapLayout::Build(
        c.Levels, c.Opening, c.Looped, [&](int i) { return c.Complete.count(i) > 0; }, error, warning);
    // A refusal has to come with a reason. The return skips the remaining checks, so
    // FirstIncomplete in such a row is not compared.
    if (c.Expected.empty()) {
        ASSERT_FALSE(layout.has_value());
        EXPECT_FALSE(error.empty());
        return;
    }
    ASSERT_TRUE(layout.has_value()) << error;
    EXPECT_EQ(Draw(*layout), c.Expected);
    // With every level complete there is no such index, and the level count stands in for it: 4 in
    // the case with four levels.
    EXPECT_EQ(layout->FirstIncomplete, c.FirstIncomplete);
}

// Repeating chapters are taken in turn until the levels fit. For 14 levels, an opening of 2 and
// sizes 3 and 1, that is 2 + 3 + 1 + 3 + 1 + 3 + 1 = 14. A size of 0 is passed over: 8 levels on 5
// and {0, 2} become 5 + 2 + 2 = 9, with one point hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, RoadmapLayoutTable,
    ::testing::Values(LayoutCase{"TwelveLevelsOverAnOpeningAndTwoRepeatingChapters", 12, 5, {4, 4}, {}, "S....|....|...-", 0},
                      LayoutCase{"ThreeLevelsNeedNoRepeatingChapter", 3, 5, {4}, {}, "S..--", 0},
                      LayoutCase{"ACompleteLevelAfterAGapKeepsItsLook", 5, 5, {}, {0, 1, 3}, "CCSC.", 2},
                      LayoutCase{"EveryLevelComplete", 4, 5, {3}, {0, 1, 2, 3}, "CCCC-", 4},
                      LayoutCase{"TheTemplatesRepeatInTurn", 14, 2, {3, 1}, {0}, "CS|...|.|...|.|...|.", 1},
                      LayoutCase{"ATemplateWithoutPointsIsLeftOut", 8, 5, {0, 2}, {}, "S....|..|.-", 0},
                      LayoutCase{"MoreLevelsThanTheOpeningAndNoRepeatingChapter", 7, 5, {}, {}, "", 0},
                      LayoutCase{"RepeatingChaptersWithoutPoints", 7, 5, {0, 0}, {}, "", 0}, LayoutCase{"NoLevels", 0, 5, {4}, {}, "", 0}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.Name); });

TEST(RoadmapLayoutTest, NoLevelsIsLoggedAsTheCatalogueError) {
    std::string error, warning;
    EXPECT_FALSE(RoadmapLayout::Build(
        0, 5, {4}, [](int) { return false; }, error, warning));
    EXPECT_EQ(error, "No LevelConfigs found in Resources/Scriptables/Levels/");
}

TEST(RoadmapLayoutTest, TheFirstIncompleteLevelIsFoundOncePerRebuild) {
    // Every level but the last complete: a search from the start for every point would read the
    // progress about levels * levels times.
    constexpr int Levels = 40;
    int reads = 0;
    std::string error, warning;
    const auto layout = RoadmapLayout::Build(
        Levels, 5, {4, 4},
        [&](int i) {
            ++reads;
            // Only level 39 is open, the longest possible search for the first gap.
            return i < Levels - 1;
        },
        error, warning);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->FirstIncomplete, Levels - 1);
    // At most 80 reads for 40 levels: one pass to find the gap and one to set the states both fit.
    EXPECT_LE(reads, 2 * Levels);
}

}  // namespace
