#pragma once
#include "Infrastructure/LevelsService/LevelConfigData.h"

#include <utility>
#include <vector>

namespace Infrastructure {

// The catalogue: the game's levels in play order (level number n is element n - 1). Read-only for
// the game; the selection and editing operations are for whoever authors the catalogue.
class LevelsConfig {
public:
    LevelsConfig() = default;
    explicit LevelsConfig(std::vector<LevelConfigPtr> levels) : _levels(std::move(levels)) {}

    // The level at the zero-based index; empty outside the catalogue.
    LevelConfigPtr GetLevelByIndex(int index) const;
    const std::vector<LevelConfigPtr>& AllLevels() const { return _levels; }
    int TotalLevels() const { return static_cast<int>(_levels.size()); }

    // Authoring. CurrentLevel is the one-based number of the selected level; setting it stores
    // the value as the index unchanged and selects nothing.
    int CurrentLevel() const { return _index + 1; }
    void SetCurrentLevel(int value) { _index = value; }
    const LevelConfigPtr& SelectedLevel() const { return _currentLevel; }
    void Previous();
    void Next();
    void AddNewLevel();
    // Removes the selected level from the list; the selection itself stays as it was.
    void DeleteThisLevel();
    bool HasValidIndex() const;
    // Lower bound first, then upper: below 0 gives 0, otherwise above count - 1 gives count - 1
    // (so an empty list turns an index of 0 or more into -1).
    void ClampIndex();
    void OnIndexChanged();
    void SetLevels(std::vector<LevelConfigPtr> newLevels);

private:
    int Clamped(int index) const;
    void SelectAtIndex();

    std::vector<LevelConfigPtr> _levels;
    int _index = 0;
    LevelConfigPtr _currentLevel;
};

// The whole catalogue as one document, for moving it elsewhere; the game neither writes nor reads it.
struct LevelConfigExportDTO {
    std::vector<LevelConfigPtr> Levels;
};

}  // namespace Infrastructure
