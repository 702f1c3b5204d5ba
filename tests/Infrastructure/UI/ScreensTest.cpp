/*
 * Makes the HUD's screens and popups from their prefabs and checks their members, layering,
 * panels, timers, buttons and drawn pixels. The fixture wires a container, a global state machine
 * with counting states and a runtime whose scene holds one canvas; SetUp must bind and register
 * before a screen is made. Most tests then call Make, which instantiates, injects and lays out a
 * copy, and drive it by direct calls, taps or stepped frames. Time advances only through the
 * runtime's steps, so durations can be counted in frames. The screenshot fixture adds an
 * off-screen renderer on top of the same setup.
 */
#include "Engine/Camera/Camera.h"
#include "Engine/Container/Container.h"
#include "Engine/Container/TypeName.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRenderer.h"
#include "Infrastructure/Boosters/BoosterInstaller.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/ScreenService.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/StateMachines/StateList.h"
#include "Infrastructure/UI/Presenters/TowerButtonPowerPresenter.h"
#include "Infrastructure/UI/Screens/BuyBoosterPopup.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/Screens/HudScreenPrefabs.h"
#include "Infrastructure/UI/Screens/LevelInfoPopup.h"
#include "Infrastructure/UI/Screens/PausePopup.h"
#include "Infrastructure/UI/Screens/RoundChangePopup.h"
#include "Infrastructure/UI/TurnsViews/LayoutTurnsView.h"
#include "Infrastructure/UI/UIBeginDragButton.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UISpriteToggle.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Support/QuietHaptics.h"
#include "Support/StubSoundService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace Engine;
using namespace Infrastructure;

namespace {

using TestSupport::QuietHaptics;

// The global states the HUD's state buttons name.
class CountingState : public IState {
public:
    // Counts entries, so a test can tell a state entered twice from one entered once.
    void Enter() override { ++Entered; }
    void Exit() override {}
    int Entered = 0;
};
class GameplayState final : public CountingState {
public:
    // ThePauseButtonsAreStateButtons compares the machine's current state with this same text, so
    // a rename has to be made in both places.
    static constexpr std::string_view Name = "GameplayState";
};
class PauseState final : public CountingState {
public:
    static constexpr std::string_view Name = "PauseState";
};
class RestartState final : public CountingState {
public:
    static constexpr std::string_view Name = "RestartState";
};
using HudStates = StateList<GameplayState, PauseState, RestartState>;

// The HUD canvas of a portrait phone with the screen service and stubbed feedback services;
// screens come from their registered templates, injected like the scene's.
class ScreensTest : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 60.0;

    // Services outlive the scene, as the scene context's container does.
    Mechanics::NextTowerPowerModel model;
    TestSupport::StubSoundService sounds;
    QuietHaptics haptics;
    GlobalStateMachine machine;
    StateAssetMapper mapper{HudStates::Infos()};
    Container container;
    // The references below point into this runtime's scene and are initialised in declaration
    // order, so runtime has to stay above them, and canvasNode above its components.
    Runtime runtime;
    Scene& scene = runtime.ActiveScene();
    SceneNode& canvasNode = scene.CreateNode("HUD");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasNode.AddComponent<CanvasScaler>();
    HUDContainer& hud = canvasNode.AddComponent<HUDContainer>();
    EventSystem& events = scene.CreateNode("EventSystem").AddComponent<EventSystem>();
    BoosterInstaller boosterInstaller;  // holds the booster data the container lends out

    // Runs before each test body. The bindings come first because Make injects every copy from
    // this container, and the screen service is resolved from it.
    void SetUp() override {
        RectOf(canvasNode);
        container.BindInstance<HUDContainer>(hud);
        container.BindInstance<GlobalStateMachine>(machine);
        container.BindInstance<StateAssetMapper>(mapper);
        BaseStateMachine::StateTable table;
        table.push_back(StateEntry::Of<GameplayState>(std::make_unique<GameplayState>()));
        table.push_back(StateEntry::Of<PauseState>(std::make_unique<PauseState>()));
        table.push_back(StateEntry::Of<RestartState>(std::make_unique<RestartState>()));
        // The table owns the states through unique pointers, so it is moved. Afterwards the states
        // are reached through the machine, as GetState<PauseState>() does further down.
        machine.SetStates(std::move(table));
        // Bound by type, so the container builds the service itself, whereas sounds and haptics
        // below are the fixture's own objects, bound as instances.
        container.Bind<ScreenService, IScreenService>();
        container.BindInstance<TestSupport::StubSoundService, ISoundService>(sounds);
        container.BindInstance<QuietHaptics, IHapticService>(haptics);
        boosterInstaller.InstallBindings(container);  // the booster buttons' and buy popup's stock
        // Has to come before Make, which dereferences the prefab it finds without checking it.
        RegisterHudScreenPrefabs();
    }

    // Returns a reference to a component the scene owns, so it is valid only while that node
    // lives. TScreen must declare PrefabPath and sit on the prefab's root, since the component is
    // taken from the copy itself.
    template <class TScreen>
    TScreen& Make() {
        auto prefab = runtime.Prefabs().Find(TScreen::PrefabPath);
        SceneNode& copy = InstantiatePrefab(scene, *prefab, &canvasNode, [this](SceneNode& root) { InjectTree(root, container); });
        // Lays out at once, so ScreenRect and taps work on real rectangles without stepping a
        // frame first.
        canvas.UpdateLayout();
        return *copy.GetComponent<TScreen>();
    }
    // Press and release each get a frame of their own, so the UI sees a down and an up in separate
    // frames, as from a finger.
    void Tap(glm::vec2 screen) {
        events.ProcessPointer({0, screen, true, false});
        runtime.Step(Dt);
        events.ProcessPointer({0, screen, false, false});
        runtime.Step(Dt);
    }
};

// The screen service makes a missing screen from the template path the screen declares.
TEST_F(ScreensTest, EveryScreenIsRegisteredUnderItsDeclaredTemplatePath) {
    for (std::string_view path : {GameplayScreen::PrefabPath, LevelInfoPopup::PrefabPath, RoundChangePopup::PrefabPath,
                                  PausePopup::PrefabPath, BuyBoosterPopup::PrefabPath})
        EXPECT_TRUE(runtime.Prefabs().Has(path)) << path;
    // The turn counter is not a screen, but the counter tests below look it up by this path and
    // dereference the result.
    EXPECT_TRUE(runtime.Prefabs().Has(LayoutTurnsView::PrefabPath));
}

// A popup made before the screen it covers still draws over it, and takes the pointer first.
TEST_F(ScreensTest, ScreensDrawByTheirLayerNotByTheOrderTheyAreMadeIn) {
    // One stretched node per layer, created in index order so that siblings lie in the order of
    // the ScreenLayer values. This must precede GetScreen, which parents each new screen to its
    // layer's node.
    for (std::size_t i = 0; i < ScreenLayerCount; ++i) hud.Layers[i] = &UIStyle::Stretch(canvasNode, "Layer" + std::to_string(i)).Node();
    auto& service = container.Resolve<IScreenService>();
    // The popup is asked for first on purpose: if creation order decided, the gameplay screen
    // would end up on top and the raycast below would hit it.
    PausePopup* pause = service.GetScreen<PausePopup>();
    GameplayScreen* gameplay = service.GetScreen<GameplayScreen>();
    ASSERT_TRUE(pause && gameplay);
    EXPECT_EQ(pause->Node().Parent(), hud.Layers[static_cast<std::size_t>(ScreenLayer::Popup)]);
    EXPECT_EQ(gameplay->Node().Parent(), hud.Layers[static_cast<std::size_t>(ScreenLayer::Screen)]);
    // These screens did not come through Make, so nothing has laid them out yet for the raycast.
    canvas.UpdateLayout();
    // The pause popup's dimmer, not the gameplay screen's pause button, is under the top-right corner.
    Graphic* top = events.Raycast({980.0f, 120.0f});
    ASSERT_NE(top, nullptr);
    bool inPopup = false;
    // The raycast returns the graphic that was hit, which may be deep inside the popup, so the
    // walk goes up the parents until the root is passed.
    for (SceneNode* n = &top->Node(); n; n = n->Parent()) inPopup = inPopup || n == &pause->Node();
    EXPECT_TRUE(inPopup) << top->Node().Name();
}

TEST_F(ScreensTest, SetTurnPanelShowsOnlyThePanelOfThePhase) {
    auto& screen = Make<GameplayScreen>();
    // Stops the test here if a panel is missing, since the next lines index both entries: 0 is the
    // player's, 1 the enemy's.
    ASSERT_EQ(screen.turnPanels.size(), 2u);
    SceneNode& player = *screen.turnPanels[0].Panel;
    SceneNode& enemy = *screen.turnPanels[1].Panel;
    screen.SetTurnPanel(TurnPanelType::Player);
    EXPECT_TRUE(player.ActiveSelf());
    EXPECT_FALSE(enemy.ActiveSelf());
    screen.SetTurnPanel(TurnPanelType::Enemy);
    EXPECT_FALSE(player.ActiveSelf());
    EXPECT_TRUE(enemy.ActiveSelf());

    // Without a panel of the phase every panel is down, and it says so.
    screen.turnPanels.pop_back();
    // Created before the call, so that the warning falls within the capture.
    LogCapture log;
    screen.SetTurnPanel(TurnPanelType::Enemy);
    EXPECT_FALSE(player.ActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[GameplayScreen] No turn panel Enemy"));
}

TEST_F(ScreensTest, TheGameplayTemplateCarriesEveryMember) {
    auto& screen = Make<GameplayScreen>();
    EXPECT_TRUE(screen.StartTowerSpawnButton);
    EXPECT_TRUE(screen.StartTowerSpawnButton->button);
    EXPECT_TRUE(screen.RoundText);
    EXPECT_TRUE(screen.TurnsText);
    EXPECT_TRUE(screen.ScoreText);
    EXPECT_TRUE(screen.PauseButton);
    ASSERT_TRUE(screen.PowerPresenter);
    // The presenter sits on the spawn button's own node, not on a child.
    EXPECT_EQ(&screen.PowerPresenter->Node(), &screen.StartTowerSpawnButton->Node());
    EXPECT_EQ(screen.ButtonBoosters.size(), 4u);  // one per booster kind, in the four slots
    ASSERT_TRUE(screen.BoosterSlots);
    EXPECT_EQ(screen.BoosterSlots->ChildCount(), 4u);
}

TEST_F(ScreensTest, TheBoosterBuilderFillsTheSlots) {
    std::size_t slotCount = 0;
    // Registering again replaces the gameplay template from SetUp, so it has to happen before
    // Make. The builder receives the slots and may add children to them; slotCount is captured by
    // reference to bring the count out.
    GameplayScreen::RegisterPrefab([&](GameplayScreen& screen, std::vector<SceneNode*>& slots) {
        slotCount = slots.size();
        for (SceneNode* slot : slots) slot->CreateChild("BoosterButton");
        EXPECT_EQ(screen.BoosterSlots.Get(), slots.front()->Parent());
    });
    auto& screen = Make<GameplayScreen>();
    EXPECT_EQ(slotCount, 4u);
    // Searches the finished screen by path, which shows that the child added by the builder
    // arrived in the copy.
    EXPECT_NE(screen.BoosterSlots->Find("Slot3/BoosterButton"), nullptr);
}

TEST_F(ScreensTest, TheSpawnButtonShowsTheNextTowerPower) {
    auto& screen = Make<GameplayScreen>();
    TowerButtonPowerPresenter& presenter = *screen.PowerPresenter;
    model.SetPower(2);
    presenter.Init(model);
    runtime.Step(Dt);  // its first frame shows the power it starts with
    EXPECT_EQ(presenter.powerText->GetText(), "LVL 2");
    // After the first frame, changes to the model reach the text at once: no step lies between
    // IncreasePower or Reset and the check.
    model.IncreasePower();
    EXPECT_EQ(presenter.powerText->GetText(), "LVL 4");
    model.Reset();
    EXPECT_EQ(presenter.powerText->GetText(), "LVL 1");

    // Destroyed, it lets go of the model.
    Destroy(presenter.Node());
    // The step lets the destruction go through before the model changes again. There is no value
    // to compare; a presenter still subscribed would be called after its end, so getting past
    // IncreasePower is the test.
    runtime.Step(Dt);
    model.IncreasePower();
    SUCCEED();
}

TEST_F(ScreensTest, APresenterWithoutAModelLeavesItsTextAlone) {
    auto& screen = Make<GameplayScreen>();
    runtime.Step(Dt);
    // No Init was called, so even a direct update with 8 must leave the text empty.
    screen.PowerPresenter->UpdateView(8);
    EXPECT_EQ(screen.PowerPresenter->powerText->GetText(), "") << "the template writes no power of its own";
}

TEST_F(ScreensTest, ARecycledTurnCounterKeepsItsCellsAndHidesTheSurplus) {
    auto prefab = runtime.Prefabs().Find(LayoutTurnsView::PrefabPath);
    SceneNode& node = InstantiatePrefab(scene, *prefab, &canvasNode);
    auto& view = *node.GetComponent<LayoutTurnsView>();
    // Traced: Init(3) makes three cells and UpdateTurnsLeft(0) switches them off. Init(2) keeps
    // all three, hides the third and switches the first two on again. With 1 turn left only the
    // first stays on. Init(5) shows the third again and adds two.
    view.Init(3, nullptr);
    ASSERT_EQ(view.children.size(), 3u);
    view.UpdateTurnsLeft(0);
    view.Init(2, nullptr);
    ASSERT_EQ(view.children.size(), 3u);
    EXPECT_EQ(view.cellsParent->ChildCount(), 3u);
    EXPECT_TRUE(view.children[0]->Node().ActiveSelf());
    EXPECT_TRUE(view.children[1]->Node().ActiveSelf());
    EXPECT_FALSE(view.children[2]->Node().ActiveSelf());
    EXPECT_TRUE(view.children[0]->IsOn());
    EXPECT_TRUE(view.children[1]->IsOn());
    view.UpdateTurnsLeft(1);
    EXPECT_TRUE(view.children[0]->IsOn());
    EXPECT_FALSE(view.children[1]->IsOn());
    view.Init(5, nullptr);
    EXPECT_EQ(view.children.size(), 5u);
    for (auto& cell : view.children) EXPECT_TRUE(cell->Node().ActiveSelf() && cell->IsOn());
}

TEST_F(ScreensTest, ATurnCounterFollowsItsTargetOnScreenAndStaysPutWithoutOne) {
    SceneNode& cameraNode = scene.CreateNode("Camera");
    auto& camera = cameraNode.AddComponent<Camera>();
    // A quarter turn about X swings the node's +Z axis to point straight down, so from height 10
    // the camera faces the ground plane on which the unit moves.
    cameraNode.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    cameraNode.SetPosition({0, 10, 0});
    SceneNode& unit = scene.CreateNode("Unit");
    unit.SetPosition({1, 0, 2});

    auto prefab = runtime.Prefabs().Find(LayoutTurnsView::PrefabPath);
    auto& view = *InstantiatePrefab(scene, *prefab, &canvasNode).GetComponent<LayoutTurnsView>();
    // An arbitrary place that must survive both Init without a target and a whole frame.
    view.Node().SetPosition({50, 60, 0});
    view.Init(2, nullptr);
    runtime.Step(Dt);
    EXPECT_EQ(view.Node().Position(), glm::vec3(50, 60, 0));

    view.Init(2, &unit);
    // No frame is stepped before this check: Init itself must already place the counter on its
    // target. After the unit moves below, one step is allowed for it to follow.
    glm::vec3 expected = camera.WorldToScreenPoint(unit.Position());
    EXPECT_NEAR(view.Node().Position().x, expected.x, 1e-3);
    EXPECT_NEAR(view.Node().Position().y, expected.y, 1e-3);
    unit.SetPosition({-2, 0, -1});
    runtime.Step(Dt);
    expected = camera.WorldToScreenPoint(unit.Position());
    EXPECT_NEAR(view.Node().Position().x, expected.x, 1e-3);
    EXPECT_NEAR(view.Node().Position().y, expected.y, 1e-3);
}

// The turn loop waits until these popups go inactive by themselves.
TEST_F(ScreensTest, LevelAndRoundPopupsCloseThemselvesOnATapOrWhenTheirTimeIsUp) {
    auto& level = Make<LevelInfoPopup>();
    // Hidden first, so that Show is a real change from inactive to active.
    level.Node().SetActive(false);
    (void)level.Show();
    runtime.StepFrames(3);
    EXPECT_TRUE(level.Node().ActiveSelf());
    // The middle of a 1080 by 1920 screen. The three frames before it show that the popup does not
    // close on its own straight away.
    Tap({540, 960});
    EXPECT_FALSE(level.Node().ActiveSelf());

    auto& round = Make<RoundChangePopup>();
    round.Node().SetActive(false);
    round.RoundText->SetText("Round 2");
    (void)round.Show();
    Time::SetTimeScale(0.0f);  // a held game clock does not keep it up
    const long long shownAt = runtime.GetTime().FrameCount();
    // The cap of 200 frames is about 3.3 s at 60 frames a second, so autoHideSeconds has to stay
    // below that for this to pass.
    EXPECT_TRUE(runtime.StepUntil([&] { return !round.Node().ActiveSelf(); }, 200, Dt));
    // The time scale is static, so it must be put back before the steps below and for later tests.
    Time::SetTimeScale(1.0f);
    // Counted in frames, with two to spare for the frame in which the popup starts and the one in
    // which it closes.
    EXPECT_NEAR(static_cast<double>(runtime.GetTime().FrameCount() - shownAt), round.autoHideSeconds / Dt, 2.0);

    // Shown again after a tap-close, the old timer does not cut the new show short.
    (void)level.Show();
    // With T as the hide time: the first show runs 0.5 T, then the popup is hidden and shown
    // again. The old timer would fire 0.5 T into the second show, so being up at 0.75 T proves it
    // was dropped. At 1.25 T the new timer has run out.
    runtime.StepSeconds(level.autoHideSeconds * 0.5);
    level.Hide();
    (void)level.Show();
    runtime.StepSeconds(level.autoHideSeconds * 0.75);
    EXPECT_TRUE(level.Node().ActiveSelf());
    runtime.StepSeconds(level.autoHideSeconds * 0.5);
    EXPECT_FALSE(level.Node().ActiveSelf());
}

TEST_F(ScreensTest, PopupTemplatesCarryTheirMembers) {
    auto& pause = Make<PausePopup>();
    EXPECT_TRUE(pause.isPauseGame);
    EXPECT_TRUE(pause.MusicToggle && pause.SoundToggle && pause.HapticToggle);
    EXPECT_TRUE(pause.MusicToggle->toggle);
    EXPECT_TRUE(pause.ToMainButton && pause.ResumeButton && pause.versionText);
    pause.Node().SetActive(false);
    (void)pause.Show();
    // Read after Show, when the popup must have its version text in place.
    EXPECT_EQ(pause.versionText->GetText(), "v1.0.0");
    pause.Hide();

    auto& buy = Make<BuyBoosterPopup>();
    EXPECT_TRUE(buy.CoinButton && buy.AdsButton && buy.CloseButton);
    EXPECT_TRUE(buy.titleText && buy.descriptionText && buy.priceText && buy.iconImage && buy.countText);
}

// Pause opens from the HUD; resume and restart leave the popup through the machine.
TEST_F(ScreensTest, ThePauseButtonsAreStateButtons) {
    // Starts before the screens are made, so errors logged while they are instantiated and
    // injected count too.
    LogCapture log;
    auto& screen = Make<GameplayScreen>();
    auto& pause = Make<PausePopup>();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A valid machine reference shows that injection reached the buttons inside the popup, not
    // just its root.
    for (UIButtonStateMachine* button : {pause.ResumeButton.Get(), pause.RestartButton.Get()})
        EXPECT_TRUE(button->baseStateMachine.IsValid());

    // ManualClick needs no pointer, so it does not matter what covers the button. The clicks lead
    // through PauseState, GameplayState, PauseState and RestartState, hence the two entries
    // counted at the end.
    screen.PauseButton->ManualClick();
    EXPECT_EQ(machine.NameOf(machine.CurrentState()), "PauseState");
    pause.ResumeButton->ManualClick();
    EXPECT_EQ(machine.NameOf(machine.CurrentState()), "GameplayState");
    screen.PauseButton->ManualClick();
    pause.RestartButton->ManualClick();
    EXPECT_EQ(machine.NameOf(machine.CurrentState()), "RestartState");
    EXPECT_EQ(machine.GetState<PauseState>()->Entered, 2);
}

// Draws the HUD on a phone-sized frame; TM_SCREENSHOT_DIR keeps the pictures for a look.
class ScreenShotTest : public ScreensTest {
protected:
    // Same size as the screen the tap and pixel coordinates assume; a pixel position maps one to
    // one onto the frame.
    std::unique_ptr<HeadlessRenderer> renderer = MakeHeadlessRenderer(1080, 1920);

    // Clears to a fixed green before drawing, so a pixel that still has this colour was not
    // covered by any UI. Each call starts a new picture, and Pixel reads the latest one.
    void Draw(const std::string& name) {
        ASSERT_NE(renderer, nullptr);
        renderer->Begin(Rgba::FromHex(0x3E6B48));
        UIRenderer::Draw(*renderer, scene);
        // Without the variable nothing is written to disk, while the pixel checks work all the
        // same.
        if (const char* dir = std::getenv("TM_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(renderer->SaveScreenshot(std::filesystem::path(dir) / (name + ".png")));
        }
    }
    Rgba Pixel(glm::vec2 p) const { return renderer->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Allows 0.03 per colour channel, about 7 steps of 255, to absorb rounding and blending. Alpha
    // is not compared.
    static bool Near(const Rgba& a, const Rgba& b) {
        return std::abs(a.R - b.R) < 0.03f && std::abs(a.G - b.G) < 0.03f && std::abs(a.B - b.B) < 0.03f;
    }
};

TEST_F(ScreenShotTest, TheGameplayHudLeavesTheBoardClearAndShowsItsButtons) {
    auto& screen = Make<GameplayScreen>();
    model.SetPower(4);
    screen.PowerPresenter->Init(model);
    screen.RoundText->SetText("3");
    screen.TurnsText->SetText("Turn: 4/10");
    screen.ScoreText->SetText("Score: 1250");
    screen.SetTurnPanel(TurnPanelType::Player);
    runtime.Step(Dt);
    Draw("GameplayScreen");
    EXPECT_TRUE(Near(Pixel({540, 1000}), Rgba::FromHex(0x3E6B48)));  // the board area
    const RectF spawn = RectOf(screen.StartTowerSpawnButton->Node()).ScreenRect();
    // Samples 12 pixels in from the left edge at half height, to hit the button's face rather than
    // its label.
    EXPECT_TRUE(Near(Pixel({spawn.X + 12, spawn.Centre().y}), UIStyle::Primary));
    screen.SetTurnPanel(TurnPanelType::Enemy);
    // Drawn without a step in between, as the panels switch within SetTurnPanel itself.
    Draw("GameplayScreenEnemyTurn");
}

TEST_F(ScreenShotTest, PopupsDrawOverTheHud) {
    auto& hudScreen = Make<GameplayScreen>();
    hudScreen.PowerPresenter->Init(model);
    runtime.Step(Dt);

    auto& level = Make<LevelInfoPopup>();
    level.LevelNameText->SetText("Level 7");
    runtime.StepFrames(20);
    Draw("LevelInfoPopup");
    // Hidden before the next popup is made, so each picture shows a single popup over the HUD.
    level.Hide();

    auto& round = Make<RoundChangePopup>();
    round.RoundText->SetText("Round 2");
    runtime.StepFrames(20);
    Draw("RoundChangePopup");
    round.Hide();

    auto& pause = Make<PausePopup>();
    pause.MusicToggle->SetToggle(true);
    // Set apart from its neighbours so that one picture shows both the on and the off look.
    pause.SoundToggle->SetToggle(false);
    pause.HapticToggle->SetToggle(true);
    pause.Node().SetActive(false);
    (void)pause.Show();
    runtime.Step(Dt);
    Draw("PausePopup");
    const RectF panel = RectOf(*pause.Node().Find("Panel")).ScreenRect();
    EXPECT_TRUE(Near(Pixel({panel.X + 40, panel.Centre().y}), UIStyle::Panel));
    pause.Hide();

    auto& buy = Make<BuyBoosterPopup>();
    buy.titleText->SetText("Freeze");
    buy.descriptionText->SetText("Freezes every enemy on the board for one turn.");
    buy.priceText->SetText("250");
    buy.countText->SetText("0");
    runtime.Step(Dt);
    Draw("BuyBoosterPopup");
    // The scale is static and outlives this test, so it is set to 1 for whatever runs next.
    Time::SetTimeScale(1.0f);
}

}  // namespace
