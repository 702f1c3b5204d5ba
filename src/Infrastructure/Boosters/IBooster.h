#pragma once
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Boosters/BoosterType.h"

namespace Mechanics {
class GridField;
}

namespace Infrastructure {

// One booster's effect on the board.
class IBooster {
public:
    virtual ~IBooster() = default;
    virtual BoosterType Type() const = 0;
    // True while a blocking effect still runs.
    virtual bool IsBlock() const = 0;
    // False (with the reason logged) when this booster cannot start at all.
    virtual bool CanLaunch() const { return true; }
    // The token stops the effect's later steps when its level run ends.
    virtual Engine::Task<> Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) = 0;
};

}  // namespace Infrastructure
