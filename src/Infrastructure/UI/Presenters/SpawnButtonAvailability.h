#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Button.h"
#include "Mechanics/GridInteractions/IGridInteractor.h"

namespace Infrastructure {

// Greys the spawn button out, and lets it take no drag, while the board does not take the
// player's action (enemy phases, popups, between levels).
class SpawnButtonAvailability final : public Engine::Component {
public:
    static constexpr float DisabledAlpha = 0.45f;

    // Set by the template.
    Engine::Ref<Engine::Button> button;

    // A screen made without a board (a preview) has no interactor and leaves the button alone.
    void Construct(Engine::Container& container);
    void InjectDependencies(Engine::Container& container) override;

    // Follows the board now (also called every late frame).
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    Mechanics::IGridInteractor* _gridInteractor = nullptr;
};

}  // namespace Infrastructure
