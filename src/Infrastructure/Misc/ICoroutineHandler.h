#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Infrastructure {

// Names one started routine; an empty handle names none.
using CoroutineHandle = Engine::RoutineHandle;

// Runs timed routines for plain services on a scene component. Routines live at most as long as
// that component. Stopping a routine that already finished, or was never started here, does nothing.
class ICoroutineHandler {
public:
    virtual ~ICoroutineHandler() = default;
    // The routine's first step has already run when this returns.
    virtual CoroutineHandle StartCoroutine(Engine::Task<> routine) = 0;
    virtual void StopCoroutine(const Engine::Task<>& routine) = 0;
    virtual void StopCoroutine(const CoroutineHandle& handle) = 0;
};

}  // namespace Infrastructure
