/*
 * Checks that a unit gets a working animator when its file is missing or unusable, and that a
 * dying unit leaves the board even when its controller has no reachable death state. The
 * parameterised tests copy the assets to a temporary folder, spoil enemy.json there and point
 * Engine::Assets at the copy, then try the loader alone and a kill on a board. The
 * UnitDeathWaitTest cases put a handmade controller straight into an enemy instead. The asset root
 * is shared state: it has to move before a board is built and be put back afterwards.
 */
#include "Mechanics/GridObjects/UnitAnimators.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Scene/Scene.h"
#include "Mechanics/BoardTestWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace Mechanics;
using BoardTests::BoardWorld;
namespace fs = std::filesystem;

namespace {

TEST(UnitAnimatorsTest, TheBuiltInAnimatorServesUnits) {
    Engine::AnimatorController controller = DefaultUnitAnimator("unit");
    Engine::LogCapture log;
    EXPECT_TRUE(controller.Validate());
    EXPECT_TRUE(controller.Shortfalls(UnitAnimatorNeeds()).empty());
    EXPECT_EQ(log.Entries().size(), 0u);
}

struct BrokenFile {
    // Also goes into the folder name and the test's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* Name;
    const char* Json;  // nullptr: no file at all
};

// All but the first two are well-formed JSON with a flaw in the content: no states, a tag given as
// a list, a transition to Death where the state is called Die, a loop of 1e-9 s.
const BrokenFile kBrokenFiles[] = {
    {"Missing", nullptr},
    {"NotJson", "{\"states\": ["},
    {"EmptyLists", R"({"entry": "Idle", "states": [], "transitions": []})"},
    {"WrongTypes", R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "tag": ["Unit_Die"], "length": 0.4}],
        "transitions": [{"trigger": "Die", "to": "Die"}]})"},
    {"UnknownNames", R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "tag": "Unit_Die", "length": 0.4}],
        "transitions": [{"from": "Idle", "trigger": "Die", "to": "Death"}]})"},
    {"TinyLoop", R"({"states": [{"name": "Idle", "length": 1e-9, "loop": true}, {"name": "Die", "tag": "Unit_Die", "length": 0.4}],
        "transitions": [{"trigger": "Die", "to": "Die"}]})"},
};

// A relocated copy of the assets whose enemy animator is broken in one way.
class BrokenEnemyAnimator : public ::testing::TestWithParam<BrokenFile> {
protected:
    void SetUp() override {
        // The process id and case name keep test processes running side by side out of each
        // other's folders.
        Root = fs::temp_directory_path() / ("tm-unit-animators-" + std::to_string(::getpid()) + "-" + GetParam().Name);
        fs::remove_all(Root);
        fs::copy(Engine::Assets::Root(), Root, fs::copy_options::recursive);
        fs::remove(Root / "animators" / "enemy.json");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before anything loads it.
        if (GetParam().Json) std::ofstream(Root / "animators" / "enemy.json") << GetParam().Json;
        Engine::Assets::SetRoot(Root);
    }
    void TearDown() override {
        // The board goes first, while the root it was built from is still in place.
        World.reset();
        Engine::Assets::SetRoot({});
        fs::remove_all(Root);
    }

    fs::path Root;
    std::optional<BoardWorld> World;
};

TEST_P(BrokenEnemyAnimator, FallsBackToTheBuiltInOne) {
    Engine::LogCapture log;
    const Engine::AnimatorController controller = LoadUnitAnimator("enemy");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Animator 'enemy': using the built-in unit animator"));
    EXPECT_TRUE(controller.Shortfalls(UnitAnimatorNeeds()).empty());
    EXPECT_EQ(controller.States.size(), DefaultUnitAnimator("enemy").States.size());
    EXPECT_TRUE(LoadUnitAnimator("tower").Shortfalls(UnitAnimatorNeeds()).empty());  // read from the relocated root
    EXPECT_FALSE(log.Contains("Animator 'tower'"));
}

TEST_P(BrokenEnemyAnimator, EnemiesStillDieAndLeaveTheBoard) {
    // Built here and not as a plain member, which would be constructed before SetUp and so before
    // the root moved.
    World.emplace();
    Enemy& enemy = World->PutEnemy(6, 1, 2);
    const Engine::Ref<Enemy> ref(enemy);
    Engine::Task<int> hit = enemy.TakeDamage(5);
    // The built-in death clip takes 0.4 s; well within a second the unit is gone.
    EXPECT_TRUE(World->Runtime.StepUntil([&] { return hit.IsCompleted(); }, 60, BoardWorld::Dt));
    World->Runtime.Step(BoardWorld::Dt);
    EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenEnemyAnimator, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

class UnitDeathWaitTest : public ::testing::Test {
protected:
    BoardWorld World;
};

TEST_F(UnitDeathWaitTest, WithoutADeathClipTheWaitEndsAtOnce) {
    Enemy& enemy = World.PutEnemy(7, 1, 1);
    const Engine::Ref<Enemy> ref(enemy);
    Engine::AnimatorController plain;
    plain.States = {{"Idle", "", 1.0f, true}};
    enemy.UnitAnimator->SetController(plain);
    Engine::LogCapture log;
    Engine::Task<> death = enemy.Die();
    // No frame has been stepped: with no tagged state to wait for, Die runs to its end inside the
    // call and the enemy is already gone.
    EXPECT_TRUE(death.IsCompleted());
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no state tagged Unit_Die; going on"));
}

TEST_F(UnitDeathWaitTest, ADeathClipThatIsNeverReachedEndsTheWaitAfterItsBound) {
    Enemy& enemy = World.PutEnemy(7, 1, 1);
    const Engine::Ref<Enemy> ref(enemy);
    Engine::AnimatorController stuck;
    stuck.States = {{"Idle", "", 1.0f, true}, {"Die", "Unit_Die", 0.4f}};  // no transition into it
    enemy.UnitAnimator->SetController(stuck);
    Engine::LogCapture log;
    Engine::Task<> death = enemy.Die();
    // The wait's limit in frames; the cast drops any part of a frame, and the ten extra leave room
    // for that and for the finish.
    const int frames = static_cast<int>(GridObjectBase::StateWaitLimit / BoardWorld::Dt) + 10;
    EXPECT_TRUE(World.Runtime.StepUntil([&] { return death.IsCompleted(); }, frames, BoardWorld::Dt));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "never finished a state tagged Unit_Die"));
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_FALSE(ref);
}

}  // namespace
