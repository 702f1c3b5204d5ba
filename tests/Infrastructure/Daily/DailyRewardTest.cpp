// The daily reward over the game as it ships: the day cells and the open button from what is stored
// and today's date, the claim and the multiply, the once-a-day offer and the popup opened and
// closed from the main screen.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"
#include "Support/HeldRewardedAds.h"
#include "Support/Screenshot.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Runtime/Time.h"
#include "Engine/UI/UIRenderer.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Boosters/StorageBooster.h"
#include "Infrastructure/Collectors/Wallet.h"
#include "Infrastructure/Daily/DailyOffersInvoker.h"
#include "Infrastructure/Rewards/BoosterReward.h"
#include "Infrastructure/Rewards/CoinsReward.h"
#include "Infrastructure/Rewards/CoupleRewards.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DailyRewardState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/SettingState.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/Times/ITimeProvider.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Mechanics/DailyRewards/PulsingRewardCellView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace Infrastructure;
using FlowTests::GameWorld;
using Mechanics::RewardItemState;
using TestSupport::HeldRewardedAds;

namespace {

// Written as yyyymmdd, the form of DailyRewardLastShownDay. It has to name the date on which Clock
// starts, and the 69 and 68 in the entry table have to move with it.
constexpr int Today = 20260310;  // day 69 of the year

// Starts the whole game to its main screen, then drives the daily reward popup through a
// DailyRewardState of its own, so that advertisements end when a test says so and the date can be
// set apart from the engine's clock. A test stores the day and date, enters the state, opens the
// day and clicks; popup, wallet and preference keys show the result.
class DailyRewardTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body but not TearDown(), which is why TearDown() checks
    // State and its screen for null.
    void SetUp() override {
        ASSERT_TRUE(World.StartToMain());
        // The game's own state is registered; this one, over held advertisements and its own
        // clock (the game's date unless a test moves it), drives its popup.
        Time.NowValue = Clock.Now();
        // Both values are taken once. Clock.Advance() does not move them, so a test that needs
        // another day for State has to set NowValue.
        Time.UtcNowValue = Clock.UtcNow();
        State = std::make_unique<DailyRewardState>(World.Get<IAnalyticsService>(), Time, Ads);
        State->Construct(World.Get<IScreenService>(), World.Global());
        ASSERT_NE(State->Screen(), nullptr);
    }
    void TearDown() override {
        if (State && State->Screen() && State->Screen()->Node().ActiveSelf()) State->Exit();
    }
    // nullopt writes nothing, so the first start is tested with the keys missing rather than zero.
    // Call it before EnterOurs(), since the state shows the stored day when it is entered.
    void Store(std::optional<int> day, std::optional<int> lastShown) {
        if (day) World.Store.SetInt("DailyRewardCurrentDay", *day);
        if (lastShown) World.Store.SetInt("DailyRewardLastShownDay", *lastShown);
    }
    void EnterOurs() {
        State->Enter();
        World.Step(2);
    }
    DailyRewardPopup& Popup() { return *State->Screen(); }
    // One letter per cell from day 1 to day 7, so a whole week compares as one string: "xxxs..."
    // is three days claimed, the fourth on offer and three closed.
    std::string Cells() {
        std::string text;
        for (auto& cell : Popup().RewardItems) {
            switch (cell->GetState()) {
                case RewardItemState::Closed: text += '.'; break;
                case RewardItemState::Selected: text += 's'; break;
                case RewardItemState::Revealed: text += 'r'; break;
                case RewardItemState::Claimed: text += 'x'; break;
            }
        }
        return text;
    }
    bool OpenShown() { return Popup().OpenButton->Node().ActiveSelf(); }
    int Coins() { return World.Get<Wallet>().CurrentCount(); }
    void Open() {
        Popup().OpenButton->ManualClick();
        World.Step(2);
    }
    UIButton& Claim() { return *Popup().OpenPanel->claimButton; }
    UIButton& Multiply() { return *Popup().OpenPanel->multiplyButton; }

    // Clock and its override stand above World so that the game is built and started under the
    // fixed date. Noon leaves exactly twelve hours to midnight for the countdown test.
    Engine::ManualClock Clock{Engine::DateTime::FromCivil(2026, 3, 10, 12)};
    Engine::ScopedClockOverride ClockOverride{Clock};
    GameWorld World;
    HeldRewardedAds Ads;
    MockTimeProvider Time;
    std::unique_ptr<DailyRewardState> State;
    Engine::LogCapture Log;
};

struct EntryCase {
    // Also becomes part of the test's name, so it must be unique and hold nothing but letters,
    // digits or underscores.
    const char* Name;
    std::optional<int> Day;        // DailyRewardCurrentDay
    std::optional<int> LastShown;  // DailyRewardLastShownDay: a date, or an older build's day of the year
    const char* Cells;             // x claimed, s selected, . closed
    bool OpenButton;
};

class DailyRewardEntryTest : public DailyRewardTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DailyRewardEntryTest, CellsAndTheOpenButtonFollowTheStoredDayAndDate) {
    const EntryCase& c = GetParam();
    Store(c.Day, c.LastShown);
    EnterOurs();
    EXPECT_EQ(Cells(), c.Cells);
    EXPECT_EQ(OpenShown(), c.OpenButton);
    EXPECT_EQ(Popup().ComeBackText->Node().ActiveSelf(), !c.OpenButton);
    ASSERT_NE(State->SelectedItem(), nullptr) << "a day is always on offer";
    auto* view = dynamic_cast<Mechanics::PulsingRewardCellView*>(State->SelectedItem()->View());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsPulsing());
}

// The stored day counts the claims so far and is also the index of the cell on offer: 3 gives
// "xxxs...". It is held within 0 to 6, so 9 selects the last cell and -3 the first. The button is
// hidden when the stored date is today or later, hence false for 20260315 and true for 20250310. A
// value that can be a day of the year is compared with today's: 69 closes and 68 opens, while 1234
// fits neither form and opens.
INSTANTIATE_TEST_SUITE_P(Daily, DailyRewardEntryTest,
                         ::testing::Values(EntryCase{"FirstStart", std::nullopt, std::nullopt, "s......", true},
                                           EntryCase{"ClaimedYesterday", 3, 20260309, "xxxs...", true},
                                           EntryCase{"ClaimedToday", 3, Today, "xxxs...", false},
                                           EntryCase{"ClockSetBackBeforeTheClaim", 2, 20260315, "xxs....", false},
                                           EntryCase{"SameDayNumberLastYear", 1, 20250310, "xs.....", true},
                                           EntryCase{"OldBuildsDayOfYearToday", 1, 69, "xs.....", false},
                                           EntryCase{"OldBuildsDayOfYearOther", 1, 68, "xs.....", true},
                                           EntryCase{"NotADate", 1, 1234, "xs.....", true},
                                           EntryCase{"TheLastDay", 6, 20260301, "xxxxxxs", true},
                                           EntryCase{"DayBeyondTheCells", 9, std::nullopt, "xxxxxxs", true},
                                           EntryCase{"NegativeDay", -3, std::nullopt, "s......", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Once today's gift is taken, the come-back line counts down to local midnight, once a second.
TEST_F(DailyRewardTest, TheNextGiftLineCountsDownToMidnight) {
    Store(3, Today);
    EnterOurs();
    ASSERT_TRUE(Popup().ComeBackText->Node().ActiveInHierarchy());
    Engine::Text* left = Popup().NextGiftCountdown->countdownText.Get();
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->Node().ActiveInHierarchy());
    EXPECT_EQ(left->GetText(), "12:00:00");
    // The line takes the time from Clock but refreshes with the frames, so both have to move. The
    // extra 0.05 s makes sure the once-a-second refresh has come round.
    Clock.Advance(1.0);
    World.Runtime.StepSeconds(1.05, GameWorld::Dt);
    EXPECT_EQ(left->GetText(), "11:59:59");
    // An hour passes for Clock while one second of frames runs; the text follows the clock from
    // 11:59:59 to 10:59:59 instead of counting its own ticks.
    Clock.Advance(3600.0);
    World.Runtime.StepSeconds(1.0, GameWorld::Dt);
    EXPECT_EQ(left->GetText(), "10:59:59");
    TestSupport::TakeScreenshot(World.Runtime.ActiveScene(), "DailyRewardNextGiftCountdown");
}

TEST_F(DailyRewardTest, ADayOutsideTheCellsIsLogged) {
    Store(12, std::nullopt);
    EnterOurs();
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Warning, "[DailyRewardState] The stored day 12 is outside the 7 days"));
}

TEST_F(DailyRewardTest, ADoubleTapOnClaimGrantsOnceStoresTheNextDayAndClosesIntoTheMenu) {
    bool completed = false;
    State->OnComplete().Add([&] { completed = true; });
    EnterOurs();
    const int before = Coins();
    Open();
    EXPECT_EQ(Cells(), "r......");
    EXPECT_TRUE(Popup().OpenPanel->Node().ActiveSelf());
    for (auto& hidden : Popup().ObjectsToHideOnOpen) EXPECT_FALSE(hidden->ActiveSelf());

    // Three clicks with no frame between them. The first one has to lock the panel at once, or the
    // coins would be granted twice or an advertisement requested.
    Claim().ManualClick();
    Claim().ManualClick();
    Multiply().ManualClick();
    EXPECT_EQ(Coins(), before + 20) << "day 1 gives 20 coins, once";
    EXPECT_EQ(Ads.Requests, 0);
    EXPECT_EQ(World.Store.GetInt("DailyRewardCurrentDay", -1), 1);
    EXPECT_EQ(World.Store.GetInt("DailyRewardLastShownDay", -1), Today);

    // The wait before the close runs on real time: a stopped game clock does not hold it.
    Engine::Time::SetTimeScale(0.0f);
    // The wait ends between 0.9 s and 1.1 s of frames after the click. The checks in between are
    // EXPECTs, so the time scale is restored even when one fails; it is global and would otherwise
    // stay at zero for later tests.
    World.Runtime.StepSeconds(0.9, GameWorld::Dt);
    EXPECT_TRUE(Popup().OpenPanel->Node().ActiveSelf());
    EXPECT_FALSE(completed);
    World.Runtime.StepSeconds(0.2, GameWorld::Dt);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(Popup().OpenPanel->Node().ActiveSelf());
    EXPECT_FALSE(OpenShown());
    EXPECT_EQ(State->SelectedItem()->Node().Parent()->Name(), "Days") << "the opened day went back to its row";
    EXPECT_EQ(Coins(), before + 20);

    // The same day again: the claimed day shows, nothing can be opened.
    EnterOurs();
    // Index 0 is claimed and index 1 is next, but it cannot be opened before the date changes.
    EXPECT_EQ(Cells(), "xs.....");
    EXPECT_FALSE(OpenShown());
}

TEST_F(DailyRewardTest, TheDayIsTheTimeProvidersNotTheEngineClocks) {
    Store(2, Today);  // claimed today by the engine's clock
    // Five past midnight of the next day for the provider, while the engine's clock still says
    // noon on the 10th.
    Time.NowValue = Engine::DateTime::FromCivil(2026, 3, 11, 0, 5);
    EnterOurs();
    EXPECT_TRUE(OpenShown()) << "the provider says it is the next day";
    Open();
    Claim().ManualClick();
    EXPECT_EQ(World.Store.GetInt("DailyRewardLastShownDay", -1), 20260311);

    Time.NowValue = Engine::DateTime::FromCivil(2026, 3, 11, 23, 59);
    // Outlasts the wait after a claim, so the popup has closed before the state is entered again.
    World.Runtime.StepSeconds(1.2, GameWorld::Dt);
    EnterOurs();
    EXPECT_FALSE(OpenShown()) << "still the day of the claim";
}

TEST_F(DailyRewardTest, ClaimingTheSeventhDayStartsTheWeekAgain) {
    // Index 6 is the seventh and last day; claiming it moves the stored day to 0 instead of 7.
    Store(6, 20260309);
    EnterOurs();
    const int before = Coins();
    Open();
    Claim().ManualClick();
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(World.Store.GetInt("DailyRewardCurrentDay", -1), 0);
}

TEST_F(DailyRewardTest, MultiplyGrantsTwiceAfterTheAdvertisementAndAClaimMeanwhileIsIgnored) {
    Store(1, 20260309);  // day 2: one freeze booster
    EnterOurs();
    auto& stock = World.Get<StorageBooster>();
    const int before = stock.Get(BoosterType::Freeze);
    Open();
    // The first click holds the panel until the advertisement ends, so the claim and the second
    // multiply do nothing: one request, no booster yet.
    Multiply().ManualClick();
    Claim().ManualClick();
    Multiply().ManualClick();
    EXPECT_EQ(Ads.Requests, 1);
    EXPECT_EQ(stock.Get(BoosterType::Freeze), before) << "nothing before the advertisement ends";
    Ads.Finish(AdShowResult::Shown);
    EXPECT_EQ(stock.Get(BoosterType::Freeze), before + 2);
    EXPECT_EQ(World.Store.GetInt("DailyRewardCurrentDay", -1), 2);
}

TEST_F(DailyRewardTest, AnAdvertisementNotShownGrantsNothingAndTheDayCanStillBeClaimed) {
    EnterOurs();
    const int before = Coins();
    Open();
    Multiply().ManualClick();
    // NotShown has to release the panel without storing anything, or the player would lose the
    // day.
    Ads.Finish(AdShowResult::NotShown);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(World.Store.HasKey("DailyRewardCurrentDay"));
    Claim().ManualClick();
    EXPECT_EQ(Coins(), before + 20);
}

TEST_F(DailyRewardTest, LeavingWithThePanelUpResetsItAndGrantsNothing) {
    EnterOurs();
    const int before = Coins();
    Open();
    State->Exit();
    EXPECT_FALSE(Popup().OpenPanel->Node().ActiveSelf());
    for (auto& hidden : Popup().ObjectsToHideOnOpen) {
        // The open button is skipped because its visibility depends on the stored day and is set
        // on the next entry, which the last check covers.
        if (hidden == &Popup().OpenButton->Node()) continue;
        EXPECT_TRUE(hidden->ActiveSelf()) << hidden->Name();
    }
    Claim().ManualClick();
    EXPECT_EQ(Coins(), before);
    EnterOurs();
    EXPECT_EQ(Cells(), "s......");
    EXPECT_TRUE(OpenShown());
}

TEST_F(DailyRewardTest, TheMultiplyButtonWaitsForAReadyAdvertisementAndHidesForASingleReceipt) {
    Ads.Ready = false;
    EnterOurs();
    Open();
    EXPECT_TRUE(Multiply().Node().ActiveSelf());
    EXPECT_FALSE(Multiply().button->IsInteractable());
    Ads.Ready = true;
    // No click is needed: the button picks up the change of Ads.Ready while frames run.
    World.Step(2);
    EXPECT_TRUE(Multiply().button->IsInteractable());
    State->Exit();

    // SelectedItem() still gives the day after Exit(). Nothing was claimed, so the next entry
    // offers the same item, now with a multiplier of 1.
    State->SelectedItem()->Reward()->multiplyValue = 1;
    EnterOurs();
    Open();
    EXPECT_FALSE(Multiply().Node().ActiveSelf());
}

TEST_F(DailyRewardTest, RewardsGrantWhatTheySayAndABoosterOfNoKindGrantsNothing) {
    Engine::SceneNode& node = World.Runtime.ActiveScene().CreateNode("Rewards");
    auto& five = node.CreateChild("Five").AddComponent<CoinsReward>();
    auto& ten = node.CreateChild("Ten").AddComponent<CoinsReward>();
    auto& couple = node.AddComponent<CoupleRewards>();
    auto& none = node.CreateChild("None").AddComponent<BoosterReward>();
    // These three get their services by hand because AddComponent() alone does not go through the
    // container; the couple passes the call on to its list and works without.
    World.Container().Inject(five);
    World.Container().Inject(ten);
    World.Container().Inject(none);
    five.rewardAmount = 5;
    ten.rewardAmount = 10;
    couple.rewards = {Engine::Ref<RewardBase>(&five), Engine::Ref<RewardBase>(&ten)};
    std::string heard;
    five.OnReceived.Add([&] { heard += "5 "; });
    ten.OnReceived.Add([&] { heard += "10 "; });
    couple.OnReceived.Add([&] { heard += "both"; });
    const int before = Coins();
    couple.ReceiveReward();
    EXPECT_EQ(Coins(), before + 15);
    // Both parts report before the couple does, so a listener on the couple can count on the
    // listed rewards having been granted.
    EXPECT_EQ(heard, "5 10 both");

    bool received = false;
    none.OnReceived.Add([&] { received = true; });
    none.ReceiveReward();
    EXPECT_FALSE(received);
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Error, "[BoosterReward] No booster None to grant"));
}

// The game's own state, from the main screen's gift button and back by the popup's close button.
class DailyRewardFromMenuTest : public ::testing::Test {
protected:
    DailyRewardPopup* Popup() { return World.Global().GetState<DailyRewardState>()->Screen(); }
    bool PopupUp() { return Popup() && Popup()->Node().ActiveSelf(); }

    Engine::ManualClock Clock{Engine::DateTime::FromCivil(2026, 3, 10, 12)};
    Engine::ScopedClockOverride ClockOverride{Clock};
    // Not started by the fixture: one test has to change the stored day before the main scene
    // loads.
    GameWorld World;
};

TEST_F(DailyRewardFromMenuTest, TheGiftButtonOpensThePopupAndItsCloseButtonReturnsToTheMenu) {
    ASSERT_TRUE(World.StartToMain());
    auto* main = World.Get<IScreenService>().GetScreen<MainScreen>();
    ASSERT_NE(main, nullptr);
    Engine::SceneNode* gift = main->Node().Find("RightSideButtons/DailyRewardButton");
    ASSERT_NE(gift, nullptr);
    World.Press(gift->GetComponent<UIButtonStateMachine>());
    World.Step(3);
    EXPECT_EQ(World.Current(), "DailyRewardState");
    EXPECT_TRUE(PopupUp());
    EXPECT_TRUE(main->Node().ActiveSelf()) << "the menu stays under the popup";

    World.Press(Popup()->CloseButton.Get());
    World.Step(3);
    EXPECT_EQ(World.Current(), "MainState");
    EXPECT_FALSE(PopupUp());
    EXPECT_TRUE(main->Node().ActiveSelf());

    // Drawn at phone size, so the look can be checked.
    World.Press(gift->GetComponent<UIButtonStateMachine>());
    World.Runtime.StepSeconds(0.6, GameWorld::Dt);
    auto renderer = Engine::MakeHeadlessRenderer(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    renderer->Begin(Engine::Rgba::FromHex(0x1B2233));
    Engine::UIRenderer::Draw(*renderer, World.Runtime.ActiveScene());
    const char* dir = std::getenv("TM_SCREENSHOT_DIR");
    // With TM_SCREENSHOT_DIR naming a folder the picture is kept there; without the variable it
    // goes to the test's temporary folder and is removed after the check.
    const std::filesystem::path path = std::filesystem::path(dir && *dir ? dir : ::testing::TempDir()) / "DailyRewardPopup.png";
    EXPECT_TRUE(renderer->SaveScreenshot(path));
    if (!dir) std::filesystem::remove(path);
}

// The daily reward is an offer of the once-a-day queue: closing it lets the queue go on to the
// state it was asked to return to; opened again later from the menu, it is no longer the queue's.
TEST_F(DailyRewardFromMenuTest, ClosingTheOfferLetsTheQueueReturnWhereItWasAsked) {
    ASSERT_TRUE(World.StartToMain());
    auto* offer = dynamic_cast<IOfferState*>(World.Global().GetState<DailyRewardState>());
    ASSERT_NE(offer, nullptr);
    // Without the key the queue takes today as not offered yet, whatever the start has stored.
    World.Store.DeleteKey("DailyOffersLastShownDay");
    World.Get<DailyOffersInvoker>().TryShowOffersAndReturnToState(typeid(SettingState));
    EXPECT_EQ(World.Current(), "DailyRewardState");
    World.Step(3);
    World.Press(Popup()->CloseButton.Get());
    World.Step(3);
    EXPECT_EQ(World.Current(), "SettingState") << "the queue's return state, after its only offer";

    // Entered by name, not through the queue, so the earlier return state SettingState must no
    // longer apply.
    World.Global().Enter("MainState");
    World.Global().Enter("DailyRewardState");
    World.Step(3);
    World.Press(Popup()->CloseButton.Get());
    World.Step(3);
    EXPECT_EQ(World.Current(), "MainState") << "opened by hand, the popup closes into the menu";
}

TEST_F(DailyRewardFromMenuTest, TheMenuOpensTheDailyRewardOnTheFirstEntryOfEachLocalDay) {
    World.Store.DeleteKey("DailyOffersLastShownDay");
    // Loads the scene directly instead of using StartToMain(), because here the menu is expected
    // to give way to the offer as soon as it is entered.
    World.Runtime.Scenes().Load("Main");
    ASSERT_TRUE(World.StepUntilState("DailyRewardState", 600)) << "the menu hands over to the offer at once";
    EXPECT_EQ(World.Global().NameOf(World.Global().PreviousState()), "MainState");
    EXPECT_EQ(World.Store.GetInt("DailyOffersLastShownDay", -1), Today) << "stored before the offer shows";
    World.Step(3);
    EXPECT_TRUE(PopupUp());

    World.Global().Enter("MainState");
    World.Global().Enter("DailyRewardState");
    World.Global().Enter("MainState");
    EXPECT_EQ(World.Current(), "MainState") << "the second entry of the day offers nothing";

    Clock.Advance(24 * 3600.0);
    World.Global().Enter("DailyRewardState");
    World.Global().Enter("MainState");
    EXPECT_EQ(World.Current(), "DailyRewardState") << "a new day offers it again";

    // From 11 March back to 8 March: the stored 20260311 is now later than today, and an offer
    // needs a stored day before today.
    Clock.Advance(-3 * 24 * 3600.0);  // the clock set back grants no offer
    World.Global().Enter("MainState");
    EXPECT_EQ(World.Current(), "MainState");
}

}  // namespace
