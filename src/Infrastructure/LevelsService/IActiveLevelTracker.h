#pragma once
#include "Infrastructure/LevelsService/LevelConfigData.h"

namespace Infrastructure {

// The level being played. It stays set after the level ends, until the next level starts.
class IActiveLevelTracker {
public:
    virtual ~IActiveLevelTracker() = default;
    // Empty before the first level is prepared.
    virtual const LevelConfigPtr& CurrentLevel() const = 0;
    virtual void TrackLevel(LevelConfigPtr config) = 0;
    virtual void Reset() = 0;
};

}  // namespace Infrastructure
