/*
 * Computes enemy counts and power from level data without keeping any state. A caller can feed the
 * result of EvaluateSpawnRate into MaxEnemiesForRate to get a whole count, while
 * EnemiesGrowStronger compares StrongestEnemyPower for two neighbouring rounds, which in turn asks
 * UnitPowerForRound about each active rule.
 */
#include "Infrastructure/LevelsService/SpawnFormulas.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Infrastructure {

namespace {

// 2^31: the first float at or above which an int cannot hold the value.
constexpr float IntLimit = 2147483648.0f;

}  // namespace

// With points (round 1, 2 enemies) and (round 5, 10 enemies), round 3 gives t = 0.5 and a rate of
// 6.
float SpawnFormulas::EvaluateSpawnRate(const std::vector<SpawnRateKeyframeDTO>& points, float round) {
    if (points.empty()) return 0.0f;
    if (round <= static_cast<float>(points.front().Round)) return static_cast<float>(points.front().Enemies);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float aRound = static_cast<float>(points[i].Round);
        const float bRound = static_cast<float>(points[i + 1].Round);
        if (aRound <= round && round <= bRound) {
            const float aEnemies = static_cast<float>(points[i].Enemies);
            const float bEnemies = static_cast<float>(points[i + 1].Enemies);
            // Equal rounds would divide by zero, so they take t = 0.
            const float t = aRound == bRound ? 0.0f : std::clamp((round - aRound) / (bRound - aRound), 0.0f, 1.0f);
            return aEnemies + t * (bEnemies - aEnemies);
        }
    }
    return static_cast<float>(points.back().Enemies);
}

int SpawnFormulas::MaxEnemiesForRate(float rate, int rows) {
    if (std::isnan(rate)) {
        Engine::Log::Warning("[SpawnFormulas] The spawn rate is not a number; no enemies this turn");
        return 0;
    }
    if (rows <= 0) return 0;
    // nearbyint under the default rounding mode rounds halves to even. Compare before the cast so
    // that an out-of-range rate never reaches it.
    const float rounded = std::nearbyint(rate);
    if (rounded <= 0.0f) return 0;
    // Also catches an infinite rate, which becomes rows.
    if (rounded >= static_cast<float>(rows)) return rows;
    return static_cast<int>(rounded);
}

// With power 10 and multiplier 0.25, round 4 gives 2.5 x 4 + 10 = 20; round 1 gives 12.5, which
// rounds to 12. Rounds below 1 count as 1.
int SpawnFormulas::UnitPowerForRound(int currentRound, const EnemySpawnRule& rule) {
    const float basePower = static_cast<float>(rule.DefaultPower);
    const float power = (rule.PowerGrowthMultiplier * basePower) * static_cast<float>(std::max(1, currentRound)) + basePower;
    if (std::isnan(power)) {
        const int fallback = std::max(1, rule.DefaultPower);
        Engine::Log::Warning("[SpawnFormulas] Power of a {0} in round {1} is not a number; using {2}", rule.ToString(), currentRound,
                             fallback);
        return fallback;
    }
    const float rounded = std::nearbyint(power);
    if (rounded < 1.0f) return 1;
    // Casting a float this large to int is undefined, so the limit is tested first.
    if (rounded >= IntLimit) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

// Both ends of a rule's round range are inclusive.
int SpawnFormulas::StrongestEnemyPower(const LevelConfigData& level, int round) {
    int strongest = 0;
    for (const EnemySpawnRule& rule : level.SpawnRules)
        if (rule.MinRound <= round && round <= rule.MaxRound) strongest = std::max(strongest, UnitPowerForRound(round, rule));
    return strongest;
}

// False for round 1 and below. A round with an active rule after one with none counts as stronger,
// since power is at least 1 against 0.
bool SpawnFormulas::EnemiesGrowStronger(const LevelConfigData& level, int round) {
    return round > 1 && StrongestEnemyPower(level, round) > StrongestEnemyPower(level, round - 1);
}

}  // namespace Infrastructure
