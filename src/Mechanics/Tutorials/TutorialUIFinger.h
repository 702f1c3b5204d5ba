#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tweens/Tween.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Engine {
class CanvasGroup;
}

namespace Mechanics {

// The hint finger on the tutorial overlay. A drag loops hold, move, release until Break; the
// release animation's end starts the next round. Idle hides the finger.
class TutorialUIFinger : public Engine::Component {
public:
    struct DragParams {
        glm::vec3 startPointOnCanvas{0.0f};
        glm::vec3 endPointOnCanvas{0.0f};
        float duration = 1.0f;
    };

    // Set by the template.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    static constexpr const char* IdleTrigger = "Idle";
    static constexpr const char* TapTrigger = "Tap";
    static constexpr const char* HoldTrigger = "Hold";
    static constexpr const char* ReleaseTrigger = "Release";

    void Drag(glm::vec3 startPointOnCanvas, glm::vec3 endPointOnCanvas, float duration);
    void Drag(const DragParams& dragParams);
    void ContinueDragOnReleaseAnimationEvent();
    void Break();
    void Tap(glm::vec3 pointOnCanvas);

    bool IsDragging() const { return _cachedDragParams.has_value(); }
    const std::optional<DragParams>& CachedDrag() const { return _cachedDragParams; }

    // The finger's animator: the four states and their triggers.
    static Engine::AnimatorController MakeController();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleStateEnter(const Engine::AnimatorState& state);
    void HandleStateEnd(const Engine::AnimatorState& state);
    void KillTweens();

    std::optional<DragParams> _cachedDragParams;
    Engine::Tween _move, _press;
    Engine::ScopedConnection _enter, _end;
};

}  // namespace Mechanics
