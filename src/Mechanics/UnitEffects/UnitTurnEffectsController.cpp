/*
 * Passes effect requests and turn steps on to the TurnEffectBase objects listed in Effects.
 * HangEffect starts the one effect that matches a type, while the other methods call each effect
 * present, collect the tasks and finish when WhenAll does.
 */
#include "Mechanics/UnitEffects/UnitTurnEffectsController.h"

#include "Engine/Core/Log.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/UnitEffects/TurnEffectBase.h"

namespace Mechanics {

namespace {
constexpr const char* MissingEffect = "TurnEffect of EffectContainer is missing!";
}

Engine::Task<> UnitTurnEffectsController::HangEffect(EffectType effect, GridObjectBase& target) {
    for (const EffectContainer& container : Effects) {
        if (container.Type != effect) continue;
        if (TurnEffectBase* turnEffect = container.TurnEffect.Get()) co_await turnEffect->Activate(target);
        // The search ends here even when the matching container is empty, so a later one of the
        // same type is not tried. A type with no container is ignored.
        co_return;
    }
}

Engine::Task<> UnitTurnEffectsController::ClearEffects() {
    std::vector<Engine::Task<>> running;
    for (const EffectContainer& container : Effects) {
        // An empty container is logged and left out, so the remaining effects are still
        // deactivated.
        if (TurnEffectBase* turnEffect = container.TurnEffect.Get())
            running.push_back(turnEffect->Deactivate());
        else
            Engine::Log::Error(MissingEffect);
    }
    co_await Engine::WhenAll(std::move(running));
}

Engine::Task<> UnitTurnEffectsController::OnBeforeTurn() {
    std::vector<Engine::Task<>> running;
    for (const EffectContainer& container : Effects)
        if (TurnEffectBase* turnEffect = container.TurnEffect.Get()) running.push_back(turnEffect->OnBeforeTurn());
    co_await Engine::WhenAll(std::move(running));
}

Engine::Task<> UnitTurnEffectsController::OnAfterTurn() {
    std::vector<Engine::Task<>> running;
    for (const EffectContainer& container : Effects) {
        if (TurnEffectBase* turnEffect = container.TurnEffect.Get())
            running.push_back(turnEffect->OnAfterTurn());
        else
            Engine::Log::Error(MissingEffect);
    }
    co_await Engine::WhenAll(std::move(running));
}

}  // namespace Mechanics
