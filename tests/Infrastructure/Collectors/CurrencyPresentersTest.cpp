#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Collectors/CurrencyPresenters.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using namespace Infrastructure;

namespace {

class CurrencyPresentersTest : public ::testing::Test {
protected:
    template <class TPresenter, class TCollector>
    TPresenter& Show(TCollector& counter, bool counting = false) {
        auto& presenter = Frames.ActiveScene().CreateNode("Counter").AddComponent<TPresenter>();
        presenter.Construct(counter);
        presenter.SetTextTarget([this](const std::string& text) { Text = text; });
        presenter.SetCounting(counting);
        presenter.SetDuration(1.0f);
        Frames.Step(Dt);  // first start
        return presenter;
    }

    static constexpr double Dt = 0.1;
    PreferenceStore Store;
    ScopedPrefs Prefs{Store};
    // The counters outlive the runtime, whose scene teardown unsubscribes the presenters.
    Wallet Coins;
    HeartsCollector Hearts;
    std::string Text;
    Runtime Frames;
};

TEST_F(CurrencyPresentersTest, ShowsThePlainNumberOrTheValueOverTheLimit) {
    Coins.Set(120);
    Show<PresenterWallet>(Coins);
    EXPECT_EQ(Text, "120");

    Hearts.Set(5);
    Show<PresenterHearts>(Hearts);
    EXPECT_EQ(Text, "5 / 5");
}

TEST_F(CurrencyPresentersTest, WithoutCountingEveryChangeShowsAtOnce) {
    Coins.Set(3);
    auto& presenter = Show<PresenterWallet>(Coins);
    Coins.Add(4);
    EXPECT_EQ(Text, "7");
    Coins.Spend(10);
    EXPECT_EQ(Text, "0");
    EXPECT_EQ(presenter.LastCount(), 3);  // only counting moves the last shown value
}

TEST_F(CurrencyPresentersTest, CountingRunsFromTheShownValueToTheNewOne) {
    auto& presenter = Show<PresenterWallet>(Coins, true);
    Frames.Step(Dt);  // even the first value is shown by a count, from the next frame on
    EXPECT_EQ(Text, "0");
    Coins.Add(100);
    EXPECT_EQ(Text, "0");  // the count starts on the next frame
    Frames.StepFrames(5, Dt);
    EXPECT_EQ(Text, "50");

    // A second change stops the first count and goes on from what is showing.
    Coins.Add(100);
    Frames.Step(Dt);
    EXPECT_EQ(Text, "65");
    Frames.StepFrames(20, Dt);
    EXPECT_EQ(Text, "200");
    EXPECT_EQ(presenter.LastCount(), 200);
}

TEST_F(CurrencyPresentersTest, LeavesTheCounterWhenDestroyed) {
    Coins.Set(1);
    auto& presenter = Show<PresenterWallet>(Coins);
    EXPECT_EQ(Coins.OnUpdateCount.Count(), 1u);
    Destroy(presenter.Node());
    Frames.Step(Dt);
    EXPECT_EQ(Coins.OnUpdateCount.Count(), 0u);
    Coins.Add(1);  // no handler left behind
    EXPECT_EQ(Text, "1");
}

}  // namespace
