#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Engine {
class CanvasGroup;
class Scrollbar;
class Text;
}  // namespace Engine

namespace Infrastructure {

// The loader scene: a bar that fills over fakeLoadDuration while "Main" loads, then lets the main
// scene activate once the load is ready and the bar is full.
class ToGameScene final : public Engine::Component {
public:
    Engine::Scrollbar* slider = nullptr;
    Engine::Text* text = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    float fakeLoadDuration = 3.0f;

    static constexpr const char* MainSceneName = "Main";

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Task<> Loading();
    void Show(float value);
};

}  // namespace Infrastructure
