#pragma once
#include "Infrastructure/GameEndConditions/IGameEndCondition.h"

namespace Infrastructure {

class TurnsAccountant;

// Holds once the round counter has gone past the target round.
class RoundPassedCondition final : public IGameEndCondition {
public:
    RoundPassedCondition() = default;
    explicit RoundPassedCondition(int target) : targetRound(target) {}

    // Authored.
    int targetRound = 5;

    void Init(Engine::Container& container) override;
    bool IsPassed() const override;

private:
    TurnsAccountant* _turnsAccountant = nullptr;
};

}  // namespace Infrastructure
