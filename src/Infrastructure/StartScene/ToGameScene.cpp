/*
 * Drives a progress bar from elapsed time, not from the real load progress, while the next scene
 * loads with its activation held back. Awake puts the widgets at zero, and Loading then updates
 * them once a frame through Show until both conditions for activation hold. Each widget pointer
 * may be null and is then skipped.
 */
#include "Infrastructure/StartScene/ToGameScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UITweens.h"

#include <fmt/format.h>

#include <algorithm>

namespace Infrastructure {

void ToGameScene::Awake() {
    Engine::Time::SetTargetFrameRate(60);
    if (slider) slider->SetSize(0.0f);
    if (text) text->SetText("0%");
    if (canvasGroup) canvasGroup->Alpha = 0.0f;
}

void ToGameScene::Start() { StartRoutine(Loading()); }

void ToGameScene::Show(float value) {
    if (slider) slider->SetSize(value);
    // The cast drops the fraction: 0.5 gives "50%" and 0.999 still gives "99%".
    if (text) text->SetText(fmt::format("{0}%", static_cast<int>(value * 100.0f)));
}

Engine::Task<> ToGameScene::Loading() {
    auto load = Engine::Runtime::Current().Scenes().LoadAsync(MainSceneName);
    if (!load) co_return;  // logged by the scene manager
    load->AllowSceneActivation = false;
    if (canvasGroup) Engine::Tweens::Fade(*canvasGroup, 1.0f, 1.0f);
    // A zero or negative duration counts as a full bar at once, which also avoids dividing by zero
    // below.
    const float duration = fakeLoadDuration > 0 ? fakeLoadDuration : 0.0f;
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::DeltaTime();
        const float value = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        Show(value);
        // Both must hold: with a duration of 3, a load that is ready after 1 s still waits for the
        // bar, and a slower load keeps it at 100%.
        if (load->Progress() >= 0.9f && value >= 1.0f) {
            load->AllowSceneActivation = true;
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace Infrastructure
