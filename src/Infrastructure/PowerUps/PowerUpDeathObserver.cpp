/*
 * Grants a power-up when the unit on the same node dies. Awake finds that unit and subscribes to
 * the death event shared by all grid objects, and HandleDeath filters out the others and starts
 * the flight through the mediator.
 */
#include "Infrastructure/PowerUps/PowerUpDeathObserver.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/PowerUps/PowerUpMediator.h"
#include "Mechanics/GridObjects/GridObjectBase.h"

#include <optional>

namespace Infrastructure {

void PowerUpDeathObserver::Construct(Engine::Container& container) {
    PowerUpMediator* mediator = container.TryResolve<PowerUpMediator>();
    ICoroutineHandler* handler = container.TryResolve<ICoroutineHandler>();
    // Both are stored or neither, so HandleDeath needs to test only the mediator before using the
    // two.
    if (!mediator || !handler) return;
    _powerUpMediator = mediator;
    _coroutineHandler = handler;
}

void PowerUpDeathObserver::Awake() {
    if (auto* unit = Node().GetComponent<Mechanics::GridObjectBase>()) _gridObject = Engine::Ref<Mechanics::GridObjectBase>(*unit);
    _subscription = Mechanics::GridObjectBase::OnDied.Subscribe(this, &PowerUpDeathObserver::HandleDeath);
}

void PowerUpDeathObserver::HandleDeath(Mechanics::GridObjectBase& unit) {
    if (_granted || IsDestroyed() || _gridObject.Get() != &unit) return;
    // Set before the service check, so a second death event neither grants again nor repeats the
    // warning.
    _granted = true;
    if (!_powerUpMediator) {
        Engine::Log::Warning("[PowerUpDeathObserver] No power-up service: {0} grants nothing", unit.Node().Name());
        return;
    }
    // The sprite leaves from where the unit stood, while the unit goes on dying: the scene's routine
    // host owns the flight, which outlives the unit.
    _coroutineHandler->StartCoroutine(_powerUpMediator->DoPowerUpFromWorldAsync(unit.Node().Position(), std::nullopt, powerUpValue));
}

void PowerUpDeathObserver::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

}  // namespace Infrastructure
