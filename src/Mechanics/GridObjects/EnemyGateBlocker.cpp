/*
 * Keeps an enemy untargetable until a unit stands in the cell behind it when the AI turn finishes.
 * Start subscribes to that event using the services from Construct, so injection has to come
 * first; each event then runs UpdateGatesState, which opens the gate through ActivateGate.
 */
#include "Mechanics/GridObjects/EnemyGateBlocker.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/IGameplayTurnEvents.h"

namespace Mechanics {

void EnemyGateBlocker::Construct(Infrastructure::GridObjectRegistry& registry, Infrastructure::ISoundService& soundService,
                                 IGameplayTurnEvents& turnEvents, GridField& gridField) {
    Enemy::Construct(registry, soundService);
    _turnEvents = &turnEvents;
    _gridField = &gridField;
}

// Adds the most derived class first, then leaves the rest of the chain to the base.
void EnemyGateBlocker::ListClassChain(Infrastructure::RegistryClassChain& chain) {
    chain.Add<EnemyGateBlocker>(*this);
    Enemy::ListClassChain(chain);
}

void EnemyGateBlocker::Start() {
    if (_turnEvents) {
        // The phase may call its snapshot of handlers after this unit is gone: hold it weakly.
        _subscription = _turnEvents->OnAITurnFinished().Subscribe([self = Engine::Ref<EnemyGateBlocker>(this)] {
            if (self) self->UpdateGatesState();
        });
    }
    SetTargetable(false);
}

void EnemyGateBlocker::OnDestroy() {
    Enemy::OnDestroy();
    _subscription.Disconnect();
}

void EnemyGateBlocker::UpdateGatesState() {
    GridCell* cell = Cell();
    if (!cell) return;
    if (!_isGateActivated) {
        // Behind means one column higher in the same row: a blocker at (4, 2) looks at (5, 2).
        const int behind = cell->X() + 1;
        // The last column has nothing behind it; ask only for cells that can exist.
        if (!_gridField || !_gridField->IsInsideBounds(behind, cell->Y())) return;
        GridCell* rear = _gridField->GetCell(behind, cell->Y());
        if (rear && !rear->IsEmpty()) ActivateGate();
    } else if (!IsTargetable()) {
        ActivateGate();
    }
}

void EnemyGateBlocker::ActivateGate() {
    SetTargetable(true);
    if (UnitAnimator) UnitAnimator->SetTrigger("Attack");
    _isGateActivated = true;
}

// *this has this class's own type here, unlike in the base's version, which passes a
// GridObjectBase.
void EnemyGateBlocker::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

}  // namespace Mechanics
