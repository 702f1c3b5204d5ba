#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Boots/EngineServicesInstaller.h"
#include "Infrastructure/Boots/GameScenes.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/StartScene/ToGameScene.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InitialLoadingState.h"
#include "Infrastructure/Sounds/SoundRecipes.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Support/ProjectInstallers.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Infrastructure;

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGamePrefabs();
        RegisterGameScenes(runtime);
    }

    std::string SceneName() { return runtime.ActiveScene().Name(); }
    ToGameScene* Loader() { return runtime.ActiveScene().FindComponent<ToGameScene>(); }
    GlobalStateMachine& Machine() { return SingletonSceneContext::Instance()->GetContainer().Resolve<GlobalStateMachine>(); }

    PreferenceStore store;  // in memory
    ScopedPrefs prefs{store};
    // The game's own composition, with silent audio and the logging haptics player.
    Runtime runtime;
    AudioSystem audio{AudioSettings{.Silent = true}};
    SoundBank bank = MakeGameSoundBank();
    LoggingHapticsPlayer haptics;
    ProjectContext project{[this] {
        auto list = TestSupport::FactoryOnlyProjectInstallers();
        list.push_back(std::make_unique<EngineServicesInstaller>(audio, bank, haptics));
        return list;
    }()};
};

TEST_F(StartUpTest, LoaderBarFillsOverItsDurationThenTheMainSceneActivates) {
    runtime.Scenes().Load(0);
    runtime.Step(0.1);  // the first scene starts the loader's load
    runtime.StepUntil([&] { return SceneName() == "Loader"; }, 10, 0.1);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(Loader()->text->GetText(), "0%");

    runtime.Step(0.1);
    EXPECT_EQ(Loader()->text->GetText(), "3%");
    runtime.StepFrames(28, 0.1);  // 2.9 s: the load is long ready, the bar is not full
    EXPECT_EQ(SceneName(), "Loader");
    EXPECT_EQ(Loader()->text->GetText(), "96%");
    runtime.Step(0.1);
    EXPECT_EQ(Loader()->text->GetText(), "99%");  // 100% only when full
    runtime.Step(0.1);
    EXPECT_EQ(SceneName(), "Main");  // activated on the frame the bar filled
}

TEST_F(StartUpTest, ASlowLoadKeepsTheBarFullUntilReady) {
    runtime.Scenes().FramesToLoad = 60;
    runtime.Scenes().Load(1);
    runtime.StepFrames(35, 0.1);
    ASSERT_EQ(SceneName(), "Loader");
    EXPECT_EQ(Loader()->text->GetText(), "100%");
    EXPECT_FLOAT_EQ(Loader()->slider->Size(), 1.0f);
    runtime.StepUntil([&] { return SceneName() == "Main"; }, 40, 0.1);
    EXPECT_EQ(SceneName(), "Main");
}

TEST_F(StartUpTest, LoadingStatePausesAtBothCheckpointsThenEntersMainAndHidesLate) {
    runtime.Scenes().Load("Main");
    runtime.Step(0.01);  // the bootstrapper's first frame enters the loading state
    auto& machine = Machine();
    auto* loading = machine.GetState<InitialLoadingState>();
    ASSERT_EQ(machine.CurrentState(), loading);
    runtime.Step(0.01);
    ASSERT_NE(loading->Screen(), nullptr);
    EXPECT_TRUE(loading->Screen()->Node().ActiveSelf());

    // One long frame carries the bar past both checkpoints: it still pauses at each.
    runtime.Step(0.25);
    const float atFirstPause = loading->Screen()->ProgressBar->Value();
    EXPECT_GE(atFirstPause, 0.6f);
    runtime.StepFrames(20, 0.02);  // 0.4 s: still in the first pause
    EXPECT_FLOAT_EQ(loading->Screen()->ProgressBar->Value(), atFirstPause);
    EXPECT_EQ(machine.CurrentState(), loading);

    ASSERT_TRUE(runtime.StepUntil([&] { return machine.CurrentState() == machine.GetState<MainState>(); }, 200, 0.02));
    const double entered = runtime.GetTime().ScaledTime();
    EXPECT_GE(entered, 1.3);  // two pauses of 0.5 s and 0.3 s of filling
    EXPECT_FLOAT_EQ(loading->Screen()->ProgressBar->Value(), 1.0f);
    EXPECT_TRUE(loading->Screen()->Node().ActiveSelf());
    runtime.StepSeconds(0.4, 0.02);
    EXPECT_TRUE(loading->Screen()->Node().ActiveSelf());
    runtime.StepSeconds(0.2, 0.02);
    EXPECT_FALSE(loading->Screen()->Node().ActiveSelf());
}

}  // namespace
