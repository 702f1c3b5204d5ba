/*
 * Ties each difficulty to its authored name in one table, built on the first call and returned by
 * reference.
 */
#include "Infrastructure/LevelsService/DifficultyLevels.h"

namespace Infrastructure {

const Engine::EnumTable<DifficultyLevel>& DifficultyLevelNames() {
    static const Engine::EnumTable<DifficultyLevel> names{
        {DifficultyLevel::Easy, "Easy"},
        {DifficultyLevel::Normal, "Normal"},
        {DifficultyLevel::Hard, "Hard"},
        {DifficultyLevel::Extreme, "Extreme"},
    };
    return names;
}

}  // namespace Infrastructure
