/*
 * Mirrors whether the board accepts input onto a button and its canvas group at each refresh,
 * using the interactor that Construct resolved.
 */
#include "Infrastructure/UI/Presenters/SpawnButtonAvailability.h"

#include "Engine/Container/Container.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/CanvasGroup.h"

#include <vector>

namespace Infrastructure {

void SpawnButtonAvailability::Construct(Engine::Container& container) {
    _gridInteractor = container.TryResolve<Mechanics::IGridInteractor>();
}

void SpawnButtonAvailability::Refresh() {
    if (!_gridInteractor) return;
    const bool available = _gridInteractor->AcceptsInput();
    if (Engine::Button* engineButton = button.Get()) engineButton->SetInteractable(available);
    // The canvas group is optional and sits on this component's own node, which need not be the
    // button's.
    if (auto* group = Node().GetComponent<Engine::CanvasGroup>()) group->Alpha = available ? 1.0f : DisabledAlpha;
}

void SpawnButtonAvailability::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

}  // namespace Infrastructure
