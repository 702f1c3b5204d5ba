/*
 * Sweeps the board cell by cell, deals every matching unit damage equal to its power, and waits
 * for all those hits before deciding on another sweep. The template argument picks the kind of
 * unit by dynamic_cast and is all that tells the three public methods apart. Units already dying
 * are passed over both when hitting and when checking.
 */
#include "Mechanics/GridObjects/GridDestroyer.h"

#include "Engine/Core/Log.h"
#include "Engine/Tasks/Scheduler.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"

#include <vector>

namespace Mechanics {

namespace {
// Drops the damage figure, so that the hits fit the list of plain tasks WhenAll takes.
Engine::Task<> Discard(Engine::Task<int> hit) { (void)co_await hit; }
}  // namespace

template <class T>
bool GridDestroyer::AnyStanding() const {
    for (int y = 0; y < _gridField.Rows(); ++y)
        for (int x = 0; x < _gridField.Columns(); ++x) {
            GridCell* cell = _gridField.IsInsideBounds(x, y) ? _gridField.GetCell(x, y) : nullptr;
            auto* unit = cell ? dynamic_cast<T*>(cell->Occupant()) : nullptr;
            if (unit && !unit->IsDying()) return true;
        }
    return false;
}

template <class T>
Engine::Task<> GridDestroyer::DestroyObjectsMatching() {
    // A death can put new units on the board (a spawner crate's enemies), so the board is swept
    // again until nothing of the kind stands; the bound keeps bad data from sweeping forever.
    for (int pass = 0; pass < MaxPasses; ++pass) {
        std::vector<Engine::Task<>> pending;
        GridField& grid = _gridField;
        for (int y = 0; y < grid.Rows(); ++y) {
            for (int x = 0; x < grid.Columns(); ++x) {
                if (!grid.IsInsideBounds(x, y)) continue;
                GridCell* cell = grid.GetCell(x, y);
                if (!cell) continue;
                auto* unit = dynamic_cast<T*>(cell->Occupant());
                if (unit && !unit->IsDying()) pending.push_back(Discard(unit->TakeDamage(unit->Power())));
            }
            // No cell or unit pointer is used across this wait; the next row is read afresh.
            co_await Engine::NextFrame();
        }
        co_await Engine::WhenAll(std::move(pending));
        // Checked only once the hits have finished, so units put down by those deaths count as
        // standing.
        if (!AnyStanding<T>()) co_return;
    }
    Engine::Log::Warning("[GridDestroyer] Units still stand after {0} sweeps of the board", MaxPasses);
}

Engine::Task<> GridDestroyer::DestroyAllEnemies() { return DestroyObjectsMatching<Enemy>(); }
Engine::Task<> GridDestroyer::DestroyAllTowers() { return DestroyObjectsMatching<Tower>(); }
Engine::Task<> GridDestroyer::DestroyEverything() { return DestroyObjectsMatching<GridObjectBase>(); }

}  // namespace Mechanics
