/*
 * Ties a level's data to its view and button: Setup supplies the level and its number, SetState
 * the look, and a click passes the stored level to the launcher. The click handler is attached in
 * Awake and detached in OnDestroy, so the button never calls a destroyed point.
 */
#include "Mechanics/Roadmap/LevelPoint.h"

namespace Mechanics {

using Infrastructure::LevelPointState;

void LevelPoint::Construct(Infrastructure::ILevelLauncher& levelLauncher, Infrastructure::ILevelsSaveSystem& levelsSaveSystem) {
    _levelLauncher = &levelLauncher;
    _levelsSaveSystem = &levelsSaveSystem;
}

void LevelPoint::Awake() {
    if (auto* button = clickButton.Get()) button->OnClick.Add(this, &LevelPoint::OnClicked);
}

void LevelPoint::OnDestroy() {
    if (auto* button = clickButton.Get()) button->OnClick.Remove(this, &LevelPoint::OnClicked);
}

void LevelPoint::Setup(Infrastructure::LevelConfigPtr levelData, int index) {
    _levelData = std::move(levelData);
    _index = index;
    // Indices count from zero but players see numbers from one, so index 0 shows "1".
    if (auto* v = view.Get()) v->SetLevelNumber(index + 1);
}

void LevelPoint::SetState(LevelPointState state) {
    if (auto* v = view.Get()) v->SetState(state);
    _state = state;
    if (state == LevelPointState::Closed)
        if (auto* button = clickButton.Get()) button->SetInteractable(false);
}

void LevelPoint::OnClicked() {
    if (_levelLauncher) _levelLauncher->TryStartLevel(_levelData);
}

}  // namespace Mechanics
