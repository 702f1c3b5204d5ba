// An interstitial wait ends whatever the port does: completes, says "not shown", or never answers.
#include "Infrastructure/Ads/InterstitialAwaiter.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Tweens/Tweens.h"
#include "Infrastructure/Ads/DisabledAdsProvider.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Infrastructure;

namespace {

// Answers a request as scripted: at once, after a delay of unscaled time, or never.
class ScriptedAds final : public DisabledAdsProvider {
public:
    using DisabledAdsProvider::RunInterstitial;

    // Left empty, the request returns without calling back, and only the awaiter's own time limit
    // can end the wait.
    std::optional<AdShowResult> Answer;
    double AnswerAfter = 0.0;
    int Requests = 0;

    bool IsInterstitialReady() const override { return true; }
    void RunInterstitial(AdCompletion onComplete) override {
        ++Requests;
        if (!Answer) return;
        // The completion runs inside the request itself, so the awaiter has its answer before this
        // call returns to it.
        if (AnswerAfter <= 0.0) return onComplete(*Answer);
        // The completion and the answer are captured by value because the delayed call fires after
        // this function has returned.
        Engine::Tweens::DelayedCall(
            static_cast<float>(AnswerAfter), [onComplete, answer = *Answer] { onComplete(answer); }, true);
    }
};

struct AwaitCase {
    const char* Name;
    std::optional<AdShowResult> Answer;
    double AnswerAfter;
    double EndsBy;  // seconds of unscaled time
    AdShowResult Result;
};

class InterstitialAwaiterTable : public ::testing::TestWithParam<AwaitCase> {};

TEST_P(InterstitialAwaiterTable, TheWaitEnds) {
    const AwaitCase& c = GetParam();
    Engine::Runtime runtime;
    Engine::LogCapture log;
    ScriptedAds ads;
    ads.Answer = c.Answer;
    ads.AnswerAfter = c.AnswerAfter;
    Engine::Time::SetTimeScale(0.0f);  // a paused game still gets its answer
    Engine::Task<AdShowResult> wait = InterstitialAwaiter::AwaitInterstitialAd(ads, 10.0);
    // 1000 steps of 0.1 s reach far past the limit of 10 s, so a wait that is still open
    // afterwards is stuck, not slow.
    runtime.StepUntil([&] { return wait.IsCompleted(); }, 1000, 0.1);
    // Restored before the first ASSERT, which would leave the test at once and keep the time scale
    // at zero for the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(wait.IsCompleted());
    // The slack of 0.2 s is two steps of the loop above.
    EXPECT_LE(runtime.GetTime().UnscaledTime(), c.EndsBy + 0.2);
    EXPECT_EQ(wait.Result(), c.Result);
    EXPECT_EQ(ads.Requests, 1);
    // Two cases end in NotShown, but the warning belongs to the one without an answer; a provider
    // that says "not shown" itself must not cause it.
    EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "[InterstitialAwaiter] No interstitial came back within 10 s"), !c.Answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, InterstitialAwaiterTable,
                         ::testing::Values(AwaitCase{"NotShownAtOnce", AdShowResult::NotShown, 0.0, 0.0, AdShowResult::NotShown},
                                           AwaitCase{"ShownAfterThreeSeconds", AdShowResult::Shown, 3.0, 3.0, AdShowResult::Shown},
                                           AwaitCase{"NeverAnswered", std::nullopt, 0.0, 10.0, AdShowResult::NotShown}),
                         [](const ::testing::TestParamInfo<AwaitCase>& info) { return std::string(info.param.Name); });

}  // namespace
