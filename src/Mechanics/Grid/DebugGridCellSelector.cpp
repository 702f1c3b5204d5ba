/*
 * Steps through a cell's debug elements on key presses, showing one at a time.
 */
#include "Mechanics/Grid/DebugGridCellSelector.h"

#include "Engine/Input/Input.h"
#include "Mechanics/Grid/GridCell.h"
#include "Toolkit/Extensions/Values/IntExtensions.h"

#include <SDL2/SDL_keycode.h>

namespace Mechanics {

// Leaves _currentIndex alone, so the next SelectNext carries on from the last element shown.
void DebugGridCellSelector::DeactivateAll() {
    for (auto& element : Elements)
        if (element) element->SetActive(false);
}

void DebugGridCellSelector::SelectNext() {
    // Without a buildable cell the visible element and the index both stay as they are.
    if (!Cell || !Cell->IsBuildable() || Elements.empty()) return;
    _currentIndex = Toolkit::NextIndex(_currentIndex, static_cast<int>(Elements.size()));
    for (int i = 0; i < static_cast<int>(Elements.size()); ++i)
        if (Elements[static_cast<std::size_t>(i)]) Elements[static_cast<std::size_t>(i)]->SetActive(i == _currentIndex);
}

void DebugGridCellSelector::Update() {
    if (!Engine::Input::HasCurrent()) return;
    const Engine::Input& input = Engine::Input::Current();
    if (input.GetKeyDown(SDLK_r)) SelectNext();
    // Checked after R, so pressing both in one frame ends with everything hidden.
    if (input.GetKeyDown(SDLK_e)) DeactivateAll();
}

}  // namespace Mechanics
