#pragma once
#include "Infrastructure/Saving/Levels/ILevelsSaveSystem.h"
#include "Infrastructure/Saving/SaveKey.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Infrastructure {

// Keeps the records in insertion order, loads them once when made and writes the whole
// document (then flushes the store) after every completion.
class LevelsSaveSystem final : public ILevelsSaveSystem {
public:
    LevelsSaveSystem();

    using ILevelsSaveSystem::GetDataForLevel;
    using ILevelsSaveSystem::SaveLevelProgress;
    LevelSaveData* GetDataForLevel(const LevelConfigData* config) override;
    LevelSaveData* SaveLevelProgress(const LevelConfigData* config, const std::vector<LevelCompletionMetric>& metrics) override;

    // Where the text of a stored document that could not be read is kept.

private:
    void Load();
    void Save();

    SaveKey _saveKey = SaveKey::LevelsSaveData;
    std::vector<std::unique_ptr<LevelSaveData>> _cached;
    std::map<std::string, LevelSaveData*, std::less<>> _byId;
};

}  // namespace Infrastructure
