#pragma once
#include <memory>
#include <vector>

namespace Engine {
class Container;
}

namespace Infrastructure {

// One way a level can end. Conditions are authored inside the level data, not made by the
// container, so each fetches the services it reads in Init.
class IGameEndCondition {
public:
    virtual ~IGameEndCondition() = default;
    virtual void Init(Engine::Container& container) = 0;
    // Whether the condition holds now.
    virtual bool IsPassed() const = 0;
};

// The level data's own condition objects, shared with whoever tests them; entries may be empty.
using GameEndConditionList = std::vector<std::shared_ptr<IGameEndCondition>>;

}  // namespace Infrastructure
