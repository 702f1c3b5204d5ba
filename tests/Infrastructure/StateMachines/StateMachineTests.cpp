/*
 * Pins down the exact order of effects when a state machine changes state, along with lookup,
 * registration, table replacement and creation by the factory. States derived from Recorder, the
 * RecordingMachine hook and an OnChange handler write into one shared journal, so a test can
 * compare a whole change as a list of lines. Rig wires journal, container and machine together and
 * must bind the first two dependencies before the factory makes states. The case table runs Setup,
 * clears the journal, runs Act and compares; the later tests cover what a journal cannot show,
 * such as object identity and logged errors.
 */
#include "Engine/Container/Container.h"
#include "Engine/Container/TypeName.h"
#include "Engine/Core/Log.h"
#include "Infrastructure/StateMachines/BaseStateMachine.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/StateFactory.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

namespace StateMachineFixtures {

using namespace Infrastructure;
using Journal = std::vector<std::string>;

// Uses the dynamic type, so a base pointer yields the concrete class name, and a null state yields
// "none". This is the class name, not the declared Name that the machine routes by.
std::string NameOf(const IExitableState* state) { return state ? Engine::SimpleTypeName(typeid(*state)) : "none"; }

struct Config {
    int Level = 0;
};
enum class Kind { First, Second };

// Writes "Exit <class>" and notes when the machine did not keep it current while exiting.
class Recorder : public virtual IExitableState {
public:
    using Inject = Engine::Deps<Journal, BaseStateMachine>;
    // The parameters match the types listed in Inject, which is what the container passes in. The
    // machine is asked for as BaseStateMachine, so a test must bind its concrete machine under
    // that type. Both are kept as references and have to outlive the state.
    Recorder(Journal& journal, BaseStateMachine& machine) : Log(journal), Machine(machine) {}
    // The machine must still report this object as current while Exit runs; if it switched too
    // early, the extra text would make the journal differ from the expected one.
    void Exit() override { Log.push_back("Exit " + NameOf(this) + (Machine.CurrentState() == this ? "" : " while not current")); }

protected:
    void Write(const std::string& what) { Log.push_back(what); }
    Journal& Log;
    BaseStateMachine& Machine;
};

// Recorder and IState share one virtual IExitableState base, so Recorder::Exit serves as the Exit
// of the state and a state has a single IExitableState address. Without the virtual base the class
// would stay abstract and the conversion to IExitableState* would be ambiguous.
class StateA : public Recorder, public IState {
public:
    static constexpr std::string_view Name = "StateA";
    using Recorder::Recorder;
    void Enter() override { Write("Enter StateA"); }
};
class StateB : public Recorder, public IState {
public:
    static constexpr std::string_view Name = "StateB";
    using Recorder::Recorder;
    void Enter() override { Write("Enter StateB"); }
};
// Like a screen state with a payload: both kinds.
class ScreenState : public Recorder, public IState, public IPayloadState<bool> {
public:
    static constexpr std::string_view Name = "ScreenState";
    using Recorder::Recorder;
    void Enter() override { Write("Enter ScreenState"); }
    // Writes the payload into the line, so the journal shows which of the two Enter forms ran:
    // "Enter ScreenState" or "Enter ScreenState(true)".
    void Enter(bool flag) override { Write(std::string("Enter ScreenState(") + (flag ? "true" : "false") + ")"); }
};
class PayloadOnly : public Recorder, public IPayloadState<Config> {
public:
    static constexpr std::string_view Name = "PayloadOnly";
    using Recorder::Recorder;
    // Class payloads such as this one arrive by const reference, while bool, int and enum payloads
    // arrive by value; an override has to use the matching form.
    void Enter(const Config& config) override { Write("Enter PayloadOnly(" + std::to_string(config.Level) + ")"); }
};
class EnumState : public Recorder, public IPayloadState<Kind> {
public:
    static constexpr std::string_view Name = "EnumState";
    using Recorder::Recorder;
    void Enter(Kind kind) override { Write(std::string("Enter EnumState(") + (kind == Kind::Second ? "Second" : "First") + ")"); }
};
class CallbackState : public Recorder, public IPayloadState<std::function<void()>> {
public:
    static constexpr std::string_view Name = "CallbackState";
    using Recorder::Recorder;
    void Enter(const std::function<void()>& callback) override {
        Write("Enter CallbackState");
        // Runs inside Enter, so whatever the callback writes comes after the "Enter CallbackState"
        // line.
        callback();
    }
};
// Changes state from inside its own Enter.
class NestedState : public Recorder, public IState {
public:
    static constexpr std::string_view Name = "NestedState";
    using Recorder::Recorder;
    void Enter() override {
        Write("Enter NestedState");
        // The inner change runs to its end before this call returns: this object is exited and
        // StateB entered, and then the rest of this Enter still executes on a state that is no
        // longer current. The object must therefore stay alive through the call.
        Machine.Enter<StateB>();
        Write("Enter NestedState done");
    }
};
// Deliberately absent from the table in Rig, to exercise requests for a class the machine does not
// know.
class Unregistered : public Recorder, public IState {
public:
    static constexpr std::string_view Name = "Unregistered";
    using Recorder::Recorder;
    void Enter() override { Write("Enter Unregistered"); }
};

class RecordingMachine : public BaseStateMachine {
public:
    RecordingMachine(Journal& journal, bool canReEnter) : _journal(journal), _canReEnter(canReEnter) {}
    // Lets one test class play both kinds of machine: false ignores a request for the current
    // state, true exits and enters it again.
    bool CanReEnterCurrentState() const override { return _canReEnter; }

protected:
    // Receives the class about to be entered, not the one being left, and runs before the old
    // state's Exit. It also runs when there is no current state to exit.
    void ExitHook(std::type_index nextState) override { _journal.push_back("ExitHook " + Engine::SimpleTypeName(nextState)); }

private:
    Journal& _journal;
    bool _canReEnter;
};

// A machine whose table is made by the factory through a container, as at scene start.
struct Rig {
    // Order matters here: the journal and the machine must be bound before the factory creates
    // states, because the state constructors ask for both. The machine is bound under its base
    // type since that is what Recorder requests.
    explicit Rig(bool canReEnter) : Machine(Log, canReEnter) {
        Scene.BindInstance(Log);
        Scene.BindInstance<RecordingMachine, BaseStateMachine>(Machine);
        StateFactory factory(Scene);
        Machine.SetStates(factory.CreateTable<StateA, StateB, ScreenState, PayloadOnly, EnumState, CallbackState, NestedState>());
        // Captures this, so a Rig must stay at its address once built. The handler is added last
        // and journals the new state, or "none" when a change leaves no current state.
        Machine.OnChange.Add([this](IExitableState* state) { Log.push_back("OnChange " + NameOf(state)); });
    }
    // Declared first, hence constructed before and destroyed after the machine and the states that
    // hold references to it.
    Journal Log;
    Engine::Container Scene;
    RecordingMachine Machine;
};

using Steps = std::function<void(BaseStateMachine&, Journal&)>;

// One row of the table: how to prepare a machine, what to do to it, and what must be seen
// afterwards. Current and Previous are class names as NameOf gives them, with "none" standing for
// null.
struct Case {
    const char* Name;
    // Passed to RecordingMachine, so a row chooses whether entering the current state is ignored
    // or repeated.
    bool CanReEnter;
    Steps Setup;  // not journaled
    Steps Act;
    Journal Expected;
    const char* Current;
    const char* Previous;
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

// Setup for rows that start from a machine with no current and no previous state.
void Nothing(BaseStateMachine&, Journal&) {}

// A full change journals in a fixed order: hook, Exit of the old state, OnChange with the new
// state, Enter. If the class is registered but cannot be entered the way it was asked for, the
// hook and Exit still happen, OnChange carries null and no state is current. A request ignored as
// a repeat, or for an unregistered class, leaves the journal empty. Entering by class with a
// payload skips the current state even when re-entry is allowed, unlike the typed form.
const Case kCases[] = {
    {"FirstChangeCallsHookButNoExit",
     false,
     Nothing,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     {"ExitHook StateA", "OnChange StateA", "Enter StateA"},
     "StateA",
     "none"},
    {"ChangeExitsThenEnters",
     false,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) { m.template Enter<StateB>(); },
     {"ExitHook StateB", "Exit StateA", "OnChange StateB", "Enter StateB"},
     "StateB",
     "StateA"},
    {"GlobalIgnoresEnteringCurrent",
     false,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) {
         // Both the typed form and the form by class must be ignored, without even reaching the
         // hook.
         m.template Enter<StateA>();
         m.Enter(typeid(StateA));
     },
     {},
     "StateA",
     "none"},
    {"GlobalIgnoresEnteringCurrentWithPayload",
     false,
     [](auto& m, auto&) { m.template Enter<EnumState>(Kind::First); },
     [](auto& m, auto&) { m.template Enter<EnumState>(Kind::Second); },
     {},
     "EnumState",
     "none"},
    {"GameplayReEntersSameObject",
     true,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     {"ExitHook StateA", "Exit StateA", "OnChange StateA", "Enter StateA"},
     "StateA",
     "StateA"},
    {"GameplayReEntersPayloadState",
     true,
     [](auto& m, auto&) { m.template Enter<PayloadOnly>(Config{1}); },
     [](auto& m, auto&) { m.template Enter<PayloadOnly>(Config{2}); },
     {"ExitHook PayloadOnly", "Exit PayloadOnly", "OnChange PayloadOnly", "Enter PayloadOnly(2)"},
     "PayloadOnly",
     "PayloadOnly"},
    {"PayloadOnlyByClassLeavesNoCurrent",
     false,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) { m.Enter(typeid(PayloadOnly)); },
     {"ExitHook PayloadOnly", "Exit StateA", "OnChange none"},
     "none",
     "StateA"},
    {"PayloadOnlyByClassFromEmpty",
     false,
     Nothing,
     [](auto& m, auto&) { m.Enter(typeid(PayloadOnly)); },
     {"ExitHook PayloadOnly", "OnChange none"},
     "none",
     "none"},
    {"ScreenStateByClassEntersWithoutPayload",
     false,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) { m.Enter(typeid(ScreenState)); },
     {"ExitHook ScreenState", "Exit StateA", "OnChange ScreenState", "Enter ScreenState"},
     "ScreenState",
     "StateA"},
    {"BoolPayload",
     false,
     Nothing,
     [](auto& m, auto&) { m.template Enter<ScreenState>(true); },
     {"ExitHook ScreenState", "OnChange ScreenState", "Enter ScreenState(true)"},
     "ScreenState",
     "none"},
    {"EnumPayload",
     false,
     Nothing,
     [](auto& m, auto&) { m.template Enter<EnumState>(Kind::Second); },
     {"ExitHook EnumState", "OnChange EnumState", "Enter EnumState(Second)"},
     "EnumState",
     "none"},
    {"ClassPayload",
     false,
     Nothing,
     [](auto& m, auto&) { m.template Enter<PayloadOnly>(Config{3}); },
     {"ExitHook PayloadOnly", "OnChange PayloadOnly", "Enter PayloadOnly(3)"},
     "PayloadOnly",
     "none"},
    {"CallbackPayload",
     false,
     Nothing,
     [](auto& m, Journal& log) { m.template Enter<CallbackState, std::function<void()>>([&log] { log.push_back("callback"); }); },
     {"ExitHook CallbackState", "OnChange CallbackState", "Enter CallbackState", "callback"},
     "CallbackState",
     "none"},
    {"PayloadByClassEnters",
     false,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) { m.Enter(typeid(ScreenState), true); },
     {"ExitHook ScreenState", "Exit StateA", "OnChange ScreenState", "Enter ScreenState(true)"},
     "ScreenState",
     "StateA"},
    {"PayloadByClassSkipsCurrentEvenWithReEntry",
     true,
     [](auto& m, auto&) { m.template Enter<ScreenState>(false); },
     [](auto& m, auto&) { m.Enter(typeid(ScreenState), true); },
     {},
     "ScreenState",
     "none"},
    {"PayloadByClassOfWrongPayloadLeavesNoCurrent",
     false,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) { m.Enter(typeid(StateB), 5); },
     {"ExitHook StateB", "Exit StateA", "OnChange none"},
     "none",
     "StateA"},
    {"EnterPreviousWithoutPreviousDoesNothing",
     false,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) { m.EnterPrevious(); },
     {},
     "StateA",
     "none"},
    {"EnterPreviousTwiceGoesBackAndForth",
     false,
     [](auto& m, auto&) {
         m.template Enter<StateA>();
         m.template Enter<StateB>();
     },
     [](auto& m, auto&) {
         // Starts with StateB current and StateA previous. The first call swaps them and the
         // second swaps them back, so the base machine moves between two states and keeps no
         // longer history.
         m.EnterPrevious();
         m.EnterPrevious();
     },
     {"ExitHook StateA", "Exit StateB", "OnChange StateA", "Enter StateA",  //
      "ExitHook StateB", "Exit StateA", "OnChange StateB", "Enter StateB"},
     "StateB",
     "StateA"},
    {"EnterPreviousToScreenStateDropsPayload",
     false,
     [](auto& m, auto&) {
         // The payload is not remembered: going back calls the Enter without arguments, so the
         // expected line is "Enter ScreenState" and not "Enter ScreenState(true)".
         m.template Enter<ScreenState>(true);
         m.template Enter<StateA>();
     },
     [](auto& m, auto&) { m.EnterPrevious(); },
     {"ExitHook ScreenState", "Exit StateA", "OnChange ScreenState", "Enter ScreenState"},
     "ScreenState",
     "StateA"},
    {"EnterPreviousToPayloadOnlyLeavesNoCurrent",
     false,
     [](auto& m, auto&) {
         // PayloadOnly has no Enter without a payload, so going back to it exits StateA and then
         // ends with no current state. StateA becomes the previous state.
         m.template Enter<PayloadOnly>(Config{1});
         m.template Enter<StateA>();
     },
     [](auto& m, auto&) { m.EnterPrevious(); },
     {"ExitHook PayloadOnly", "Exit StateA", "OnChange none"},
     "none",
     "StateA"},
    {"ResetExitsWithoutHookOrEvent",
     false,
     [](auto& m, auto&) {
         // Leaves StateB current and StateA previous. Reset then exits StateB but does not move it
         // into the previous slot, so StateA stays there.
         m.template Enter<StateA>();
         m.template Enter<StateB>();
     },
     [](auto& m, auto&) { m.Reset(); },
     {"Exit StateB"},
     "none",
     "StateA"},
    {"ResetWithoutCurrentDoesNothing", false, Nothing, [](auto& m, auto&) { m.Reset(); }, {}, "none", "none"},
    {"ResetThenEnterPreviousEntersThePreviousClass",
     false,
     [](auto& m, auto&) {
         m.template Enter<StateA>();
         m.template Enter<StateB>();
         // With no current state there is nothing to exit and nothing to replace the previous
         // state. EnterPrevious therefore enters StateA without an Exit line, and StateA ends up
         // as both current and previous.
         m.Reset();
     },
     [](auto& m, auto&) { m.EnterPrevious(); },
     {"ExitHook StateA", "OnChange StateA", "Enter StateA"},
     "StateA",
     "StateA"},
    {"NestedChangeInsideEnter",
     false,
     Nothing,
     [](auto& m, auto&) { m.template Enter<NestedState>(); },
     {"ExitHook NestedState", "OnChange NestedState", "Enter NestedState",  //
      "ExitHook StateB", "Exit NestedState", "OnChange StateB", "Enter StateB", "Enter NestedState done"},
     "StateB",
     "NestedState"},
    {"ExitStepKeepsCurrent",
     false,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) { m.Exit(typeid(StateB)); },
     {"ExitHook StateB", "Exit StateA"},
     "StateA",
     "none"},
    {"UnregisteredClassChangesNothing",
     true,
     [](auto& m, auto&) { m.template Enter<StateA>(); },
     [](auto& m, auto&) {
         // Three ways of asking, by type, by class and by class with a payload, must leave StateA
         // alone. Re-entry is allowed in this row, so it is the failed lookup that stops them.
         m.template Enter<Unregistered>();
         m.Enter(typeid(Unregistered));
         m.Enter(typeid(Unregistered), 1);
     },
     {},
     "StateA",
     "none"},
};

class StateMachineCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(StateMachineCaseTest, JournalAndStates) {
    const Case& testCase = GetParam();
    // Takes in the errors that rows with unregistered classes log; this test does not check them.
    Engine::LogCapture quiet;
    Rig rig(testCase.CanReEnter);
    testCase.Setup(rig.Machine, rig.Log);
    // Discards what Setup wrote, so Expected lists the effects of Act alone while the machine
    // keeps the states Setup left.
    rig.Log.clear();
    testCase.Act(rig.Machine, rig.Log);
    EXPECT_EQ(rig.Log, testCase.Expected);
    EXPECT_EQ(NameOf(rig.Machine.CurrentState()), testCase.Current);
    // Checked as well as the journal because Reset and failed entries change these two in ways no
    // journal line shows.
    EXPECT_EQ(NameOf(rig.Machine.PreviousState()), testCase.Previous);
}

INSTANTIATE_TEST_SUITE_P(Changes, StateMachineCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

class StateMachineTest : public ::testing::Test {
protected:
    // Ignores re-entry, as the global machine does. GoogleTest builds a new fixture object for
    // each test, so no state carries over between them.
    Rig rig{false};
};

TEST_F(StateMachineTest, UnregisteredClassLogsOneErrorNamingIt) {
    // Five entry points share the lookup: three forms of Enter and two of GetState. The GetState
    // calls must return null as well as log.
    const std::vector<std::function<void()>> calls = {
        [&] { rig.Machine.Enter<Unregistered>(); },
        [&] { rig.Machine.Enter(typeid(Unregistered)); },
        [&] { rig.Machine.Enter(typeid(Unregistered), true); },
        [&] { EXPECT_EQ(rig.Machine.GetState<Unregistered>(), nullptr); },
        [&] { EXPECT_EQ(rig.Machine.GetState(typeid(Unregistered)), nullptr); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        // Created anew for each call, so a count of 1 means one error per call and not a running
        // total. The trace above it tells which index failed.
        Engine::LogCapture log;
        calls[i]();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "State StateMachineFixtures::Unregistered is not registered"));
    }
}

TEST_F(StateMachineTest, GetStateFormsAndOnChangeArgument) {
    // The form by class returns an IState*, so a registered state that takes only a payload gives
    // null here, while the typed form on the next line finds it.
    EXPECT_EQ(rig.Machine.GetState(typeid(PayloadOnly)), nullptr);
    PayloadOnly* payloadOnly = rig.Machine.GetState<PayloadOnly>();
    ASSERT_NE(payloadOnly, nullptr);
    IState* screen = rig.Machine.GetState(typeid(ScreenState));
    ASSERT_NE(screen, nullptr);
    // Compared as IState* because ScreenState has several bases, and the address of a base part
    // may differ from that of the whole object.
    EXPECT_EQ(screen, static_cast<IState*>(rig.Machine.GetState<ScreenState>()));

    std::vector<IExitableState*> raised;
    rig.Machine.OnChange.Add([&](IExitableState* state) { raised.push_back(state); });
    rig.Machine.Enter<PayloadOnly>(Config{1});
    rig.Machine.Enter<StateA>();
    // By class and without a payload, PayloadOnly cannot be entered, so the third value raised is
    // null. The first two are the same objects GetState returns.
    rig.Machine.Enter(typeid(PayloadOnly));
    EXPECT_EQ(raised, (std::vector<IExitableState*>{static_cast<IExitableState*>(payloadOnly),
                                                    static_cast<IExitableState*>(rig.Machine.GetState<StateA>()), nullptr}));
}

// Routing goes by the name a state declares, never by its class name, so a rename cannot change the flow.
class RenamedState : public Recorder, public IState {
public:
    // Differs from the class name on purpose, so a lookup that used the wrong one of the two would
    // fail below.
    static constexpr std::string_view Name = "StateBeforeTheRename";
    using Recorder::Recorder;
    void Enter() override { Write("Enter RenamedState"); }
};
// Forgot to declare its own name: it would answer to its base's.
class ForgetfulState : public RenamedState {
public:
    using RenamedState::RenamedState;
};

TEST_F(StateMachineTest, StatesAreFoundByTheNameTheyDeclare) {
    // Uses the container of the rig, so the added states write to the same journal and refer to
    // the same machine.
    StateFactory factory(rig.Scene);
    rig.Machine.TryAddState(factory.CreateEntry<RenamedState>());
    EXPECT_EQ(rig.Machine.FindTypeByName("ScreenState"), std::type_index(typeid(ScreenState)));
    EXPECT_EQ(rig.Machine.FindTypeByName("StateBeforeTheRename"), std::type_index(typeid(RenamedState)));
    EXPECT_EQ(rig.Machine.NameOf(typeid(RenamedState)), "StateBeforeTheRename");
    EXPECT_EQ(rig.Machine.NameOf(rig.Machine.GetState<ScreenState>()), "ScreenState");
    {
        // Held in its own scope so that it counts just these failed lookups. Neither the bare
        // class name nor the class name with its namespace is accepted, and each failure returns
        // nullopt and logs one error.
        Engine::LogCapture log;
        EXPECT_EQ(rig.Machine.FindTypeByName("RenamedState"), std::nullopt);
        EXPECT_EQ(rig.Machine.FindTypeByName("StateMachineFixtures::ScreenState"), std::nullopt);
        EXPECT_EQ(rig.Machine.FindTypeByName(""), std::nullopt);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3);
    }
    EXPECT_FALSE(rig.Machine.HasState("Unregistered"));

    rig.Log.clear();
    // Entered by declared name, yet the journal shows "RenamedState", because hook, Exit and
    // OnChange lines are built from the C++ type.
    rig.Machine.Enter(std::string_view("StateBeforeTheRename"));
    rig.Machine.Enter("ScreenState", true);
    EXPECT_EQ(rig.Log, (Journal{"ExitHook RenamedState", "OnChange RenamedState", "Enter RenamedState", "ExitHook ScreenState",
                                "Exit RenamedState", "OnChange ScreenState", "Enter ScreenState(true)"}));

    Engine::LogCapture log;
    // The Name it inherits already belongs to RenamedState. Registering it must log one error, so
    // the inherited name cannot silently come to mean two classes.
    rig.Machine.TryAddState(factory.CreateEntry<ForgetfulState>());
    EXPECT_EQ(rig.Machine.NameOf(typeid(ForgetfulState)), "");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(StateMachineTest, SetStatesReturnsTheFirstRegisteredClass) {
    // The returned class is the first in the table's own order, which lets a caller use it as the
    // starting state; the list below puts StateB before StateA to prove it.
    StateFactory factory(rig.Scene);
    // Not the order a hash or a name sort would give.
    EXPECT_EQ(rig.Machine.SetStates(factory.CreateTable<StateB, StateA, NestedState>()), std::type_index(typeid(StateB)));
    // An empty table has no first class, so the result is nullopt.
    EXPECT_EQ(rig.Machine.SetStates({}), std::nullopt);
}

TEST_F(StateMachineTest, DuplicatesKeepTheFirstObject) {
    StateFactory factory(rig.Scene);
    BaseStateMachine::StateTable table = factory.CreateTable<StateA, StateB>();
    // Taken before the table is moved. Moving a unique_ptr does not move the object it owns, so
    // this address can still identify the state afterwards.
    IExitableState* first = table[0].State.get();
    // Adds a second StateA as the third entry. SetStates must log one error, keep the object from
    // index 0 and still report StateA as the first class.
    table.push_back(factory.CreateEntry<StateA>());
    Engine::LogCapture log;
    EXPECT_EQ(rig.Machine.SetStates(std::move(table)), std::type_index(typeid(StateA)));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(static_cast<IExitableState*>(rig.Machine.GetState<StateA>()), first);

    // Adding a class that is already registered leaves the existing object in place.
    rig.Machine.TryAddState<StateA>(factory.Create<StateA>());
    EXPECT_EQ(static_cast<IExitableState*>(rig.Machine.GetState<StateA>()), first);
    // SetStates replaced the whole table of the rig, so ScreenState is gone until it is added
    // again on the next line.
    EXPECT_EQ(rig.Machine.GetState<ScreenState>(), nullptr);
    rig.Machine.TryAddState<ScreenState>(factory.Create<ScreenState>());
    EXPECT_NE(rig.Machine.GetState<ScreenState>(), nullptr);
}

TEST_F(StateMachineTest, ReplacedTableKeepsCurrentAndPreviousAlive) {
    rig.Machine.Enter<StateA>();
    rig.Machine.Enter<StateB>();
    IExitableState* oldB = rig.Machine.CurrentState();
    StateFactory factory(rig.Scene);
    // The new table holds new objects for both classes, while the machine still has the old StateB
    // as current and the old StateA as previous. Those two must survive the replacement, since the
    // next change calls Exit on the old StateB.
    rig.Machine.SetStates(factory.CreateTable<StateA, StateB>());
    rig.Log.clear();
    rig.Machine.Enter<StateA>();  // exits the old B, enters the new A
    EXPECT_EQ(rig.Log, (Journal{"ExitHook StateA", "Exit StateB", "OnChange StateA", "Enter StateA"}));
    // Compares addresses, because a name would not tell the old StateB from the new one in the
    // table.
    EXPECT_EQ(rig.Machine.PreviousState(), oldB);
}

// Runs the same test body against both real machine classes, whose re-entry rule is fixed by the
// class and not by a constructor argument.
template <class TMachine>
class ConcreteMachineTest : public ::testing::Test {};
using Machines = ::testing::Types<GlobalStateMachine, GameplayStateMachine>;
TYPED_TEST_SUITE(ConcreteMachineTest, Machines);

TYPED_TEST(ConcreteMachineTest, ReEntryFollowsTheMachineKind) {
    const bool reEnters = std::is_same_v<TypeParam, GameplayStateMachine>;
    Journal journal;
    // Declared after the journal, so the machine and the states it owns are destroyed first and
    // their journal references stay valid.
    TypeParam machine;
    Engine::Container scene;
    scene.BindInstance(journal);
    scene.BindInstance<TypeParam, BaseStateMachine>(machine);
    // The factory is a temporary and is gone after this statement; the states live on because the
    // table owns them and is handed to the machine.
    machine.SetStates(StateFactory(scene).CreateTable<StateA, EnumState>());
    EXPECT_EQ(machine.CanReEnterCurrentState(), reEnters);

    machine.template Enter<StateA>();
    machine.template Enter<StateA>();
    machine.template Enter<EnumState>(Kind::First);
    machine.template Enter<EnumState>(Kind::Second);
    // No hook or OnChange lines appear, since this machine does not journal them. The global
    // machine yields three lines, ending with "Enter EnumState(First)"; the gameplay machine
    // yields seven, because the second request for each state adds an Exit and an Enter.
    Journal expected = {"Enter StateA"};
    if (reEnters) expected.insert(expected.end(), {"Exit StateA", "Enter StateA"});
    expected.insert(expected.end(), {"Exit StateA", "Enter EnumState(First)"});
    if (reEnters) expected.insert(expected.end(), {"Exit EnumState", "Enter EnumState(Second)"});
    EXPECT_EQ(journal, expected);
    // Re-entry makes the state its own previous one, so the gameplay machine reports EnumState.
    // The global machine ignored the second request and still has StateA.
    EXPECT_EQ(NameOf(machine.PreviousState()), reEnters ? "EnumState" : "StateA");
}

// A state with constructor and method injection, as the game's states have.
class InjectedState : public IState {
public:
    static constexpr std::string_view Name = "InjectedState";
    using Inject = Engine::Deps<Journal>;
    explicit InjectedState(Journal& journal) : Log(&journal) {}
    // Second stage of injection, after the constructor: the test expects the factory to have had
    // this called by the time Create returns. The pointers are null until then, so a missed call
    // shows up as a failed comparison.
    void Construct(GlobalStateMachine& machine, Engine::Container& container) {
        Machine = &machine;
        Scene = &container;
    }
    void Enter() override {}
    void Exit() override {}
    Journal* Log;
    GlobalStateMachine* Machine = nullptr;
    Engine::Container* Scene = nullptr;
};

TEST(StateFactoryTest, CreatesEachCallANewInjectedState) {
    Journal journal;
    Engine::Container scene;
    scene.BindInstance(journal);
    // Bound as a type and not as an instance, so the container makes the object. The test relies
    // on Resolve giving the same machine that the state received.
    scene.Bind<GlobalStateMachine>();
    StateFactory factory(scene);

    std::unique_ptr<IExitableState> first = factory.Create<InjectedState>();
    // Both objects are alive at once, so differing addresses prove that Create made two states and
    // did not hand out a shared one.
    std::unique_ptr<IExitableState> second = factory.Create<InjectedState>();
    // IExitableState is a virtual base, and C++ does not allow a static_cast from a virtual base
    // down to the derived class.
    auto* state = dynamic_cast<InjectedState*>(first.get());
    ASSERT_NE(state, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(state->Log, &journal);
    EXPECT_EQ(state->Machine, &scene.Resolve<GlobalStateMachine>());
    // The container was not bound by the test, yet a state may ask for it and must receive the
    // very container that built it.
    EXPECT_EQ(state->Scene, &scene);
}

}  // namespace StateMachineFixtures
