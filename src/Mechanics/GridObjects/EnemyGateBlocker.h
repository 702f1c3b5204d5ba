#pragma once
#include "Mechanics/GridObjects/Enemy.h"

#include <cstdint>

namespace Mechanics {

class GridField;
class IGameplayTurnEvents;

// An enemy that cannot be targeted until, at the end of an enemy phase, a unit stands directly
// behind it (one column further out); from then on it stays targetable.
class EnemyGateBlocker : public Enemy {
public:
    // Also takes every unit's own services.
    void Construct(Infrastructure::GridObjectRegistry& registry, Infrastructure::ISoundService& soundService,
                   IGameplayTurnEvents& turnEvents, GridField& gridField);
    void InjectDependencies(Engine::Container& container) override;

    bool IsGateActivated() const { return _isGateActivated; }
    void UpdateGatesState();
    void ListClassChain(Infrastructure::RegistryClassChain& chain) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ActivateGate();

    IGameplayTurnEvents* _turnEvents = nullptr;
    GridField* _gridField = nullptr;
    bool _isGateActivated = false;
    Engine::ScopedConnection _subscription;
};

}  // namespace Mechanics
