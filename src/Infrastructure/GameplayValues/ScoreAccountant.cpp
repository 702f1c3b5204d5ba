/*
 * Turns each unit death into score, from the unit's start power and the current round. The gain
 * goes to the level's score, then to listeners, then to the total score. Listening starts in the
 * constructor.
 */
#include "Infrastructure/GameplayValues/ScoreAccountant.h"

#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Mechanics/GridObjects/GridObjectBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Infrastructure {

namespace {

int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ScoreAccountant::ScoreAccountant(TurnsAccountant& turnsAccountant, TotalScore& totalScore)
    : _turnsAccountant(turnsAccountant), _totalScore(totalScore) {
    _deathSubscription = Mechanics::GridObjectBase::OnDied.Subscribe([this](Mechanics::GridObjectBase& unit) { HandleSlaughter(unit); });
}

ScoreAccountant::~ScoreAccountant() = default;

void ScoreAccountant::HandleSlaughter(Mechanics::GridObjectBase& gridObject) {
    AddScore(CalculateScoreGain(gridObject.StartPower(), _turnsAccountant.CurrentRound()));
}

int ScoreAccountant::CalculateScoreGain(int enemyLevel, int currentRound) {
    // Integer division raises the multiplier every three rounds, but not below 1. Rounds up to 5
    // give 1 and round 6 gives 2, so a start power of 4 in round 7 earns 4 x 2 x 10 = 80.
    const std::int64_t multiplier = std::max(1, currentRound / 3);
    return Saturate(static_cast<std::int64_t>(enemyLevel) * multiplier * 10);
}

void ScoreAccountant::AddScore(int amount) {
    // Added in 64 bits and clamped, so a full score stays at the int limit instead of wrapping.
    _currentScore = Saturate(static_cast<std::int64_t>(_currentScore) + amount);
    OnScoreChanged.Raise();
    OnSetNewScore.Raise(_currentScore);
    _totalScore.Add(amount);
}

}  // namespace Infrastructure
