// A scene that goes away in the middle of a level: everything its tasks were doing stops with it,
// and nothing reads the freed board, controllers or popups afterwards (the sanitizers watch).
#include "Infrastructure/StateMachines/GameplayMachine/LevelWorld.h"
#include "Infrastructure/UI/Screens/LevelInfoPopup.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/GridDestroyer.h"

#include <gtest/gtest.h>

using namespace Infrastructure;
using LevelTests::LevelWorld;

namespace {

// Five enemies every turn, round 0 included, so a spawn step lasts five frames.
std::shared_ptr<LevelConfigData> BusyLevel() {
    auto level = std::make_shared<LevelConfigData>();
    level->LevelId = "Busy";
    level->VictoryConditions.emplace();
    level->DefeatConditions.emplace();
    level->SpawnRatePoints = {{0, 5}};
    EnemySpawnRule rule;
    rule.MinRound = 0;
    level->SpawnRules = {rule};
    return level;
}

TEST(SceneUnloadTest, UnloadingMidLevelStopsTheBoardClearingTheEnemyPhaseAndThePopupWait) {
    LevelWorld world;
    world.StartLevel(BusyLevel());
    ASSERT_TRUE(world.PopupShown<LevelInfoPopup>()) << "the level's start waits for the popup";

    // An enemy phase runs while the popup is up, as after a revive.
    world.TurnMachine().Enter<EnemyTurnState, TurnPhasePayload>(TurnPhasePayload{[] {}, Engine::CancellationToken()});
    auto enemies = [&] {
        int count = 0;
        for (const auto& cell : world.Field().Cells())
            if (cell && dynamic_cast<Mechanics::Enemy*>(cell->Occupant())) ++count;
        return count;
    };
    ASSERT_TRUE(world.StepUntil([&] { return enemies() >= 2; }, 120)) << "mid spawn step";
    const Engine::Task<> phase = world.TurnMachine().GetState<EnemyTurnState>()->CurrentMove();

    // Started outside any task: it belongs to the active scene.
    const Engine::Task<> clearing = world.Get<Mechanics::GridDestroyer>().DestroyEverything();
    world.Step(1);
    ASSERT_FALSE(clearing.IsCompleted());
    ASSERT_FALSE(phase.IsCompleted());
    ASSERT_TRUE(world.PopupShown<LevelInfoPopup>());
    Engine::Scene& scene = world.Runtime.ActiveScene();
    ASSERT_GE(scene.Tasks().Count(), 3u);

    world.Runtime.Scenes().CreateEmpty("Next");
    EXPECT_EQ(world.Runtime.ActiveScene().Tasks().Count(), 0u);
    world.Step(600);  // the clearing's next row, the phase's next step, the popup's timer
    EXPECT_FALSE(clearing.IsCompleted());
    EXPECT_FALSE(phase.IsCompleted());
}

}  // namespace
