#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

// A popup that closes itself: a tap anywhere on it, or its time up (unscaled, so a held game
// clock does not keep it open). The turn loop waits for it to go inactive.
class SelfClosingPopup : public UIScreen {
public:
    // Set by the template.
    float autoHideSeconds = 2.0f;
    Engine::Ref<Engine::Button> closeArea;  // a full-screen catcher of taps
    Engine::Ref<Engine::SceneNode> popIn;   // grows in when shown

protected:
    void Start() override;
    void OnDestroy() override;
    void ShowHook() override;
    void HideHook() override;

private:
    Engine::Task<> AutoHide(float seconds);
    void Close();

    Engine::RoutineHandle _timer;
    bool _listening = false;
};

}  // namespace Infrastructure
