#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace Mechanics {

// Units that stand on the grid, grouped by row (rows in the order they first occur in the list),
// each row ordered by column; ties keep list order.
template <class T>
std::vector<std::vector<Engine::Ref<T>>> GroupByRow(const std::vector<Engine::Ref<T>>& units, bool highestColumnFirst) {
    struct Placed {
        Engine::Ref<T> Unit;
        int Column;
    };
    std::vector<int> rowOrder;
    std::vector<std::vector<Placed>> rows;
    for (const Engine::Ref<T>& unit : units) {
        glm::ivec2 index{0, 0};
        if (!unit || !unit->TryGetIndex(index)) continue;
        const auto found = std::find(rowOrder.begin(), rowOrder.end(), index.y);
        std::size_t row = static_cast<std::size_t>(found - rowOrder.begin());
        if (found == rowOrder.end()) {
            rowOrder.push_back(index.y);
            rows.emplace_back();
        }
        rows[row].push_back(Placed{unit, index.x});
    }
    std::vector<std::vector<Engine::Ref<T>>> grouped;
    grouped.reserve(rows.size());
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [highestColumnFirst](const Placed& a, const Placed& b) {
            return highestColumnFirst ? a.Column > b.Column : a.Column < b.Column;
        });
        std::vector<Engine::Ref<T>>& out = grouped.emplace_back();
        out.reserve(row.size());
        for (Placed& placed : row) out.push_back(std::move(placed.Unit));
    }
    return grouped;
}

// Ends when every task has ended, or at once with the first error; the others run on, and an error
// they raise later is logged.
Engine::Task<> WhenAllOrFirstError(std::vector<Engine::Task<>> tasks);

}  // namespace Mechanics
