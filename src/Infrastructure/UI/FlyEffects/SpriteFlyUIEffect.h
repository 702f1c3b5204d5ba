#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tweens/Sequence.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectType.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Infrastructure {

// The sprites of one kind of reward: they pop up at a screen point, fly to another and fade there,
// a burst of several leaving one after another. Everything runs on unscaled time, so a paused game
// neither freezes a sprite in flight nor holds up whoever waits for the burst.
class SpriteFlyUIEffect : public Engine::Component {
public:
    static constexpr float BurstInterval = 0.05f;

    // Set by the template.
    FlyEffectType effectType = FlyEffectType::Coins;
    Engine::Ref<Engine::RectTransform> effectsUIParen;  // where the sprites fly, and their parent
    Engine::Prefab spritePrefab;                        // carries a UIFlyElement
    float duration = 0.5f;
    float scaleUp = 1.2f;
    float fadeOutDuration = 0.3f;
    Engine::Ref<Engine::SceneNode> defaultScreenStart;
    Engine::Ref<Engine::SceneNode> defaultScreenTarget;

    FlyEffectType EffectType() const { return effectType; }

    void Construct(InjectedPool& injectedPool) { _injectedPool = &injectedPool; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    Engine::Task<> PlayEffect(int count);
    // A missing point is the default one. Completes when every sprite has faded and gone back.
    Engine::Task<> PlayEffect(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget, int count);

    // Lands every sprite in flight at once (it fades out and goes back to the pool) and lets no
    // sprite of a burst still waiting leave; whoever waits for the bursts goes on. For an effect
    // that belongs to a screen, when the screen is left.
    void StopAll();
    int InFlight() const { return static_cast<int>(_inFlight.size()); }

private:
    Engine::Task<> PlaySingleEffect(glm::vec3 screenStart, glm::vec3 screenTarget, float delay);
    static Engine::Task<> AwaitAll(std::vector<Engine::Task<>> flights);
    glm::vec3 PointOf(const Engine::Ref<Engine::SceneNode>& node) const;

    InjectedPool* _injectedPool = nullptr;
    std::vector<Engine::Sequence> _inFlight;
    int _generation = 0;  // a burst started before the last StopAll finds a newer number
};

}  // namespace Infrastructure
