#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectType.h"

#include <glm/vec3.hpp>

#include <map>
#include <optional>
#include <vector>

namespace Infrastructure {

class SpriteFlyUIEffect;

// The effects on the canvas, listed by the installer.
using FlyEffectList = std::vector<Engine::Ref<SpriteFlyUIEffect>>;

// Plays the flying sprites of a kind of reward; a kind without an effect shows nothing.
class FlyEffectsController {
public:
    using Inject = Engine::Deps<FlyEffectList>;
    explicit FlyEffectsController(FlyEffectList& effects);

    Engine::Task<> PlayEffect(FlyEffectType type, std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget, int count);
    Engine::Task<> PlayEffect(FlyEffectType type, int count);

    // The effect of the kind (nullptr when there is none, or it was destroyed).
    SpriteFlyUIEffect* Find(FlyEffectType type) const;

private:
    std::map<FlyEffectType, Engine::Ref<SpriteFlyUIEffect>> _effects;
};

}  // namespace Infrastructure
