#pragma once
#include "Engine/Tasks/Cancellation.h"

#include <functional>

namespace Infrastructure {

// What a turn phase is entered with: the callbacks to call when it ends (a snapshot taken on
// entry) and the token of the level run it belongs to. A phase of a level that was left stops and
// calls nothing.
struct TurnPhasePayload {
    std::function<void()> OnFinished;
    Engine::CancellationToken Token;
};

}  // namespace Infrastructure
