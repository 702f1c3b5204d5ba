/*
 * Flies a burst of pooled sprites from a start point to a target. PlayEffect settles the two
 * points, starts one staggered coroutine per sprite and returns a task that waits for them all.
 * Each flight spawns its sprite, runs a tween sequence and returns the sprite to the pool. StopAll
 * reaches waiting flights through the generation counter and flying ones through the list of
 * running sequences.
 */
#include "Infrastructure/UI/FlyEffects/SpriteFlyUIEffect.h"

#include "Engine/Core/Log.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tweens/NodeTweens.h"
#include "Engine/Tweens/Sequence.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/UIGeometry.h"
#include "Engine/UI/UITweens.h"
#include "Infrastructure/UI/FlyEffects/UIFlyElement.h"

#include <vector>

namespace Infrastructure {

glm::vec3 SpriteFlyUIEffect::PointOf(const Engine::Ref<Engine::SceneNode>& node) const {
    // Without a default point, or once it is destroyed, the effect's own node stands in.
    return node ? node->Position() : Node().Position();
}

Engine::Task<> SpriteFlyUIEffect::PlayEffect(int count) { return PlayEffect(std::nullopt, std::nullopt, count); }

Engine::Task<> SpriteFlyUIEffect::PlayEffect(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget, int count) {
    // This also keeps a negative count from becoming a huge size in the reserve below.
    if (count <= 0) return Engine::CompletedTask();
    // Both points are read once, so the whole burst shares them even if the nodes move meanwhile.
    const glm::vec3 start = screenStart ? *screenStart : PointOf(defaultScreenStart);
    const glm::vec3 target = screenTarget ? *screenTarget : PointOf(defaultScreenTarget);
    std::vector<Engine::Task<>> flights;
    flights.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Sprite 0 leaves at once, sprite 1 after one BurstInterval, sprite 2 after two.
        Engine::Task<> flight = PlaySingleEffect(start, target, static_cast<float>(i) * BurstInterval);
        // The flights belong to this effect: they stop with it, and so does the wait for them.
        StartRoutine(flight);
        flights.push_back(std::move(flight));
    }
    return AwaitAll(std::move(flights));
}

// The vector is taken by value so that the coroutine holds the tasks across its suspensions.
Engine::Task<> SpriteFlyUIEffect::AwaitAll(std::vector<Engine::Task<>> flights) {
    // Waiting in turn is enough: a flight that has already ended does not hold up the loop, so the
    // wait ends with the slowest one.
    for (const Engine::Task<>& flight : flights) co_await flight;
}

void SpriteFlyUIEffect::StopAll() {
    // Flights still in their delay have no sequence to complete; the changed number makes them
    // quit when they wake.
    ++_generation;
    // Completing resumes each flight at once, which takes itself off the list.
    const std::vector<Engine::Sequence> flights = _inFlight;
    // The loop runs over a copy because each resumed flight erases itself from _inFlight.
    for (Engine::Sequence flight : flights) flight.Complete();
}

Engine::Task<> SpriteFlyUIEffect::PlaySingleEffect(glm::vec3 screenStart, glm::vec3 screenTarget, float delay) {
    // Taken before the delay, so a StopAll during the wait shows as a difference afterwards.
    const int generation = _generation;
    // Real time keeps the stagger independent of the game's time scale.
    if (delay > 0.0f) co_await Engine::Delay(delay, Engine::TimeKind::Realtime);
    if (generation != _generation) co_return;
    // Checked after the delay, since the parent may have been destroyed during it.
    if (!effectsUIParen || !spritePrefab || !_injectedPool) {
        Engine::Log::Warning("[SpriteFlyUIEffect] {0} has no parent, sprite or pool; nothing flies", FlyEffectTypeNames.Name(effectType));
        co_return;
    }
    Engine::RectTransform& area = *effectsUIParen;
    glm::vec2 localStart{0.0f}, localTarget{0.0f};
    // Both ends are converted into the area's local space, because the tween moves the anchored
    // position, not the world position.
    Engine::ScreenPointToLocalPointInRectangle(area, {screenStart.x, screenStart.y}, localStart);
    Engine::ScreenPointToLocalPointInRectangle(area, {screenTarget.x, screenTarget.y}, localTarget);

    Engine::SceneNode* spawned = _injectedPool->Spawn(spritePrefab, screenStart, &area.Node(), true);
    if (!spawned) co_return;
    // The reference notices when the node is destroyed during the flight, which the raw pointer
    // cannot.
    Engine::Ref<Engine::SceneNode> sprite = *spawned;
    Engine::RectTransform& rect = Engine::RectOf(*spawned);
    // Anchored on the area's pivot, the anchored position is the area's local point.
    rect.SetAnchors(area.Pivot(), area.Pivot());
    rect.SetAnchoredPosition(localStart);
    // Starts at zero so that the first tween has the sprite grow into view.
    spawned->SetLocalScale(glm::vec3(0.0f));

    UIFlyElement* element = spawned->GetComponent<UIFlyElement>();
    Engine::Ref<UIFlyElement> elementRef;
    if (element) {
        elementRef = *element;
        element->Init();
    }
    Engine::CanvasGroup* found = spawned->GetComponent<Engine::CanvasGroup>();
    // The fade needs a group, so one is added to a sprite that lacks it.
    Engine::CanvasGroup& group = found ? *found : spawned->AddComponent<Engine::CanvasGroup>();

    Engine::Sequence flight = Engine::Tweens::NewSequence();
    // Steps run one after another: with a duration of 0.8 the sprite grows for 0.4 seconds,
    // travels for 0.8 and then fades for fadeOutDuration.
    flight.Append(Engine::Tweens::Scale(*spawned, scaleUp, duration * 0.5f).SetEase(Engine::Ease::OutBack));
    flight.Append(Engine::Tweens::AnchoredPosition(rect, localTarget, duration).SetEase(Engine::Ease::InOutSine));
    // Runs on arrival, before the fade; the captured reference is tested because the element may
    // be gone by then.
    flight.AppendCallback([elementRef] {
        if (elementRef) elementRef->DieEffect();
    });
    flight.Append(Engine::Tweens::Fade(group, 0.0f, fadeOutDuration));
    flight.SetUpdate(true).SetLink(sprite);
    // Listed before the wait, so that StopAll can find the sequence while this coroutine is
    // suspended.
    _inFlight.push_back(flight);
    co_await flight.AwaitCompletion();
    std::erase(_inFlight, flight);

    // A sprite destroyed in flight must not go back to the pool.
    if (!sprite) co_return;
    // The element is shut down before its node is handed back, as the pool may give that node to
    // another flight.
    if (elementRef) elementRef->Deinit();
    _injectedPool->Despawn(*sprite, spritePrefab);
}

}  // namespace Infrastructure
