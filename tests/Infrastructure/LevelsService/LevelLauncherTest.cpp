/*
 * Tests the path from a request to start a level to the state that the game enters. The first
 * fixture gives the launcher a recording route, so its choice between preparing the level and
 * asking for more hearts can be read directly. The second builds the same services through the
 * installer and a container, with small states registered on a real GlobalStateMachine, and
 * follows a launch into them. The tracker is tested by itself.
 */
#include "Infrastructure/LevelsService/ActiveLevelTracker.h"
#include "Infrastructure/LevelsService/GlobalMachineLevelLaunchRoute.h"
#include "Infrastructure/LevelsService/LevelLauncher.h"
#include "Infrastructure/LevelsService/LevelsDataProvider.h"
#include "Infrastructure/LevelsService/LevelsServiceInstaller.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::LogLevel;
using Infrastructure::LevelConfigData;
using Infrastructure::LevelConfigPtr;

namespace {

// Stand-ins for the flow states, found by the names they declare.
namespace Flow {

// The route finds a state by its Name, so the string must match the one the launcher's route asks
// for. The C++ type and its namespace play no part in the match.
class LevelPreparationState final : public Infrastructure::IPayloadState<LevelConfigPtr> {
public:
    static constexpr std::string_view Name = "LevelPreparationState";
    void Enter(const LevelConfigPtr& level) override { Entered.push_back(level); }
    void Exit() override {}
    // Keeps the pointers received, so a test can check both how often the state was entered and
    // that it got the very same level object.
    std::vector<LevelConfigPtr> Entered;
};

class MoreHeartsState final : public Infrastructure::IState {
public:
    static constexpr std::string_view Name = "MoreHeartsState";
    void Enter() override { ++Entries; }
    void Exit() override {}
    int Entries = 0;
};

}  // namespace Flow

// Takes the place of the route into the state machine, recording each call and changing no state.
class RecordingRoute final : public Infrastructure::ILevelLaunchRoute {
public:
    void EnterLevelPreparation(const LevelConfigPtr& level) override { Prepared.push_back(level); }
    void EnterMoreHearts() override { ++MoreHearts; }
    std::vector<LevelConfigPtr> Prepared;
    int MoreHearts = 0;
};

LevelConfigPtr MakeLevel(std::string id) {
    auto level = std::make_shared<LevelConfigData>();
    level->LevelId = std::move(id);
    return level;
}

// Members are built in the order of their declaration and destroyed in reverse. The launcher is
// made from Route, Provider and Hearts, and the provider from Catalogue, so those must stay above
// their users.
class LevelLauncherTest : public ::testing::Test {
protected:
    // Runs before each test body, so the collector is constructed before Set gives it a count.
    void SetUp() override { Hearts.Construct(); }

    Engine::PreferenceStore Store;
    Engine::ScopedPrefs Prefs{Store};
    Infrastructure::HeartsCollector Hearts;
    Infrastructure::LevelsConfig Catalogue{{MakeLevel("First"), MakeLevel("Second")}};
    Infrastructure::LevelsDataProvider Provider{Catalogue};
    RecordingRoute Route;
    Infrastructure::LevelLauncher Launcher{Route, Provider, Hearts};
};

TEST_F(LevelLauncherTest, WithAHeartTheLevelIsPreparedAndNoHeartIsSpent) {
    Hearts.Set(5);
    Launcher.TryStartLevel(1);
    ASSERT_EQ(Route.Prepared.size(), 1u);
    // Compares pointers, not contents: a copy with the same LevelId would fail.
    EXPECT_EQ(Route.Prepared[0], Catalogue.GetLevelByIndex(1));  // the catalogue's own object
    EXPECT_EQ(Hearts.CurrentCount(), 5);

    // This level is not in the catalogue. A level passed as an object goes to the route without an
    // index lookup, but it still needs a heart.
    const LevelConfigPtr single = MakeLevel("Endless Easy");
    Launcher.TryStartLevel(single);
    EXPECT_EQ(Route.Prepared.back(), single);
    EXPECT_EQ(Route.MoreHearts, 0);
}

TEST_F(LevelLauncherTest, WithoutAHeartTheMoreHeartsPopupOpens) {
    Hearts.Set(0);
    Launcher.TryStartLevel(0);
    EXPECT_TRUE(Route.Prepared.empty());
    EXPECT_EQ(Route.MoreHearts, 1);
    EXPECT_EQ(Hearts.CurrentCount(), 0);
}

// The hearts are set to 0 on purpose. MoreHearts staying at 0 shows that the level is looked up
// before the hearts are checked, so a player is not asked for hearts when there is nothing to
// start.
TEST_F(LevelLauncherTest, NoLevelStartsNothing) {
    Hearts.Set(0);
    Engine::LogCapture log;
    // The catalogue holds two levels at indexes 0 and 1, so 2 is the first index past its end.
    Launcher.TryStartLevel(2);  // every level complete: past the catalogue
    Launcher.TryStartLevel(-1);
    Launcher.TryStartLevel(LevelConfigPtr{});
    EXPECT_TRUE(Route.Prepared.empty());
    EXPECT_EQ(Route.MoreHearts, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LevelLauncher] No level at index 2 of 2; nothing starts"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LevelLauncher] No level to start"));
}

TEST(ActiveLevelTrackerTest, KeepsTheLastTrackedLevel) {
    Infrastructure::ActiveLevelTracker tracker;
    EXPECT_EQ(tracker.CurrentLevel(), nullptr);
    const LevelConfigPtr first = MakeLevel("First");
    tracker.TrackLevel(first);
    EXPECT_EQ(tracker.CurrentLevel(), first);

    // A null level is refused with a warning and the previous one stays. Clearing the tracker
    // takes an explicit Reset.
    Engine::LogCapture log;
    tracker.TrackLevel(nullptr);
    EXPECT_EQ(tracker.CurrentLevel(), first);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ActiveLevelTracker] No level to track"));

    tracker.Reset();
    EXPECT_EQ(tracker.CurrentLevel(), nullptr);
}

// The installer's bindings, with the flow states looked up by name on the global machine.
class LevelsCompositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state machine and the hearts are bound here, beside what the installer brings,
        // because the launch path needs both. All bindings are in place before Start.
        Container.Bind<Infrastructure::GlobalStateMachine>();
        Container.Bind<Infrastructure::HeartsCollector>();
        Installer.InstallBindings(Container);
        Container.Start();
    }
    void TearDown() override { Container.Dispose(); }

    // Resolved on each call, so it is usable only between SetUp and TearDown.
    Infrastructure::GlobalStateMachine& Machine() { return Container.Resolve<Infrastructure::GlobalStateMachine>(); }

    // Hands a new state to the machine and returns a reference for later checks. The machine owns
    // the state from then on, so the reference must not be used once the machine is gone.
    template <class TState>
    TState& Register() {
        auto state = std::make_unique<TState>();
        // Taken before the move, which leaves the unique_ptr empty. The object itself does not
        // change its address.
        TState& registered = *state;
        Machine().TryAddState<TState>(std::move(state));
        return registered;
    }

    Engine::PreferenceStore Store;
    Engine::ScopedPrefs Prefs{Store};
    // Declared before Container, so it is destroyed after it. The container hands out the
    // installer's own config object, which must therefore live at least as long.
    Infrastructure::LevelsServiceInstaller Installer{Infrastructure::LevelsConfig{{MakeLevel("First")}},
                                                     Infrastructure::EndlessDifficultiesConfig{}};
    Engine::Container Container;
};

TEST_F(LevelsCompositionTest, TheLauncherEntersTheFlowStatesOfTheGlobalMachine) {
    // The states are added after the container has started, which is early enough for the route to
    // find them at launch.
    auto& preparation = Register<Flow::LevelPreparationState>();
    auto& moreHearts = Register<Flow::MoreHeartsState>();
    auto& hearts = Container.Resolve<Infrastructure::HeartsCollector>();
    auto& launcher = Container.Resolve<Infrastructure::ILevelLauncher>();
    auto& provider = Container.Resolve<Infrastructure::ILevelDataProvider>();
    // Equal addresses show that the config is shared and not copied.
    EXPECT_EQ(&Container.Resolve<Infrastructure::LevelsConfig>(), &Installer.Config());
    EXPECT_EQ(Container.Resolve<Infrastructure::IActiveLevelTracker>().CurrentLevel(), nullptr);

    hearts.Set(1);
    launcher.TryStartLevel(0);
    ASSERT_EQ(preparation.Entered.size(), 1u);
    EXPECT_EQ(preparation.Entered[0], provider.GetLevelByIndex(0));

    // The same level is asked for again with no heart left, which now leads to the other state.
    hearts.Set(0);
    launcher.TryStartLevel(0);
    EXPECT_EQ(moreHearts.Entries, 1);
}

// Nothing is registered here, so both branches, with a heart and without one, reach a lookup that
// fails. Each logs the name it missed and leaves the machine without a current state.
TEST_F(LevelsCompositionTest, AMissingFlowStateIsLoggedAndNothingChanges) {
    auto& hearts = Container.Resolve<Infrastructure::HeartsCollector>();
    auto& launcher = Container.Resolve<Infrastructure::ILevelLauncher>();
    Engine::LogCapture log;
    hearts.Set(1);
    launcher.TryStartLevel(0);
    hearts.Set(0);
    launcher.TryStartLevel(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LevelLauncher] No LevelPreparationState in the global machine"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LevelLauncher] No MoreHeartsState in the global machine"));
    EXPECT_EQ(Machine().CurrentState(), nullptr);
}

}  // namespace
