/*
 * Runs a screen's life from injection to destruction. Construct stores the services and registers
 * the screen, and OnDestroy takes it out again, so the registry's raw pointer does not outlive it.
 * Between the two, Show and Hide switch the node, with the sound, hooks and event around that.
 */
#include "Infrastructure/Screens/UIScreen.h"

#include "Engine/Container/Container.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Scheduler.h"

namespace Infrastructure {

void UIScreen::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void UIScreen::Construct(IScreenService& screenService, ISoundService& soundService) {
    _screenService = &screenService;
    _soundService = &soundService;
    _screenService->RegisterScreen(*this);
    _isController = animator && animator->HasController();
    // Unscaled time lets a pausing screen's animation run on while its own Show holds the time
    // scale at 0.
    if (animator) animator->SetUpdateMode(isPauseGame ? Engine::AnimatorUpdateMode::UnscaledTime : Engine::AnimatorUpdateMode::Normal);
    ConstructHook();
}

void UIScreen::Show() {
    Node().SetActive(true);
    if (_isController && animator) animator->SetTrigger("Show");
    if (_soundService) _soundService->Play(soundOnOpen);
    ShowHook();
    SetStateHook(true);
    if (isPauseGame) Engine::Time::SetTimeScale(0.0f);
    OnShow.Raise();
}

Engine::Task<> ShowUntilHidden(UIScreen& screen, Engine::CancellationToken token) {
    // A Ref tests false once the screen is destroyed, so the wait ends then instead of asking a
    // dead screen for its node.
    const Engine::Ref<UIScreen> shown(&screen);
    screen.Show();
    const auto hidden = [shown] { return !shown || !shown->Node().ActiveSelf(); };
    co_await Engine::WaitUntil(hidden, token);
}

void UIScreen::Hide() {
    if (isPauseGame) Engine::Time::SetTimeScale(1.0f);
    if (_soundService) _soundService->Play(soundOnHide);
    Node().SetActive(false);
    HideHook();
    SetStateHook(false);
    OnHide.Raise();
}

void UIScreen::Deactivate() { Node().SetActive(false); }

void UIScreen::OnDestroy() {
    if (_screenService) _screenService->UnregisterScreen(*this);
}

}  // namespace Infrastructure
