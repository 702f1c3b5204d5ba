/*
 * Drives SimulatedMediationKit, which tracks readiness per ad type instead of handing out ad
 * objects. Initialize starts the loads, a type becomes ready after the load delay, showing uses it
 * up, and closing starts its next load. Show calls answer true or false immediately, while the
 * opened and closed events arrive on later frames through handlers that write to the calls list.
 * Tests read the placeholder through the kit's network and press its button with simulated
 * pointers. Settings have to be changed before Make.
 */
#include "Engine/Ports/SimulatedAdKits.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"

#include "AdsTestSupport.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

constexpr MediationAdType AllTypes[] = {MediationAdType::Interstitial, MediationAdType::Banner, MediationAdType::RewardedVideo};

class AdsMediationKitTest : public AdsTest {
protected:
    AdNetworkSettings settings = Quick("Mediation");
    std::unique_ptr<SimulatedMediationKit> kit;

    // The events belong to the kit, so each new kit needs its handlers added again.
    SimulatedMediationKit& Make() {
        kit = std::make_unique<SimulatedMediationKit>(settings, runtime);
        kit->RewardedVideoOpened().Add(Record("rewarded opened"));
        kit->RewardedVideoClosed().Add(
            [this](bool watched) { calls.push_back(watched ? "rewarded closed watched" : "rewarded closed early"); });
        kit->InterstitialOpened().Add(Record("interstitial opened"));
        kit->InterstitialClosed().Add(Record("interstitial closed"));
        return *kit;
    }
    // Steps through one load delay, after which the requested types can be shown. It checks just
    // the rewarded video, and relies on settings that let the loads fill.
    SimulatedMediationKit& Ready() {
        Make().Initialize("key", AllTypes);
        StepSeconds(settings.LoadDelaySeconds);
        EXPECT_TRUE(kit->CanShow(MediationAdType::RewardedVideo));
        return *kit;
    }
    AdPlaceholder& View() {
        AdPlaceholder* view = kit->Network().Placeholder();
        if (!view) throw std::runtime_error("no placeholder on screen");
        return *view;
    }
};

TEST_F(AdsMediationKitTest, TypesBecomeReadyAfterTheLoadDelayAndNeverInsideInitialize) {
    for (float delay : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(delay);
        settings.LoadDelaySeconds = delay;
        Make().Initialize("key", AllTypes);
        EXPECT_FALSE(kit->IsLoaded(MediationAdType::RewardedVideo));
        // Rounds the delay to the nearest whole frame, but never below one. A delay of 0 gives
        // int(0 + 0.5) = 0, raised to 1, so even an instant load waits for the next frame.
        const int frames = std::max(1, static_cast<int>(delay / Dt + 0.5));
        // Stops one frame short, where no type may be ready; the single step after it must tip all
        // three over together.
        Step(frames - 1);
        for (MediationAdType type : AllTypes) EXPECT_FALSE(kit->IsLoaded(type) || kit->CanShow(type));
        Step();
        for (MediationAdType type : AllTypes) EXPECT_TRUE(kit->IsLoaded(type) && kit->CanShow(type));
    }
}

TEST_F(AdsMediationKitTest, OnlyTheTypesInitialisedAndTurnedOnLoad) {
    settings.InterstitialEnabled = false;
    LogCapture log;
    // Two ways to stay unloaded: the interstitial is asked for but turned off, and the banner is
    // turned on or off regardless but never asked for.
    const MediationAdType types[] = {MediationAdType::Interstitial, MediationAdType::RewardedVideo};
    Make().Initialize("key", types);
    StepSeconds(5);
    EXPECT_TRUE(kit->IsLoaded(MediationAdType::RewardedVideo));
    EXPECT_FALSE(kit->IsLoaded(MediationAdType::Interstitial));
    EXPECT_FALSE(kit->IsLoaded(MediationAdType::Banner));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ads] Mediation: interstitial ads are turned off"));
    EXPECT_FALSE(kit->ShowInterstitial());
}

TEST_F(AdsMediationKitTest, NothingLoadsBeforeInitialize) {
    Make();
    // Time alone starts nothing: building the kit does not begin a load.
    StepSeconds(5);
    EXPECT_FALSE(kit->IsLoaded(MediationAdType::RewardedVideo));
    EXPECT_FALSE(kit->ShowRewardedVideo());
}

TEST_F(AdsMediationKitTest, TheFillRollDecidesAndAMissIsTriedAgain) {
    // A load fills when its roll is below the fill rate, so 0.5 against 0.5 misses, as does 0.0
    // against 0. A rate of 1 fills even on a roll of 1.0, which a plain "below" would miss.
    struct Case {
        float FillRate;
        double Roll;
        bool Filled;
    } cases[] = {{0.9f, 0.95, false}, {0.9f, 0.5, true}, {0.0f, 0.0, false}, {1.0f, 1.0, true}, {0.5f, 0.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.FillRate << " roll " << c.Roll);
        settings.FillRate = c.FillRate;
        LogCapture log;
        // One type means one load, so the single scripted roll cannot be taken by another type.
        const MediationAdType rewarded[] = {MediationAdType::RewardedVideo};
        Random::ScriptUnits({c.Roll});
        Make().Initialize("key", rewarded);
        StepSeconds(settings.LoadDelaySeconds);
        EXPECT_EQ(kit->IsLoaded(MediationAdType::RewardedVideo), c.Filled);
        EXPECT_EQ(log.Contains(LogLevel::Info, "[Ads] Mediation: rewarded video got no fill"), !c.Filled);
        // The roll is taken even when a rate of 0 or 1 settles the matter without it.
        EXPECT_EQ(Random::ScriptedLeft(), 0u);

        // A miss tries again after another delay.
        if (!c.Filled && c.FillRate > 0) {
            // A roll of 0.0 is below any rate above 0, so the retry is certain to fill. The case
            // with rate 0 is left out because it could not fill on any roll.
            Random::ScriptUnits({0.0});
            StepSeconds(settings.LoadDelaySeconds);
            EXPECT_TRUE(kit->IsLoaded(MediationAdType::RewardedVideo));
        }
        Random::ClearScript();
    }
}

TEST_F(AdsMediationKitTest, ShowingBeforeReadyFailsCleanly) {
    Make().Initialize("key", AllTypes);
    LogCapture log;
    EXPECT_FALSE(kit->ShowRewardedVideo());
    EXPECT_FALSE(kit->ShowInterstitial());
    EXPECT_EQ(kit->Network().Placeholder(), nullptr);
    EXPECT_FALSE(PlaceholderInScene());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Ads] Mediation: no rewarded video ready to show"));
    // The loads still go on, and the failed shows call nothing back.
    StepSeconds(settings.LoadDelaySeconds);
    EXPECT_TRUE(kit->IsLoaded(MediationAdType::RewardedVideo));
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdsMediationKitTest, RewardedCallbacksComeOnLaterFramesInOrder) {
    Ready();
    ASSERT_TRUE(kit->ShowRewardedVideo());
    EXPECT_TRUE(calls.empty()) << "nothing is called back inside the show";
    EXPECT_TRUE(PlaceholderInScene());
    // Used up as soon as it is shown, not when it closes.
    EXPECT_FALSE(kit->IsLoaded(MediationAdType::RewardedVideo));
    EXPECT_FALSE(kit->CanShow(MediationAdType::Interstitial)) << "one ad on screen at a time";
    Step();
    EXPECT_THAT(calls, ElementsAre("rewarded opened"));

    // Refers to the placeholder itself, so it must not be used once the ad has closed.
    AdPlaceholder& view = View();
    WaitOutCountdown(view);
    // Press and release are sent by hand instead of through TapClose, so that each frame can be
    // checked separately.
    events.ProcessPointer({0, CentreOf(*view.CloseButton()), true, false});
    Step();
    events.ProcessPointer({0, CentreOf(*view.CloseButton()), false, false});
    Step();  // the press closes the ad in this frame...
    EXPECT_FALSE(PlaceholderInScene());
    EXPECT_THAT(calls, ElementsAre("rewarded opened"));
    Step();  // ...and the closed event comes in the next
    EXPECT_THAT(calls, ElementsAre("rewarded opened", "rewarded closed watched"));
    Step(10);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AdsMediationKitTest, InterstitialCallbacksAndReloadAfterClose) {
    Ready();
    ASSERT_TRUE(kit->ShowInterstitial());
    AdPlaceholder& view = View();
    EXPECT_EQ(view.Detail()->GetText(), "Mediation - Interstitial");
    WaitOutCountdown(view);
    TapClose(view);
    Step();
    EXPECT_THAT(calls, ElementsAre("interstitial opened", "interstitial closed"));
    // The type loads again by itself.
    EXPECT_FALSE(kit->IsLoaded(MediationAdType::Interstitial));
    // The reload begins with the close and takes a full delay again.
    StepSeconds(settings.LoadDelaySeconds);
    EXPECT_TRUE(kit->CanShow(MediationAdType::Interstitial));
}

TEST_F(AdsMediationKitTest, TheCloseButtonWorksOnlyAfterTheCountdownEvenWithTimeStopped) {
    Ready();
    // The placeholder must count in real time: with scaled time the countdown would stand still
    // and the ad could never be closed.
    Time::SetTimeScale(0.0f);  // a popup froze the game; the ad still counts down
    ASSERT_TRUE(kit->ShowRewardedVideo());
    AdPlaceholder& view = View();
    EXPECT_EQ(view.Title()->GetText(), "Advertisement");
    EXPECT_EQ(view.Detail()->GetText(), "Mediation - Rewarded video");
    // The seconds left are rounded up, so the full 3 seconds read as 3 and never as 0 while the
    // button is still dead.
    EXPECT_EQ(view.Countdown()->GetText(), "Close in 3");
    EXPECT_FALSE(view.CloseButton()->Interactable());

    TapClose(view);  // 0.2 s in
    // At 0.2 s there are 2.8 s left, which still reads 3. View() is fetched afresh, so it would
    // throw if the early tap had closed the ad.
    EXPECT_EQ(View().Countdown()->GetText(), "Close in 3");
    StepSeconds(1.0);
    // 1.2 s have gone and 1.8 are left, rounded up to 2.
    EXPECT_EQ(view.Countdown()->GetText(), "Close in 2");
    // This tap takes 0.2 s as well, which is how the next wait of 1.5 s arrives at 2.9.
    TapClose(view);
    StepSeconds(1.5);  // 2.9 s in
    EXPECT_EQ(view.Countdown()->GetText(), "Close in 1");
    EXPECT_FALSE(view.CountdownDone());
    Step(2);
    EXPECT_THAT(calls, ElementsAre("rewarded opened"));
    ASSERT_TRUE(PlaceholderInScene());

    EXPECT_TRUE(view.CountdownDone());
    EXPECT_TRUE(view.CloseButton()->Interactable());
    EXPECT_FALSE(view.Countdown()->Node().ActiveSelf());
    TapClose(view);
    Step();
    EXPECT_THAT(calls, ElementsAre("rewarded opened", "rewarded closed watched"));
}

TEST_F(AdsMediationKitTest, AnAdThatGoesWithItsSceneClosesUnwatched) {
    Ready();
    ASSERT_TRUE(kit->ShowRewardedVideo());
    Step(5);
    // The new scene takes the placeholder away mid-countdown, so closed reports false, and the
    // type still loads again.
    runtime.Scenes().CreateEmpty("Elsewhere");
    Step(2);
    EXPECT_THAT(calls, ElementsAre("rewarded opened", "rewarded closed early"));
    EXPECT_EQ(kit->Network().Placeholder(), nullptr);
    StepSeconds(settings.LoadDelaySeconds);
    EXPECT_TRUE(kit->CanShow(MediationAdType::RewardedVideo));
}

TEST_F(AdsMediationKitTest, ThePlaceholderBlocksPointersToTheGame) {
    SceneNode& gameCanvas = runtime.ActiveScene().CreateNode("GameCanvas");
    gameCanvas.AddComponent<Canvas>().SortOrder = 10;
    RectTransform& full = CreateUINode(gameCanvas, "Board");
    // Anchors at opposite corners with no extra size stretch the button over its whole parent, so
    // a tap that gets past the ad would hit it.
    full.SetAnchors({0, 0}, {1, 1});
    full.SetSizeDelta({0, 0});
    full.Node().AddComponent<Image>();
    int gameClicks = 0;
    full.Node().AddComponent<Button>().OnClick.Add([&] { ++gameClicks; });
    const glm::vec2 corner{20, 20};  // on the backdrop, away from the panel

    Ready();
    ASSERT_TRUE(kit->ShowInterstitial());
    Step();
    Tap(corner);
    EXPECT_EQ(gameClicks, 0);
    Tap(CentreOf(*View().CloseButton()));  // still counting down: it does nothing, and blocks too
    EXPECT_EQ(gameClicks, 0);

    WaitOutCountdown(View());
    TapClose(View());
    // The same tap as before now counts, which shows that the button was within reach and that the
    // ad was what stopped it.
    Tap(corner);
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdsMediationKitTest, BannerShowsOnlyOnceLoadedAndHides) {
    Make().Initialize("key", AllTypes);
    LogCapture log;
    // Too early to show anything. The test asks again after the load rather than counting on this
    // request.
    kit->ShowBanner(AdPosition::Bottom);
    EXPECT_FALSE(kit->IsBannerShown());
    StepSeconds(settings.LoadDelaySeconds);
    kit->ShowBanner(AdPosition::Bottom);
    EXPECT_TRUE(kit->IsBannerShown());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ads] Mediation: banner shown at the bottom"));
    kit->HideBanner();
    EXPECT_FALSE(kit->IsBannerShown());
}

TEST_F(AdsMediationKitTest, TheKeyIsNeverLogged) {
    // The key can come from the settings or from the Initialize argument; the warning appears here
    // with both empty.
    settings.AppKey.clear();
    LogCapture log;
    Make().SetTesting(true);
    kit->Initialize("", AllTypes);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Ads] Mediation: no application key is set"));
    EXPECT_TRUE(kit->IsTesting());

    LogCapture second;
    // Both keys contain the word searched for below, so one search covers the two sources.
    settings.AppKey = "secret-app-key";
    Make().Initialize("other-secret", AllTypes);
    StepSeconds(2);
    for (const LogEntry& entry : second.Entries()) {
        EXPECT_EQ(entry.Text.find("secret"), std::string::npos) << entry.Text;
    }
}

TEST_F(AdsMediationKitTest, DroppingTheKitTakesItsPlaceholderAway) {
    Ready();
    ASSERT_TRUE(kit->ShowRewardedVideo());
    // Dropped before the next frame, so even the opened event that was due is not raised.
    kit.reset();
    Step(3);
    EXPECT_FALSE(PlaceholderInScene());
    EXPECT_TRUE(calls.empty());
}

}  // namespace
