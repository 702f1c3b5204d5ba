#include "Mechanics/GridObjects/GridDestroyer.h"

#include "Engine/Tasks/Scheduler.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"

#include <vector>

namespace Mechanics {

namespace {
Engine::Task<> Discard(Engine::Task<int> hit) { (void)co_await hit; }
}  // namespace

template <class T>
Engine::Task<> GridDestroyer::DestroyObjectsMatching() {
    std::vector<Engine::Task<>> pending;
    GridField& grid = _gridField;
    for (int y = 0; y < grid.Rows(); ++y) {
        for (int x = 0; x < grid.Columns(); ++x) {
            if (!grid.IsInsideBounds(x, y)) continue;
            GridCell* cell = grid.GetCell(x, y);
            if (!cell) continue;
            if (auto* unit = dynamic_cast<T*>(cell->Occupant())) pending.push_back(Discard(unit->TakeDamage(unit->Power())));
        }
        co_await Engine::NextFrame();
    }
    co_await Engine::WhenAll(std::move(pending));
}

Engine::Task<> GridDestroyer::DestroyAllEnemies() { return DestroyObjectsMatching<Enemy>(); }
Engine::Task<> GridDestroyer::DestroyAllTowers() { return DestroyObjectsMatching<Tower>(); }
Engine::Task<> GridDestroyer::DestroyEverything() { return DestroyObjectsMatching<GridObjectBase>(); }

}  // namespace Mechanics
