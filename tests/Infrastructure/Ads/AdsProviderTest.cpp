/*
 * Checks the advertising port from its settings file down to single ads. Most tests build two
 * simulated networks, a service over each and the AdsProvider over both, then ask for an ad with a
 * completion that writes its outcome into a list of strings. Two sources of time are moved
 * separately: the manual clock drives the interstitial cooldown, while stepping the runtime drives
 * loads, placeholders and delayed completions. Hand-written kits take the place of the simulated
 * ones where a show must fail to start or a load must be answered at a chosen moment. The
 * remaining tests cover the installer's choice of provider and the parsing of settings.
 */
#include "Engine/Container/Container.h"
#include "Engine/Core/Clock.h"
#include "Engine/Data/Assets.h"
#include "Engine/Ports/AdsPlaceholder.h"
#include "Engine/Ports/SimulatedAdKits.h"
#include "Engine/Runtime/Time.h"
#include "Infrastructure/Ads/AdsInstaller.h"
#include "Infrastructure/Ads/AdsProvider.h"
#include "Infrastructure/Ads/DisabledAdsProvider.h"

#include "Engine/Ports/AdsTestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace AdsTests {

namespace fs = std::filesystem;
using namespace Infrastructure;
using Engine::Time;

// The port over both simulated networks on a stepped runtime and a settable clock.
class AdsProviderTest : public Engine::AdsTest {
protected:
    Engine::ManualClock clock;
    // Declared after clock so that it is destroyed first: the override must end before the clock
    // it refers to does.
    Engine::ScopedClockOverride clockOverride{clock};
    AdsConfig config = TestConfig();
    Engine::AdNetworkSettings mediationSettings = Quick("Mediation");
    Engine::AdNetworkSettings fallbackSettings = Quick("Fallback");
    std::unique_ptr<Engine::SimulatedMediationKit> mediationKit;
    std::unique_ptr<Engine::SimulatedFallbackKit> fallbackKit;
    std::unique_ptr<MediationAdsService> mediation;
    std::unique_ptr<FallbackAdsService> fallback;
    std::unique_ptr<AdsProvider> provider;
    // Outcomes in the order the completions ran. An empty list means that no completion has run,
    // which is different from one that reported "not shown".
    std::vector<std::string> results;

    // The cooldown is left at its default. The cooldown cases below place it at 40 seconds.
    static AdsConfig TestConfig() {
        AdsConfig c;
        c.IsTesting = true;
        c.FallbackSetting.Test = {"test-interstitial", "test-reward"};
        return c;
    }

    // Users go before what they use: the provider refers to both services, and each service to its
    // kit. Everything else in the fixture, the result list included, is still alive while they go.
    ~AdsProviderTest() override {
        provider.reset();
        fallback.reset();
        mediation.reset();
        fallbackKit.reset();
        mediationKit.reset();
    }

    // Each network has its ads loaded, or turns both kinds off.
    void Make(bool mediationReady, bool fallbackReady) {
        // The kits are built from these settings just below, so a test that wants other values,
        // such as a lower fill rate, sets them before it calls Make.
        mediationSettings.RewardedEnabled = mediationSettings.InterstitialEnabled = mediationReady;
        fallbackSettings.RewardedEnabled = fallbackSettings.InterstitialEnabled = fallbackReady;
        mediationKit = std::make_unique<Engine::SimulatedMediationKit>(mediationSettings, runtime);
        fallbackKit = std::make_unique<Engine::SimulatedFallbackKit>(fallbackSettings, runtime);
        mediation = std::make_unique<MediationAdsService>(config, *mediationKit);
        fallback = std::make_unique<FallbackAdsService>(config, *fallbackKit);
        provider = std::make_unique<AdsProvider>(config, *mediation, *fallback);
        // Gives the first loads time to finish. This steps the runtime and not the manual clock,
        // so a test's own clock.Advance sets the elapsed cooldown time.
        StepSeconds(1.5);
    }

    // Each completion adds one entry, so comparing the whole list checks both the outcome and how
    // many times the caller was told. The lambda holds this, so it must not run after the fixture
    // is gone.
    AdCompletion Record() {
        return [this](AdShowResult result) { results.push_back(result == AdShowResult::Shown ? "shown" : "not shown"); };
    }

    // Which network has its placeholder up.
    std::string Serving() const {
        // Both kits are dereferenced without a null check, so this works only after Make.
        if (mediationKit->Network().IsShowing()) return "mediation";
        if (fallbackKit->Network().IsShowing()) return "fallback";
        return "none";
    }
    Engine::AdPlaceholder& View() {
        // A test may build only a fallback kit, so a null mediation kit is passed over here.
        Engine::AdPlaceholder* view = mediationKit ? mediationKit->Network().Placeholder() : nullptr;
        if (!view && fallbackKit) view = fallbackKit->Network().Placeholder();
        // The exception fails the test with a message at the point where no ad came up, instead of
        // a null dereference.
        if (!view) throw std::runtime_error("no placeholder on screen");
        return *view;
    }
    void WatchAndClose() {
        Engine::AdPlaceholder& view = View();
        // The countdown has to run out before the close is tapped, and both steps must act on the
        // same placeholder.
        WaitOutCountdown(view);
        TapClose(view);
    }
};

struct CooldownCase {
    std::string Name;
    // Seconds the clock is moved after the provider is built; a negative value sets it back.
    double Elapsed;
    bool Ready;
    std::vector<std::string> AtOnce;  // what the caller hears inside the call
    std::string Serving;

    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const CooldownCase& c, std::ostream* os) { *os << c.Name; }
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second Test base
// beside the one that AdsProviderTest already has.
class InterstitialCooldownTest : public AdsProviderTest, public ::testing::WithParamInterface<CooldownCase> {};

// Within the cooldown the caller goes on at once; past it an ad shows when one is ready, and
// with none ready nothing comes back at all.
TEST_P(InterstitialCooldownTest, TheCooldownDecides) {
    const CooldownCase& c = GetParam();
    // The fallback is off in all the cases, so an ad can come only from the mediation network.
    Make(c.Ready, false);
    clock.Advance(c.Elapsed);
    provider->RunInterstitial(Record());
    // Checked before any step, so it sees only what was reported inside the call itself.
    EXPECT_EQ(results, c.AtOnce);
    Step(2);
    EXPECT_EQ(Serving(), c.Serving);
    // Three more seconds are well past the completion delay, so a late or second completion would
    // show up in the list. The port must also be free again for the next request.
    if (c.Serving == "none") {
        StepSeconds(3);
        EXPECT_EQ(results, c.AtOnce);
        EXPECT_FALSE(provider->IsBusy());
    }
}

// The elapsed time must exceed 40: at exactly 40 the caller is still refused, at 41 the ad shows.
// No ad was shown before, so these cases also fix that the cooldown runs from the provider's
// start. A clock set back by 5 seconds counts as inside the cooldown. In At41NotReady the empty
// list means that the completion is not called at all.
INSTANTIATE_TEST_SUITE_P(Cooldown, InterstitialCooldownTest,
                         ::testing::Values(CooldownCase{"ClockSetBackReady", -5, true, {"not shown"}, "none"},
                                           CooldownCase{"ClockSetBackNotReady", -5, false, {"not shown"}, "none"},
                                           CooldownCase{"At39Ready", 39, true, {"not shown"}, "none"},
                                           CooldownCase{"At39NotReady", 39, false, {"not shown"}, "none"},
                                           CooldownCase{"At40Ready", 40, true, {"not shown"}, "none"},
                                           CooldownCase{"At40NotReady", 40, false, {"not shown"}, "none"},
                                           CooldownCase{"At41Ready", 41, true, {}, "mediation"},
                                           CooldownCase{"At41NotReady", 41, false, {}, "none"}),
                         [](const ::testing::TestParamInfo<CooldownCase>& info) { return info.param.Name; });

// One combination of ready networks. The two ready flags are kept apart from Serving because what
// the port answers and what it then serves can differ, as in FallbackOnly, where IsRewardedReady
// is false and a rewarded ad still shows.
struct NetworkCase {
    std::string Name;
    bool MediationReady;
    bool FallbackReady;
    bool RewardedReady;      // what IsRewardedReady answers
    bool InterstitialReady;  // what IsInterstitialReady answers
    std::string Serving;

    friend void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.Name; }
};

class ServingNetworkTest : public AdsProviderTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(ServingNetworkTest, TheMediationNetworkFirstAndTheFallbackSecond) {
    const NetworkCase& c = GetParam();
    Make(c.MediationReady, c.FallbackReady);
    EXPECT_EQ(provider->IsRewardedReady(), c.RewardedReady);
    EXPECT_EQ(provider->IsInterstitialReady(), c.InterstitialReady);

    provider->RunRewarded(Record());
    Step(2);
    EXPECT_EQ(Serving(), c.Serving);
    // The port is busy exactly when an ad is up.
    EXPECT_EQ(provider->IsBusy(), c.Serving != "none");
    if (c.Serving != "none") WatchAndClose();
    StepSeconds(2);  // every close reloads the fallback interstitial
    // With neither network ready the completion is not called, so the list stays empty rather than
    // holding "not shown".
    EXPECT_EQ(results, c.Serving == "none" ? std::vector<std::string>{} : std::vector<std::string>{"shown"});
    EXPECT_FALSE(provider->IsBusy());

    // Moves past the 40 second cooldown, so that the second half tests the choice of network and
    // not the refusal.
    clock.Advance(41);
    // Cleared so that the check below sees only the interstitial's outcome.
    results.clear();
    provider->RunInterstitial(Record());
    Step(2);
    EXPECT_EQ(Serving(), c.Serving);
    if (c.Serving != "none") WatchAndClose();
    StepSeconds(1);
    EXPECT_EQ(results, c.Serving == "none" ? std::vector<std::string>{} : std::vector<std::string>{"shown"});
}

INSTANTIATE_TEST_SUITE_P(Networks, ServingNetworkTest,
                         ::testing::Values(NetworkCase{"BothReady", true, true, true, true, "mediation"},
                                           NetworkCase{"MediationOnly", true, false, true, true, "mediation"},
                                           // The fallback's rewarded ad serves though the port does not call it ready.
                                           NetworkCase{"FallbackOnly", false, true, false, true, "fallback"},
                                           NetworkCase{"Neither", false, false, false, false, "none"}),
                         [](const ::testing::TestParamInfo<NetworkCase>& info) { return info.param.Name; });

// A popup holds game time at 0; the completion still comes half a second after the close.
TEST_F(AdsProviderTest, TheCompletionComesHalfASecondOfUnscaledTimeAfterTheClose) {
    Make(true, false);
    // Stays negative until the close is seen; the ASSERT_GE below then catches a close that was
    // never raised.
    double closedAt = -1;
    mediationKit->RewardedVideoClosed().Add([&](bool) { closedAt = Time::UnscaledTime(); });
    // Set after Make, so the loads have already run at normal speed. From here on only unscaled
    // time moves, and a delay counted in scaled time would never end.
    Time::SetTimeScale(0.0f);
    provider->RunRewarded(Record());
    Step(2);
    WatchAndClose();
    // The limit of 100 keeps a completion that never comes from hanging the test.
    ASSERT_TRUE(runtime.StepUntil([&] { return !results.empty(); }, 100, Dt));
    ASSERT_GE(closedAt, 0.0);
    // The completion can run only on a frame, so it may miss the exact delay by up to one frame;
    // 1e-6 allows for rounding.
    EXPECT_NEAR(Time::UnscaledTime() - closedAt, AdsProvider::CompletionDelaySeconds, Dt + 1e-6);
    EXPECT_EQ(results, std::vector<std::string>{"shown"});

    // A rewarded ad restarts the interstitial cooldown too.
    clock.Advance(30);
    results.clear();
    provider->RunInterstitial(Record());
    EXPECT_EQ(results, std::vector<std::string>{"not shown"});
}

// A second press while an advertisement is up cannot pay twice.
TEST_F(AdsProviderTest, OneAdvertisementAtATime) {
    Make(true, true);
    provider->RunRewarded(Record());
    // No frame is stepped between the two calls, so the port must count as busy from the first
    // call on, before the placeholder is up.
    provider->RunRewarded(Record());
    EXPECT_EQ(results, std::vector<std::string>{"not shown"});
    Step(2);
    EXPECT_EQ(Serving(), "mediation");
    // The refused request must not fall through to the fallback either, although that network has
    // an ad loaded.
    EXPECT_FALSE(fallbackKit->Network().IsShowing());
    WatchAndClose();
    StepSeconds(1);
    // The refusal comes first because it was given inside the second call, while the first caller
    // waits for the close. The outer parentheses keep the comma in the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(results, (std::vector<std::string>{"not shown", "shown"}));
}

// The cooldown runs on universal time: a move of the local clock (daylight saving) does not end it.
TEST_F(AdsProviderTest, DaylightSavingDoesNotMoveTheCooldown) {
    Make(true, false);
    clock.Advance(39);
    // 39 seconds is still inside the cooldown. Counted in local time it would read 39 + 3600 =
    // 3639 seconds, and an ad would show.
    clock.SetLocalOffset(3600);
    provider->RunInterstitial(Record());
    EXPECT_EQ(results, std::vector<std::string>{"not shown"});
    Step(2);
    EXPECT_EQ(Serving(), "none");
}

// A repeated or late close finds no continuation: the reward is given once, and never to an
// earlier caller.
TEST_F(AdsProviderTest, AContinuationRunsOnce) {
    Make(true, false);
    provider->RunRewarded(Record());
    Step(2);
    WatchAndClose();
    StepSeconds(1);
    ASSERT_EQ(results, std::vector<std::string>{"shown"});
    // The getters hand out Event, which listeners add to, while raising needs EventSource. The
    // cast lets the test play the network and send a second close.
    static_cast<Engine::EventSource<bool>&>(mediationKit->RewardedVideoClosed()).Raise(true);
    // No interstitial was asked for, so this close must not find the rewarded caller's completion.
    static_cast<Engine::EventSource<>&>(mediationKit->InterstitialClosed()).Raise();
    // Longer than the completion delay, so a wrongly scheduled second reward would have arrived by
    // the check.
    StepSeconds(1);
    EXPECT_EQ(results, std::vector<std::string>{"shown"});
}

// A mediation kit that says it is ready but whose shows never start.
class StuckMediationKit final : public Engine::IMediationAdKit {
public:
    void SetTesting(bool) override {}
    void Initialize(std::string_view, std::span<const Engine::MediationAdType>) override {}
    // Both readiness answers are true while both shows return false, so a caller gets past its
    // checks and meets the failure only when it tries to show.
    bool IsLoaded(Engine::MediationAdType) const override { return true; }
    bool CanShow(Engine::MediationAdType) const override { return true; }
    bool ShowRewardedVideo() override { return false; }
    bool ShowInterstitial() override { return false; }
    void ShowBanner(Engine::AdPosition) override {}
    void HideBanner() override {}
    // One event serves both kinds, as this kit never raises any of its events.
    Engine::Event<>& RewardedVideoOpened() override { return _opened; }
    Engine::Event<bool>& RewardedVideoClosed() override { return _rewardedClosed; }
    Engine::Event<>& InterstitialOpened() override { return _opened; }
    Engine::Event<>& InterstitialClosed() override { return _closed; }

private:
    Engine::EventSource<> _opened;
    Engine::EventSource<bool> _rewardedClosed;
    Engine::EventSource<> _closed;
};

// A show that does not start falls through to the fallback, or tells the caller at once.
TEST_F(AdsProviderTest, AShowThatDoesNotStartNeverLeavesTheCallerWaiting) {
    for (bool fallbackReady : {true, false}) {
        // Names the pass in a failure message, since both passes run the same lines.
        SCOPED_TRACE(fallbackReady);
        results.clear();
        StuckMediationKit stuck;
        fallbackSettings.RewardedEnabled = fallbackSettings.InterstitialEnabled = fallbackReady;
        fallbackKit = std::make_unique<Engine::SimulatedFallbackKit>(fallbackSettings, runtime);
        // The fixture's own mediation kit stays null in this test. View copes with that, but
        // Serving would dereference it, so the fallback network is asked directly below.
        MediationAdsService stuckMediation(config, stuck);
        fallback = std::make_unique<FallbackAdsService>(config, *fallbackKit);
        AdsProvider port(config, stuckMediation, *fallback);
        StepSeconds(1.5);

        port.RunRewarded(Record());
        if (fallbackReady) {
            // Nothing is reported yet: the request has moved on to the fallback, and its outcome
            // comes after the close.
            EXPECT_TRUE(results.empty());
            Step(2);
            EXPECT_TRUE(fallbackKit->Network().IsShowing());
            WatchAndClose();
            StepSeconds(1);
            EXPECT_EQ(results, std::vector<std::string>{"shown"});
        } else {
            // Told at once, unlike the case where no network is ready and the completion is not
            // called.
            EXPECT_EQ(results, std::vector<std::string>{"not shown"});
            EXPECT_FALSE(port.IsBusy());
        }
        // The next pass replaces fallbackKit first, so the service that refers to the old kit has
        // to go before that.
        fallback.reset();
    }
}

// The used fallback ad is let go after its reward and a new one loads.
TEST_F(AdsProviderTest, AFallbackRewardedAdIsReplacedAfterItsReward) {
    Make(false, true);
    provider->RunRewarded(Record());
    Step(2);
    WatchAndClose();
    // The used ad is already gone and its replacement still has the load delay ahead of it.
    EXPECT_FALSE(fallback->IsRewardedReady());
    // Covers the load delay with half a second to spare.
    StepSeconds(fallbackSettings.LoadDelaySeconds + 0.5);
    EXPECT_EQ(results, std::vector<std::string>{"shown"});
    EXPECT_TRUE(fallback->IsRewardedReady());
    EXPECT_TRUE(fallback->IsInterstitialReady());
}

// A failed load is tried again, after a pause.
TEST_F(AdsProviderTest, AFailedFallbackLoadIsTriedAgain) {
    // At a rate of 0.5 a scripted 0.1 is a fill and 0.9 a miss. The values are used up in the
    // order of the loads, so an added or reordered load shifts which of them fails.
    fallbackSettings.FillRate = 0.5f;
    // The mediation banner fills; both first fallback loads miss; the retries fill.
    Engine::Random::ScriptUnits({0.1, 0.9, 0.9, 0.1, 0.1});
    // Must exist before Make, because the failed loads are logged while Make steps the runtime.
    Engine::LogCapture log;
    Make(false, true);
    EXPECT_FALSE(fallback->IsRewardedReady());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Rewarded ad failed to load an ad with error : No fill"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "interstitial ad failed to load an ad with error : No fill"));
    // The pause before the first retry, and then time for the retried loads to finish.
    StepSeconds(FallbackAdsService::FirstRetrySeconds + 1.5);
    EXPECT_TRUE(fallback->IsRewardedReady());
    EXPECT_TRUE(fallback->IsInterstitialReady());
}

class AdsDataFileTest : public ::testing::Test {
protected:
    AdsDataFileTest() {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        std::random_device rd;
        root = fs::temp_directory_path() / ("ads-data-test-" + std::to_string(rd()));
        // A file stream creates no folders, so Ads must exist before a test writes its settings
        // there.
        fs::create_directories(root / "Ads");
        Engine::Assets::SetRoot(root);
    }
    ~AdsDataFileTest() override {
        // The asset root is shared by the whole process. It is reset before the folder is deleted,
        // or later tests would look for assets in a folder that no longer exists.
        Engine::Assets::SetRoot({});
        fs::remove_all(root);
    }
    fs::path root;
    Engine::Runtime runtime;
};

// Without usable settings the game runs with advertising off, and says so once.
TEST_F(AdsDataFileTest, AMissingOrBadFileTurnsAdvertisingOff) {
    // Three ways to be unusable: no file, JSON cut off in the middle, and valid JSON that is an
    // array where an object is needed.
    for (std::optional<std::string> text :
         {std::optional<std::string>(), std::optional<std::string>("{\"interstitialCooldown\":"), std::optional<std::string>("[1,2]")}) {
        SCOPED_TRACE(text.value_or("<missing>"));
        // Clears the file of the pass before. Removing one that does not exist is no error.
        fs::remove(root / "Ads" / "AdsConfig.json");
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the installer reads it.
        if (text) std::ofstream(root / "Ads" / "AdsConfig.json") << *text;
        // Made anew in each pass, so the count of one warning applies to a single install.
        Engine::LogCapture log;
        AdsInstaller installer(true);
        Engine::Container container;
        installer.InstallBindings(container);
        IAdsProvider& ads = container.Resolve<IAdsProvider>();
        EXPECT_NE(dynamic_cast<DisabledAdsProvider*>(&ads), nullptr);
        // The settings are still bound with their defaults, so code that reads the round period
        // works with advertising off.
        EXPECT_EQ(container.Resolve<AdsConfig>().RoundsPerInterstitial, 5);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "advertising is off"));
        EXPECT_FALSE(ads.IsRewardedReady());
        int completions = 0;
        ads.RunInterstitial([&] { ++completions; });
        // No frame is stepped, so the disabled provider has to call back inside the call, and
        // exactly once.
        EXPECT_EQ(completions, 1);
        container.Dispose();
    }
}

// With the shipped settings the port stands on both simulated networks.
TEST(AdsInstallerTest, TheShippedSettingsGiveThePortOverBothNetworks) {
    Engine::Runtime runtime;
    AdsInstaller installer(true);
    Engine::Container container;
    installer.InstallBindings(container);
    container.Start();
    // The pointer form of the cast gives null for any other provider, so falling back to the
    // disabled one fails the assert below.
    auto* port = dynamic_cast<AdsProvider*>(&container.Resolve<IAdsProvider>());
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(port->IsBusy());
    container.Dispose();
}

// The shipped file is read whole; its keys are placeholders.
TEST(AdsConfigTest, TheShippedFileHoldsPlaceholders) {
    const std::optional<AdsConfig> config = AdsConfig::Load();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->InterstitialCooldown, 40);
    EXPECT_EQ(config->RoundsPerInterstitial, 5);
    EXPECT_FALSE(config->FallbackSetting.Test.Interstitial.empty());
    EXPECT_FALSE(config->FallbackSetting.Test.Reward.empty());
    EXPECT_FALSE(config->MediationSetting.Desktop.empty());
}

// The round period is kept as authored: 0 turns the round interstitial off and a negative one
// counts as its size, which is the launcher's business, not the loader's.
TEST(AdsConfigTest, TheRoundPeriodIsKeptAsAuthored) {
    for (const int authored : {0, -3, 1, 7}) {
        // Only one key is given, so this also shows that the other settings may be left out and
        // the load still succeeds.
        const std::optional<AdsConfig> config = AdsConfig::FromJson(nlohmann::json{{"roundsPerInterstitial", authored}}, "test");
        ASSERT_TRUE(config);
        EXPECT_EQ(config->RoundsPerInterstitial, authored);
    }
}

}  // namespace AdsTests

namespace AdsTests {

// A fallback kit whose loads the test answers, with ads that note a destruction from inside
// one of their own callbacks.
class FakeFullScreen {
public:
    bool InCallback = false;
    bool Destroyed = false;
    // Once set it stays set, so a later destruction outside a callback cannot hide an earlier one
    // inside.
    bool DestroyedInOwnCallback = false;
};

// One template stands in for both the rewarded and the interstitial interface. The flags live in a
// plain base, so they are the same for both.
template <class Interface>
class FakeAd final : public Interface, public FakeFullScreen {
public:
    bool CanShowAd() const override { return !Destroyed; }
    void Destroy() override {
        Destroyed = true;
        DestroyedInOwnCallback = DestroyedInOwnCallback || InCallback;
    }
    Engine::Event<>& Opened() override { return _opened; }
    Engine::Event<>& Closed() override { return _closed; }
    Engine::Event<const Engine::AdError&>& FailedToShow() override { return _failed; }
    Engine::Event<>& Clicked() override { return _clicked; }
    // Raises the close first and then gives the reward, with InCallback set across both, so a
    // Destroy called from either handler is noted. An interstitial has no reward callback stored,
    // so for it only the close is raised.
    void Close() {
        InCallback = true;
        _closed.Raise();
        if (_onReward) _onReward(Engine::AdReward{"Reward", 1});
        InCallback = false;
    }
    // Neither Show is marked override, because the mark would not compile for an interface that
    // lacks that signature.
    void Show(std::function<void(const Engine::AdReward&)> onReward) { _onReward = std::move(onReward); }
    void Show() {}

private:
    Engine::EventSource<> _opened;
    Engine::EventSource<> _closed;
    Engine::EventSource<const Engine::AdError&> _failed;
    Engine::EventSource<> _clicked;
    std::function<void(const Engine::AdReward&)> _onReward;
};

using FakeRewardedAd = FakeAd<Engine::IRewardedAd>;
using FakeInterstitialAd = FakeAd<Engine::IInterstitialAd>;

// Keeps each load callback instead of answering it, so the test decides when a load ends and with
// what. A load that the test leaves alone stays pending.
class AnsweringFallbackKit final : public Engine::IFallbackAdKit {
public:
    // Calls back at once, so the first loads are asked for before the service's Init returns.
    void Initialize(std::function<void()> onInitialized) override { onInitialized(); }
    void LoadRewarded(std::string_view, const Engine::AdRequest&, Engine::AdLoadCallback<Engine::IRewardedAd> onLoaded) override {
        Rewarded.push_back(std::move(onLoaded));
    }
    void LoadInterstitial(std::string_view, const Engine::AdRequest&, Engine::AdLoadCallback<Engine::IInterstitialAd> onLoaded) override {
        Interstitials.push_back(std::move(onLoaded));
    }
    void LoadAppOpen(std::string_view, const Engine::AdRequest&, Engine::AdLoadCallback<Engine::IAppOpenAd>) override {}
    std::shared_ptr<Engine::IBannerView> CreateBanner(std::string_view, Engine::BannerSize, Engine::AdPosition) override { return nullptr; }

    std::vector<Engine::AdLoadCallback<Engine::IRewardedAd>> Rewarded;
    std::vector<Engine::AdLoadCallback<Engine::IInterstitialAd>> Interstitials;
};

// Closing an ad reloads, which lets the closed ad go: it is destroyed on a later frame.
TEST_F(AdsProviderTest, NoAdIsDestroyedInsideItsOwnCallbacks) {
    // Declared before the service that refers to it, so it outlives that service.
    AnsweringFallbackKit kit;
    FallbackAdsService adapter(config, kit);
    adapter.Init();
    // The test shares ownership, so the flags can still be read after the service has let the ads
    // go.
    auto rewarded = std::make_shared<FakeRewardedAd>();
    auto interstitial = std::make_shared<FakeInterstitialAd>();
    // Init asks for one ad of each kind. These asserts also guard the [0] accesses below.
    ASSERT_EQ(kit.Rewarded.size(), 1u);
    ASSERT_EQ(kit.Interstitials.size(), 1u);
    kit.Rewarded[0](rewarded, std::nullopt);
    kit.Interstitials[0](interstitial, std::nullopt);

    adapter.RunRewarded(Record());
    rewarded->Close();  // the close reloads the interstitial, the reward reloads the rewarded ad
    // The reload begun by the close is never answered, so there is no interstitial to show.
    adapter.RunInterstitial(Record());
    // Both ads are already let go here, but their destruction has to wait for a frame.
    EXPECT_FALSE(rewarded->Destroyed || interstitial->Destroyed);
    Step(2);
    EXPECT_TRUE(rewarded->Destroyed && interstitial->Destroyed);
    EXPECT_FALSE(rewarded->DestroyedInOwnCallback || interstitial->DestroyedInOwnCallback);
    EXPECT_EQ(results, (std::vector<std::string>{"shown", "not shown"}));  // the interstitial had been let go
}

}  // namespace AdsTests
