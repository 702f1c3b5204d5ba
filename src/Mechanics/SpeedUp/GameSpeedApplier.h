#pragma once

namespace Mechanics {

// Hands the chosen speed to the engine's time scale.
class IGameSpeedApplier {
public:
    virtual ~IGameSpeedApplier() = default;
    virtual void Apply(int multiplier) = 0;
    virtual void Reset() = 0;
};

class GameSpeedApplier final : public IGameSpeedApplier {
public:
    void Apply(int multiplier) override;
    void Reset() override;
};

}  // namespace Mechanics
