#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/World/WorldSprites.h"
#include "Infrastructure/Boots/EngineServicesInstaller.h"
#include "Infrastructure/Boots/GameScenes.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/LevelsService/ILevelDataProvider.h"
#include "Infrastructure/Saving/Levels/ILevelsSaveSystem.h"
#include "Infrastructure/Sounds/SoundRecipes.h"
#include "Infrastructure/StartScene/ToGameScene.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InitialLoadingState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/UI/Screens/LoadingScreen.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Support/DailyOffer.h"
#include "Support/ProjectInstallers.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Infrastructure;

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::SkipDailyOffer(store);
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

// The same start, drawn frame by frame.
class MainMenuTest : public StartUpTest {
protected:
    static constexpr double Dt = 1.0 / 60.0;
    // The middle of the start's progress bar.
    static constexpr int BarX = 540, BarY = 1498;

    template <class T>
    T& Get() {
        return SingletonSceneContext::Instance()->GetContainer().Resolve<T>();
    }
    bool InMain() { return SceneName() == "Main" && Machine().CurrentState() == Machine().GetState<MainState>(); }
    Rgba Frame() {
        renderer->Begin(Rgba::FromHex(0x000000));
        WorldRenderPass::Draw(*renderer);
        UIRenderer::Draw(*renderer, runtime.ActiveScene());
        return renderer->ReadPixel(BarX, BarY);
    }
    // The bar's gold, with or without the loading screen's sheen or glint over it.
    static bool IsBarGold(const Rgba& c) { return c.R > 0.9f && c.G > 0.65f && c.B < 0.8f && c.R > c.B + 0.2f; }

    std::unique_ptr<HeadlessRenderer> renderer = MakeHeadlessRenderer(1080, 1920);
};

TEST_F(MainMenuTest, TheStartReadsAsOneBarAndTheLoadingScreenStaysOverTheMenu) {
    ASSERT_NE(renderer, nullptr);
    runtime.Scenes().Load(0);
    // Until the loader's bar passes the middle, then every frame to the main menu shows the full bar.
    ASSERT_TRUE(runtime.StepUntil([&] { return SceneName() == "Loader"; }, 10, Dt));
    ASSERT_TRUE(runtime.StepUntil([&] { return IsBarGold(Frame()); }, 400, Dt));
    int frames = 0;
    while (!InMain() && frames < 600) {
        runtime.Step(Dt);
        ++frames;
        const Rgba pixel = Frame();
        ASSERT_TRUE(IsBarGold(pixel)) << "frame " << frames << " in " << SceneName() << ": " << pixel.R << " " << pixel.G << " " << pixel.B;
    }
    ASSERT_TRUE(InMain());

    // The menu is made under the loading screen, which fades out over it for half a second.
    auto* loading = Machine().GetState<InitialLoadingState>()->Screen();
    auto* main = Machine().GetState<MainState>()->Screen();
    ASSERT_TRUE(loading && main);
    EXPECT_EQ(main->Node().Parent()->Name(), "ScreenLayer");
    EXPECT_EQ(loading->Node().Parent()->Name(), "LoadingLayer");
    ASSERT_NE(loading->Group, nullptr);
    runtime.StepSeconds(0.1, Dt);
    EXPECT_GT(loading->Group->Alpha, 0.7f) << "fading, not cut";
    runtime.StepSeconds(0.3, Dt);
    EXPECT_TRUE(main->Node().ActiveSelf());
    EXPECT_TRUE(loading->Node().ActiveSelf());
    EXPECT_LT(loading->Group->Alpha, 0.3f) << "the menu shows through";
    runtime.StepSeconds(0.2, Dt);
    EXPECT_FALSE(loading->Node().ActiveSelf());
    EXPECT_FALSE(IsBarGold(Frame()));  // the menu now
}

TEST_F(MainMenuTest, PlayStartsTheFirstIncompleteLevelAndTheLastOnceAllAreComplete) {
    runtime.Scenes().Load("Main");
    ASSERT_TRUE(runtime.StepUntil([&] { return InMain(); }, 400, Dt));
    auto& state = *Machine().GetState<MainState>();
    MainScreen& screen = *state.Screen();
    EXPECT_EQ(state.LevelToPlay(), 0);
    EXPECT_EQ(screen.PlayLevelText->GetText(), "Level 1");
    ASSERT_FALSE(screen.Roadmap->Points().empty());
    EXPECT_EQ(screen.Roadmap->Points().front()->State(), LevelPointState::Selected);

    auto& levels = Get<ILevelDataProvider>().GetAllLevels();
    auto& saves = Get<ILevelsSaveSystem>();
    for (int i = 0; i < 3; ++i) saves.SaveLevelProgress(levels[static_cast<std::size_t>(i)], {});
    EXPECT_EQ(state.LevelToPlay(), 3);
    for (const auto& level : levels) saves.SaveLevelProgress(level, {});
    // The first incomplete index now names no level: Play replays the last one.
    EXPECT_EQ(screen.Roadmap->GetFirstUncompletedIndex(), static_cast<int>(levels.size()));
    EXPECT_EQ(state.LevelToPlay(), static_cast<int>(levels.size()) - 1);
}

}  // namespace
