// The game's own composition from the first scene to the main menu, drawn frame by frame.
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/World/WorldSprites.h"
#include "Infrastructure/Boots/EngineServicesInstaller.h"
#include "Infrastructure/Boots/GameScenes.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/LevelsService/ILevelDataProvider.h"
#include "Infrastructure/Saving/Levels/ILevelsSaveSystem.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InitialLoadingState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/UI/Screens/LoadingScreen.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Support/ProjectInstallers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Infrastructure;

namespace {

// Fixture that builds the composition once per test and draws it without a window. Members are
// constructed top to bottom and destroyed in reverse, so store must stay above prefs, and audio,
// bank and haptics above project, whose initialiser uses them.
class MainMenuTest : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 60.0;
    // The middle of the start's progress bar.
    static constexpr int BarX = 540, BarY = 1498;

    void SetUp() override {
        RegisterGamePrefabs();
        RegisterGameScenes(runtime);
    }

    std::string SceneName() { return runtime.ActiveScene().Name(); }
    // Resolved afresh through the current scene context on each call, so call it only once a scene
    // has set up that context.
    GlobalStateMachine& Machine() { return SingletonSceneContext::Instance()->GetContainer().Resolve<GlobalStateMachine>(); }
    template <class T>
    T& Get() {
        return SingletonSceneContext::Instance()->GetContainer().Resolve<T>();
    }
    // The scene name is compared first so that && skips Machine() while another scene is active.
    // Being in the Main scene is not enough: the machine sits in its loading state there before it
    // enters MainState.
    bool InMain() { return SceneName() == "Main" && Machine().CurrentState() == Machine().GetState<MainState>(); }
    // Clears to black, draws the world and then the UI over it, and returns one pixel. Black fails
    // IsBarGold on red alone, so a frame with nothing drawn at that point cannot pass for the bar.
    Rgba Frame() {
        renderer->Begin(Rgba::FromHex(0x000000));
        WorldRenderPass::Draw(*renderer);
        UIRenderer::Draw(*renderer, runtime.ActiveScene());
        return renderer->ReadPixel(BarX, BarY);
    }
    // The bar's gold, with or without the loading screen's sheen over it.
    static bool IsBarGold(const Rgba& c) { return c.R > 0.9f && c.G > 0.65f && c.B < 0.6f; }

    PreferenceStore store;
    ScopedPrefs prefs{store};
    Runtime runtime;
    AudioSystem audio{AudioSettings{.Silent = true}};
    SoundBank bank;
    LoggingHapticsPlayer haptics;
    // The lambda runs in place while the fixture is constructed: it takes the shared test
    // installers and appends the one for engine services.
    ProjectContext project{[this] {
        auto list = TestSupport::FactoryOnlyProjectInstallers();
        list.push_back(std::make_unique<EngineServicesInstaller>(audio, bank, haptics));
        return list;
    }()};
    // May come back null, which the drawing test asserts on before its first Frame(). The other
    // test never draws. BarX, 540, is half of the 1080 width.
    std::unique_ptr<HeadlessRenderer> renderer = MakeHeadlessRenderer(1080, 1920);
};

TEST_F(MainMenuTest, TheStartReadsAsOneBarAndTheLoadingScreenStaysOverTheMenu) {
    ASSERT_NE(renderer, nullptr);
    runtime.Scenes().Load(0);
    // Until the loader's bar passes the middle, then every frame to the main menu shows the full bar.
    ASSERT_TRUE(runtime.StepUntil([&] { return SceneName() == "Loader"; }, 10, Dt));
    // The predicate draws a whole frame after a step, so this stops at the first frame in which
    // the gold has reached the middle of the bar.
    ASSERT_TRUE(runtime.StepUntil([&] { return IsBarGold(Frame()); }, 400, Dt));
    int frames = 0;
    // The cap of 600 steps is ten seconds at Dt. A start that never gets to the menu leaves the
    // loop and fails on the assertion after it instead of hanging.
    while (!InMain() && frames < 600) {
        runtime.Step(Dt);
        ++frames;
        const Rgba pixel = Frame();
        ASSERT_TRUE(IsBarGold(pixel)) << "frame " << frames << " in " << SceneName() << ": " << pixel.R << " " << pixel.G << " "
                                      << pixel.B;
    }
    ASSERT_TRUE(InMain());

    // The menu is made under the loading screen: for half a second the loading screen still shows.
    auto* loading = Machine().GetState<InitialLoadingState>()->Screen();
    auto* main = Machine().GetState<MainState>()->Screen();
    ASSERT_TRUE(loading && main);
    EXPECT_EQ(main->Node().Parent()->Name(), "ScreenLayer");
    EXPECT_EQ(loading->Node().Parent()->Name(), "LoadingLayer");
    // The two waits bracket the half second: at 0.4 s the loading screen must still cover the
    // menu, and at 0.6 s it must be gone.
    runtime.StepSeconds(0.4, Dt);
    EXPECT_TRUE(main->Node().ActiveSelf());
    EXPECT_TRUE(IsBarGold(Frame()));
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
    // Completes indices 0, 1 and 2, so the next level to play is index 3. This needs at least four
    // levels in the data, as with three the answer would be the last index, 2.
    for (int i = 0; i < 3; ++i) saves.SaveLevelProgress(levels[static_cast<std::size_t>(i)], {});
    EXPECT_EQ(state.LevelToPlay(), 3);
    // Saves the first three a second time as well, which must not disturb the result.
    for (const auto& level : levels) saves.SaveLevelProgress(level, {});
    // The first incomplete index now names no level: Play replays the last one.
    EXPECT_EQ(screen.Roadmap->GetFirstUncompletedIndex(), static_cast<int>(levels.size()));
    EXPECT_EQ(state.LevelToPlay(), static_cast<int>(levels.size()) - 1);
}

}  // namespace
