#pragma once

namespace Infrastructure {

// Where the turn counter reports each new round (the analytics port's round-up event).
class IRoundsUpAnalytics {
public:
    virtual ~IRoundsUpAnalytics() = default;
    virtual void RoundsUp(int currentRound) = 0;
};

}  // namespace Infrastructure
