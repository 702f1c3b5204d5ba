#pragma once
#include "Infrastructure/GameEndConditions/IGameEndCondition.h"

namespace Infrastructure {

class GridObjectRegistry;

// Holds while a live enemy stands on a buildable cell (the player's tower columns).
class EnemyReachedPlayerCondition final : public IGameEndCondition {
public:
    void Init(Engine::Container& container) override;
    bool IsPassed() const override;

private:
    GridObjectRegistry* _registry = nullptr;
};

}  // namespace Infrastructure
