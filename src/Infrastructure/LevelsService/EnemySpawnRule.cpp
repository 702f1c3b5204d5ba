/*
 * Converts between a spawn rule and its enemy type's name; only the type survives the round trip,
 * as the other fields come back at their defaults.
 */
#include "Infrastructure/LevelsService/EnemySpawnRule.h"

#include <stdexcept>

namespace Infrastructure {

std::string EnemySpawnRule::ToString() const { return std::string(Mechanics::EnemyTypeNames.Name(EnemyType)); }

EnemySpawnRule EnemySpawnRule::FromString(std::string_view str) {
    const auto type = Mechanics::EnemyTypeNames.Parse(str);
    if (!type) throw std::invalid_argument("No enemy type is named \"" + std::string(str) + "\"");
    EnemySpawnRule rule;
    rule.EnemyType = *type;
    return rule;
}

}  // namespace Infrastructure
