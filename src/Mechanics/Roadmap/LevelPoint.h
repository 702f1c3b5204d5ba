/*
 * Declares a road map point that keeps its level, index and state, while the view does the drawing
 * and the launcher decides whether a level starts. Services arrive through Construct;
 * RoadmapGenerator then calls Setup before SetState.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/LevelsService/ILevelLauncher.h"
#include "Infrastructure/Saving/Levels/ILevelsSaveSystem.h"
#include "Infrastructure/UI/UIButton.h"
#include "Mechanics/Roadmap/LevelPointView.h"

namespace Mechanics {

// One level on the road map: shows its number and look; a tap on an open point starts its level.
class LevelPoint final : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<LevelPointView> view;
    Engine::Ref<Infrastructure::UIButton> clickButton;

    void Construct(Infrastructure::ILevelLauncher& levelLauncher, Infrastructure::ILevelsSaveSystem& levelsSaveSystem);
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    // The index is the level's zero-based place in the catalogue.
    void Setup(Infrastructure::LevelConfigPtr levelData, int index);
    void SetState(Infrastructure::LevelPointState state);
    void OnClicked();

    Infrastructure::LevelPointState State() const { return _state; }
    int Index() const { return _index; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Infrastructure::LevelConfigPtr _levelData;
    // Stays -1 until Setup has run.
    int _index = -1;
    // Keeps the last state given to SetState, even when there is no view to show it.
    Infrastructure::LevelPointState _state = Infrastructure::LevelPointState::Closed;
    // Not owned; while it is null, clicks do nothing.
    Infrastructure::ILevelLauncher* _levelLauncher = nullptr;
    Infrastructure::ILevelsSaveSystem* _levelsSaveSystem = nullptr;
};

}  // namespace Mechanics
