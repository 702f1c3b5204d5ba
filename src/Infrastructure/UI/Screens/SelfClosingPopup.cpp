/*
 * Closes a popup on a tap or when its time is up. Showing it starts the timer and the scale-in,
 * and hiding it stops the timer. Both ways out meet in Close, which does nothing once the popup is
 * inactive.
 */
#include "Infrastructure/UI/Screens/SelfClosingPopup.h"

#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tweens/Ease.h"
#include "Engine/Tweens/NodeTweens.h"

namespace Infrastructure {

void SelfClosingPopup::Start() {
    if (Engine::Button* area = closeArea.Get()) {
        area->OnClick.Add(this, &SelfClosingPopup::Close);
        _listening = true;
    }
}

void SelfClosingPopup::OnDestroy() {
    // Removes the listener only if Start added it.
    if (Engine::Button* area = closeArea.Get(); area && _listening) area->OnClick.Remove(this, &SelfClosingPopup::Close);
    _listening = false;
    UIScreen::OnDestroy();
}

void SelfClosingPopup::ShowHook() {
    // Showing again restarts the full time; zero or less sets no timer.
    StopRoutine(_timer);
    if (autoHideSeconds > 0.0f) _timer = StartRoutine(AutoHide(autoHideSeconds));
    if (Engine::SceneNode* node = popIn.Get()) {
        node->SetLocalScale(glm::vec3(0.85f));
        Engine::Tweens::Scale(*node, 1.0f, 0.22f).SetEase(Engine::Ease::OutBack).SetUpdate(true);
    }
}

void SelfClosingPopup::HideHook() {
    StopRoutine(_timer);
    _timer = {};
}

Engine::Task<> SelfClosingPopup::AutoHide(float seconds) {
    co_await Engine::Delay(seconds, Engine::TimeKind::Unscaled);
    Close();
}

void SelfClosingPopup::Close() {
    if (Node().ActiveSelf()) Hide();
}

}  // namespace Infrastructure
