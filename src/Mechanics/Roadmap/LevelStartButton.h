/*
 * Connects a button to the launcher for one level chosen on the template, independent of the road
 * map. Awake attaches the click handler and OnDestroy detaches it, so the button holds no handler
 * to a destroyed component.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/LevelsService/ILevelLauncher.h"
#include "Infrastructure/LevelsService/SingleLevelConfig.h"

namespace Mechanics {

// A plain button that starts one fixed level through the launcher.
class LevelStartButton final : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Engine::Button> clickButton;
    Infrastructure::SingleLevelConfig levelToStart;

    void Construct(Infrastructure::ILevelLauncher& levelLauncher) { _levelLauncher = &levelLauncher; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }
    void OnClicked() {
        // The level is read from the config at each click, and the launcher decides whether it
        // starts.
        if (_levelLauncher) _levelLauncher->TryStartLevel(levelToStart.LevelData());
    }

protected:
    void Awake() override {
        if (auto* button = clickButton.Get()) button->OnClick.Add(this, &LevelStartButton::OnClicked);
    }
    void OnDestroy() override {
        if (auto* button = clickButton.Get()) button->OnClick.Remove(this, &LevelStartButton::OnClicked);
    }

private:
    // Not owned; a click before Construct has run does nothing.
    Infrastructure::ILevelLauncher* _levelLauncher = nullptr;
};

}  // namespace Mechanics
