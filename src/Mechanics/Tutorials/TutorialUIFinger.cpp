/*
 * Plays the hint finger by pairing an animator, which decides the phase, with tweens that move and
 * scale the node. A drag stores its parameters, triggers Hold and moves the finger; arrival
 * triggers Release, and the end of that state starts the stored drag again. Break ends the loop by
 * clearing the stored parameters.
 */
#include "Mechanics/Tutorials/TutorialUIFinger.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/NodeTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UITweens.h"
#include "Infrastructure/UI/UIStyle.h"

namespace Mechanics {

Engine::AnimatorController TutorialUIFinger::MakeController() {
    Engine::AnimatorController controller;
    controller.Name = "tutorial_finger";
    controller.Entry = "Idle";
    // Tap leads back to Idle and so hides the finger by itself. Release names no follow-up,
    // because HandleStateEnd decides there whether another round begins.
    controller.States = {
        {"Idle", "Idle", 1.0f, true}, {"Tap", "Tap", 0.4f, false, "Idle"}, {"Hold", "Hold", 1.0f, true}, {"Release", "Release", 0.35f}};
    controller.Transitions = {
        {"Any", IdleTrigger, "Idle"}, {"Any", TapTrigger, "Tap"}, {"Any", HoldTrigger, "Hold"}, {"Any", ReleaseTrigger, "Release"}};
    controller.Validate();
    return controller;
}

void TutorialUIFinger::Awake() {
    if (Engine::Animator* finger = animator.Get()) {
        _enter = finger->OnStateEnter.Subscribe(this, &TutorialUIFinger::HandleStateEnter);
        _end = finger->OnStateEnd.Subscribe(this, &TutorialUIFinger::HandleStateEnd);
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->Alpha = 0.0f;
}

void TutorialUIFinger::OnDestroy() {
    KillTweens();
    _enter.Disconnect();
    _end.Disconnect();
}

void TutorialUIFinger::KillTweens() {
    _move.Kill();
    _press.Kill();
}

void TutorialUIFinger::Drag(glm::vec3 startPointOnCanvas, glm::vec3 endPointOnCanvas, float duration) {
    // Stored before starting, since every later round replays this copy. The other overload leaves
    // it alone, so calling that one directly does not change what the loop repeats.
    _cachedDragParams = DragParams{startPointOnCanvas, endPointOnCanvas, duration};
    Drag(*_cachedDragParams);
}

void TutorialUIFinger::Drag(const DragParams& dragParams) {
    KillTweens();
    Engine::RectTransform& rect = Engine::RectOf(Node());
    // Each round jumps back to the start point first. Canvas points are converted for this
    // rectangle's anchors, and their depth is dropped.
    rect.SetAnchoredPosition(Infrastructure::UIStyle::AnchoredPositionAt(rect, glm::vec2(dragParams.startPointOnCanvas)));
    if (Engine::Animator* finger = animator.Get()) finger->SetTrigger(HoldTrigger);
    const Engine::Ref<TutorialUIFinger> self(this);
    _move = Engine::Tweens::AnchoredPosition(
                rect, Infrastructure::UIStyle::AnchoredPositionAt(rect, glm::vec2(dragParams.endPointOnCanvas)), dragParams.duration)
                .SetEase(Engine::Ease::InOutQuint)
                .SetLink(Node())
                .OnComplete([self] {
                    // The callback checks the finger and its animator, as either may be gone by
                    // the time the move completes.
                    if (self && self->animator) self->animator->SetTrigger(ReleaseTrigger);
                });
}

void TutorialUIFinger::ContinueDragOnReleaseAnimationEvent() {
    if (_cachedDragParams) Drag(*_cachedDragParams);
}

void TutorialUIFinger::Break() {
    KillTweens();
    // Cleared so that a Release still ending finds nothing to replay.
    _cachedDragParams.reset();
    if (Engine::Animator* finger = animator.Get()) finger->SetTrigger(IdleTrigger);
}

void TutorialUIFinger::Tap(glm::vec3 pointOnCanvas) {
    if (Engine::Animator* finger = animator.Get()) finger->SetTrigger(TapTrigger);
    Engine::RectTransform& rect = Engine::RectOf(Node());
    rect.SetAnchoredPosition(Infrastructure::UIStyle::AnchoredPositionAt(rect, glm::vec2(pointOnCanvas)));
}

void TutorialUIFinger::HandleStateEnter(const Engine::AnimatorState& state) {
    // The look of each state: hidden at rest, pressed while held, lifted on release.
    Engine::CanvasGroup* group = canvasGroup.Get();
    // Stops the previous state's scaling first, or two tweens could pull on the same scale.
    _press.Kill();
    if ((state.Name == "Idle")) {
        if (group) group->Alpha = 0.0f;
        Node().SetLocalScale(glm::vec3(1.0f));
        return;
    }
    if (group) group->Alpha = 1.0f;
    if ((state.Name == "Hold") || (state.Name == "Tap")) {
        _press = Engine::Tweens::Scale(Node(), 0.85f, 0.15f).SetEase(Engine::Ease::OutQuad).SetLink(Node());
    } else if ((state.Name == "Release")) {
        // Takes 0.2 seconds, within the 0.35 of the Release state, so the lift finishes before the
        // next Hold presses the finger back to 0.85.
        _press = Engine::Tweens::Scale(Node(), 1.1f, 0.2f).SetEase(Engine::Ease::OutBack).SetLink(Node());
    }
}

void TutorialUIFinger::HandleStateEnd(const Engine::AnimatorState& state) {
    if ((state.Name == "Release")) ContinueDragOnReleaseAnimationEvent();
}

}  // namespace Mechanics
