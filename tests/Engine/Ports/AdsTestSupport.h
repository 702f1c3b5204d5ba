#pragma once
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Ports/AdsNetworkSettings.h"
#include "Engine/Ports/AdsPlaceholder.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {

// A headless runtime stepped by 0.1 s, an active scene with an event system fed by hand, quick
// settings (1 s loads, full fill, 3 s countdown) and a clean random script.
class AdsTest : public ::testing::Test {
protected:
    static constexpr double Dt = 0.1;

    Runtime runtime;
    EventSystem& events = runtime.ActiveScene().CreateNode("EventSystem").AddComponent<EventSystem>();
    std::vector<std::string> calls;  // what the kit called back, in order

    AdsTest() { Random::ClearScript(); }
    ~AdsTest() override {
        Random::ClearScript();
        Time::SetTimeScale(1.0f);
    }

    static AdNetworkSettings Quick(std::string name = "Sim") {
        AdNetworkSettings settings;
        settings.Name = std::move(name);
        settings.AppKey = "test-key";
        settings.LoadDelaySeconds = 1.0f;
        settings.FillRate = 1.0f;
        settings.CountdownSeconds = 3.0f;
        return settings;
    }

    void Step(int frames = 1) { runtime.StepFrames(frames, Dt); }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / Dt + 0.5)); }

    // A recorder for an event: appends the tag when raised.
    auto Record(std::string tag) {
        return [this, tag = std::move(tag)](auto&&...) { calls.push_back(tag); };
    }

    static glm::vec2 CentreOf(const Component& component) { return RectOf(component.Node()).ScreenRect().Centre(); }

    // A press and a release at a screen point, one frame each.
    void Tap(glm::vec2 screen) {
        events.ProcessPointer({0, screen, true, false});
        Step();
        events.ProcessPointer({0, screen, false, false});
        Step();
    }
    void TapClose(const AdPlaceholder& view) { Tap(CentreOf(*view.CloseButton())); }

    // Steps until the countdown has run out (one frame more than its seconds at most).
    void WaitOutCountdown(const AdPlaceholder& view) {
        for (int i = 0; i < 1000 && !view.CountdownDone(); ++i) Step();
    }

    bool PlaceholderInScene() { return runtime.ActiveScene().FindNode("AdPlaceholder") != nullptr; }
};

}  // namespace Engine
