// The main menu's popups in the composed game: each opens from its state button on the main
// screen and closes back to the main menu; going back never swings between two popups.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"
#include "Support/HeldRewardedAds.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/Analytics/EventId.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/Misc/IUpdateService.h"
#include "Infrastructure/Musics/IMusicService.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/ChooseNameState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/EndlessLevelSettingsState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MoreHeartsState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/SettingState.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/Times/RealTimeWrapper.h"
#include "Infrastructure/UI/FlyEffects/SpriteFlyUIEffect.h"
#include "Infrastructure/UI/FlyEffects/UIFlyElement.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UISpriteToggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Infrastructure;
using FlowTests::GameWorld;

namespace {

// Starts each test in the main menu with the clock held still, and gives short access to the
// screens of the global states.
class MenuPopupsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(World.StartToMain()); }

    MainScreen& Main() { return *World.Global().GetState<MainState>()->Screen(); }
    // Returns the screen in its own type through `auto&`, so tests can reach its widgets without a
    // cast. TState must be registered with the global machine.
    template <class TState>
    auto& ScreenOf() {
        return *World.Global().GetState<TState>()->Screen();
    }
    // Presses the button and lets the popup's show settle.
    template <class TButton>
    void Press(TButton* button) {
        // On a null button this returns from the helper only; the test is marked as failed and
        // carries on with its next line.
        ASSERT_NE(button, nullptr);
        World.Press(button);
        World.Step(3);
    }
    // Looks at the whole chain of parents, so a screen that is active itself but sits under a
    // hidden node does not count as up.
    bool Up(UIScreen& screen) { return screen.Node().ActiveInHierarchy(); }

    // Declared before World, so the game already starts under this time and is torn down before
    // the override ends. The clock moves only when told to, which makes the countdown texts exact
    // however many frames are stepped.
    Engine::ManualClock Clock{Engine::DateTime::FromCivil(2026, 3, 10, 12)};
    Engine::ScopedClockOverride ClockOverride{Clock};
    GameWorld World;
};

// Takes three popups in turn through open, check and close, and ends by checking that these visits
// have left no return path behind.
TEST_F(MenuPopupsTest, EachPopupOpensFromTheMainScreenAndClosesBackToIt) {
    // A first start fills the hearts and stamps the timer before the menu shows.
    EXPECT_EQ(World.Get<HeartsCollector>().CurrentCount(), HeartsCollector::MaxHearts);
    EXPECT_TRUE(World.Get<RealTimeWrapper>().HasTimer(TimerKey::HeartRecovery));

    Press(Main().SettingButton.Get());
    ASSERT_EQ(World.Current(), "SettingState");
    EXPECT_TRUE(Up(ScreenOf<SettingState>()));
    EXPECT_TRUE(Up(Main())) << "the menu stays under its popups";
    Press(ScreenOf<SettingState>().CloseButton.Get());
    EXPECT_EQ(World.Current(), "MainState");
    EXPECT_FALSE(Up(ScreenOf<SettingState>()));

    Press(Main().MoreHeartsButton.Get());
    ASSERT_EQ(World.Current(), "MoreHeartsState");
    EXPECT_TRUE(Up(ScreenOf<MoreHeartsState>()));
    Press(ScreenOf<MoreHeartsState>().CloseButton.Get());
    EXPECT_EQ(World.Current(), "MainState");
    EXPECT_FALSE(Up(ScreenOf<MoreHeartsState>()));

    Press(Main().ChooseNameButton.Get());
    ASSERT_EQ(World.Current(), "ChooseNameState");
    ChooseNameScreen& name = ScreenOf<ChooseNameState>();
    EXPECT_TRUE(Up(name));
    // Three characters, enough for the confirm button to accept; confirming both saves the name
    // and closes the popup.
    name.NameInputField->SetText("Zoë");
    Press(name.ConfirmButton.Get());
    EXPECT_EQ(World.Current(), "MainState");
    EXPECT_FALSE(Up(name));
    EXPECT_EQ(SaveService::LoadString(SaveKey::PlayerName, ""), "Zoë");

    EXPECT_TRUE(World.Global().ReturnPath().empty());
    // With an empty return path this must leave the current state as it is.
    World.Global().EnterPrevious();  // nowhere further back than the menu
    EXPECT_EQ(World.Current(), "MainState");
}

TEST_F(MenuPopupsTest, WithoutAHeartPlayOpensMoreHeartsAndClosingItGivesTheMenuBack) {
    World.Get<HeartsCollector>().Set(0);
    World.PressPlay();
    World.Step(3);
    ASSERT_EQ(World.Current(), "MoreHeartsState");
    // The clock has not moved since the timer was stamped, so the whole interval of 60 seconds is
    // left and reads as 01:00.
    EXPECT_EQ(ScreenOf<MoreHeartsState>().RecoverTimerText->GetText(), "Next heart in: 01:00");
    Press(ScreenOf<MoreHeartsState>().CloseButton.Get());
    EXPECT_EQ(World.Current(), "MainState");
}

TEST_F(MenuPopupsTest, ThePopupUnderneathGivesWayToWhereThePlayerCameFrom) {
    // The difficulty popup finds no heart and opens more hearts over itself.
    World.Get<HeartsCollector>().Set(0);
    // Entered directly by name from the main menu, so the menu is the place its close button must
    // lead back to.
    World.Global().Enter("EndlessLevelSettingsState");
    World.Step(3);
    World.Global().GetState<EndlessLevelSettingsState>()->LaunchLevel();
    World.Step(3);
    ASSERT_EQ(World.Current(), "MoreHeartsState");

    Press(ScreenOf<MoreHeartsState>().CloseButton.Get());
    // The first close goes one step back, to the popup that opened this one; the second must then
    // go to the menu, or the two popups would keep opening each other.
    EXPECT_EQ(World.Current(), "EndlessLevelSettingsState");
    Press(ScreenOf<EndlessLevelSettingsState>().CloseButton.Get());
    EXPECT_EQ(World.Current(), "MainState") << "not back to more hearts";
}

// Counts the events it is sent.
class RecordingAnalytics final : public IAnalyticsService {
public:
    // Holds the ids passed to NewEvent in order of arrival. The other calls are dropped, so an
    // empty list says nothing about them.
    std::vector<EventId> Events;
    void Init() override {}
    void LevelStatus(EventId, int) override {}
    void NewEvent(EventId eventId) override { Events.push_back(eventId); }
    void BoosterClick(std::string_view, float, EventId) override {}
    void AddBoosterByCoin(std::string_view, EventId) override {}
    void AddBoosterByAds(std::string_view, EventId) override {}
    void RoundsUp(int, EventId) override {}
};

TEST_F(MenuPopupsTest, OpeningTheSettingsChangesNothingAndEachSwitchPersistsAndReports) {
    // Turned off before the popup opens, so the music switch has to show a state different from
    // the sound switch, which is still on.
    World.Get<IMusicService>().SetState(false);
    // A settings state with its own analytics, over the game's screen and services.
    RecordingAnalytics analytics;
    // Built by hand because the analytics are given at construction; the screen and the services
    // are the ones the game uses, so their effects can be read from World.
    SettingState state(analytics, World.Get<IMusicService>(), World.Get<ISoundService>(), World.Get<IHapticService>());
    // Hands over the screen service and the state machine, which must happen before Enter shows
    // the screen.
    state.Construct(World.Get<IScreenService>(), World.Global());
    state.Enter();
    World.Step(3);
    SettingPopup& popup = *state.Screen();
    ASSERT_TRUE(Up(popup));
    EXPECT_FALSE(popup.MusicToggle->toggle->IsOn());
    EXPECT_TRUE(popup.SoundToggle->toggle->IsOn());
    // Setting the switches to the stored values on opening must not look like a player's change,
    // so no event may have been sent yet.
    EXPECT_TRUE(analytics.Events.empty());
    // The default of -1 tells a stored 0 (off) from a key that was not written.
    EXPECT_EQ(SaveService::LoadInt(SaveKey::MusicState, -1), 0);
    EXPECT_EQ(popup.versionText->GetText(), "v1.0.0");

    popup.MusicToggle->toggle->SetIsOn(true);  // as a tap does
    EXPECT_TRUE(World.Get<IMusicService>().IsPlay());
    EXPECT_EQ(SaveService::LoadInt(SaveKey::MusicState, -1), 1);
    popup.HapticToggle->toggle->SetIsOn(false);
    EXPECT_FALSE(World.Get<IHapticService>().IsPlay());
    // Compares order as well as content: one event for each switch changed, music first.
    EXPECT_EQ(analytics.Events, (std::vector<EventId>{EventId::setting_music, EventId::setting_haptic}));

    state.Exit();
    popup.SoundToggle->toggle->SetIsOn(false);  // handlers are gone with the state
    // The switch was moved after Exit, so the service keeps its state and the event count below
    // stays at two.
    EXPECT_TRUE(World.Get<ISoundService>().IsPlay());
    EXPECT_EQ(analytics.Events.size(), 2u);
}

TEST_F(MenuPopupsTest, ANameNeedsTwoCharactersCountedAsCodePointsAndIsKeptAsTyped) {
    World.Global().Enter("ChooseNameState");
    World.Step(3);
    ChooseNameScreen& screen = ScreenOf<ChooseNameState>();
    UIButton& confirm = *screen.ConfirmButton;
    Engine::InputField& field = *screen.NameInputField;
    EXPECT_FALSE(confirm.button->IsInteractable());

    field.SetText("é");  // two bytes, one character
    EXPECT_FALSE(confirm.button->IsInteractable());
    World.Press(&confirm);  // a press from code does not get past the rule either
    EXPECT_EQ(World.Current(), "ChooseNameState");
    // Shows that the refused press wrote nothing, not even an empty name.
    EXPECT_FALSE(SaveService::HasKey(SaveKey::PlayerName));

    // Two code points in six bytes of UTF-8, which is enough for the rule.
    field.SetText("日本");
    EXPECT_TRUE(confirm.button->IsInteractable());
    // Markup must reach the save as plain characters, neither stripped nor escaped.
    field.SetText("<b>Zoë</b>");
    Press(&confirm);
    EXPECT_EQ(World.Current(), "MainState");
    EXPECT_EQ(SaveService::LoadString(SaveKey::PlayerName, ""), "<b>Zoë</b>");

    field.SetText("x");  // the state no longer listens
    // A single character would have disabled the button if the state were still listening, so
    // staying enabled proves that the handler is gone.
    EXPECT_TRUE(confirm.button->IsInteractable());

    World.Global().Enter("ChooseNameState");
    World.Step(3);
    EXPECT_EQ(field.GetText(), "<b>Zoë</b>") << "the saved name, not what was left in the field";
    // The saved name is long enough, yet confirm starts disabled on reopening; the edit to "xy"
    // below enables it.
    EXPECT_FALSE(confirm.button->IsInteractable());
    field.SetText("xy");
    EXPECT_TRUE(confirm.button->IsInteractable());
}

TEST_F(MenuPopupsTest, TheNameScreenShowsTheSavedNameAndItsCloseGoesBackWhereItWasOpenedSavingNothing) {
    SaveService::SaveString(SaveKey::PlayerName, "Ann");
    struct Case {
        const char* OpenedFrom;
    };
    // Two different origins show that close returns to where the screen was opened and not to a
    // fixed state.
    for (const Case c : {Case{"MainState"}, Case{"LeaderboardState"}}) {
        // Adds the origin to failure messages, since both rounds fail on the same lines.
        SCOPED_TRACE(c.OpenedFrom);
        World.Global().Enter(c.OpenedFrom);
        World.Step(3);
        World.Global().Enter("ChooseNameState");
        World.Step(3);
        ChooseNameScreen& screen = ScreenOf<ChooseNameState>();
        EXPECT_EQ(screen.NameInputField->GetText(), "Ann");
        ASSERT_NE(screen.CloseButton.Get(), nullptr);
        EXPECT_TRUE(screen.CloseButton->Node().ActiveInHierarchy());
        // An edit that is left unconfirmed: the save must still hold "Ann" after closing.
        screen.NameInputField->SetText("Bob");
        Press(screen.CloseButton.Get());
        EXPECT_EQ(World.Current(), c.OpenedFrom);
        EXPECT_FALSE(Up(screen));
        EXPECT_EQ(SaveService::LoadString(SaveKey::PlayerName, ""), "Ann");
        // Goes back to the menu, so that the second round does not start from wherever the first
        // one ended.
        World.Global().Enter("MainState");
        World.Step(3);
    }
    // Opened again, the edit left behind by the close is gone.
    World.Global().Enter("ChooseNameState");
    World.Step(3);
    EXPECT_EQ(ScreenOf<ChooseNameState>().NameInputField->GetText(), "Ann");
}

using TestSupport::HeldRewardedAds;

// Runs a MoreHeartsState of its own over the game's screen and services, with advertisements that
// the test finishes by hand, recorded analytics and rules it can change.
class MoreHeartsTest : public MenuPopupsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the limits, hearts and screens are resolved from
        // the running game.
        MenuPopupsTest::SetUp();
        // Fixes the daily limit at three, the second number in texts such as "2/3 Free".
        Limits().SetDailyLimits({{DailyLimitType::RewardedHeartAd, 3}});
        State = std::make_unique<MoreHeartsState>(Ads, Hearts(), Analytics, Limits(), World.Get<RealTimeWrapper>(), Rules,
                                                  World.Get<IUpdateService>());
        State->Construct(World.Get<IScreenService>(), World.Global());
    }
    void TearDown() override {
        // Leaves the state while World and its screen still exist; the members are destroyed only
        // after TearDown.
        if (State) State->Exit();
    }
    void Open() {
        // Enter shows the popup, and the two frames let its texts and button be refreshed before a
        // test reads them.
        State->Enter();
        World.Step(2);
    }
    HeartsCollector& Hearts() { return World.Get<HeartsCollector>(); }
    LimitsService& Limits() { return World.Get<LimitsService>(); }
    MoreHeartsScreen& Screen() { return *State->Screen(); }
    bool AdOffered() { return Screen().AdHeartButton->button->IsInteractable(); }
    std::string Timer() { return Screen().RecoverTimerText->GetText(); }

    HeldRewardedAds Ads;
    RecordingAnalytics Analytics;
    // Read by the state when it is used: CountdownTest changes the interval after the state is
    // built and expects the new value. Declared before State, so it is destroyed after it.
    GameRulesConfig Rules;
    std::unique_ptr<MoreHeartsState> State;
};

TEST_F(MoreHeartsTest, AHeartByAdvertisementRefreshesTheButtonAndTheCountdown) {
    // One use already counted out of three, so the button starts at "2/3 Free".
    Limits().Daily().AccountUse(DailyLimitType::RewardedHeartAd, 1);
    Hearts().Set(3);
    Open();
    EXPECT_EQ(Screen().AdHeartButtonText->GetText(), "2/3 Free");
    EXPECT_TRUE(AdOffered());

    World.Press(Screen().AdHeartButton.Get());
    World.Press(Screen().AdHeartButton.Get());  // once it runs, a second press does nothing
    // The request stays open until Finish is called, which lets the second press arrive while the
    // first is still running.
    EXPECT_EQ(Ads.Requests, 1);
    EXPECT_EQ(Analytics.Events, std::vector<EventId>{EventId::bought_heart_via_ad});
    EXPECT_FALSE(AdOffered());

    // Only now is the reward given: hearts go from 3 to 4 and the uses left from 2 to 1.
    Ads.Finish(AdShowResult::Shown);
    EXPECT_EQ(Hearts().CurrentCount(), 4);
    EXPECT_EQ(Screen().AdHeartButtonText->GetText(), "1/3 Free");
    EXPECT_TRUE(AdOffered());

    World.Press(Screen().AdHeartButton.Get());
    Ads.Finish(AdShowResult::NotShown);  // not watched: nothing granted, nothing counted
    EXPECT_EQ(Hearts().CurrentCount(), 4);
    EXPECT_EQ(Screen().AdHeartButtonText->GetText(), "1/3 Free");

    World.Press(Screen().AdHeartButton.Get());
    Ads.Finish(AdShowResult::Shown);
    // The fifth heart fills the stock, and the third counted use (one at the start, two watched
    // here) reaches the limit, so the button closes for both reasons.
    EXPECT_EQ(Hearts().CurrentCount(), 5);
    World.Step(1);
    EXPECT_EQ(Timer(), "All hearts recovered!");
    EXPECT_EQ(Screen().AdHeartButtonText->GetText(), "0/3 Free");
    EXPECT_FALSE(AdOffered());
}

TEST_F(MoreHeartsTest, AHeartWonFliesFromTheButtonToTheCountAndLandsAtOnceWhenThePopupIsLeft) {
    // Leaves room for exactly three more hearts, one for each advertisement finished in this test.
    Hearts().Set(2);
    Open();
    SpriteFlyUIEffect& flight = *Screen().HeartFlyUIEffect;
    // Finds the elements sitting directly under the effect's own parent node, so hearts that have
    // landed and gone back to the pool are not listed.
    auto flying = [&] {
        std::vector<UIFlyElement*> found;
        for (UIFlyElement* e : World.Runtime.ActiveScene().FindComponents<UIFlyElement>(false))
            if (e->Node().Parent() == &flight.effectsUIParen->Node()) found.push_back(e);
        return found;
    };
    World.Press(Screen().AdHeartButton.Get());
    EXPECT_TRUE(flying().empty()) << "nothing flies before the advertisement ends";
    Ads.Finish(AdShowResult::Shown);
    ASSERT_EQ(flying().size(), 1u);
    // Kept across the landing: the element is pooled and not destroyed, so its final position can
    // still be read below.
    UIFlyElement* heart = flying().front();
    World.Step();
    const glm::vec3 from = flight.defaultScreenStart->Position();
    EXPECT_NEAR(heart->Node().Position().x, from.x, 1.0f);
    EXPECT_NEAR(heart->Node().Position().y, from.y, 1.0f);

    // A paused game does not hold it.
    Engine::Time::SetTimeScale(0.0f);
    // Steps 1.2 seconds of frames with the time scale at zero; the flight must finish on unscaled
    // time.
    World.Runtime.StepSeconds(1.2, GameWorld::Dt);
    // The scale is global, so it is put back before anything else runs.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(flying().empty());
    EXPECT_EQ(flight.InFlight(), 0);
    const glm::vec3 to = flight.defaultScreenTarget->Position();
    EXPECT_NEAR(heart->Node().Position().x, to.x, 1.0f);
    EXPECT_NEAR(heart->Node().Position().y, to.y, 1.0f);

    World.Press(Screen().AdHeartButton.Get());
    Ads.Finish(AdShowResult::Shown);
    World.Step(3);
    ASSERT_EQ(flight.InFlight(), 1);
    State->Exit();
    EXPECT_EQ(flight.InFlight(), 0) << "leaving lands it";
    EXPECT_TRUE(flying().empty()) << "and gives it back to the pool";

    Open();
    World.Press(Screen().AdHeartButton.Get());
    // Leaves with the advertisement still open, so its result arrives when the popup is already
    // closed.
    State->Exit();
    Ads.Finish(AdShowResult::Shown);
    // 2 at the start and one for each of the three advertisements makes 5.
    EXPECT_EQ(Hearts().CurrentCount(), 5) << "an advertisement that ends after leaving still grants";
    EXPECT_EQ(flight.InFlight(), 0) << "but flies nothing over a closed popup";
    // Enters the state again, so that the Exit in TearDown has an open popup to leave.
    Open();
}

// Takes the three conditions one at a time, changing one and stepping a frame, so each refusal has
// a single cause.
TEST_F(MoreHeartsTest, NoAdvertisementWithFullHeartsNorWithoutOneReadyNorPastTheLimit) {
    Hearts().Set(HeartsCollector::MaxHearts);
    Open();
    EXPECT_FALSE(AdOffered());
    World.Press(Screen().AdHeartButton.Get());
    EXPECT_EQ(Ads.Requests, 0);

    Hearts().Set(2);
    // The button is refreshed while frames run, so a change of hearts, readiness or limit shows
    // after one step.
    World.Step(1);
    EXPECT_TRUE(AdOffered());
    Ads.Ready = false;
    World.Step(1);
    EXPECT_FALSE(AdOffered());
    Ads.Ready = true;
    // Spends all three uses at once, while hearts are missing and an advertisement is ready, so
    // only the limit can refuse.
    Limits().Daily().AccountUse(DailyLimitType::RewardedHeartAd, 3);
    World.Step(1);
    EXPECT_FALSE(AdOffered());
    EXPECT_EQ(Screen().AdHeartButtonText->GetText(), "0/3 Free");
    // Calls the click from code on a disabled button; still no request may go out.
    World.Press(Screen().AdHeartButton.Get());
    EXPECT_EQ(Ads.Requests, 0);
}

struct CountdownCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* Name;
    int Interval;
    int Elapsed;  // seconds since the stamp
    int Hearts;
    const char* Expected;
};

// Remaining time is interval minus elapsed: 7200 - 3475 = 3725 s, shown as 01:02:05. The interval,
// not the time left, decides whether hours appear: 60 s left reads 01:00 with an interval of 60
// but 00:01:00 with one of 3600. An interval of 0 falls back to 60, so 15 s elapsed leaves 00:45.
const CountdownCase kCountdownCases[] = {
    {"Remaining0", 60, 60, 4, "Giving +1 heart..."},
    {"Remaining1", 60, 59, 4, "Next heart in: 00:01"},
    {"Remaining59", 60, 1, 4, "Next heart in: 00:59"},
    {"Remaining60", 60, 0, 4, "Next heart in: 01:00"},
    {"Remaining75", 120, 45, 4, "Next heart in: 01:15"},
    {"Remaining3725ShowsHours", 7200, 3475, 4, "Next heart in: 01:02:05"},
    {"AnHourLongIntervalKeepsItsHours", 3600, 3540, 4, "Next heart in: 00:01:00"},
    {"ZeroIntervalCountsTheDefault", 0, 15, 4, "Next heart in: 00:45"},
    {"Full", 60, 15, 5, "All hearts recovered!"},
};

// Joins the popup fixture with the table's parameter, so every row gets a fresh game.
class CountdownTest : public MoreHeartsTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, NextHeartIn) {
    const CountdownCase& c = GetParam();
    Engine::LogCapture quiet;
    Rules.HeartRecoverTimeSeconds = c.Interval;
    Hearts().Set(c.Hearts);
    // Sets the stamp back from the frozen clock by the elapsed seconds; as the clock stands still,
    // the frames stepped in Open take nothing off the remaining time.
    World.Get<RealTimeWrapper>().SetLastTime(TimerKey::HeartRecovery, Clock.UtcNow().AddSeconds(-c.Elapsed));
    Open();
    EXPECT_EQ(Timer(), c.Expected);
}

// Names each case after its row, so a failure shows the row's name instead of an index.
INSTANTIATE_TEST_SUITE_P(Table, CountdownTest, ::testing::ValuesIn(kCountdownCases),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.Name); });

}  // namespace
