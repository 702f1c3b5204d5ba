#pragma once

namespace Infrastructure {

// The contract of every state. Derived contracts inherit it virtually, so a state that is both
// an IState and an IPayloadState has one Exit().
class IExitableState {
public:
    virtual ~IExitableState() = default;
    virtual void Exit() = 0;
};

}  // namespace Infrastructure
