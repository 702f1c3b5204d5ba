#pragma once
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tweens/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A runtime stepped by hand, a float to tween and a journal of callbacks.
class TweenFixture : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    float value = 0;
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    Engine::Scene& scene = runtime->ActiveScene();

    // The runtime's teardown kills what still runs, and kills call back (awaits resume):
    // end it while every fixture member still lives.
    void TearDown() override { runtime.reset(); }

    void Frames(int n, double delta = 0.1) { runtime->StepFrames(n, delta); }
    Engine::TweenManager& Manager() { return runtime->Tweens(); }

    // A linear float tween of `value` to end.
    Engine::Tween ValueTo(float end, float duration) {
        return Engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Engine::Ease::Linear);
    }
};
