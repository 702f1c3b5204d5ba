#pragma once
#include "Engine/Tasks/Task.h"

namespace Mechanics {

class GridObjectBase;

// A timed status that can be hung on a unit and taken off again.
class IEffect {
public:
    virtual ~IEffect() = default;
    virtual Engine::Task<> Activate(GridObjectBase& target) = 0;
    virtual Engine::Task<> Deactivate() = 0;
};

}  // namespace Mechanics
