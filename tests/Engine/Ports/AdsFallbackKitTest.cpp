/*
 * Runs the simulated fallback ad kit through loading, showing and closing ads, with time moved on
 * by stepping the runtime. A test makes the kit, starts a load, steps past the load delay and
 * shows the ad that came back; a placeholder on screen then counts down until it can be closed.
 * Callbacks add words to a shared list, so most tests compare the order of events as well as their
 * presence. Later tests destroy ads from inside their own callbacks, let an ad outlive its kit,
 * and cover banners.
 */
#include "Engine/Ports/SimulatedAdKits.h"

#include "AdsTestSupport.h"

#include <optional>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

class AdsFallbackKitTest : public AdsTest {
protected:
    // Handed to the kit by Make(), so a test that needs other settings changes them before that
    // call.
    AdNetworkSettings settings = Quick("Fallback");
    // Null until Make() runs; the load helpers and View() use it unchecked, so each test calls
    // Make() first.
    std::unique_ptr<SimulatedFallbackKit> kit;
    AdRequest request{{"game"}};

    // What one load answered, once it has.
    template <class Ad>
    struct Answer {
        // Tells "no answer yet" apart from an answer without an ad, since Loaded is null in both.
        bool Came = false;
        std::shared_ptr<Ad> Loaded;
        std::optional<AdError> Error;
    };

    SimulatedFallbackKit& Make() {
        // The new kit is built before the assignment destroys an earlier one, so in a loop of
        // cases the two overlap for a moment.
        kit = std::make_unique<SimulatedFallbackKit>(settings, runtime);
        return *kit;
    }
    template <class Ad>
    AdLoadCallback<Ad> Into(Answer<Ad>& answer) {
        // Holds the answer by reference, so the answer has to live until the load is done or can
        // no longer call back.
        return [&answer](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
            answer.Came = true;
            answer.Loaded = std::move(ad);
            answer.Error = std::move(error);
        };
    }
    void Watch(IFullScreenAd& ad) {
        // Attached before any test adds a handler of its own, so "closed" is listed ahead of what
        // a later handler records.
        ad.Opened().Add(Record("opened"));
        ad.Closed().Add(Record("closed"));
        ad.FailedToShow().Add([this](const AdError& error) { calls.push_back("failed: " + error.Message); });
        ad.Clicked().Add(Record("clicked"));
    }
    std::shared_ptr<IRewardedAd> LoadedRewarded() {
        Answer<IRewardedAd> answer;
        kit->LoadRewarded("unit-rewarded", request, Into(answer));
        StepSeconds(settings.LoadDelaySeconds);
        // ASSERT_TRUE cannot be used in a function that returns a value, so this records the
        // failure and the next line guards against the null pointer.
        EXPECT_TRUE(answer.Loaded);
        if (answer.Loaded) Watch(*answer.Loaded);
        return answer.Loaded;
    }
    std::shared_ptr<IInterstitialAd> LoadedInterstitial() {
        Answer<IInterstitialAd> answer;
        kit->LoadInterstitial("unit-interstitial", request, Into(answer));
        StepSeconds(settings.LoadDelaySeconds);
        EXPECT_TRUE(answer.Loaded);
        if (answer.Loaded) Watch(*answer.Loaded);
        return answer.Loaded;
    }
    AdPlaceholder& View() {
        AdPlaceholder* view = kit->Network().Placeholder();
        // Throwing ends the test with a readable message; returning a reference made from a null
        // pointer would crash the whole run.
        if (!view) throw std::runtime_error("no placeholder on screen");
        return *view;
    }
    void WatchToTheEndAndClose() {
        // The close button does nothing before the countdown is over, so the wait must come before
        // the tap. The step afterwards gives the callbacks a frame to arrive in.
        WaitOutCountdown(View());
        TapClose(View());
        Step();
    }
    std::function<void(const AdReward&)> Rewarding() {
        return [this](const AdReward&) { calls.push_back("reward"); };
    }
};

TEST_F(AdsFallbackKitTest, InitializeAnswersOnALaterFrame) {
    bool answered = false;
    Make().Initialize([&] { answered = true; });
    EXPECT_FALSE(answered);
    // The kit counts as initialized at once, even though the callback waits for the next frame.
    EXPECT_TRUE(kit->IsInitialized());
    Step();
    EXPECT_TRUE(answered);
}

TEST_F(AdsFallbackKitTest, ALoadAnswersWithAnAdAfterTheDelay) {
    Make();
    Answer<IRewardedAd> rewarded;
    Answer<IInterstitialAd> interstitial;
    kit->LoadRewarded("unit-rewarded", request, Into(rewarded));
    kit->LoadInterstitial("unit-interstitial", request, Into(interstitial));
    EXPECT_FALSE(rewarded.Came);
    // The test settings make the load delay ten frames long: nothing after nine, both answers on
    // the tenth.
    Step(9);
    EXPECT_FALSE(rewarded.Came || interstitial.Came);
    Step();
    ASSERT_TRUE(rewarded.Came && interstitial.Came);
    ASSERT_TRUE(rewarded.Loaded && interstitial.Loaded);
    EXPECT_FALSE(rewarded.Error || interstitial.Error);
    EXPECT_TRUE(rewarded.Loaded->CanShowAd());
    EXPECT_TRUE(interstitial.Loaded->CanShowAd());
}

TEST_F(AdsFallbackKitTest, LoadsThatGetNoAdAnswerWithAnErrorAndAreNotRetried) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        std::string UnitId;
        std::string Error;
    } cases[] = {
        {"no fill",
         [&] {
             // The scripted draw of 0.7 is not below the fill rate of 0.5, so the load finds no
             // ad. Scripting the draw keeps the result the same on each run.
             settings.FillRate = 0.5f;
             Random::ScriptUnits({0.7});
         },
         "unit", "No fill"},
        {"rewarded off", [&] { settings.RewardedEnabled = false; }, "unit", "Rewarded ads are turned off"},
        {"no unit id", [] {}, "", "No ad unit id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Undoes the previous row's changes; otherwise "rewarded off" would still hold in the row
        // after it and give the wrong error.
        settings = Quick("Fallback");
        c.Arrange();
        Make();
        Answer<IRewardedAd> answer;
        kit->LoadRewarded(c.UnitId, request, Into(answer));
        EXPECT_FALSE(answer.Came);
        StepSeconds(settings.LoadDelaySeconds);
        ASSERT_TRUE(answer.Came);
        EXPECT_EQ(answer.Loaded, nullptr);
        ASSERT_TRUE(answer.Error);
        EXPECT_EQ(answer.Error->Message, c.Error);

        // Clears the first answer, then waits three more delays. A retry inside the kit would set
        // Came again.
        answer = {};
        StepSeconds(settings.LoadDelaySeconds * 3);
        EXPECT_FALSE(answer.Came);
        // The script is shared state outside the kit, so it is cleared before the next row makes
        // its draws.
        Random::ClearScript();
    }
}

TEST_F(AdsFallbackKitTest, ARewardedAdClosesThenPaysOutOnlyAfterItsCountdown) {
    Make();
    auto ad = LoadedRewarded();
    ad->Show(Rewarding());
    EXPECT_TRUE(calls.empty()) << "nothing is called back inside the show";
    // The ad is used up as soon as Show is called, a frame before "opened" is reported.
    EXPECT_FALSE(ad->CanShowAd());
    Step();
    EXPECT_THAT(calls, ElementsAre("opened"));

    EXPECT_EQ(View().Detail()->GetText(), "Fallback - Rewarded");
    TapClose(View());  // too early: the button does nothing yet
    Step(5);
    EXPECT_THAT(calls, ElementsAre("opened"));

    WatchToTheEndAndClose();
    // The reward comes after "closed", so a closed handler cannot know yet whether a reward will
    // follow.
    EXPECT_THAT(calls, ElementsAre("opened", "closed", "reward"));
    EXPECT_FALSE(PlaceholderInScene());
}

TEST_F(AdsFallbackKitTest, ARewardedAdThatGoesEarlyClosesWithoutAReward) {
    Make();
    auto ad = LoadedRewarded();
    ad->Show(Rewarding());
    Step(5);
    // The new scene takes the placeholder away in mid-countdown. The ad still reports that it
    // closed, so the game is not left waiting, but no reward is paid.
    runtime.Scenes().CreateEmpty("Elsewhere");
    Step(2);
    EXPECT_THAT(calls, ElementsAre("opened", "closed"));
}

TEST_F(AdsFallbackKitTest, AnInterstitialClosesAtTheEndOfItsCountdown) {
    Make();
    auto ad = LoadedInterstitial();
    ad->Show();
    Step();
    EXPECT_EQ(View().Detail()->GetText(), "Fallback - Interstitial");
    WatchToTheEndAndClose();
    EXPECT_THAT(calls, ElementsAre("opened", "closed"));
}

TEST_F(AdsFallbackKitTest, ShowsThatCannotHappenFailOnALaterFrame) {
    Make();
    auto first = LoadedInterstitial();
    auto second = LoadedInterstitial();
    first->Show();
    // Refused because the first ad holds the screen. The refusal does not use this ad up, which
    // the CanShowAd check at the end confirms.
    second->Show();  // the first is on screen
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_THAT(calls, ElementsAre("opened", "failed: another ad is on screen"));

    WatchToTheEndAndClose();
    calls.clear();
    // By now the screen is free, so the reason changes: this ad has had its one show.
    first->Show();  // an ad shows once
    Step();
    EXPECT_THAT(calls, ElementsAre("failed: the ad was shown already"));
    EXPECT_FALSE(PlaceholderInScene());
    EXPECT_TRUE(second->CanShowAd());
}

TEST_F(AdsFallbackKitTest, ADestroyedAdLeavesTheScreenAndRaisesNothingMore) {
    Make();
    auto ad = LoadedRewarded();
    ad->Show(Rewarding());
    Step();
    // Ends the ad at once and silences it. Even "closed" is not raised, so whoever destroys an ad
    // must do their own clean-up.
    ad->Destroy();
    Step(50);
    EXPECT_FALSE(PlaceholderInScene());
    EXPECT_THAT(calls, ElementsAre("opened"));
    EXPECT_FALSE(ad->CanShowAd());
}

// As the game's adapter does: the reward handler destroys the ad and drops it for a new load.
TEST_F(AdsFallbackKitTest, HandlersMayDestroyAndDropTheAdTheyAreCalledFor) {
    Make();
    auto ad = LoadedRewarded();
    Answer<IRewardedAd> next;
    ad->Closed().Add([&] { calls.push_back("reload interstitial"); });
    ad->Show([&](const AdReward& reward) {
        calls.push_back(reward.Type);
        ad->Destroy();
        // Drops the test's pointer while the ad's own callback is still running, so the kit's code
        // may not lean on this pointer to keep the ad alive.
        ad.reset();
        kit->LoadRewarded("unit-rewarded", request, Into(next));
    });
    // No Step comes first, so this relies on Show having put the placeholder up at once, although
    // "opened" is reported a frame later.
    WatchToTheEndAndClose();
    // Both closed handlers run in the order they were added, and the reward comes last.
    EXPECT_THAT(calls, ElementsAre("opened", "closed", "reload interstitial", "Reward"));
    EXPECT_EQ(ad, nullptr);
    StepSeconds(settings.LoadDelaySeconds);
    EXPECT_TRUE(next.Loaded);
}

TEST_F(AdsFallbackKitTest, AClosedHandlerThatDestroysARewardedAdStopsItsReward) {
    Make();
    auto ad = LoadedRewarded();
    // Works because "closed" comes before the reward: destroying the ad in between cancels what is
    // still to be raised.
    ad->Closed().Add([&] { ad->Destroy(); });
    ad->Show(Rewarding());
    WatchToTheEndAndClose();
    EXPECT_THAT(calls, ElementsAre("opened", "closed"));
}

TEST_F(AdsFallbackKitTest, PressesOnTheAdRaiseClicked) {
    Make();
    auto ad = LoadedInterstitial();
    ad->Show();
    Step();
    // Taps the title, not the close button: a press on the ad itself counts as a click and leaves
    // the ad open.
    Tap(CentreOf(*View().Title()));
    Step();
    EXPECT_THAT(calls, ElementsAre("opened", "clicked"));
}

TEST_F(AdsFallbackKitTest, AdsOutlivingTheKitCannotShow) {
    Make();
    auto ad = LoadedInterstitial();
    Answer<IInterstitialAd> pending;
    kit->LoadInterstitial("unit", request, Into(pending));
    // Destroys the kit with one ad loaded and one load under way. The ad must notice that the kit
    // is gone, and the load must never answer.
    kit.reset();
    LogCapture log;
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    // Twice the ten-frame load delay, so the pending load would have answered by now if it were
    // still alive.
    Step(20);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Interstitial ad not shown: the kit is gone"));
    EXPECT_FALSE(pending.Came);
    EXPECT_FALSE(PlaceholderInScene());
    // Destroying an ad after its kit must still work, as the game may hold on to ads longer.
    ad->Destroy();
}

TEST_F(AdsFallbackKitTest, AppOpenAdsShowLikeInterstitials) {
    Make();
    Answer<IAppOpenAd> answer;
    kit->LoadAppOpen("unit-open", request, Into(answer));
    StepSeconds(settings.LoadDelaySeconds);
    ASSERT_TRUE(answer.Loaded);
    Watch(*answer.Loaded);
    answer.Loaded->Show();
    Step();
    // The label on the placeholder tells the kinds of ad apart; the steps before and after are the
    // same as for an interstitial.
    EXPECT_EQ(View().Detail()->GetText(), "Fallback - App open");
    WatchToTheEndAndClose();
    EXPECT_THAT(calls, ElementsAre("opened", "closed"));
}

TEST_F(AdsFallbackKitTest, BannersShowOnceLoadedUnlessHidden) {
    Make();
    LogCapture log;
    auto banner = kit->CreateBanner("unit-banner", BannerSize::Standard, AdPosition::Bottom);
    banner->LoadAd(request);
    // No Show call is needed: a banner appears by itself when its load is done.
    StepSeconds(settings.LoadDelaySeconds);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ads] Fallback: banner shown at the bottom"));
    banner->Hide();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ads] Fallback: banner hidden"));

    // Removes the first banner's "banner shown" line, which would otherwise trip the check below
    // that nothing was shown.
    log.Clear();
    auto hidden = kit->CreateBanner("unit-banner", BannerSize::Standard, AdPosition::Top);
    // Hiding before the load is remembered, so the finished load stays off screen. Show then
    // brings the banner up without another load or a step.
    hidden->Hide();
    hidden->LoadAd(request);
    StepSeconds(settings.LoadDelaySeconds);
    EXPECT_FALSE(log.Contains("banner shown"));
    hidden->Show();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ads] Fallback: banner shown at the top"));

    // A banner dropped while it loads is never answered.
    auto dropped = kit->CreateBanner("unit-banner", BannerSize::Standard, AdPosition::Bottom);
    dropped->LoadAd(request);
    // The load is still under way here. The wait that follows runs past the moment it would have
    // finished, with no banner left to receive it.
    dropped.reset();
    StepSeconds(settings.LoadDelaySeconds);
}

}  // namespace
