#pragma once
#include "Infrastructure/Saving/Levels/LevelPointState.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Mechanics {

// Where every level of the catalogue goes on the road map, before anything is built: the opening
// chapter first, then the repeating chapters in turn until every level has a point.
struct RoadmapLayout {
    struct Point {
        int Level = -1;  // catalogue index; -1: a surplus point, hidden
        Infrastructure::LevelPointState State = Infrastructure::LevelPointState::Closed;
    };
    struct Chapter {
        int Template = -1;  // -1: the opening chapter, else the index into the repeating templates
        std::vector<Point> Points;
    };

    std::vector<Chapter> Chapters;
    int FirstIncomplete = 0;

    // levels: the catalogue's size; openingPoints and loopedPoints: how many points each template
    // holds; isComplete: whether the level at an index is complete. Nullopt, with the reason in
    // error, when the templates cannot hold the levels (no levels, more levels than the opening
    // chapter and no repeating chapter with points). A repeating template without points is left
    // out (named in warning).
    static std::optional<RoadmapLayout> Build(int levels, int openingPoints, const std::vector<int>& loopedPoints,
                                              const std::function<bool(int level)>& isComplete, std::string& error, std::string& warning);

    // The first index whose level is not complete; `levels` when all are.
    static int FirstIncompleteIndex(int levels, const std::function<bool(int level)>& isComplete);
};

}  // namespace Mechanics
