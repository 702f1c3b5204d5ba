/*
 * Plays a beam shot as a coroutine in three stages: the end point runs out to the target, the beam
 * holds, then the start point follows. Update moves the beam only during the hold, when
 * _allowLiveUpdate is set, so it does not compete with the animated stages.
 */
#include "Mechanics/ProjectileLogics/LaserBeam.h"

#include "Engine/Container/Container.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Sounds/ISoundService.h"

#include <algorithm>

namespace Mechanics {

void LaserBeam::Construct(Infrastructure::ISoundService& soundService) { _soundService = &soundService; }

void LaserBeam::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void LaserBeam::SetPoints(const glm::vec3& start, const glm::vec3& end) {
    if (!Line) return;
    Line->From = start;
    Line->To = end;
}

Engine::Task<> LaserBeam::Fire(Engine::Ref<Engine::SceneNode> from, Engine::Ref<Engine::SceneNode> to) {
    // The component can be destroyed during a wait, so this reference is tested after each one
    // before any member is touched.
    const Engine::Ref<LaserBeam> self(this);
    _from = from;
    _to = to;
    _allowLiveUpdate = false;
    // Snapshots: the shot plays out even when an end goes away meanwhile.
    const glm::vec3 fromPos = from ? from->Position() : Node().Position();
    // Without a target the beam has no length and stays at its start.
    const glm::vec3 toPos = to ? to->Position() : fromPos;

    Node().SetActive(true);
    if (Line) Line->SetEnabled(true);
    if (ImpactEffect) ImpactEffect->SetActive(true);

    co_await AnimateBeamPoint(1, fromPos, fromPos, toPos, CastDuration);
    if (!self) co_return;

    // The hold is what both casts leave over: 0.5 with casts of 0.15 holds 0.2 seconds, or 200 ms.
    // At 0.3 nothing is left and the stage is skipped; a shorter Duration still plays both casts
    // in full.
    const float hold = std::max(0.0f, Duration - 2.0f * CastDuration);
    if (hold > 0.0f) {
        SetPoints(fromPos, toPos);
        if (ImpactEffect) ImpactEffect->SetPosition(toPos);
        _allowLiveUpdate = InstantPositionUpdate;
        co_await Engine::DelayMs(static_cast<int>(hold * 1000.0f), Engine::TimeKind::Scaled);
        if (!self) co_return;
    }

    // Must be cleared before retracting, or Update would overwrite the animated points.
    _allowLiveUpdate = false;
    co_await AnimateBeamPoint(0, toPos, fromPos, toPos, CastDuration);
    if (!self) co_return;

    if (Line) Line->SetEnabled(false);
    if (ImpactEffect) ImpactEffect->SetActive(false);
    Node().SetActive(false);
}

// The points are passed by value because the coroutine uses them over several frames.
Engine::Task<> LaserBeam::AnimateBeamPoint(int movePointIndex, glm::vec3 fixedPoint, glm::vec3 from, glm::vec3 to, float time) {
    const Engine::Ref<LaserBeam> self(this);
    float elapsed = 0.0f;
    while (elapsed < time) {
        elapsed += Engine::Time::DeltaTime();
        const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
        const glm::vec3 p = from + (to - from) * t;
        if (movePointIndex != 0)
            SetPoints(fixedPoint, p);
        else
            SetPoints(p, fixedPoint);
        if (ImpactEffect && Line) ImpactEffect->SetPosition(Line->To);
        co_await Engine::NextFrame();
        if (!self) co_return;
    }
    // Reached at the end of both casts; the second one ends the loop that Update started during
    // the hold.
    if (_soundService) _soundService->OldStop(SoundOnHit);
}

void LaserBeam::Update() {
    if (!_allowLiveUpdate) return;
    if (_soundService) _soundService->PlayLoop(SoundOnHit);
    // If either end is gone, the beam stays where it was last set.
    if (!_from || !_to) return;
    SetPoints(_from->Position(), _to->Position());
    if (ImpactEffect) ImpactEffect->SetPosition(_to->Position());
}

}  // namespace Mechanics
