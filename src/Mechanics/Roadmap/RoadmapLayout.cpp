/*
 * Plans the road map as plain data, before any chapter is built. Build rejects counts that cannot
 * work, sorts out the usable repeating templates, then places the opening chapter and cycles
 * through the usable ones. One running level counter is carried from chapter to chapter, so levels
 * land on points in catalogue order, one point each.
 */
#include "Mechanics/Roadmap/RoadmapLayout.h"

#include <fmt/format.h>

namespace Mechanics {

using Infrastructure::LevelPointState;

int RoadmapLayout::FirstIncompleteIndex(int levels, const std::function<bool(int)>& isComplete) {
    for (int i = 0; i < levels; ++i)
        if (!isComplete(i)) return i;
    return levels;
}

std::optional<RoadmapLayout> RoadmapLayout::Build(int levels, int openingPoints, const std::vector<int>& loopedPoints,
                                                  const std::function<bool(int)>& isComplete, std::string& error, std::string& warning) {
    if (levels <= 0) {
        error = "No LevelConfigs found in Resources/Scriptables/Levels/";
        return std::nullopt;
    }
    // Holds indices into loopedPoints rather than point counts, so Chapter::Template still refers
    // to the caller's list after empty templates are dropped.
    std::vector<int> usable;
    for (std::size_t i = 0; i < loopedPoints.size(); ++i) {
        if (loopedPoints[i] > 0) {
            usable.push_back(static_cast<int>(i));
        } else {
            warning += fmt::format("{0}[RoadmapGenerator] Repeating chapter {1} has no level points; it is left out",
                                   warning.empty() ? "" : "\n", i);
        }
    }
    // Without this check the loop at the end would index an empty list.
    if (levels > openingPoints && usable.empty()) {
        error = fmt::format(
            "[RoadmapGenerator] {0} levels need more than the opening chapter's {1} points, and no repeating chapter has any; "
            "the map is not rebuilt",
            levels, openingPoints);
        return std::nullopt;
    }

    RoadmapLayout layout;
    // Once per rebuild: the points below only compare against it.
    layout.FirstIncomplete = FirstIncompleteIndex(levels, isComplete);
    int level = 0;
    auto place = [&](int templateIndex, int points) {
        Chapter chapter;
        chapter.Template = templateIndex;
        for (int p = 0; p < points; ++p) {
            Point point;
            // Once the levels run out, the remaining points keep Level -1 and Closed, so the
            // chapter still has as many points as its template.
            if (level < levels) {
                point.Level = level;
                point.State = isComplete(level)                 ? LevelPointState::Complete
                              : level == layout.FirstIncomplete ? LevelPointState::Selected
                                                                : LevelPointState::Closed;
                ++level;
            }
            chapter.Points.push_back(point);
        }
        layout.Chapters.push_back(std::move(chapter));
    };
    place(-1, openingPoints);
    // place() advances level: the repeating chapters take turns until every level has a point.
    std::size_t next = 0;
    // With 10 levels, 4 opening points and loopedPoints {3, 0, 2}, usable is {0, 2}: the opening
    // chapter takes levels 0 to 3, template 0 takes 4 to 6, template 2 takes 7 and 8, and template
    // 0 again takes 9 with two surplus points.
    while (level < levels) {
        const int index = usable[next];
        place(index, loopedPoints[static_cast<std::size_t>(index)]);
        next = (next + 1) % usable.size();
    }
    return layout;
}

}  // namespace Mechanics
