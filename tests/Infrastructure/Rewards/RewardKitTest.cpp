// The reward kit's pieces that no screen uses yet: a prize wheel's sector and the fly-effect
// launcher.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Rewards/PrizeSector.h"
#include "Infrastructure/Rewards/RewardEffectLauncher.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"
#include "Infrastructure/UI/FlyEffects/SpriteFlyUIEffect.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Infrastructure;

namespace {

TEST(PrizeSectorTest, ShowsItsRewardOnStartAndGrantsItOnDemand) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.ActiveScene();
    Engine::SceneNode& node = scene.CreateNode("Sector");
    // The sector is moved off the origin so that the direction checked below cannot be mistaken
    // for the image's plain position.
    node.SetPosition({10.0f, 0.0f, 0.0f});
    auto& prize = node.CreateChild("Prize").AddComponent<RewardBase>();
    prize.rewardAmount = 5;
    prize.itemSprite = Engine::Sprite::Circle();
    Engine::SceneNode& picture = node.CreateChild("Image");
    picture.SetPosition({13.0f, 4.0f, 0.0f});
    auto& sector = node.AddComponent<PrizeSector>();
    sector.image = picture.AddComponent<Engine::Image>();
    sector.amountText = node.CreateChild("Amount").AddComponent<Engine::Text>();
    sector.reward = prize;
    sector.SetChanceWin(0.25f);
    // One step lets the sector start, which is when it copies the reward's amount and sprite into
    // its text and image.
    runtime.Step(0.02);

    EXPECT_EQ(sector.amountText->GetText(), "x5");
    EXPECT_EQ(sector.image->GetSprite(), prize.itemSprite);
    EXPECT_FLOAT_EQ(sector.ChanceWin(), 0.25f);
    // The direction is the image's position minus the sector's, (13, 4, 0) - (10, 0, 0), and keeps
    // its length of 5 instead of being normalised.
    EXPECT_EQ(sector.SectorDirection(), glm::vec3(3.0f, 4.0f, 0.0f));
    int received = 0;
    // Subscribed after the start, so the count covers the explicit GetReward call alone.
    prize.OnReceived.Add([&] { ++received; });
    sector.GetReward();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(sector.Reward(), &prize);
}

TEST(FlyRewardEffectLauncherTest, FliesItsNumberOfSpritesOfItsKind) {
    FlowTests::GameWorld world;
    ASSERT_TRUE(world.StartToMain());
    SpriteFlyUIEffect* coins = world.Get<FlyEffectsController>().Find(FlyEffectType::Coins);
    ASSERT_NE(coins, nullptr);
    auto& launcher = world.Runtime.ActiveScene().CreateNode("Launcher").AddComponent<FlyRewardEffectLauncher>();
    launcher.flyEffectType = FlyEffectType::Coins;
    launcher.entitiesAmount = 3;
    // The launcher is added to a scene that is already running, so it is injected by hand, and
    // this has to come before Play.
    world.Container().Inject(launcher);
    launcher.Play();
    // The sprites leave one after another: count the most in the air at once.
    int most = 0;
    EXPECT_TRUE(world.StepUntil(
        [&] {
            most = std::max(most, coins->InFlight());
            // Nothing is in flight before the first sprite leaves either, so most > 0 keeps the
            // wait from ending at once.
            return most > 0 && coins->InFlight() == 0;
        },
        600));
    // The peak reaches 3 because the flights overlap: the last sprite leaves before the first has
    // landed.
    EXPECT_EQ(most, 3);
}

}  // namespace
