// The defeat screen's revive by a rewarded advertisement, over an advertising port that answers as
// the test says. A defeat state over that port takes the screen from the game's own.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"
#include "Support/HeldRewardedAds.h"

#include "Engine/UI/Toggle.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Collectors/CurrencyPresenters.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/ReviveCollector.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DefeatState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LoseState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/UI/UIButton.h"
#include "Mechanics/GridObjects/GridDestroyer.h"

#include <gtest/gtest.h>

using namespace Infrastructure;
using FlowTests::GameWorld;
using TestSupport::HeldRewardedAds;

namespace {

// Each test begins on the first level's defeat screen with one revive in stock. EnterOurs then
// lets a second DefeatState, built over Ads, drive that screen. Presses go in through World, and
// the advertisement stays unanswered until a test calls Ads.Finish. Results are read from the
// current state, the revive stock and the daily account.
class DefeatAdReviveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(World.StartFirstLevelFromMenu());
        World.Get<ReviveCollector>().Set(1);
        World.Global().GetState<GameplayState>()->EnterToLose();
        ASSERT_EQ(World.Current(), "DefeatState");
        // The game's defeat state has made its entry; this one takes over its screen's buttons.
        State = std::make_unique<DefeatState>(Ads, World.Get<ReviveCollector>(), World.Get<Mechanics::GridDestroyer>(),
                                              World.Get<IAnalyticsService>(), World.Get<GameplayStateMachine>(), Limits(),
                                              World.Get<ICoroutineHandler>());
        State->Construct(World.Get<IScreenService>(), World.Global());
    }
    LimitsService& Limits() { return World.Get<LimitsService>(); }
    // Goes through State rather than the game's own defeat state; the tests call EnterOurs before
    // they use it.
    DefeatScreen& Screen() { return *State->Screen(); }
    // Kept out of SetUp so that a test can first change limits, stock or Ads.Ready, which the
    // entry then sees. Enter is called directly, not through the global machine.
    void EnterOurs() {
        State->Enter();
        World.Step(2);
    }

    GameWorld World;
    HeldRewardedAds Ads;
    // Declared last, so it is destroyed first, while the World services and the Ads it was built
    // over still exist.
    std::unique_ptr<DefeatState> State;
};

TEST_F(DefeatAdReviveTest, ACompletedAdvertisementCountsOnceAndRevives) {
    // The account's first number is the uses so far. It is noted before entry, so the checks below
    // ask for a rise of exactly one and not for a fixed total.
    const int usedBefore = Limits().Daily().GetAccount(DailyLimitType::RewardedReviveAd).first;
    EnterOurs();
    ASSERT_TRUE(Screen().AdReviveButton->button->IsInteractable());
    World.Press(Screen().AdReviveButton.Get());
    // This press and the stock press come while the first request is still unanswered, so neither
    // may have an effect: one request, and the stock still at 1.
    World.Press(Screen().AdReviveButton.Get());
    World.Press(Screen().InventoryReviveButton.Get());
    EXPECT_EQ(Ads.Requests, 1);
    EXPECT_EQ(World.Get<ReviveCollector>().CurrentCount(), 1) << "no stock revive while the advertisement runs";
    EXPECT_FALSE(Screen().InventoryReviveButton->button->IsInteractable());
    EXPECT_EQ(Limits().Daily().GetAccount(DailyLimitType::RewardedReviveAd).first, usedBefore) << "counted only when it completes";

    Ads.Finish(AdShowResult::Shown);
    EXPECT_EQ(Limits().Daily().GetAccount(DailyLimitType::RewardedReviveAd).first, usedBefore + 1);
    ASSERT_TRUE(World.StepUntilState("GameplayState", 60));
}

TEST_F(DefeatAdReviveTest, AnAdvertisementNotShownGivesTheButtonsBack) {
    EnterOurs();
    World.Press(Screen().AdReviveButton.Get());
    // No step follows Finish, so both buttons must be back by the time the call returns.
    Ads.Finish(AdShowResult::NotShown);
    EXPECT_TRUE(Screen().InventoryReviveButton->button->IsInteractable());
    EXPECT_TRUE(Screen().AdReviveButton->button->IsInteractable());
    // A few steps pass to show that no late revive follows the failed advertisement.
    World.Step(5);
    EXPECT_EQ(World.Current(), "DefeatState");
    // The returned button must work and not only look lit: the stock goes from 1 to 0 and play
    // resumes.
    World.Press(Screen().InventoryReviveButton.Get());
    EXPECT_EQ(World.Get<ReviveCollector>().CurrentCount(), 0);
    EXPECT_TRUE(World.StepUntilState("GameplayState", 60));
}

TEST_F(DefeatAdReviveTest, TheDaysAdvertisementRevivesUsedUp) {
    Limits().SetDailyLimits({{DailyLimitType::RewardedReviveAd, 3}});
    // Tops the account up to the limit whatever was used before: with 1 used it adds 2, which
    // makes 3 of 3.
    Limits().Daily().AccountUse(DailyLimitType::RewardedReviveAd, 3 - Limits().Daily().GetAccount(DailyLimitType::RewardedReviveAd).first);
    // With the stock empty as well, both ways to revive are closed.
    World.Get<ReviveCollector>().Set(0);
    EnterOurs();
    EXPECT_FALSE(Screen().AdReviveButton->button->IsInteractable());
    EXPECT_FALSE(Screen().InventoryReviveButton->button->IsInteractable());
    EXPECT_EQ(Screen().AdRevivesCountText->GetText(), "0");
    EXPECT_TRUE(Screen().AdTimer->ActiveSelf());
    // The presses are sent to dark buttons on purpose; no request and an unchanged state show that
    // they do nothing.
    World.Press(Screen().AdReviveButton.Get());
    World.Press(Screen().InventoryReviveButton.Get());
    EXPECT_EQ(Ads.Requests, 0);
    EXPECT_EQ(World.Current(), "DefeatState");
}

// An advertisement that loads while the screen is up lights "Watch ad" at once, and one that
// goes away darkens it; the attempt pips stay as drawn on entry.
TEST_F(DefeatAdReviveTest, WatchAdFollowsTheAdvertisementsReadinessWhileTheScreenIsUp) {
    Ads.Ready = false;
    EnterOurs();
    const auto pips = [&] {
        std::string on;
        // One character per pip: 'o' shown and on, '.' shown and off, a space for a missing or
        // hidden one. Five pips with the last two hidden and the first two on give "oo." and two
        // spaces.
        for (auto& pip : Screen().Toggles) on += pip && pip->Node().ActiveSelf() ? (pip->IsOn() ? 'o' : '.') : ' ';
        return on;
    };
    const std::string drawn = pips();
    EXPECT_FALSE(Screen().AdReviveButton->button->IsInteractable());
    World.Step(30);
    EXPECT_FALSE(Screen().AdReviveButton->button->IsInteractable());

    Ads.Ready = true;
    World.Step(2);
    EXPECT_TRUE(Screen().AdReviveButton->button->IsInteractable());
    Ads.Ready = false;
    World.Step(2);
    EXPECT_FALSE(Screen().AdReviveButton->button->IsInteractable());
    // Readiness has now changed three times since the pips were drawn, so a refresh that also
    // redrew them differently would show in the comparison. It also leaves the button lit for the
    // press below.
    Ads.Ready = true;
    World.Step(2);
    EXPECT_EQ(pips(), drawn);

    World.Press(Screen().AdReviveButton.Get());
    EXPECT_EQ(Ads.Requests, 1);
    Ads.Finish(AdShowResult::Shown);
    EXPECT_TRUE(World.StepUntilState("GameplayState", 60));
}

// The stock button carries the revives the player holds, and follows the stock.
TEST_F(DefeatAdReviveTest, TheStockButtonShowsTheRevivesInStock) {
    EnterOurs();
    PresenterRevive* stock = Screen().RevivesInStock.Get();
    ASSERT_NE(stock, nullptr);
    // Found by its path under the button, so renaming or moving the badge's nodes breaks this
    // test.
    Engine::Text* count = Screen().InventoryReviveButton->Node().Find("StockBadge/RevivesCountText")->GetComponent<Engine::Text>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetText(), "1");
    World.Get<ReviveCollector>().Set(4);
    // The label is given 1.2 seconds to reach the new stock; the test does not ask for it at once.
    World.Runtime.StepSeconds(1.2, GameWorld::Dt);
    EXPECT_EQ(count->GetText(), "4");
}

// Given up with attempts left, the lose screen says so; with every attempt used, it says that.
TEST_F(DefeatAdReviveTest, TheLoseScreenSaysWhyTheLevelStops) {
    EnterOurs();
    World.Press(Screen().GiveUpButton.Get());
    ASSERT_TRUE(World.StepUntilState("LoseState", 60));
    LoseScreen* lose = World.Global().GetState<LoseState>()->Screen();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->MessageText->GetText(), "You gave up the fight");

    // Books the uses straight on the level's account instead of playing that many defeats.
    Limits().Level().AccountUse(LevelLimitType::ReviveAttempts, 10);
    // Leaving for the main state makes the next line a new entry into the lose state, which has to
    // choose its message again. The text is read through the same screen pointer as before.
    World.Global().Enter<MainState>();
    World.Global().Enter<LoseState>();
    EXPECT_EQ(lose->MessageText->GetText(), "No revive attempts left");
}

}  // namespace
