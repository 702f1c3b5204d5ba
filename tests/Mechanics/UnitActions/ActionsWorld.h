#pragma once
// A headless main scene with the board, units that carry their attacks, movement rules and turn
// effects, the two pools, a HUD canvas for the effect counters, what the spawn thrower needs, the
// unit controllers and the spawn pass of the enemy phase.
// Sound and the gameplay loop's events are the recording fakes of the board tests.
#include "Engine/Camera/Camera.h"
#include "Engine/Runtime/Runtime.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/LevelsService/ActiveLevelTracker.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Mechanics/BoardTestWorld.h"
#include "Mechanics/Grid/FieldGenerator.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/UnitActions/UnitActionTemplates.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace ActionTests {

class ActionsWorld {
public:
    // Board of columns x rows; columns 0 and 1 are the player's.
    explicit ActionsWorld(glm::ivec2 boardSize = {9, 5});
    ~ActionsWorld();
    ActionsWorld(const ActionsWorld&) = delete;
    ActionsWorld& operator=(const ActionsWorld&) = delete;

    static constexpr double Dt = 1.0 / 60.0;

    Engine::Container& Container() { return _context->GetContainer(); }
    template <class T>
    T& Get() {
        return Container().Resolve<T>();
    }
    Mechanics::GridField& Field() { return Get<Mechanics::GridField>(); }
    Mechanics::GridCell& Cell(int x, int y);
    Infrastructure::GridObjectRegistry& Registry() { return Get<Infrastructure::GridObjectRegistry>(); }

    Mechanics::Tower& PutTower(int x, int y, int power);
    Mechanics::Enemy& PutEnemy(int x, int y, int power, Mechanics::EnemyType type = Mechanics::EnemyType::Basic);
    // A level whose only rule is a Basic one (the spawn thrower's thrown enemies take its power).
    void TrackLevelWithBasicRule(int defaultPower = 1, float growth = 0.0f);

    // Rows 0.. of the whole board, " | " between rows: "." empty, "8" a tower, "e5" an enemy, "r" a
    // cell reserved by a unit that does not stand in it.
    std::string Board();

    // Steps until the task ends; false when it did not within the frames.
    template <class T>
    bool Finish(const Engine::Task<T>& task, int frames = 600) {
        return Runtime.StepUntil([&] { return task.IsCompleted(); }, frames, Dt);
    }
    // Steps until dying units are gone.
    void Settle(int frames = 60) { Runtime.StepFrames(frames, Dt); }

    Engine::Runtime Runtime;
    BoardTests::FakeSoundService Sounds;
    BoardTests::FakeTurnEvents TurnEvents;
    Mechanics::UnitActionTemplates Actions;
    Engine::Ref<Engine::Camera> MainCamera;
    Engine::Ref<Infrastructure::InjectedPool> InjectedPool;
    Engine::Ref<Infrastructure::PlainPool> PlainPool;
    Engine::Ref<Infrastructure::HUDContainer> Hud;
    Engine::Ref<Infrastructure::TowerPrefabProvider> TowerProvider;
    Engine::Ref<Infrastructure::EnemyPrefabProvider> EnemyProvider;

private:
    std::unique_ptr<Infrastructure::ProjectContext> _project;
    Infrastructure::SingletonSceneContext* _context = nullptr;
};

}  // namespace ActionTests
