#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Task.h"
#include "Engine/World/WorldSprites.h"
#include "Infrastructure/Sounds/SoundId.h"

#include <glm/glm.hpp>

namespace Infrastructure {
class ISoundService;
}

namespace Mechanics {

// One pooled beam: grows from the muzzle to the target, holds, then shrinks into the target.
// Point 0 of the line is its start, point 1 its end; the impact effect rides on point 1.
class LaserBeam : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::LineRenderer> Line;
    Engine::Ref<Engine::SceneNode> ImpactEffect;                          // optional
    float Duration = 0.3f;                                                // one whole shot
    float CastDuration = 0.15f;                                           // growing, and again retracting
    bool InstantPositionUpdate = false;                                   // while held, follow moving ends
    Infrastructure::SoundId SoundOnHit = Infrastructure::SoundId::Empty;  // looped while held live

    void Construct(Infrastructure::ISoundService& soundService);
    void InjectDependencies(Engine::Container& container) override;

    // One shot; completes when the beam has retracted and its node is inactive.
    Engine::Task<> Fire(Engine::Ref<Engine::SceneNode> from, Engine::Ref<Engine::SceneNode> to);

protected:
    void Update() override;

private:
    Engine::Task<> AnimateBeamPoint(int movePointIndex, glm::vec3 fixedPoint, glm::vec3 from, glm::vec3 to, float time);
    void SetPoints(const glm::vec3& start, const glm::vec3& end);

    Engine::Ref<Engine::SceneNode> _from, _to;
    bool _allowLiveUpdate = false;
    Infrastructure::ISoundService* _soundService = nullptr;
};

}  // namespace Mechanics
