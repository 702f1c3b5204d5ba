#pragma once
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"

namespace Infrastructure {

class ActiveLevelTracker final : public IActiveLevelTracker {
public:
    const LevelConfigPtr& CurrentLevel() const override { return _currentLevel; }
    // No level is refused with a warning and the current one is kept: the turn loop reads it on
    // every enemy phase.
    void TrackLevel(LevelConfigPtr config) override;
    void Reset() override { _currentLevel = nullptr; }

private:
    LevelConfigPtr _currentLevel;
};

}  // namespace Infrastructure
