/*
 * Checks how screen states drive their screens: the order of the hooks, the deferred show,
 * payloads, pausing and a screen that cannot be found. The fixture registers small screen
 * templates, loads a scene with the needed installers and gives the global state machine a table
 * of four test states. Screens and states write their hook calls to one shared journal, which the
 * tests compare as a sequence. Entering a state does not show its screen at once, so tests step
 * the runtime before they look for it.
 */
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/Screens/ScreenInstaller.h"
#include "Infrastructure/StateMachines/StateFactory.h"
#include "Infrastructure/StateMachines/StateMachineInstaller.h"
#include "Support/ProjectInstallers.h"
#include "Support/StubSoundService.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Infrastructure;

namespace {

// The screens and states are created by templates and a factory, so they reach the fixture's
// journal through this pointer. It is set only while a test runs, and the hooks use it without a
// check.
std::vector<std::string>* gJournal = nullptr;

class PopupScreen : public UIScreen {
public:
    // The same path is registered in SetUp; the two must match for the screen to be found.
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/PopupScreen";

protected:
    void ShowHook() override { gJournal->push_back("ShowHook"); }
    void HideHook() override { gJournal->push_back("HideHook"); }
};

class PausingScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/PausingScreen";
};
// SetUp registers a template under this path but adds no screen component to it, so looking for
// the screen fails.
class MissingScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/MissingScreen";
};

class PopupState : public BaseScreenState<PopupScreen> {
public:
    static constexpr std::string_view Name = "PopupState";

protected:
    // Notes whether the screen is already active, which shows that the hook runs before the
    // deferred show.
    void EnterHook() override { gJournal->push_back(std::string("EnterHook active=") + (Screen()->Node().ActiveSelf() ? "1" : "0")); }
    void ExitHook() override { gJournal->push_back("ExitHook"); }
    void SetStateHook(bool s) override { gJournal->push_back(std::string("SetStateHook ") + (s ? "1" : "0")); }
};

// Takes a bool payload and shares PopupScreen with PopupState. It has no ExitHook of its own, so
// leaving it adds just the screen's HideHook and "SetStateHook 0" to the journal.
class FlagState : public BaseScreenPayloadState<bool, PopupScreen> {
public:
    static constexpr std::string_view Name = "FlagState";

protected:
    void EnterHook(bool flag) override { gJournal->push_back(std::string("EnterHook(") + (flag ? "true" : "false") + ")"); }
    void SetStateHook(bool s) override { gJournal->push_back(std::string("SetStateHook ") + (s ? "1" : "0")); }
};

class OtherState : public BaseScreenState<PausingScreen> {
public:
    static constexpr std::string_view Name = "OtherState";
};
class BrokenState : public BaseScreenState<MissingScreen> {
public:
    static constexpr std::string_view Name = "BrokenState";
};

class ScreenStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the first state or screen is used, since their hooks write through
        // the pointer.
        gJournal = &journal;
        runtime.Prefabs().Register("ScreenPrefabs/PopupScreen", [](SceneNode& root) { root.AddComponent<PopupScreen>(); });
        runtime.Prefabs().Register("ScreenPrefabs/PausingScreen",
                                   [](SceneNode& root) { root.AddComponent<PausingScreen>().isPauseGame = true; });
        runtime.Prefabs().Register("ScreenPrefabs/MissingScreen", [](SceneNode&) {});  // a template without its screen
        runtime.Scenes().Register(2, "Main", [this](Scene& scene) {
            auto& context = scene.CreateNode("SceneContext").AddComponent<SingletonSceneContext>();
            SceneNode& canvasNode = scene.CreateNode("HUD");
            canvasNode.AddComponent<Canvas>();
            // Created before the installers because ScreenInstaller takes a reference to it; new
            // screens end up under this node.
            auto& hud = canvasNode.AddComponent<HUDContainer>();
            context.AddInstaller(std::make_unique<SceneFactoryInstaller>());
            context.AddInstaller(std::make_unique<TestSupport::StubSoundInstaller>(sounds));
            context.AddInstaller(std::make_unique<ScreenInstaller>(hud));
            context.AddInstaller(std::make_unique<StateMachineInstaller>(StateMachineType::Global));
        });
        runtime.Scenes().Load("Main");
        // The scene's container can be used only after the load, once the installers have run.
        // Both the machine and its states come from it.
        Container& c = SingletonSceneContext::Instance()->GetContainer();
        machine = &c.Resolve<GlobalStateMachine>();
        StateFactory factory(c);
        machine->SetStates(factory.CreateTable<PopupState, FlagState, OtherState, BrokenState>());
    }
    void TearDown() override { gJournal = nullptr; }

    // Fetches the screen through its state and dereferences it directly, so it suits only a state
    // whose screen exists.
    PopupScreen& Popup() { return *machine->GetState<PopupState>()->Screen(); }

    std::vector<std::string> journal;
    TestSupport::StubSoundService sounds;
    Runtime runtime;
    // Declared after the runtime and built before SetUp, so it is there when the scene loads and
    // is gone before the runtime is destroyed.
    ProjectContext project{TestSupport::FactoryOnlyProjectInstallers()};
    GlobalStateMachine* machine = nullptr;
};

TEST_F(ScreenStateTest, HooksRunBeforeTheDeferredShowWhichNeverRunsInsideEnter) {
    machine->Enter<PopupState>();
    // The exact list also rules out a ShowHook during Enter: the screen is prepared while inactive
    // and shown some frames later.
    EXPECT_EQ(journal, (std::vector<std::string>{"EnterHook active=0", "SetStateHook 1"}));
    EXPECT_FALSE(Popup().Node().ActiveSelf());
    runtime.Step(1.0 / 60);
    runtime.Step(1.0 / 60);
    EXPECT_TRUE(Popup().Node().ActiveSelf());
    EXPECT_EQ(journal.back(), "ShowHook");
    EXPECT_EQ(sounds.Played, (std::vector<SoundId>{SoundId::ScreenOpen}));
}

TEST_F(ScreenStateTest, AnActiveScreenIsNotShownAgainAndALeftStateIsNotWithdrawn) {
    (void)Popup().Show();
    // Drops the entries and the sound of the manual Show, so the checks below see only what
    // entering the state adds.
    journal.clear();
    sounds.Played.clear();
    machine->Enter<PopupState>();
    runtime.StepFrames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ShowHook"), 0);
    EXPECT_TRUE(sounds.Played.empty());

    // Left before its pending show ran: hidden by the exit, then shown by the pending call.
    Popup().Hide();
    // Leaves the state entered above, so that the next Enter is a real change of state and queues
    // a new show.
    machine->Enter<OtherState>();
    machine->Enter<PopupState>();
    machine->Enter<OtherState>();
    EXPECT_FALSE(Popup().Node().ActiveSelf());
    runtime.StepFrames(2);
    // Leaving hides the screen but does not cancel the queued show, so it becomes active although
    // OtherState is current.
    EXPECT_TRUE(Popup().Node().ActiveSelf());
}

TEST_F(ScreenStateTest, PayloadStateByClassGetsTheDefaultPayloadBeforeSetStateHook) {
    machine->Enter<FlagState, bool>(true);
    // With a payload SetStateHook runs before EnterHook, the reverse of the order when entering by
    // class.
    EXPECT_EQ(journal, (std::vector<std::string>{"SetStateHook 1", "EnterHook(true)"}));
    journal.clear();
    machine->Enter<OtherState>();
    machine->EnterPrevious();  // by class: no payload
    // The first two entries come from leaving FlagState, the last two from returning to it. No
    // payload is remembered: true was given first, but the hook now gets false, the default bool.
    EXPECT_EQ(journal, (std::vector<std::string>{"HideHook", "SetStateHook 0", "EnterHook(false)", "SetStateHook 1"}));
}

TEST_F(ScreenStateTest, PausingScreenStopsTimeAndHidingRestoresOne) {
    // Starts from 3 so that the end of the test can tell a reset to 1 from a return to the earlier
    // scale.
    runtime.GetTime().SetTimeScale(3.0f);
    machine->Enter<OtherState>();
    // The pause comes with the deferred show, so time stops only after some frames have run.
    runtime.StepFrames(2);
    EXPECT_EQ(runtime.GetTime().TimeScale(), 0.0f);
    machine->Enter<PopupState>();
    EXPECT_EQ(runtime.GetTime().TimeScale(), 1.0f);
}

TEST_F(ScreenStateTest, MissingScreenIsLoggedAndNeverCrashes) {
    LogCapture capture;
    machine->Enter<BrokenState>();
    runtime.StepFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "No screen MissingScreen found!"));
    // The failed state must not block the machine, so a normal state is entered afterwards and has
    // to become current.
    machine->Enter<PopupState>();
    EXPECT_EQ(machine->CurrentState(), machine->GetState<PopupState>());
}

TEST_F(ScreenStateTest, ScreensMadeFromTemplatesAreRegisteredOnceUnderTheCanvas) {
    auto& service = SingletonSceneContext::Instance()->GetContainer().Resolve<IScreenService>();
    auto* first = service.GetScreen<PopupScreen>();
    ASSERT_NE(first, nullptr);
    // Fetched straight from the service, the screen is active; when PopupState is entered it is
    // already inactive by the time EnterHook runs.
    EXPECT_TRUE(first->Node().ActiveSelf());
    EXPECT_EQ(first->Node().Parent()->Name(), "HUD");
    // The same pointer shows that the second request reuses the screen instead of making another
    // from the template.
    EXPECT_EQ(service.GetScreen<PopupScreen>(), first);
}

}  // namespace
