// Reward sprites over the game as it ships: the burst's timing on the stepped clock, a paused game,
// the pool, and kinds that are missing or listed twice.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"
#include "Infrastructure/UI/FlyEffects/SpriteFlyUIEffect.h"
#include "Infrastructure/UI/FlyEffects/UIFlyElement.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Infrastructure;
using FlowTests::GameWorld;

namespace {

class FlyEffectsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a world that never reached the main
    // state.
    void SetUp() override { ASSERT_TRUE(World.StartToMain()); }
    FlyEffectsController& Controller() { return World.Get<FlyEffectsController>(); }
    // For kinds the running game lists; the result of Find is dereferenced without a check.
    SpriteFlyUIEffect& Effect(FlyEffectType type) { return *Controller().Find(type); }
    // Sprites in flight: active, under the effect's area.
    std::vector<UIFlyElement*> Flying(FlyEffectType type) {
        // Inactive elements are left out of the search, so sprites resting in the pool do not
        // count as flying.
        std::vector<UIFlyElement*> found;
        for (UIFlyElement* e : World.Runtime.ActiveScene().FindComponents<UIFlyElement>(false))
            if (e->Node().Parent() == &Effect(type).effectsUIParen->Node()) found.push_back(e);
        return found;
    }
    // Plays a burst, stepping frames; the seconds after the call at which each sprite appeared, and
    // when the task completed.
    std::vector<double> Burst(FlyEffectType type, int count, double& completedAt) {
        // Unscaled time goes on while the game is paused, so the same helper measures both
        // situations.
        const double start = Engine::Time::UnscaledTime();
        std::vector<double> appeared;
        Engine::Task<> task = Controller().PlayEffect(type, count);
        completedAt = -1;
        // Looks before it steps, so a sprite made inside the call is recorded at 0. Counting works
        // because the last sprite leaves before the first has landed: three are out after 0.10 s
        // and each lasts about 1.05 s. If the task does not finish within 240 frames, completedAt
        // stays at -1.
        for (int frame = 0; frame < 240 && completedAt < 0; ++frame) {
            while (appeared.size() < Flying(type).size()) appeared.push_back(Engine::Time::UnscaledTime() - start);
            if (task.IsCompleted()) completedAt = Engine::Time::UnscaledTime() - start;
            World.Step();
        }
        return appeared;
    }

    GameWorld World;
    Engine::LogCapture Log;
};

TEST_F(FlyEffectsTest, ABurstOfThreeLeavesEveryFiftiethOfASecondAndCompletesWhenTheLastHasFaded) {
    double completed = 0;
    const std::vector<double> starts = Burst(FlyEffectType::Coins, 3, completed);
    ASSERT_EQ(starts.size(), 3u);
    // A sprite can be seen only at a frame boundary, so its start may read up to one frame late.
    // The small extra absorbs rounding.
    const double frame = GameWorld::Dt + 1e-6;
    EXPECT_NEAR(starts[0], 0.00, 1e-9) << "the first sprite is out inside the call";
    EXPECT_NEAR(starts[1], 0.05, frame);
    EXPECT_NEAR(starts[2], 0.10, frame);
    EXPECT_NEAR(completed, 0.10 + 1.05, 2 * frame) << "pop 0.25 s, flight 0.5 s, fade 0.3 s";
    EXPECT_TRUE(Flying(FlyEffectType::Coins).empty()) << "every sprite went back to the pool";
}

TEST_F(FlyEffectsTest, APausedGameNeitherFreezesTheSpritesNorHoldsTheCaller) {
    Engine::Time::SetTimeScale(0.0f);
    double completed = 0;
    const std::vector<double> starts = Burst(FlyEffectType::Heart, 2, completed);
    // Put back before the checks, because the time scale is shared and would reach later tests.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(starts.size(), 2u);
    // On the coins' timing, the second of two sprites leaves at 0.05 s and is gone at 1.10 s,
    // which lies between the two limits.
    EXPECT_GT(completed, 1.0);
    EXPECT_LT(completed, 1.3);
}

TEST_F(FlyEffectsTest, SpritesFlyFromAGivenStartToTheDefaultTargetAndComeFromThePool) {
    SpriteFlyUIEffect& coins = Effect(FlyEffectType::Coins);
    const glm::vec3 start{200.0f, 1500.0f, 0.0f};
    Engine::Task<> first = Controller().PlayEffect(FlyEffectType::Coins, start, std::nullopt, 1);
    ASSERT_EQ(Flying(FlyEffectType::Coins).size(), 1u);
    // Still usable after the task completes, since a finished sprite goes to the pool and is not
    // destroyed.
    UIFlyElement* sprite = Flying(FlyEffectType::Coins).front();
    // After one frame the sprite is still popping up, so it has not left its start yet.
    World.Step();
    EXPECT_NEAR(sprite->Node().Position().x, start.x, 1.0f);
    EXPECT_NEAR(sprite->Node().Position().y, start.y, 1.0f);
    ASSERT_TRUE(World.StepUntil([&] { return first.IsCompleted(); }, 120));
    const glm::vec3 target = coins.defaultScreenTarget->Position();
    EXPECT_NEAR(sprite->Node().Position().x, target.x, 1.0f);
    EXPECT_NEAR(sprite->Node().Position().y, target.y, 1.0f);

    // Counts inactive sprites too. The next burst puts its first sprite out inside the call, so an
    // unchanged total shows at once that no new one was made.
    const std::size_t made = World.Runtime.ActiveScene().FindComponents<UIFlyElement>(true).size();
    Engine::Task<> second = Controller().PlayEffect(FlyEffectType::Coins, 1);
    EXPECT_EQ(World.Runtime.ActiveScene().FindComponents<UIFlyElement>(true).size(), made) << "the pooled sprite is reused";
    EXPECT_TRUE(World.StepUntil([&] { return second.IsCompleted(); }, 120));
}

TEST_F(FlyEffectsTest, NoSpriteForACountOfZero) {
    // The returned task is complete without a single frame having run.
    Engine::Task<> task = Controller().PlayEffect(FlyEffectType::Coins, 0);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(Flying(FlyEffectType::Coins).empty());
}

TEST_F(FlyEffectsTest, AMissingKindWarnsAndADuplicateIsSkipped) {
    FlyEffectList list{Controller().Find(FlyEffectType::Coins), Controller().Find(FlyEffectType::Heart),
                       Controller().Find(FlyEffectType::Coins)};
    // Built directly on a hand-made list, so it knows just two kinds whatever the running game
    // offers. The repeated Coins entry warns, and the one at index 0 stays.
    FlyEffectsController controller(list);
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Warning, "Duplicate FlyEffectType: Coins"));
    EXPECT_EQ(controller.Find(FlyEffectType::Coins), list[0].Get());

    // An unknown kind must not leave its caller waiting, so the task comes back already complete.
    Engine::Task<> task = controller.PlayEffect(FlyEffectType::Revive, 1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Warning, "FlyEffectType Revive not found"));
    Engine::Task<> other = controller.PlayEffect(FlyEffectType::Score, std::nullopt, std::nullopt, 2);
    EXPECT_TRUE(other.IsCompleted());
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Info, "[FlyEffectsController] PlayEffect"));
}

}  // namespace
