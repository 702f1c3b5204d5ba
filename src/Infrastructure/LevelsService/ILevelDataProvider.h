#pragma once
#include "Infrastructure/LevelsService/LevelConfigData.h"

#include <vector>

namespace Infrastructure {

// The level catalogue, read-only.
class ILevelDataProvider {
public:
    virtual ~ILevelDataProvider() = default;
    // The level at the zero-based index; empty outside the catalogue.
    virtual LevelConfigPtr GetLevelByIndex(int index) const = 0;
    // The catalogue's own list, in play order.
    virtual const std::vector<LevelConfigPtr>& GetAllLevels() const = 0;
};

}  // namespace Infrastructure
