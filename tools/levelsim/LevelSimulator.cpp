/*
 * Plays whole levels of the real game with a scripted player and reports the outcome, turns, score
 * and coins. The constructor prepares the save data, input, services and scenes, then loads the
 * main scene; Play needs that to have succeeded. For every turn Play steps frames until the board
 * accepts input, takes a plain snapshot of the grid, lets the player rank its actions and sends
 * them in as gestures until the game accepts one. The runtime and its services live as long as the
 * simulator and are shared by successive runs.
 */
#include "LevelSimulator.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Time.h"
#include "Infrastructure/Boots/EngineServicesInstaller.h"
#include "Infrastructure/Boots/GameScenes.h"
#include "Infrastructure/Collectors/Wallet.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/Saving/SaveKey.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/StateMachines/GameplayMachine/PlayerTurnState.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DefeatState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LevelPreparationState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LoseState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/WinState.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridInteractions/GridInteractor.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/UnitActions/Movement/BasicMovementHandler.h"
#include "Mechanics/UnitActions/Movement/CrateMovementHandler.h"
#include "Mechanics/UnitActions/Movement/SpawnThrowerMoveHandler.h"

#include <fmt/format.h>

#include <cstdio>

namespace LevelSim {

using namespace Infrastructure;

namespace {

// The longest frame the engine simulates; at the highest time scale every unit sequence (a shot,
// a step, a death) is over within a frame or two, and popups close in a few frames.
constexpr double FrameSeconds = 1.0 / 3.0;
// Enough for the slowest phase hand-over; a run that waits longer is stuck and counts as lost.
constexpr int MaxFramesPerTurn = 400;
// Upper bound for the loop in Play. A run that uses up all its turns leaves with Won still false
// and no LossTurn written.
constexpr int MaxTurns = 2000;
// The first day's daily offer would open over the menu; a date no day comes after keeps it shut.
constexpr int NoDailyOfferDate = 99991231;

// Writes the board row by row, y 0 first, in columns four wide: a dot for power 0, a bare number
// for a tower, e for a unit that can be targeted and g for one that cannot. A targetable unit of
// power 12 shows as e12. At the end of a run Play passes an empty action, so the line below the
// board then describes no real move.
void PrintTurn(int turn, const BoardView& board, const BoardAction& action) {
    std::string text = fmt::format("turn {}:", turn);
    for (int y = 0; y < board.Rows; ++y) {
        text += "\n  ";
        for (int x = 0; x < board.Columns; ++x) {
            const UnitView& unit = board.At(x, y);
            text += unit.Power == 0 ? std::string("   .")
                                    : fmt::format("{:>4}", fmt::format("{}{}",
                                                                       unit.IsTower      ? ""
                                                                       : unit.Targetable ? "e"
                                                                                         : "g",
                                                                       unit.Power));
        }
    }
    // A tap has its cell in To; From matters only for a drag.
    if (action.Type == BoardAction::Kind::Tap)
        text += fmt::format("\n  tap {},{}", action.To.x, action.To.y);
    else
        text += fmt::format("\n  drag {},{} -> {},{}", action.From.x, action.From.y, action.To.x, action.To.y);
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

// The order matters: save values, input and project services are all in place before the main
// scene loads and its objects start using them.
LevelSimulator::LevelSimulator(int endlessRounds) : _endlessRounds(endlessRounds) {
    // Levels are played as a player who has finished the first level's guided tutorial.
    SaveService::SaveInt(SaveKey::TutorialPassed, 1);
    SaveService::SaveInt(SaveKey::DailyOffersLastShownDay, NoDailyOfferDate);
    _scopedInput = std::make_unique<Engine::ScopedInput>(_input, _runtime);
    std::vector<std::unique_ptr<IInstaller>> installers;
    installers.push_back(std::make_unique<DIFactoryInstaller>());
    installers.push_back(std::make_unique<EngineServicesInstaller>(_audio, _bank, _haptics));
    _project = std::make_unique<ProjectContext>(std::move(installers));
    // Nothing in a level runs on fixed steps (the one fixed-step user is a menu popup's timer):
    // skipping them halves the cost of a frame.
    _runtime.GetTime().SetFixedDeltaTime(3600.0f);
    RegisterGamePrefabs();
    RegisterGameScenes(_runtime, {}, false);
    _runtime.Scenes().Load("Main");
    // If the main state is not reached within 600 frames, _ready stays false and Play returns an
    // untouched result.
    _ready = StepUntil([&] { return dynamic_cast<MainState*>(CurrentState()) != nullptr; }, 600);
}

// Tears down in the reverse order of the constructor, so scene objects go while the project
// services and the scoped input still exist.
LevelSimulator::~LevelSimulator() {
    _runtime.Scenes().UnloadAll();
    _project.reset();
    _scopedInput.reset();
}

// Needs a loaded scene context, as the instance is used without a check. CurrentState below tests
// for null itself because the constructor already polls it while the main scene is loading.
Engine::Container& LevelSimulator::Container() { return SingletonSceneContext::Instance()->GetContainer(); }

IExitableState* LevelSimulator::CurrentState() {
    auto* context = SingletonSceneContext::Instance();
    return context ? context->GetContainer().Resolve<GlobalStateMachine>().CurrentState() : nullptr;
}

bool LevelSimulator::IsWon() { return dynamic_cast<WinState*>(CurrentState()) != nullptr; }

// A win counts as over too, so callers that need to tell the outcomes apart ask IsWon first.
bool LevelSimulator::IsLevelOver() {
    IExitableState* state = CurrentState();
    return dynamic_cast<WinState*>(state) || dynamic_cast<DefeatState*>(state) || dynamic_cast<LoseState*>(state);
}

// The scale is set again on every step, so full speed returns by itself once a popup lifts its
// pause.
void LevelSimulator::Step() {
    // Pausing popups hold time at 0; everything else runs as fast as the engine allows.
    if (Engine::Time::TimeScale() > 0.0f) Engine::Time::SetTimeScale(Engine::FrameTime::MaxTimeScale);
    _runtime.Step(FrameSeconds);
}

// The condition is tested before the first step, so one that already holds costs no frame. False
// means the frame budget ran out.
bool LevelSimulator::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    if (condition()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (condition()) return true;
    }
    return false;
}

BoardView LevelSimulator::ReadBoard() {
    auto& field = Container().Resolve<Mechanics::GridField>();
    BoardView board;
    board.Columns = field.Columns();
    board.Rows = field.Rows();
    board.NextPower = Container().Resolve<Mechanics::NextTowerPowerModel>().CurrentPower();
    // Cells are stored row by row at y * Columns + x. A default UnitView has power 0, which stands
    // for an empty cell everywhere in this code.
    board.Cells.assign(static_cast<std::size_t>(board.Columns * board.Rows), UnitView{});
    board.Buildable.assign(board.Cells.size(), false);
    for (int y = 0; y < board.Rows; ++y)
        for (int x = 0; x < board.Columns; ++x) {
            Mechanics::GridCell* cell = field.GetCell(x, y);
            if (!cell) continue;
            // Recorded before the occupant is looked at, so the flag is also set for cells whose
            // unit is skipped below.
            board.Buildable[static_cast<std::size_t>(y * board.Columns + x)] = cell->IsBuildable();
            Mechanics::GridObjectBase* unit = cell->Occupant();
            // A dying unit still occupies its cell but no longer counts, so the player sees the
            // cell as empty.
            if (!unit || unit->IsDying() || unit->Power() <= 0) continue;
            UnitView& view = board.At(x, y);
            view.Power = unit->Power();
            if (dynamic_cast<Mechanics::Tower*>(unit)) {
                view.IsTower = true;
                // Towers are finished here; the targeting and movement details below concern the
                // other units.
                continue;
            }
            if (auto* enemy = dynamic_cast<Mechanics::Enemy*>(unit)) view.Targetable = enemy->IsTargetable();
            if (auto* movement = unit->Node().GetComponent<Mechanics::BasicMovementHandler>()) {
                view.Step = movement->MoveDistance();
                // The concrete movement handler tells the behaviours apart, as both kinds share
                // the base class found above.
                view.BreaksAtPlayer = dynamic_cast<Mechanics::CrateMovementHandler*>(movement) != nullptr;
                view.StaysPut = dynamic_cast<Mechanics::SpawnThrowerMoveHandler*>(movement) != nullptr;
            }
        }
    return board;
}

// Performs one action as screen gestures and returns whether the game accepted it. A refused
// action leaves the player phase running, so the caller can try the next one.
bool LevelSimulator::TryAction(const BoardAction& action) {
    auto& interactor = static_cast<Mechanics::GridInteractor&>(Container().Resolve<Mechanics::IGridInteractor>());
    auto& field = Container().Resolve<Mechanics::GridField>();
    const Engine::Camera* camera = Engine::Camera::Main();
    // The bounds are checked before GetCell is called. From must name an existing cell for a tap
    // as well, since both ends are required below.
    Mechanics::GridCell* from = field.IsInsideBounds(action.From.x, action.From.y) ? field.GetCell(action.From.x, action.From.y) : nullptr;
    Mechanics::GridCell* to = field.IsInsideBounds(action.To.x, action.To.y) ? field.GetCell(action.To.x, action.To.y) : nullptr;
    if (!camera || !from || !to) return false;
    auto screenOf = [&](Mechanics::GridCell& cell) {
        const glm::vec3 point = camera->WorldToScreenPoint(cell.Node().Position());
        return glm::vec2(point.x, point.y);
    };
    // The gestures go in through the board input's handlers, as the touch input delivers them.
    if (action.Type == BoardAction::Kind::Tap) {
        interactor.HandleClick(screenOf(*to));
    } else {
        // A drag needs all three events in this order, with the pointer already over the target
        // when it is released.
        interactor.HandleDragBegin(screenOf(*from));
        interactor.HandleDrag(screenOf(*to));
        interactor.HandleDragEnd(screenOf(*to));
    }
    // A successful action ends the player phase at once, which stops the board input.
    return !interactor.IsInitialized();
}

// Plays one level to its end. Trace adds a log on stderr and does not affect the result.
RunResult LevelSimulator::Play(const LevelConfigPtr& level, PlayerKind kind, std::uint32_t seed) {
    RunResult result;
    if (!_ready || !level) return result;
    // Seeded before the player is made and the level is entered, so whatever either of them draws
    // follows from the seed.
    Engine::Random::Seed(seed);
    const std::unique_ptr<IScriptedPlayer> player = MakePlayer(kind);
    auto& global = Container().Resolve<GlobalStateMachine>();
    auto& turns = Container().Resolve<TurnsAccountant>();
    auto& score = Container().Resolve<ScoreAccountant>();
    auto& wallet = Container().Resolve<Wallet>();
    auto& turnMachine = Container().Resolve<GameplayStateMachine>();
    auto& interactor = static_cast<Mechanics::GridInteractor&>(Container().Resolve<Mechanics::IGridInteractor>());
    // A level without victory conditions can never be won by itself, so it is judged by the number
    // of rounds survived.
    const bool endless = !level->VictoryConditions || level->VictoryConditions->empty();
    const int coinsBefore = wallet.CurrentCount();
    auto turnsPlayed = [&] {
        // Rounds count from 1: with 5 turns per round, round 3 turn 2 is (3 - 1) * 5 + 2 = 12.
        // Before the first round the result is 0 instead of a negative number.
        return turns.CurrentRound() <= 0 ? 0 : (turns.CurrentRound() - 1) * turns.TurnsPerRound() + turns.CurrentTurn();
    };

    global.Enter<LevelPreparationState, LevelConfigPtr>(level);
    bool lost = false;
    for (int turn = 0; turn < MaxTurns; ++turn) {
        // Being in the player's turn is not enough; the interactor must accept input as well, or
        // the gestures would be lost and each action would look refused.
        const bool settled = StepUntil(
            [&] { return IsLevelOver() || (dynamic_cast<PlayerTurnState*>(turnMachine.CurrentState()) && interactor.AcceptsInput()); },
            MaxFramesPerTurn);
        // Tested before the loss check, because IsLevelOver is true for a win too.
        if (IsWon()) {
            result.Won = true;
            break;
        }
        if (!settled || IsLevelOver()) {
            if (Trace) {
                PrintTurn(turnsPlayed(), ReadBoard(), {});
                std::fprintf(stderr, "run ends %s at turn %d\n", settled ? "in a defeat" : "stuck", turnsPlayed());
            }
            lost = true;
            break;
        }
        // With 3 endless rounds the run is won when round 4 begins, that is, once the third has
        // been survived in full.
        if (endless && turns.CurrentRound() > _endlessRounds) {
            result.Won = true;
            break;
        }
        bool acted = false;
        // Taken before any gesture is sent, so the trace shows the board on which the move was
        // chosen.
        const BoardView board = ReadBoard();
        // The actions are tried in the player's order of preference, and the first accepted one
        // ends the turn.
        for (const BoardAction& action : player->Choose(board))
            if ((acted = TryAction(action))) {
                if (Trace) PrintTurn(turnsPlayed(), board, action);
                break;
            }
        // With no plan left the player makes whatever move the game takes, taps first.
        for (int i = 0; !acted && i < board.PlayerColumns * board.Rows * (1 + board.PlayerColumns * board.Rows); ++i) {
            // The counter i encodes both ends of the move. With 2 player columns and 3 rows there
            // are 6 cells: i 0 to 5 are taps, and i 6 to 41 are drags, six sources for each
            // target. For i = 10 the source index is 4, cell (1, 1), and the target index is 0,
            // cell (0, 0).
            const int cells = board.PlayerColumns * board.Rows;
            const glm::ivec2 from{(i % cells) / board.Rows, (i % cells) % board.Rows};
            const int to = i / cells - 1;
            const BoardAction action = to < 0 ? BoardAction::Tap(from) : BoardAction::Drag(from, {to / board.Rows, to % board.Rows});
            if ((acted = TryAction(action)) && Trace) PrintTurn(turnsPlayed(), board, action);
        }
        if (!acted) {  // no action the game accepts: the player is stuck
            lost = true;
            break;
        }
    }
    // Round and turn are read before the extra frames below, so clearing the board cannot change
    // them.
    result.Round = turns.CurrentRound();
    result.Turns = turnsPlayed();
    if (lost) result.LossTurn = result.Turns;
    // A win clears the board, one row a frame, and every unit cleared pays out.
    if (IsWon()) {
        auto& field = Container().Resolve<Mechanics::GridField>();
        StepUntil(
            [&] {
                // The board counts as cleared when no existing cell has an occupant; positions
                // without a cell are passed over.
                for (int y = 0; y < field.Rows(); ++y)
                    for (int x = 0; x < field.Columns(); ++x)
                        if (Mechanics::GridCell* cell = field.GetCell(x, y); cell && cell->Occupant()) return false;
                return true;
            },
            60);
        // One more frame runs after the last unit has gone, before score and coins are read.
        Step();
    }
    result.Score = score.CurrentScore();
    // The wallet keeps its coins from one run to the next, so only the difference belongs to this
    // run.
    result.Coins = wallet.CurrentCount() - coinsBefore;
    if (Trace)
        std::fprintf(stderr, "%s, %s, seed %u: %s at turn %d, score %d, coins %d\n", level->LevelId.c_str(), player->Name().data(), seed,
                     result.Won ? "won" : "lost", result.Turns, result.Score, result.Coins);
    return result;
}

}  // namespace LevelSim
