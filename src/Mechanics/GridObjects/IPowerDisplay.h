#pragma once

namespace Mechanics {

// Draws a unit's power on it.
class IPowerDisplay {
public:
    virtual ~IPowerDisplay() = default;
    virtual void UpdatePowerDisplay(int power, bool animate) = 0;
};

}  // namespace Mechanics
