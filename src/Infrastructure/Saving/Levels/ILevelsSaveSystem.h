#pragma once
#include "Infrastructure/LevelsService/LevelConfigData.h"
#include "Infrastructure/Saving/Levels/LevelSaveData.h"

#include <vector>

namespace Infrastructure {

// The saved progress per level. Records are owned by the system and live as long as it does:
// the same record comes back every time, so callers see later changes. A level without data or
// without an identifier gives no record (nullptr), which callers treat as not complete.
class ILevelsSaveSystem {
public:
    virtual ~ILevelsSaveSystem() = default;

    // The level's record, made Closed when it is new.
    virtual LevelSaveData* GetDataForLevel(const LevelConfigData* config) = 0;
    // Marks the level complete, keeps the larger of integer metrics (the latest of others) and
    // writes the progress.
    virtual LevelSaveData* SaveLevelProgress(const LevelConfigData* config, const std::vector<LevelCompletionMetric>& metrics) = 0;

    LevelSaveData* GetDataForLevel(const LevelConfigPtr& config) { return GetDataForLevel(config.get()); }
    LevelSaveData* SaveLevelProgress(const LevelConfigPtr& config, const std::vector<LevelCompletionMetric>& metrics) {
        return SaveLevelProgress(config.get(), metrics);
    }
};

}  // namespace Infrastructure
