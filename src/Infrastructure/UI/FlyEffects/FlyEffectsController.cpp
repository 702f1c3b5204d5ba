/*
 * Routes a request for a kind of reward to the effect registered for it. The constructor builds
 * the map once from the installer's list, and both PlayEffect overloads look the kind up through
 * Find and hand back the effect's own task.
 */
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/UI/FlyEffects/SpriteFlyUIEffect.h"

namespace Infrastructure {

FlyEffectsController::FlyEffectsController(FlyEffectList& effects) {
    for (const Engine::Ref<SpriteFlyUIEffect>& effect : effects) {
        if (!effect) continue;
        const FlyEffectType type = effect->EffectType();
        // The first effect of a kind wins; later ones are logged and left out.
        if (_effects.contains(type)) {
            Engine::Log::Warning("Duplicate FlyEffectType: {0}", FlyEffectTypeNames.Name(type));
            continue;
        }
        _effects.emplace(type, effect);
    }
}

SpriteFlyUIEffect* FlyEffectsController::Find(FlyEffectType type) const {
    const auto found = _effects.find(type);
    // The map holds references to scene objects, so an entry can outlive its effect and then
    // yields nullptr.
    return found == _effects.end() ? nullptr : found->second.Get();
}

Engine::Task<> FlyEffectsController::PlayEffect(FlyEffectType type, std::optional<glm::vec3> screenStart,
                                                std::optional<glm::vec3> screenTarget, int count) {
    Engine::Log::Info("[FlyEffectsController] PlayEffect");
    if (SpriteFlyUIEffect* effect = Find(type)) return effect->PlayEffect(screenStart, screenTarget, count);
    Engine::Log::Warning("FlyEffectType {0} not found", FlyEffectTypeNames.Name(type));
    // A finished task lets a caller that awaits the effect carry on at once.
    return Engine::CompletedTask();
}

Engine::Task<> FlyEffectsController::PlayEffect(FlyEffectType type, int count) {
    if (SpriteFlyUIEffect* effect = Find(type)) return effect->PlayEffect(count);
    Engine::Log::Warning("FlyEffectType {0} not found", FlyEffectTypeNames.Name(type));
    return Engine::CompletedTask();
}

}  // namespace Infrastructure
