#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/Screens/ScreenLayer.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Toolkit/Components/NameByTypeComponent.h"

namespace Engine {
class Container;
}

namespace Infrastructure {

class UIButton;

// Base of every screen and popup: shown means its node is active. A pausing screen stops game
// time while it is up.
class UIScreen : public Toolkit::NameByTypeComponent {
public:
    // Set by the template.
    Engine::Animator* animator = nullptr;
    bool isPauseGame = false;
    float pauseDelaySecond = 0.0f;
    SoundId soundOnOpen = SoundId::ScreenOpen;
    SoundId soundOnHide = SoundId::ScreenHide;
    // Where the screen service places a copy made from the template.
    ScreenLayer layer = ScreenLayer::Screen;
    // What the platform's back key presses while this is its state's screen: a popup's close or
    // resume, the level's pause. None: the key does nothing here.
    Engine::Ref<UIButton> BackButton;

    Engine::EventSource<> OnShow;
    Engine::EventSource<> OnHide;

    void Construct(IScreenService& screenService, ISoundService& soundService);
    // Screens with more services override this, call the base first, then inject their own.
    void InjectDependencies(Engine::Container& container) override;

    // Shows at once; nothing to await (a popup shown and awaited goes through ShowUntilHidden).
    void Show();
    void Hide();
    // Takes the screen down at once, without Hide's sound, hooks and event: for a screen fetched
    // for its parts (a fresh copy is made active), or one to be shown afresh.
    void Deactivate();

protected:
    virtual void ConstructHook() {}
    virtual void ShowHook() {}
    virtual void HideHook() {}
    virtual void SetStateHook(bool state) {}

    void OnDestroy() override;

    IScreenService* _screenService = nullptr;
    ISoundService* _soundService = nullptr;

private:
    bool _isController = false;
};

// The one way to show a popup and wait for it: shows the screen, then completes once it is hidden
// (its own node inactive) or destroyed. A cancelled token ends the wait with OperationCanceledError.
Engine::Task<> ShowUntilHidden(UIScreen& screen, Engine::CancellationToken token);

template <NamedScreen TScreen>
TScreen* IScreenService::GetScreen() {
    return dynamic_cast<TScreen*>(GetScreen(typeid(TScreen), TScreen::PrefabPath));
}

}  // namespace Infrastructure
