/*
 * Turns the list of limits into a map; emplace ignores a type already present, so limits 3 and
 * then 5 for one type give 3.
 */
#include "Infrastructure/LevelsService/LevelConfigData.h"

namespace Infrastructure {

std::map<LevelLimitType, int> LevelConfigData::SerializedLimitsForJson() const {
    std::map<LevelLimitType, int> limits;
    for (const auto& entry : Limits) limits.emplace(entry.Type, entry.Limit);
    return limits;
}

}  // namespace Infrastructure
