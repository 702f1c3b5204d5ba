#pragma once
// The scripted players of the level simulator. Each reads a still picture of the board and answers
// with the board actions it would make, best first; the simulator plays the first that the game
// accepts. Actions are the player's own gestures: a tap on a cell (place the next tower, or put it
// onto an equal tower) and a drag from a tower to a cell (move, merge or swap).
#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace LevelSim {

struct UnitView {
    bool IsTower = false;
    int Power = 0;
    // Enemies: columns a step covers, whether towers can hit it now, and how it moves.
    int Step = 1;
    bool Targetable = true;
    bool BreaksAtPlayer = false;  // a crate breaks itself at the player's columns
    bool StaysPut = false;        // a thrower never leaves its cell
};

struct BoardView {
    int Columns = 0;
    int Rows = 0;
    int PlayerColumns = 2;
    int NextPower = 1;
    std::vector<UnitView> Cells;  // row-major; Power 0 is an empty cell
    std::vector<bool> Buildable;

    const UnitView& At(int x, int y) const { return Cells[static_cast<std::size_t>(y * Columns + x)]; }
    UnitView& At(int x, int y) { return Cells[static_cast<std::size_t>(y * Columns + x)]; }
    bool IsEmpty(int x, int y) const { return At(x, y).Power == 0; }
    bool IsTower(int x, int y) const { return At(x, y).Power > 0 && At(x, y).IsTower; }
    bool IsEnemy(int x, int y) const { return At(x, y).Power > 0 && !At(x, y).IsTower; }
};

struct BoardAction {
    enum class Kind { Tap, Drag };
    Kind Type = Kind::Tap;
    glm::ivec2 From{0, 0};
    glm::ivec2 To{0, 0};

    static BoardAction Tap(glm::ivec2 cell) { return {Kind::Tap, cell, cell}; }
    static BoardAction Drag(glm::ivec2 from, glm::ivec2 to) { return {Kind::Drag, from, to}; }
};

class IScriptedPlayer {
public:
    virtual ~IScriptedPlayer() = default;
    virtual std::string_view Name() const = 0;
    // The actions to try this turn, best first.
    virtual std::vector<BoardAction> Choose(const BoardView& board) = 0;
};

// Places the next tower on the first free cell of the player's columns and never merges or moves;
// on a full board it puts the next tower onto an equal one, else swaps two towers.
class FillerPlayer final : public IScriptedPlayer {
public:
    std::string_view Name() const override { return "filler"; }
    std::vector<BoardAction> Choose(const BoardView& board) override;
};

// Merges whenever a row's two towers are of equal power (the row most in danger first),
// otherwise places the next tower in the row of the nearest enemy.
class MergerPlayer final : public IScriptedPlayer {
public:
    std::string_view Name() const override { return "merger"; }
    std::vector<BoardAction> Choose(const BoardView& board) override;
};

// Tries every legal action (spawn, upgrade, move, merge, swap), forecasts the enemy phase after
// each (the towers' attacks along their rows, then the enemies' steps) and keeps the one that
// leaves the board safest.
class PlannerPlayer final : public IScriptedPlayer {
public:
    std::string_view Name() const override { return "planner"; }
    std::vector<BoardAction> Choose(const BoardView& board) override;

    // The board after the action, and how unsafe the board is after the next enemy phase (lower is
    // safer). Public for the simulator's own checks.
    static bool Apply(const BoardView& board, const BoardAction& action, BoardView& after);
    static double Danger(const BoardView& board);
};

enum class PlayerKind { Filler, Merger, Planner };
inline constexpr PlayerKind AllPlayers[] = {PlayerKind::Filler, PlayerKind::Merger, PlayerKind::Planner};
std::unique_ptr<IScriptedPlayer> MakePlayer(PlayerKind kind);
std::string_view PlayerName(PlayerKind kind);

}  // namespace LevelSim
