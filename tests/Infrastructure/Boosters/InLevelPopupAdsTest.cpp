// The in-level popups' advertisements: leaving a level from the pause popup (an interstitial, then a
// heart) and buying a booster for a rewarded advertisement, over the simulated ad networks.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Core/Clock.h"
#include "Engine/Ports/AdsPlaceholder.h"
#include "Engine/Ports/SimulatedAdKits.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Ads/AdsConfig.h"
#include "Infrastructure/Ads/AdsProvider.h"
#include "Infrastructure/Ads/FallbackAdsService.h"
#include "Infrastructure/Ads/MediationAdsService.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Boosters/StorageBooster.h"
#include "Infrastructure/Boosters/UIBoosterButton.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Musics/IMusicService.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InLevelPopupStates.h"
#include "Infrastructure/UI/Screens/BuyBoosterPopup.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/Screens/PausePopup.h"
#include "Infrastructure/UI/UIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using namespace Infrastructure;
using FlowTests::GameWorld;

// Waits out the placeholder's countdown and presses its close button.
bool WatchAndClose(GameWorld& world, Engine::SimulatedAdNetwork& network) {
    // The placeholder can be null while no advertisement is up, so it is tested on each check
    // before its countdown is read.
    auto countdownDone = [&] { return network.Placeholder() && network.Placeholder()->CountdownDone(); };
    // The wait is bounded: if the countdown doesn't finish in time, nothing is pressed and the
    // caller's assertion fails on the false result.
    if (!world.StepUntil(countdownDone, 1200)) return false;
    network.Placeholder()->CloseButton()->OnClick.Raise();
    return true;
}

// One way of leaving the level. The 10 and 41 seconds used in the table lie on either side of the
// 40-second cooldown.
struct LeaveCase {
    std::string Name;
    bool InterstitialReady;
    double SecondsSinceLastAd;  // the cooldown is 40 s
    int Hearts;
    bool AdShown;
    // When false, the heart must still be there while the advertisement shows and be gone only
    // afterwards.
    bool HeartSpentAtOnce;  // before any advertisement closes
    int HeartsAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LeaveCase; failures then print the case name.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.Name; }

// The game's pause popup is up; a pause state over our own advertising networks takes its
// to-main button.
class LeaveLevelTable : public ::testing::TestWithParam<LeaveCase> {
protected:
    Engine::ManualClock Clock;
    // The override comes before World, so the game is already built under the manual clock.
    Engine::ScopedClockOverride ClockOverride{Clock};
    GameWorld World;
    AdsConfig Config;
    std::unique_ptr<Engine::SimulatedMediationKit> MediationKit;
    std::unique_ptr<Engine::SimulatedFallbackKit> FallbackKit;
    std::unique_ptr<MediationAdsService> Mediation;
    std::unique_ptr<FallbackAdsService> Fallback;
    std::unique_ptr<AdsProvider> Ads;
    std::unique_ptr<PauseState> State;

    // Users go before what they were built on: the state before the provider, the provider before
    // its two services, and the services before their kits. World is destroyed after this body, so
    // the runtime given to the kits outlives them.
    ~LeaveLevelTable() override {
        State.reset();
        Ads.reset();
        Fallback.reset();
        Mediation.reset();
        FallbackKit.reset();
        MediationKit.reset();
    }

    void SetUp() override {
        // The game's own machine is brought to PauseState first, because the test later watches
        // that machine move on to MainState.
        ASSERT_TRUE(World.StartFirstLevelFromMenu());
        World.Press(World.Get<IScreenService>().GetScreen<GameplayScreen>()->PauseButton.Get());
        ASSERT_TRUE(World.StepUntilState("PauseState", 5));

        Config.IsTesting = true;
        Config.InterstitialCooldown = 40;
        Config.FallbackSetting.Test = {"test-interstitial", "test-reward"};
        // The case decides through InterstitialEnabled whether this network can offer an
        // interstitial at all.
        Engine::AdNetworkSettings mediation{.Name = "Mediation",
                                            .AppKey = "test-key",
                                            .LoadDelaySeconds = 0.5f,
                                            .FillRate = 1.0f,
                                            .RewardedEnabled = true,
                                            .InterstitialEnabled = GetParam().InterstitialReady,
                                            .CountdownSeconds = 0.5f};
        // Both formats are off here, so the fallback can't supply an interstitial in the cases
        // that need none to be ready.
        Engine::AdNetworkSettings fallback{.Name = "Fallback",
                                           .AppKey = "test-key",
                                           .LoadDelaySeconds = 0.5f,
                                           .FillRate = 1.0f,
                                           .RewardedEnabled = false,
                                           .InterstitialEnabled = false,
                                           .CountdownSeconds = 0.5f};
        MediationKit = std::make_unique<Engine::SimulatedMediationKit>(mediation, World.Runtime);
        FallbackKit = std::make_unique<Engine::SimulatedFallbackKit>(fallback, World.Runtime);
        Mediation = std::make_unique<MediationAdsService>(Config, *MediationKit);
        Fallback = std::make_unique<FallbackAdsService>(Config, *FallbackKit);
        Ads = std::make_unique<AdsProvider>(Config, *Mediation, *Fallback);
        // One second is longer than the 0.5-second load delay of the networks, so their answers
        // are in before the state is entered.
        World.Runtime.StepSeconds(1.0, GameWorld::Dt);  // the loads answer

        State =
            std::make_unique<PauseState>(World.Get<IAnalyticsService>(), World.Get<IMusicService>(), World.Get<ISoundService>(),
                                         World.Get<IHapticService>(), *Ads, World.Get<HeartsCollector>(), World.Get<ICoroutineHandler>());
        // The screens and the game's machine are handed over before Enter. This state is entered
        // by hand rather than by the machine, but it receives that machine and can move the game
        // on.
        State->Construct(World.Get<IScreenService>(), World.Global());
        State->Enter();
        World.Step(2);
    }

    // The screen pointer is dereferenced without a check, so call this only once SetUp has entered
    // the state.
    PausePopup& Popup() { return *State->Screen(); }
};

// Traces one press of the to-main button: with an advertisement, the state and the hearts hold
// still until it closes; without one, the heart goes at once. Both paths end in MainState with the
// same number of hearts.
TEST_P(LeaveLevelTable, AnInterstitialWhenReadyAndPastTheCooldownThenOneHeart) {
    const LeaveCase& c = GetParam();
    // Confirms that the networks came up as the case asks; otherwise the checks below would be
    // testing another row.
    ASSERT_EQ(Ads->IsInterstitialReady(), c.InterstitialReady);
    Clock.Advance(c.SecondsSinceLastAd);
    auto& hearts = World.Get<HeartsCollector>();
    hearts.Set(c.Hearts);

    World.Press(Popup().ToMainButton.Get());
    World.Press(Popup().ToMainButton.Get());  // a second press leaves nothing twice
    World.Step(2);
    EXPECT_EQ(MediationKit->Network().IsShowing(), c.AdShown);
    // ReadyPastCooldown still has 5 hearts here and 4 after the advertisement closes, while
    // ReadyWithinCooldown already has 4.
    EXPECT_EQ(hearts.CurrentCount(), c.HeartSpentAtOnce ? c.HeartsAfter : c.Hearts);
    if (c.AdShown) {
        EXPECT_EQ(World.Current(), "PauseState") << "the menu waits for the advertisement";
        ASSERT_TRUE(WatchAndClose(World, MediationKit->Network()));
    }
    ASSERT_TRUE(World.StepUntilState("MainState", 120));
    // The extra steps give a late second deduction time to show before the final count is read.
    World.Step(30);
    EXPECT_EQ(hearts.CurrentCount(), c.HeartsAfter);
    EXPECT_FALSE(MediationKit->Network().IsShowing());
}

// An interstitial needs both readiness and the cooldown behind it, so it shows in just the two
// rows with true and 41. With no hearts left the player can still leave, and the count stays at 0
// instead of going negative; HeartSpentAtOnce makes no difference there, as both counts are 0.
INSTANTIATE_TEST_SUITE_P(PauseToMain, LeaveLevelTable,
                         ::testing::Values(LeaveCase{"ReadyWithinCooldown", true, 10, 5, false, true, 4},
                                           LeaveCase{"ReadyPastCooldown", true, 41, 5, true, false, 4},
                                           LeaveCase{"NotReadyWithinCooldown", false, 10, 5, false, true, 4},
                                           LeaveCase{"NotReadyPastCooldown", false, 41, 5, false, true, 4},
                                           LeaveCase{"ReadyPastCooldownNoHeartsLeft", true, 41, 0, true, true, 0},
                                           LeaveCase{"NotReadyNoHeartsLeft", false, 41, 0, false, true, 0}),
                         [](const auto& info) { return info.param.Name; });

// Buying a booster for a rewarded advertisement in the game as it ships, over its simulated
// networks.
struct RewardCase {
    std::string Name;
    bool LeaveBeforeTheEnd;   // the popup is closed while the advertisement is up
    bool ReopenBeforeTheEnd;  // and opened again before it completes
    // The state expected after the reward is paid, and still expected 60 steps later.
    std::string StateAfter;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.Name; }

class BuyByRewardTable : public ::testing::TestWithParam<RewardCase> {
protected:
    GameWorld World;

    void SetUp() override {
        ASSERT_TRUE(World.StartFirstLevelFromMenu());
        // With no Freeze left, pressing its button leads to the buy popup, and any later count
        // above 0 must come from the reward.
        Stock().Save(0, BoosterType::Freeze);
    }
    StorageBooster& Stock() { return World.Get<StorageBooster>(); }
    IAdsProvider& Ads() { return World.Get<IAdsProvider>(); }
    // The cast reaches the simulated network behind the game's kit interface. A different kit
    // throws with a clear message instead of leading to a null dereference.
    Engine::SimulatedAdNetwork& Mediation() {
        auto* kit = dynamic_cast<Engine::SimulatedMediationKit*>(&World.Get<Engine::IMediationAdKit>());
        if (!kit) throw std::runtime_error("the game's mediation kit is not the simulated one");
        return kit->Network();
    }
    BuyBoosterPopup& Popup() { return *World.Get<IScreenService>().GetScreen<BuyBoosterPopup>(); }
    bool AdsButtonOn() { return Popup().AdsButton->button->IsInteractable(); }
    // Works from the gameplay screen, so an open popup has to be left first. A failed assertion in
    // here ends only this helper, and the calling test carries on.
    void OpenBuyPopup() {
        // Entries can be empty, so each is checked before its type is read.
        for (auto& button : World.Get<IScreenService>().GetScreen<GameplayScreen>()->ButtonBoosters)
            if (button && button->Type() == BoosterType::Freeze) World.Press(button.Get());
        ASSERT_TRUE(World.StepUntilState("BuyBoosterState", 5));
    }
};

TEST_P(BuyByRewardTable, OneAdvertisementOneBoosterAndPlayResumesOnlyFromTheSameVisit) {
    const RewardCase& c = GetParam();
    OpenBuyPopup();
    auto ready = [&] { return Ads().IsRewardedReady(); };
    ASSERT_TRUE(World.StepUntil(ready, 1200));
    // The button takes its state from the network's readiness on a later step, so one step is
    // needed before it is checked.
    World.Step();
    ASSERT_TRUE(AdsButtonOn());

    World.Press(Popup().AdsButton.Get());
    // A second press in a row must not queue another advertisement or a second booster; the button
    // state and the final counts below check this.
    World.Press(Popup().AdsButton.Get());
    World.Step(2);
    EXPECT_TRUE(Mediation().IsShowing());
    EXPECT_FALSE(AdsButtonOn()) << "one advertisement at a time";

    // Closing the popup returns to play but doesn't cancel the advertisement, whose reward is
    // still due.
    if (c.LeaveBeforeTheEnd) {
        World.Press(Popup().CloseButton.Get());
        ASSERT_TRUE(World.StepUntilState("GameplayState", 5));
    }
    if (c.ReopenBeforeTheEnd) {
        OpenBuyPopup();
        World.Step(2);
        // A new visit doesn't free the button: it stays off as long as the earlier advertisement
        // is showing.
        EXPECT_FALSE(AdsButtonOn()) << "the advertisement of the earlier visit is still up";
    }
    ASSERT_TRUE(WatchAndClose(World, Mediation()));
    auto paid = [&] { return Stock().Get(BoosterType::Freeze) > 0; };
    // The booster is paid after the advertisement is closed, in all cases, including those where
    // the popup was left.
    ASSERT_TRUE(World.StepUntil(paid, 120));
    World.Step(5);
    EXPECT_EQ(Stock().Get(BoosterType::Freeze), 1);
    EXPECT_EQ(World.Current(), c.StateAfter);
    // The longer wait catches a second payout or a late change of state.
    World.Step(60);
    EXPECT_EQ(Stock().Get(BoosterType::Freeze), 1) << "one advertisement, one booster";
    EXPECT_EQ(World.Current(), c.StateAfter);

    // Applies to the reopened case, where the popup is still on screen: the button goes off while
    // no reward is loaded and on again once the next one is ready.
    if (c.StateAfter == "BuyBoosterState") {
        // The network loads its next advertisement: the button follows.
        EXPECT_FALSE(Ads().IsRewardedReady());
        EXPECT_FALSE(AdsButtonOn());
        ASSERT_TRUE(World.StepUntil(ready, 1200));
        World.Step();
        EXPECT_TRUE(AdsButtonOn());
    }
}

// Only a popup left open from press to reward resumes play by itself. After a reopening, the
// reward belongs to the earlier visit, so the booster is paid but the new popup stays up.
INSTANTIATE_TEST_SUITE_P(BuyBooster, BuyByRewardTable,
                         ::testing::Values(RewardCase{"StillInThePopupResumesPlay", false, false, "GameplayState"},
                                           RewardCase{"PopupLeftStaysInPlay", true, false, "GameplayState"},
                                           RewardCase{"PopupReopenedStaysInTheNewVisit", true, true, "BuyBoosterState"}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
