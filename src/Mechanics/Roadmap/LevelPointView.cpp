/*
 * Writes the level number and switches the panels by comparing each with one state, so showing one
 * look hides the other two. Panels or text left unset are skipped.
 */
#include "Mechanics/Roadmap/LevelPointView.h"

#include "Engine/Scene/SceneNode.h"

#include <string>

namespace Mechanics {

using Infrastructure::LevelPointState;

void LevelPointView::SetLevelNumber(int number) {
    if (Engine::Text* text = levelNumberText.Get()) text->SetText(std::to_string(number));
}

void LevelPointView::SetState(LevelPointState state) {
    if (auto* panel = closedPanel.Get()) panel->SetActive(state == LevelPointState::Closed);
    // Despite its name, activePanel marks a completed level.
    if (auto* panel = activePanel.Get()) panel->SetActive(state == LevelPointState::Complete);
    if (auto* panel = selectedPanel.Get()) panel->SetActive(state == LevelPointState::Selected);
}

}  // namespace Mechanics
