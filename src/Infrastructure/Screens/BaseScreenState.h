#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/TypeName.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/Screens/IScreenState.h"
#include "Infrastructure/Screens/UIScreen.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/IPayloadState.h"
#include "Infrastructure/StateMachines/IState.h"

namespace Infrastructure {

// A global state that owns one screen: entering schedules the screen's show (never inside the
// entry itself), leaving hides it unless the state keeps it up.
template <class TScreen>
class BaseScreenState : public virtual IState, public IScreenState {
public:
    Engine::EventSource<> OnClosed;

    void Construct(IScreenService& screenService, GlobalStateMachine& globalStateMachine) {
        _screenService = &screenService;
        _globalStateMachine = &globalStateMachine;
    }

    // Fetched once and kept; nullptr when the screen cannot be found. It starts down (a fresh copy
    // is made active), so that the entry's scheduled show runs.
    TScreen* Screen() {
        if (!_screen && _screenService) {
            if (TScreen* screen = _screenService->template GetScreen<TScreen>()) {
                screen->Deactivate();
                _screen = screen;
            }
        }
        return _screen.Get();
    }
    UIScreen* StateScreen() override { return Screen(); }

    void Enter() override {
        if (TScreen* screen = Screen()) {
            if (!ShowsScreenAtOnce()) {
                Engine::Ref<TScreen> target = screen;
                Engine::Tweens::DelayedCall(
                    DelayShowScreen(), [target] { ShowIfDown(target.Get()); }, true)
                    .SetLink(screen->Node());
            }
        } else {
            Engine::Log::Error("[{0}] has no screen to show", Engine::SimpleTypeName(typeid(*this)));
        }
        EnterHook();
        SetStateHook(true);
    }

    void Exit() override {
        if (IsExitHideScreen())
            if (TScreen* screen = Screen()) screen->Hide();
        ExitHook();
        SetStateHook(false);
        OnClosed.Raise();
    }

protected:
    virtual bool IsExitHideScreen() const { return true; }
    virtual float DelayShowScreen() const { return 0.0f; }
    // A state whose screen must be up within its entry shows it from its enter hook with
    // ShowScreen(); the others' show is scheduled after DelayShowScreen().
    virtual bool ShowsScreenAtOnce() const { return false; }
    void ShowScreen() { ShowIfDown(Screen()); }
    virtual void EnterHook() {}
    virtual void ExitHook() {}
    virtual void SetStateHook(bool state) {}

    IScreenService* _screenService = nullptr;
    GlobalStateMachine* _globalStateMachine = nullptr;

private:
    static void ShowIfDown(TScreen* screen) {
        if (screen && !screen->Node().ActiveSelf()) screen->Show();
    }

    Engine::Ref<TScreen> _screen;
};

// A screen state that can also be entered with a payload. Entered by class, its payload hook runs
// with the payload type's default value.
template <class TPayload, class TScreen>
class BaseScreenPayloadState : public BaseScreenState<TScreen>, public virtual IPayloadState<TPayload> {
public:
    void Enter() override { BaseScreenState<TScreen>::Enter(); }

    void Enter(PayloadParam<TPayload> payload) override {
        _hasPayloadEnter = true;
        BaseScreenState<TScreen>::Enter();
        _hasPayloadEnter = false;
        EnterHook(payload);
    }

protected:
    void EnterHook() override {
        if (!_hasPayloadEnter) EnterHook(TPayload{});
    }
    virtual void EnterHook(PayloadParam<TPayload> payload) {}

private:
    bool _hasPayloadEnter = false;
};

}  // namespace Infrastructure
