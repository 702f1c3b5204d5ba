// Boosters and the in-level popups in the game as it ships, headless.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"
#include "Support/Screenshot.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/Boosters/BoosterEffects.h"
#include "Infrastructure/Boosters/BoosterTutorialStorage.h"
#include "Infrastructure/Boosters/FrostOverlay.h"
#include "Infrastructure/Boosters/IBoosterLauncher.h"
#include "Infrastructure/Boosters/StorageBooster.h"
#include "Infrastructure/Boosters/UIBoosterButton.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/Wallet.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/Musics/IMusicService.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Infrastructure/StateMachines/GameplayMachine/EnemyTurnState.h"
#include "Infrastructure/StateMachines/GameplayMachine/PlayerTurnState.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InLevelPopupStates.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"
#include "Infrastructure/UI/FlyEffects/SpriteFlyUIEffect.h"
#include "Infrastructure/UI/FlyEffects/UIFlyElement.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/UISpriteToggle.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridInteractions/IGridInteractor.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/UnitEffects/FreezeTurnEffect.h"
#include "Mechanics/UnitEffects/TurnEffectBase.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

namespace {

using namespace Infrastructure;
using FlowTests::GameWorld;

// Starts each test inside the first level of a fresh world. The helpers find screens, buttons and
// stock in that world, or replace the board by a small known one whose state Powers and Effects
// turn into short strings for the tables.
class BoosterPlayTest : public ::testing::Test {
protected:
    GameWorld world;

    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can take a
    // running level for granted.
    void SetUp() override { ASSERT_TRUE(world.StartFirstLevelFromMenu()); }

    GameplayScreen& Screen() { return *world.Get<IScreenService>().GetScreen<GameplayScreen>(); }
    UIBoosterButton& Button(BoosterType type) {
        // Slots may be empty, hence the check before the type is read. A missing button ends in an
        // exception, which GoogleTest reports as a failure of that test.
        for (auto& button : Screen().ButtonBoosters)
            if (button && button->Type() == type) return *button;
        throw std::runtime_error("no booster button");
    }
    StorageBooster& Stock() { return world.Get<StorageBooster>(); }
    // Marks the guides of all four boosters as done, so that a press launches at once; otherwise
    // the first press with stock opens BoosterGuideState instead.
    void GuidesShown() {
        for (BoosterType type : {BoosterType::Firestorm, BoosterType::Freeze, BoosterType::PowerUp, BoosterType::DoubleAttack})
            world.Get<BoosterTutorialStorage>().CompleteTutorial(type);
    }

    // The small board every effect is tried on: enemies of power 5, 900 and 1000 in rows 0..2, a
    // tower of power 2 in row 3, and every other cell empty.
    void FixtureBoard() {
        Mechanics::GridField& field = world.Field();
        for (int y = 0; y < field.Rows(); ++y)
            for (int x = 0; x < field.Columns(); ++x)
                if (Mechanics::GridCell* cell = field.GetCell(x, y); cell && cell->Occupant()) {
                    // The node is fetched while the occupant is still known, and the cell is
                    // cleared before the node is destroyed, so the cell never refers to a
                    // destroyed unit.
                    Engine::SceneNode& node = cell->Occupant()->Node();
                    cell->ClearOccupant();
                    Engine::Destroy(node);
                }
        world.Step();
        // Powers and Effects read exactly these cells: column 5 in rows 0 to 2, and column 0 in
        // row 3. Moving a unit here means changing both of them.
        _enemies = {PutEnemy(5, 0, 5), PutEnemy(5, 1, 900), PutEnemy(5, 2, 1000)};
        _tower = PutTower(0, 3, 2);
    }
    // The enemy is created under its cell's node and gets its power from Init before the cell
    // takes it as its occupant. The cell should be empty beforehand, as it is after FixtureBoard.
    Mechanics::Enemy* PutEnemy(int x, int y, int power) {
        Engine::Prefab prefab;
        world.Get<EnemyPrefabProvider>().TryGetPrefab(Mechanics::EnemyType::Basic, prefab);
        auto* enemy = world.Get<DIFactory>().Instantiate<Mechanics::Enemy>(*prefab, &world.Cell(x, y).Node());
        enemy->Init(Mechanics::EnemyInitializationData(power, Mechanics::EnemyType::Basic));
        world.Cell(x, y).PlaceOccupant(*enemy);
        return enemy;
    }
    Mechanics::Tower* PutTower(int x, int y, int power) {
        Engine::Prefab prefab;
        // A tower's prefab is looked up by its power, where an enemy's is looked up by its type.
        world.Get<TowerPrefabProvider>().TryGetPrefab(power, prefab);
        auto* tower = world.Get<DIFactory>().Instantiate<Mechanics::Tower>(*prefab, &world.Cell(x, y).Node());
        tower->Init(Mechanics::GridObjectInitializationData(power));
        world.Cell(x, y).PlaceOccupant(*tower);
        return tower;
    }
    // Powers of the fixture's units, "dead" for one gone: "5 900 1000 | 2".
    std::string Powers() {
        std::string text;
        for (int y = 0; y < 3; ++y) {
            Mechanics::GridObjectBase* unit = world.Cell(5, y).Occupant();
            // A unit can still occupy its cell while it is dying, so it counts as dead from that
            // moment and not only once the cell is empty.
            text += (unit && !unit->IsDying()) ? std::to_string(unit->Power()) : std::string("dead");
            text += y < 2 ? " " : "";
        }
        Mechanics::GridObjectBase* tower = world.Cell(0, 3).Occupant();
        return text + " | " + (tower ? std::to_string(tower->Power()) : std::string("dead"));
    }
    // Looks through inactive children as well and lets IsActive decide, since an effect component
    // may be present without running. An empty cell counts as having no effect, so a killed enemy
    // shows as "-".
    static bool HasActiveEffect(Mechanics::GridObjectBase* unit) {
        if (!unit) return false;
        for (auto* effect : unit->Node().GetComponentsInChildren<Mechanics::TurnEffectBase>(true))
            if (effect->IsActive()) return true;
        return false;
    }
    // "eee t": which of the three enemies and the tower carry a running turn effect ("-" none).
    std::string Effects() {
        std::string text;
        for (int y = 0; y < 3; ++y) text += HasActiveEffect(world.Cell(5, y).Occupant()) ? 'e' : '-';
        return text + ' ' + (HasActiveEffect(world.Cell(0, 3).Occupant()) ? 't' : '-');
    }

    // Plain pointers that own nothing: they dangle once a unit is destroyed. A test that kills
    // enemies has to hold them by Engine::Ref instead.
    std::vector<Mechanics::Enemy*> _enemies;
    Mechanics::Tower* _tower = nullptr;
};

struct EffectCase {
    std::string Name;
    BoosterType Type;
    std::string Powers;   // after the effect has run
    std::string Effects;  // turn effects hung
    int NextPower;        // the next tower's power afterwards
    bool Blocks;          // the button refuses clicks while the effect sweeps
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.Name; }

class BoosterEffectTable : public BoosterPlayTest, public ::testing::WithParamInterface<EffectCase> {};

// Launches one booster by its button, counts the frames for which it blocks, lets the effect land
// and then compares the whole board with the case.
TEST_P(BoosterEffectTable, OneLaunchFromItsButtonOnTheFixtureBoard) {
    const EffectCase& c = GetParam();
    GuidesShown();
    FixtureBoard();
    const int stock = Stock().Get(c.Type);
    // With no stock the press would open the purchase popup instead of launching.
    ASSERT_GE(stock, 1);
    world.Press(&Button(c.Type));
    // The stock falls with the press itself, before the effect has run.
    EXPECT_EQ(Stock().Get(c.Type), stock - 1);
    // Blocking effects hold the button for one frame per cell of the board (45 on 9 by 5).
    int frames = 0;
    auto& launcher = world.Get<IBoosterLauncher>();
    // The block is checked before each step, so a booster that does not block leaves the count at
    // 0. The cap of 600 turns a block that never ends into a wrong count instead of a hang.
    while (launcher.CheckBlockBooster(c.Type) && frames < 600) {
        world.Step();
        ++frames;
    }
    const Mechanics::GridField& field = world.Field();
    EXPECT_EQ(frames, c.Blocks ? field.Columns() * field.Rows() : 0);
    world.Step(90);  // strikes and flights land
    EXPECT_EQ(Powers(), c.Powers);
    EXPECT_EQ(Effects(), c.Effects);
    EXPECT_EQ(world.Get<Mechanics::NextTowerPowerModel>().CurrentPower(), c.NextPower);
}

// The enemies' powers sit around the firestorm's strength: 1000 falls to 100, a loss of 900, which
// is just enough to kill the enemy of 900. The freeze marks the three enemies, the double fire
// marks the tower and leaves its power at 2, and the power-up touches no unit but takes the next
// tower from 1 to 2.
INSTANTIATE_TEST_SUITE_P(Boosters, BoosterEffectTable,
                         ::testing::Values(EffectCase{"Firestorm", BoosterType::Firestorm, "dead dead 100 | 2", "--- -", 1, false},
                                           EffectCase{"Freeze", BoosterType::Freeze, "5 900 1000 | 2", "eee -", 1, true},
                                           EffectCase{"DoubleFire", BoosterType::DoubleAttack, "5 900 1000 | 2", "--- t", 1, false},
                                           EffectCase{"PowerUp", BoosterType::PowerUp, "5 900 1000 | 2", "--- -", 2, false}),
                         [](const auto& info) { return info.param.Name; });

struct PressCase {
    std::string Name;
    int Stock;
    bool Blocked;
    bool GuideShown;
    std::string State;  // the global state after the press
    int StockAfter;
    bool GuideFlagAfter;  // the guide still to be shown
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.Name; }

class BoosterPressTable : public BoosterPlayTest, public ::testing::WithParamInterface<PressCase> {};

// Brings guide, block and stock into the case's state in that order, presses once and checks where
// the game went and what the press used up.
TEST_P(BoosterPressTable, StockBlockAndGuideDecideThePress) {
    const PressCase& c = GetParam();
    if (c.GuideShown) world.Get<BoosterTutorialStorage>().CompleteTutorial(BoosterType::Freeze);
    if (c.Blocked) {
        // A freeze sweep already running, started by hand.
        world.Get<IBoosterLauncher>().LaunchBooster(BoosterType::Freeze);
        world.Step();
        // Without this check a sweep that failed to start would let the blocked cases run as
        // unblocked ones.
        ASSERT_TRUE(world.Get<IBoosterLauncher>().CheckBlockBooster(BoosterType::Freeze));
    }
    // Set after the launch by hand, so whatever that launch did to the stock is overwritten.
    Stock().Save(c.Stock, BoosterType::Freeze);
    world.Press(&Button(BoosterType::Freeze));
    world.Step();
    EXPECT_EQ(world.Current(), c.State);
    EXPECT_EQ(Stock().Get(BoosterType::Freeze), c.StockAfter);
    EXPECT_EQ(world.Get<BoosterTutorialStorage>().CheckBySave(BoosterType::Freeze), c.GuideFlagAfter);
}

// The cases fix an order of precedence. Empty stock leads to the purchase popup whatever the block
// and the guide say. With stock, a running block swallows the press and changes nothing. Then a
// guide not yet shown opens; its flag is cleared on opening, while the stock stays at 1. Only the
// last case launches and spends the booster.
INSTANTIATE_TEST_SUITE_P(Boosters, BoosterPressTable,
                         ::testing::Values(PressCase{"NoStockFreeGuide", 0, false, false, "BuyBoosterState", 0, true},
                                           PressCase{"NoStockBlockedGuideShown", 0, true, true, "BuyBoosterState", 0, false},
                                           PressCase{"NoStockGuideShown", 0, false, true, "BuyBoosterState", 0, false},
                                           PressCase{"NoStockBlocked", 0, true, false, "BuyBoosterState", 0, true},
                                           PressCase{"StockBlocked", 1, true, false, "GameplayState", 1, true},
                                           PressCase{"StockBlockedGuideShown", 1, true, true, "GameplayState", 1, false},
                                           PressCase{"StockFirstUseOpensTheGuide", 1, false, false, "BoosterGuideState", 1, false},
                                           PressCase{"StockGuideShownLaunches", 1, false, true, "GameplayState", 0, false}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(BoosterPlayTest, TheGuidesOkGivesPlayBackAndLaunches) {
    // A stock of exactly 1 makes the 0 at the end the result of a single launch.
    Stock().Save(1, BoosterType::DoubleAttack);
    world.Press(&Button(BoosterType::DoubleAttack));
    ASSERT_TRUE(world.StepUntilState("BoosterGuideState", 5));
    auto& popup = *world.Get<IScreenService>().GetScreen<BoosterGuidePopup>();
    world.Step(30);
    EXPECT_TRUE(popup.Node().ActiveSelf());
    TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "BoosterGuidePopup");
    world.Press(popup.OkButton.Get());
    // No frame is stepped after the press: pressing OK has to bring play back and spend the
    // booster by itself.
    EXPECT_EQ(world.Current(), "GameplayState");
    EXPECT_EQ(Stock().Get(BoosterType::DoubleAttack), 0);
}

// A headless level uses each booster once from its button, through the guide the first time.
TEST_F(BoosterPlayTest, ALevelUsesEachBoosterOnceFromItsButton) {
    for (BoosterType type : {BoosterType::Firestorm, BoosterType::Freeze, BoosterType::PowerUp, BoosterType::DoubleAttack}) {
        SCOPED_TRACE(std::string(BoosterTypeNames.Name(type)));
        const int stock = Stock().Get(type);
        world.Press(&Button(type));
        ASSERT_TRUE(world.StepUntilState("BoosterGuideState", 5));
        world.Step(20);
        world.Press(world.Get<IScreenService>().GetScreen<BoosterGuidePopup>()->OkButton.Get());
        EXPECT_EQ(world.Current(), "GameplayState");
        EXPECT_EQ(Stock().Get(type), stock - 1);
        EXPECT_EQ(Button(type).View()->text->GetText(), std::to_string(stock - 1));
        // Gives the effect time to finish, so that a freeze sweep or a power-up in flight does not
        // reach into the next booster's turn.
        world.Step(120);
    }
    // Four boosters were used, but only the power-up acts on the next tower, taking it from 1 to
    // 2.
    EXPECT_EQ(world.Get<Mechanics::NextTowerPowerModel>().CurrentPower(), 2);
    TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "GameplayWithBoosters");
}

struct BuyCase {
    std::string Name;
    // An offset from the price, not a total: -1 is one coin short, 0 is the exact price.
    int Coins;
    bool Bought;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.Name; }
class BuyWithCoinsTable : public BoosterPlayTest, public ::testing::WithParamInterface<BuyCase> {};

// Opens the purchase popup with an empty stock, sets the wallet relative to the price and presses
// the coin button once.
TEST_P(BuyWithCoinsTable, CoinsAgainstThePrice) {
    const BuyCase& c = GetParam();
    Stock().Save(0, BoosterType::Freeze);
    world.Press(&Button(BoosterType::Freeze));
    ASSERT_TRUE(world.StepUntilState("BuyBoosterState", 5));
    const int price = world.Global().GetState<BuyBoosterState>()->Price();
    // A positive price also keeps the "Below" case, price - 1, from setting a negative wallet.
    ASSERT_GT(price, 0);
    world.Get<Wallet>().Set(price + c.Coins);
    // The wallet changed while the popup was already open, so the coin button is brought up to
    // date by hand before it is pressed.
    world.Global().GetState<BuyBoosterState>()->SetInteractableCoinButtonByPrice();
    world.Step(20);
    auto& popup = *world.Get<IScreenService>().GetScreen<BuyBoosterPopup>();
    if (c.Name == "Equal") TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "BuyBoosterPopup");
    world.Press(popup.CoinButton.Get());
    EXPECT_EQ(Stock().Get(BoosterType::Freeze), c.Bought ? 1 : 0);
    // A purchase takes exactly the price: from price + 5 there remain 5. One coin short, the
    // wallet keeps its price - 1.
    EXPECT_EQ(world.Get<Wallet>().CurrentCount(), c.Bought ? c.Coins : price + c.Coins);
    // After a purchase the button follows what is left: with 0 coins it is off, and with 5 it
    // stays on only if the price is at most 5.
    EXPECT_EQ(popup.CoinButton->button->IsInteractable(), c.Bought ? c.Coins >= price : false);
    EXPECT_EQ(world.Current(), "BuyBoosterState");  // the popup stays open after a purchase
}

INSTANTIATE_TEST_SUITE_P(Boosters, BuyWithCoinsTable,
                         ::testing::Values(BuyCase{"Below", -1, false}, BuyCase{"Equal", 0, true}, BuyCase{"Above", 5, true}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(BoosterPlayTest, ToMainPressedTwiceSpendsOneHeart) {
    world.Press(Screen().PauseButton.Get());
    ASSERT_TRUE(world.StepUntilState("PauseState", 5));
    world.Step(20);
    auto& popup = *world.Get<IScreenService>().GetScreen<PausePopup>();
    TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "PausePopup");
    const int hearts = world.Get<HeartsCollector>().CurrentCount();
    world.Press(popup.ToMainButton.Get());
    // Pressed again with no frame stepped in between, as in a fast double tap, while the way to
    // the main state may still be under way.
    world.Press(popup.ToMainButton.Get());
    ASSERT_TRUE(world.StepUntilState("MainState", 300));
    // Further frames in the main state, so that a second heart spent late would still be seen by
    // the check.
    world.Step(30);
    EXPECT_EQ(world.Get<HeartsCollector>().CurrentCount(), hearts - 1);
}

// Pausing in the wait after the player's action keeps that phase: one enemy phase follows, the
// board does not listen in it, and the next player phase is a new turn.
TEST_F(BoosterPlayTest, PausingAfterTheActionKeepsOneActionPerPhase) {
    auto& turns = world.Get<GameplayStateMachine>();
    auto* player = turns.GetState<PlayerTurnState>();
    ASSERT_TRUE(world.InPlayerPhase());
    // Place a tower by tapping an empty player cell.
    int x = -1, y = -1;
    // The break leaves only the inner loop; the test of x in the outer condition stops the search
    // over rows. Columns 0 and 1 are searched because they hold the player's cells.
    for (int row = 0; row < world.Field().Rows() && x < 0; ++row)
        for (int column = 0; column < 2; ++column)
            if (!world.Cell(column, row).Occupant()) {
                x = column;
                y = row;
                break;
            }
    ASSERT_GE(x, 0);
    const int turn = world.Get<TurnsAccountant>().CurrentTurn();
    world.Tap(x, y);
    // The action is used up but the enemy phase has not begun, which is the wait the pause has to
    // fall into.
    ASSERT_TRUE(player->HasActed());
    world.Press(Screen().PauseButton.Get());
    ASSERT_TRUE(world.StepUntilState("PauseState", 5));
    world.Step(5);
    world.Global().Enter<GameplayState, bool>(false);
    // Resuming must not open the board again, or the player could act twice in one phase.
    EXPECT_FALSE(world.Get<Mechanics::IGridInteractor>().AcceptsInput());
    int enemyPhases = 0;
    bool listenedInEnemyPhase = false;
    bool wasEnemy = false;
    auto& interactor = world.Get<Mechanics::IGridInteractor>();
    // Both conditions are needed: in the wait after the action the game is still in the player
    // phase, and only the closed board tells it apart from a new one. The cap of 600 frames ends
    // the loop if that phase never comes.
    for (int i = 0; i < 600 && !(world.InPlayerPhase() && interactor.AcceptsInput()); ++i) {
        const bool enemy = dynamic_cast<EnemyTurnState*>(turns.CurrentState()) != nullptr;
        // Counts entries into the enemy phase, not frames spent in it: player, enemy, enemy,
        // player, enemy would count as 2.
        if (enemy && !wasEnemy) ++enemyPhases;
        wasEnemy = enemy;
        if (enemy && world.Get<Mechanics::IGridInteractor>().AcceptsInput()) listenedInEnemyPhase = true;
        world.Step();
    }
    EXPECT_EQ(enemyPhases, 1);
    EXPECT_FALSE(listenedInEnemyPhase);
    EXPECT_TRUE(world.InPlayerPhase() && interactor.AcceptsInput());
    // The turn moves on by exactly one, so the pause neither lost a turn nor added one.
    EXPECT_EQ(world.Get<TurnsAccountant>().CurrentTurn(), turn + 1);
}

// The freeze's frost covers the board from the sweep on, for as long as an enemy stays frozen;
// it goes when the freeze runs out or the level ends.
struct FrostCase {
    std::string Name;
    bool LeaveLevel;  // else the freeze runs out on every enemy
};
void PrintTo(const FrostCase& c, std::ostream* os) { *os << c.Name; }
class FrostTable : public BoosterPlayTest, public ::testing::WithParamInterface<FrostCase> {};

// Freezes the fixture's enemies, checks that the frost outlasts the sweep, then ends it in one of
// two ways and expects it to be gone completely.
TEST_P(FrostTable, FrostHoldsWhileAnEnemyIsFrozen) {
    const FrostCase& c = GetParam();
    GuidesShown();
    FixtureBoard();
    // The reference is still read after the level has been left, so this relies on the screen's
    // frost object outliving the level.
    FrostOverlay& frost = *Screen().Frost;
    EXPECT_FALSE(frost.IsShown());
    EXPECT_EQ(frost.Alpha(), 0.0f);
    world.Press(&Button(BoosterType::Freeze));
    world.Step(60);  // the sweep, then the frost is fully in
    EXPECT_TRUE(frost.IsShown());
    EXPECT_EQ(frost.Alpha(), 1.0f);
    EXPECT_EQ(Effects(), "eee -");
    if (c.Name == "FreezeRunsOut") TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "FrostOverTheBoard");
    // No turn is played in these frames, so nothing uses up the freeze and the frost has to stay.
    world.Step(120);
    EXPECT_TRUE(frost.IsShown()) << "the frost lasts the frozen turns, not a fixed time";

    if (c.LeaveLevel) {
        world.Global().Enter<MainState>();
    } else {
        // Every enemy has to be released, since a single one still frozen would hold the frost.
        // Forget drops the task that Deactivate returns, because the frames stepped below give it
        // time to finish.
        for (Mechanics::Enemy* enemy : _enemies)
            for (auto* freeze : enemy->Node().GetComponentsInChildren<Mechanics::FreezeTurnEffect>(true)) freeze->Deactivate().Forget();
    }
    // Leaves time for the frost to fade, as the alpha is expected to be exactly 0 and not just
    // falling.
    world.Step(60);
    EXPECT_FALSE(frost.IsShown());
    EXPECT_EQ(frost.Alpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Boosters, FrostTable, ::testing::Values(FrostCase{"FreezeRunsOut", false}, FrostCase{"LevelLeft", true}),
                         [](const auto& info) { return info.param.Name; });

// The power-up booster is one power-up of the mediator: one fly-effect sprite from its button, and
// the next tower's power doubles only when it has landed.
TEST_F(BoosterPlayTest, ThePowerUpFliesFromItsButtonAsOneFlyEffectSprite) {
    GuidesShown();
    auto& nextPower = world.Get<Mechanics::NextTowerPowerModel>();
    const int before = nextPower.CurrentPower();
    SpriteFlyUIEffect* effect = world.Get<FlyEffectsController>().Find(FlyEffectType::PowerUp);
    ASSERT_NE(effect, nullptr);
    // Collects the sprites now active under the effect's parent, so an empty list means that
    // nothing is in flight. It is evaluated afresh before the press, after it and while waiting
    // for the landing.
    auto flying = [&] {
        std::vector<UIFlyElement*> sprites;
        for (UIFlyElement* element : effect->effectsUIParen->Node().GetComponentsInChildren<UIFlyElement>(false))
            if (element->Node().ActiveInHierarchy()) sprites.push_back(element);
        return sprites;
    };
    ASSERT_TRUE(flying().empty());
    // Taken before the press, so the start of the flight is compared with where the button stood
    // at that time.
    const glm::vec3 button = Button(BoosterType::PowerUp).Node().Position();
    world.Press(&Button(BoosterType::PowerUp));
    world.Step();
    const std::vector<UIFlyElement*> sprites = flying();
    ASSERT_EQ(sprites.size(), 1u);
    // Compared in the plane only, without depth. One frame into the flight the sprite must still
    // be within 2 units of the button, which shows where it started.
    EXPECT_LT(glm::distance(glm::vec2(sprites.front()->Node().Position()), glm::vec2(button)), 2.0f);
    EXPECT_EQ(nextPower.CurrentPower(), before) << "still in flight";
    auto landed = [&] { return flying().empty(); };
    ASSERT_TRUE(world.StepUntil(landed, 300));
    // One more frame after the sprite has gone, before the doubled power is read.
    world.Step();
    EXPECT_EQ(nextPower.CurrentPower(), before * 2);
}

// The pause popup's switches are the settings': they show the stored settings and change them.
TEST_F(BoosterPlayTest, ThePausePopupsSwitchesChangeTheSettings) {
    // Switched off before the popup opens, while the sound stays on: the two switches must then
    // differ, which a popup showing fixed defaults would not manage.
    world.Get<IMusicService>().SetState(false);
    world.Press(Screen().PauseButton.Get());
    ASSERT_TRUE(world.StepUntilState("PauseState", 5));
    world.Step(20);
    auto& popup = *world.Get<IScreenService>().GetScreen<PausePopup>();
    EXPECT_FALSE(popup.MusicToggle->toggle->IsOn());
    EXPECT_TRUE(popup.SoundToggle->toggle->IsOn());
    popup.SoundToggle->toggle->SetIsOn(false);  // as a tap does
    EXPECT_FALSE(world.Get<ISoundService>().IsPlay());
    // Leaves the pause without the popup's own buttons; the popup object remains, so its switch
    // can still be flipped below.
    world.Global().Enter<GameplayState, bool>(false);
    world.Step(5);
    popup.MusicToggle->toggle->SetIsOn(true);  // the popup is gone, and so are its handlers
    // The music is still off although its switch now says on, so a closed popup no longer passes
    // changes to the service.
    EXPECT_FALSE(world.Get<IMusicService>().IsPlay());
    // Puts the sound setting back to on, as the popup showed it before this test switched it off.
    world.Get<ISoundService>().SetState(true);
}

}  // namespace

// A firestorm pressed while the enemy phase runs (the enemies step from about frame 50 of its 68)
// kills enemies in the middle of their own sequences: the phase still ends, and the next player
// phase comes with the board listening.
class FirestormInEnemyPhase : public BoosterPlayTest, public ::testing::WithParamInterface<int> {};

// Starts an enemy phase with several weak enemies on the board, presses the firestorm a given
// number of frames into it, and waits for the next player phase.
TEST_P(FirestormInEnemyPhase, KillsMidSequenceAndThePhaseStillEnds) {
    GuidesShown();
    FixtureBoard();
    // Held by Ref and not by plain pointer, because these enemies are killed, and the check at the
    // end has to tell a destroyed one from a living one.
    std::vector<Engine::Ref<Mechanics::Enemy>> weak{Engine::Ref<Mechanics::Enemy>(_enemies[0])};
    // Three more enemies of power 5 in row 4, columns 6 to 8, on cells the fixture has emptied, so
    // several units are struck in the middle of the phase.
    for (int x = 6; x < 9; ++x) weak.emplace_back(PutEnemy(x, 4, 5));
    auto& turns = world.Get<GameplayStateMachine>();
    auto& interactor = world.Get<Mechanics::IGridInteractor>();
    ASSERT_TRUE(world.InPlayerPhase());
    world.Tap(1, 4);  // the player's action; the enemy phase follows
    for (int i = 0; i < 300 && dynamic_cast<EnemyTurnState*>(turns.CurrentState()) == nullptr; ++i) world.Step();
    ASSERT_NE(dynamic_cast<EnemyTurnState*>(turns.CurrentState()), nullptr);
    // The parameter counts frames from the moment the enemy phase was first seen; 0 presses in
    // that same frame.
    world.Step(GetParam());
    const int stock = Stock().Get(BoosterType::Firestorm);
    world.Press(&Button(BoosterType::Firestorm));
    // Shows that the press was accepted during the enemy phase; a refused one would leave nothing
    // to test.
    EXPECT_EQ(Stock().Get(BoosterType::Firestorm), stock - 1);
    // The cap of 900 frames turns a phase that never ends into a failed check instead of a hang.
    for (int i = 0; i < 900 && !(world.InPlayerPhase() && interactor.AcceptsInput()); ++i) world.Step();
    EXPECT_TRUE(world.InPlayerPhase() && interactor.AcceptsInput()) << world.Current();
    world.Step(90);
    for (std::size_t i = 0; i < weak.size(); ++i) {
        const Mechanics::Enemy* enemy = weak[i].Get();
        // A null reference is an enemy already destroyed, and one still dying counts as killed as
        // well.
        EXPECT_TRUE(!enemy || enemy->IsDying()) << "enemy " << i << " of power 5 outlived the firestorm";
    }
}

// The values up to 30 strike before the enemies begin to step, and 50 to 65 strike while they do;
// all stay below the phase's 68 frames.
INSTANTIATE_TEST_SUITE_P(Boosters, FirestormInEnemyPhase, ::testing::Values(0, 10, 30, 50, 55, 60, 65),
                         [](const ::testing::TestParamInfo<int>& info) { return "AfterFrames" + std::to_string(info.param); });
