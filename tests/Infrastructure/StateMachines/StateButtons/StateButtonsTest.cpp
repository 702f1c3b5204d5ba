/*
 * Checks how buttons and toggles drive a GlobalStateMachine: a target is looked up when the
 * component is constructed, and a click or value change then performs the move. StateButtonRig
 * supplies a machine with three registered states plus the mapper the components need. The table
 * test covers good and bad targets, and the two single tests cover going back and toggling.
 */
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/StateMachines/StateList.h"
#include "Support/QuietHaptics.h"
#include "Support/StubSoundService.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace StateButtonFixtures {

using namespace Infrastructure;

class CountingState : public IState {
public:
    void Enter() override { ++Entered; }
    void Exit() override {}
    // Lets a test tell a repeated Enter from an ignored one, which the current state's name alone
    // cannot show.
    int Entered = 0;
};
class MainState final : public CountingState {
public:
    static constexpr std::string_view Name = "MainState";
};
class SettingState final : public CountingState {
public:
    static constexpr std::string_view Name = "SettingState";
};
// Entered only with its level: no button can enter it.
class LevelState final : public IPayloadState<int> {
public:
    static constexpr std::string_view Name = "LevelState";
    void Enter(int) override {}
    void Exit() override {}
};
using States = StateList<MainState, SettingState, LevelState>;

struct StateButtonRig {
    GlobalStateMachine Machine;
    StateAssetMapper Mapper{States::Infos()};

    // Registers the same three classes the mapper lists but enters none, so CurrentState() is null
    // until a test makes the first change.
    StateButtonRig() {
        BaseStateMachine::StateTable table;
        table.push_back(StateEntry::Of<MainState>(std::make_unique<MainState>()));
        table.push_back(StateEntry::Of<SettingState>(std::make_unique<SettingState>()));
        table.push_back(StateEntry::Of<LevelState>(std::make_unique<LevelState>()));
        Machine.SetStates(std::move(table));
    }
    std::string_view Current() const { return Machine.NameOf(Machine.CurrentState()); }
};

struct TargetCase {
    std::string Name;
    ButtonStateMode Mode;
    std::string Target;
    bool Valid;
    std::string Logged;  // the error line at construction, empty for none

    // Found by GoogleTest through argument-dependent lookup, so a failing case prints its name
    // instead of the bytes of the struct.
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.Name; }
};

class StateButtonTargetTest : public ::testing::TestWithParam<TargetCase> {};

// A bad target is reported when the screen is built, and its click does nothing.
TEST_P(StateButtonTargetTest, TargetsAreCheckedWhenTheButtonIsBuilt) {
    const TargetCase& c = GetParam();
    StateButtonRig rig;
    // Gives the machine a known state, so a button that changes nothing can be recognised by
    // MainState still being current.
    rig.Machine.Enter<MainState>();
    UIBaseComponentStateMachine button;
    button.mode = c.Mode;
    button.state = c.Target;
    // Starts after the rig is set up, so the counts below cover the button alone.
    Engine::LogCapture log;
    button.Construct(rig.Machine, rig.Mapper, "SomeButton");
    EXPECT_EQ(button.IsValid(), c.Valid);
    if (c.Logged.empty()) {
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    } else {
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
        // A substring match, so a case may give just the telling part of the message, as
        // ClassNameNotDeclaredName does.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.Logged));
    }
    // Drops the construction error so that the next count covers the click alone.
    log.Clear();
    button.Execute();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);  // nothing more at the click
    // A valid Previous button also stays in MainState here, because nothing was entered before it.
    EXPECT_EQ(rig.Current(), c.Valid && c.Mode == ButtonStateMode::Enter ? std::string_view(c.Target) : "MainState");
}

INSTANTIATE_TEST_SUITE_P(Targets, StateButtonTargetTest,
                         ::testing::Values(TargetCase{"Known", ButtonStateMode::Enter, "SettingState", true, ""},
                                           TargetCase{"Empty", ButtonStateMode::Enter, "", false, "SomeButton textAsset == null"},
                                           TargetCase{"Unknown", ButtonStateMode::Enter, "NoSuchState", false,
                                                      "SomeButton: no global state is named \"NoSuchState\"; the button changes nothing"},
                                           TargetCase{"ClassNameNotDeclaredName", ButtonStateMode::Enter,
                                                      "StateButtonFixtures::SettingState", false, "no global state is named"},
                                           TargetCase{"NeedsPayload", ButtonStateMode::Enter, "LevelState", false,
                                                      "SomeButton: state \"LevelState\" needs a payload; the button changes nothing"},
                                           TargetCase{"PreviousWithoutTarget", ButtonStateMode::Previous, "", true, ""}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.Name; });

TEST(StateButtonTest, PreviousReturnsAndEnteringTheCurrentStateChangesNothing) {
    StateButtonRig rig;
    UIBaseComponentStateMachine close;
    close.mode = ButtonStateMode::Previous;
    close.Construct(rig.Machine, rig.Mapper, "CloseButton");
    close.Execute();  // no previous state yet
    EXPECT_EQ(rig.Machine.CurrentState(), nullptr);

    UIBaseComponentStateMachine settings;
    // The mode is left at its default, which enters the target.
    settings.state = "SettingState";
    settings.Construct(rig.Machine, rig.Mapper, "SettingButton");
    rig.Machine.Enter<MainState>();
    settings.Execute();
    // SettingState is already current, so this second click is ignored: Entered stays at 1 and
    // MainState remains the state to return to.
    settings.Execute();
    EXPECT_EQ(rig.Machine.GetState<SettingState>()->Entered, 1);
    close.Execute();
    EXPECT_EQ(rig.Current(), "MainState");
    // The button's own CurrentState() does not follow the machine, which is in MainState by now.
    // It gives the target name, or the name passed to Construct when no target is set, as for the
    // close button.
    EXPECT_EQ(settings.CurrentState(), "SettingState");
    EXPECT_EQ(close.CurrentState(), "CloseButton");
}

// A state toggle acts on every change of value, off as on.
TEST(StateButtonTest, AToggleExecutesOnAndOff) {
    Engine::Runtime runtime;
    StateButtonRig rig;
    auto& toggle = runtime.ActiveScene().CreateNode("SettingToggle").AddComponent<UIToggleStateMachine>();
    toggle.baseStateMachine.mode = ButtonStateMode::Previous;
    TestSupport::StubSoundService sounds;
    TestSupport::QuietHaptics haptics;
    toggle.Construct(haptics, sounds, rig.Machine, rig.Mapper);
    rig.Machine.Enter<MainState>();
    rig.Machine.Enter<SettingState>();
    toggle.ValueChange(false);
    EXPECT_EQ(rig.Current(), "MainState");
    // Enters SettingState again so that the second value change also has a visible move to make;
    // both changes must lead back to MainState.
    rig.Machine.Enter<SettingState>();
    toggle.ValueChange(true);
    EXPECT_EQ(rig.Current(), "MainState");
}

}  // namespace StateButtonFixtures
