#include "ScriptedPlayers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace LevelSim {

namespace {

bool IsPlayerCell(const BoardView& board, int x, int y) {
    return x < board.PlayerColumns && board.Buildable[static_cast<std::size_t>(y * board.Columns + x)];
}

// Rows ordered by how soon their nearest enemy reaches the player's columns (in enemy steps,
// the stronger first on a tie); rows without an enemy come last.
std::vector<int> RowsByThreat(const BoardView& board) {
    std::vector<std::pair<std::pair<int, int>, int>> nearest;
    for (int y = 0; y < board.Rows; ++y) {
        std::pair<int, int> soonest{std::numeric_limits<int>::max(), 0};
        for (int x = 0; x < board.Columns; ++x)
            if (board.IsEnemy(x, y) && !board.At(x, y).StaysPut) {
                const int step = std::max(1, board.At(x, y).Step);
                soonest = std::min(soonest, {(x - board.PlayerColumns + step) / step, -board.At(x, y).Power});
            }
        nearest.push_back({soonest, y});
    }
    std::stable_sort(nearest.begin(), nearest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> rows;
    for (const auto& entry : nearest) rows.push_back(entry.second);
    return rows;
}

void AddUpgrades(const BoardView& board, std::vector<BoardAction>& actions) {
    for (int x = 0; x < board.PlayerColumns; ++x)
        for (int y = 0; y < board.Rows; ++y)
            if (board.IsTower(x, y) && board.At(x, y).Power == board.NextPower) actions.push_back(BoardAction::Tap({x, y}));
}

}  // namespace

std::vector<BoardAction> FillerPlayer::Choose(const BoardView& board) {
    std::vector<BoardAction> actions;
    for (int x = 0; x < board.PlayerColumns; ++x)
        for (int y = 0; y < board.Rows; ++y)
            if (IsPlayerCell(board, x, y) && board.IsEmpty(x, y)) actions.push_back(BoardAction::Tap({x, y}));
    AddUpgrades(board, actions);
    // A full board leaves nothing to place: two towers change places, which changes no power.
    for (int fx = 0; fx < board.PlayerColumns; ++fx)
        for (int fy = 0; fy < board.Rows; ++fy)
            for (int tx = 0; tx < board.PlayerColumns; ++tx)
                for (int ty = 0; ty < board.Rows; ++ty)
                    if (board.IsTower(fx, fy) && board.IsTower(tx, ty) && board.At(fx, fy).Power != board.At(tx, ty).Power)
                        actions.push_back(BoardAction::Drag({fx, fy}, {tx, ty}));
    return actions;
}

std::vector<BoardAction> MergerPlayer::Choose(const BoardView& board) {
    std::vector<BoardAction> actions;
    const std::vector<int> rows = RowsByThreat(board);
    // An equal pair is a row's two towers of one power: the back one joins the front one, the
    // most threatened row first.
    for (int y : rows)
        for (int tx = board.PlayerColumns - 1; tx >= 0; --tx)
            for (int sx = 0; sx < tx; ++sx)
                if (board.IsTower(tx, y) && board.IsTower(sx, y) && board.At(sx, y).Power == board.At(tx, y).Power)
                    actions.push_back(BoardAction::Drag({sx, y}, {tx, y}));
    // Otherwise the next tower goes to the row of the nearest enemy: a free cell there, else onto
    // an equal tower there.
    for (int y : rows) {
        for (int x = board.PlayerColumns - 1; x >= 0; --x)
            if (IsPlayerCell(board, x, y) && board.IsEmpty(x, y)) actions.push_back(BoardAction::Tap({x, y}));
        for (int x = board.PlayerColumns - 1; x >= 0; --x)
            if (board.IsTower(x, y) && board.At(x, y).Power == board.NextPower) actions.push_back(BoardAction::Tap({x, y}));
    }
    return actions;
}

bool PlannerPlayer::Apply(const BoardView& board, const BoardAction& action, BoardView& after) {
    after = board;
    const glm::ivec2 from = action.From, to = action.To;
    if (action.Type == BoardAction::Kind::Tap) {
        if (!IsPlayerCell(board, to.x, to.y)) return false;
        UnitView& cell = after.At(to.x, to.y);
        if (board.IsEmpty(to.x, to.y)) {
            cell = UnitView{.IsTower = true, .Power = board.NextPower};
            return true;
        }
        if (!board.IsTower(to.x, to.y) || cell.Power != board.NextPower) return false;
        cell.Power *= 2;
        return true;
    }
    if (from == to || !board.IsTower(from.x, from.y) || !IsPlayerCell(board, to.x, to.y)) return false;
    UnitView& source = after.At(from.x, from.y);
    UnitView& target = after.At(to.x, to.y);
    if (board.IsEmpty(to.x, to.y)) {
        std::swap(source, target);
    } else if (!board.IsTower(to.x, to.y)) {
        return false;
    } else if (source.Power == target.Power) {
        target.Power *= 2;
        source = UnitView{};
    } else {
        std::swap(source, target);
    }
    return true;
}

double PlannerPlayer::Danger(const BoardView& board) {
    double danger = 0.0;
    for (int y = 0; y < board.Rows; ++y) {
        // The enemy phase of this row as the player expects it: every tower, the farthest first,
        // spends its power along the row, the nearest targetable enemy first; then the enemies
        // step towards the player, the nearest first, held by an enemy in their way.
        struct Foe {
            int X, Hp, Step;
            bool Targetable, Breaks, Stays;
        };
        std::vector<Foe> foes;
        std::vector<std::pair<int, int>> towers;  // column, power
        for (int x = 0; x < board.Columns; ++x) {
            const UnitView& unit = board.At(x, y);
            if (unit.Power <= 0) continue;
            if (unit.IsTower)
                towers.emplace_back(x, unit.Power);
            else
                foes.push_back({x, unit.Power, std::max(1, unit.Step), unit.Targetable, unit.BreaksAtPlayer, unit.StaysPut});
        }
        std::sort(towers.begin(), towers.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        int rowDamage = 0;
        for (const auto& [column, power] : towers) {
            rowDamage += power;
            int left = power;
            for (Foe& foe : foes) {
                if (left <= 0) break;
                if (foe.Hp <= 0 || !foe.Targetable) continue;
                const int taken = std::min(left, foe.Hp);
                foe.Hp -= taken;
                left -= taken;
                if (foe.Hp == 0) danger -= 2.0;  // a kill pays
            }
        }
        for (Foe& foe : foes) {
            if (foe.Hp <= 0 || foe.Stays) continue;
            const int target = std::max(foe.X - foe.Step, 0);
            bool blocked = false;
            for (const Foe& other : foes)
                if (&other != &foe && other.Hp > 0 && other.X < foe.X && other.X >= target) blocked = true;
            if (blocked) continue;
            foe.X = target;
            if (foe.Breaks && foe.X < board.PlayerColumns) foe.Hp = 0;
        }
        // After the phase: an enemy in the player's columns loses the level; the others are
        // weighed by whether the row's towers can wear them down before they arrive.
        std::sort(foes.begin(), foes.end(), [](const Foe& a, const Foe& b) { return a.X < b.X; });
        int healthAhead = 0;
        for (const Foe& foe : foes) {
            if (foe.Hp <= 0) continue;
            if (foe.X < board.PlayerColumns && !foe.Breaks) {
                danger += 1e6;
                continue;
            }
            healthAhead += foe.Hp;
            const int phases = std::max(1, (foe.X - board.PlayerColumns + foe.Step) / foe.Step);
            const double deficit = static_cast<double>(healthAhead) - static_cast<double>(rowDamage) * phases;
            if (deficit > 0) danger += (foe.Breaks ? 5.0 : 200.0) * deficit / phases;
            danger += static_cast<double>(foe.Hp) / (foe.X + 1);
        }
    }
    int free = 0, power = 0;
    for (int x = 0; x < board.PlayerColumns; ++x)
        for (int y = 0; y < board.Rows; ++y) {
            if (board.IsEmpty(x, y) && IsPlayerCell(board, x, y)) ++free;
            if (board.IsTower(x, y)) power += board.At(x, y).Power;
        }
    // Power on the board is what holds the next rounds; room to build comes second.
    return danger - 3.0 * power - 0.5 * free;
}

std::vector<BoardAction> PlannerPlayer::Choose(const BoardView& board) {
    std::vector<BoardAction> candidates;
    for (int x = 0; x < board.PlayerColumns; ++x)
        for (int y = 0; y < board.Rows; ++y) candidates.push_back(BoardAction::Tap({x, y}));
    for (int fx = 0; fx < board.PlayerColumns; ++fx)
        for (int fy = 0; fy < board.Rows; ++fy) {
            if (!board.IsTower(fx, fy)) continue;
            for (int tx = 0; tx < board.PlayerColumns; ++tx)
                for (int ty = 0; ty < board.Rows; ++ty)
                    if (tx != fx || ty != fy) candidates.push_back(BoardAction::Drag({fx, fy}, {tx, ty}));
        }
    std::vector<std::pair<double, BoardAction>> scored;
    BoardView after;
    for (const BoardAction& action : candidates)
        if (Apply(board, action, after)) scored.emplace_back(Danger(after), action);
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BoardAction> actions;
    for (const auto& [danger, action] : scored) actions.push_back(action);
    return actions;
}

std::unique_ptr<IScriptedPlayer> MakePlayer(PlayerKind kind) {
    switch (kind) {
        case PlayerKind::Filler: return std::make_unique<FillerPlayer>();
        case PlayerKind::Merger: return std::make_unique<MergerPlayer>();
        case PlayerKind::Planner: return std::make_unique<PlannerPlayer>();
    }
    return std::make_unique<FillerPlayer>();
}

std::string_view PlayerName(PlayerKind kind) {
    switch (kind) {
        case PlayerKind::Filler: return "filler";
        case PlayerKind::Merger: return "merger";
        case PlayerKind::Planner: return "planner";
    }
    return "filler";
}

}  // namespace LevelSim
