#pragma once
#include "Infrastructure/StateMachines/IExitableState.h"

#include <type_traits>

namespace Infrastructure {

// How a payload reaches Enter: flags, numbers, enums and pointers by value, classes (configs,
// callbacks, shared pointers) by const reference; a state keeps a copy if it needs one later.
template <class TPayload>
using PayloadParam = std::conditional_t<std::is_scalar_v<TPayload>, TPayload, const TPayload&>;

// A state entered with a payload.
template <class TPayload>
class IPayloadState : public virtual IExitableState {
public:
    virtual void Enter(PayloadParam<TPayload> payload) = 0;
};

}  // namespace Infrastructure
