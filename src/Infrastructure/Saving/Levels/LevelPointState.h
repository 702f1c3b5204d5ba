#pragma once
#include <cstdint>

namespace Infrastructure {

// A level's place on the road map; stored as its integer in the saved progress.
enum class LevelPointState : std::int32_t {
    Closed = 0,
    Complete = 1,
    Selected = 3,
};

}  // namespace Infrastructure
