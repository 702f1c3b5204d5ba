/*
 * Holds the ordered level list together with an editing cursor made of an index and a selected
 * level. Moves clamp the index first and then copy the pointer found there, so the two agree after
 * each move. Lookups by index are bounds-checked and leave the cursor alone.
 */
#include "Infrastructure/LevelsService/LevelsConfig.h"

#include <algorithm>

namespace Infrastructure {

LevelConfigPtr LevelsConfig::GetLevelByIndex(int index) const {
    if (index < 0 || index >= TotalLevels()) return nullptr;
    return _levels[static_cast<std::size_t>(index)];
}

int LevelsConfig::Clamped(int index) const {
    if (index < 0) return 0;
    if (index > TotalLevels() - 1) return TotalLevels() - 1;
    return index;
}

// The element access is unchecked, so callers must first make sure that _index lies inside the
// list.
void LevelsConfig::SelectAtIndex() { _currentLevel = _levels[static_cast<std::size_t>(_index)]; }

void LevelsConfig::Previous() {
    if (_levels.empty()) return;
    _index = Clamped(_index - 1);
    SelectAtIndex();
}

void LevelsConfig::Next() {
    if (_levels.empty()) return;
    _index = Clamped(_index + 1);
    SelectAtIndex();
}

void LevelsConfig::AddNewLevel() {
    _levels.push_back(std::make_shared<LevelConfigData>());
    _currentLevel = _levels.back();
    _index = TotalLevels() - 1;
}

void LevelsConfig::DeleteThisLevel() {
    // Matches by pointer identity, so another level with equal contents is not removed.
    const auto found = std::find(_levels.begin(), _levels.end(), _currentLevel);
    if (found != _levels.end()) _levels.erase(found);
}

bool LevelsConfig::HasValidIndex() const { return _index >= 0 && _index < TotalLevels(); }

void LevelsConfig::ClampIndex() { _index = Clamped(_index); }

void LevelsConfig::OnIndexChanged() {
    ClampIndex();
    if (HasValidIndex()) SelectAtIndex();
}

void LevelsConfig::SetLevels(std::vector<LevelConfigPtr> newLevels) {
    _levels = std::move(newLevels);
    // The old index may lie past the end of a shorter list.
    ClampIndex();
    if (HasValidIndex()) {
        SelectAtIndex();
    } else {
        _currentLevel = nullptr;
    }
}

}  // namespace Infrastructure
