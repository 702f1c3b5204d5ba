#pragma once
#include "Infrastructure/StateMachines/GameplayMachine/TurnPhasePayload.h"
#include "Infrastructure/StateMachines/IPayloadState.h"

namespace Infrastructure {

// A phase of the turn loop, entered with what it calls when it ends.
class BaseTurnState : public IPayloadState<TurnPhasePayload> {
public:
    void Enter(const TurnPhasePayload& onFinished) override { EnterHook(onFinished); }
    void Exit() override { ExitHook(); }

    // Calls the stored callback when set and its level run goes on.
    void FinishTurn() const;

    const TurnPhasePayload& OnFinishTurn() const { return _onFinishTurn; }

protected:
    virtual void EnterHook(const TurnPhasePayload& onFinished) { _onFinishTurn = onFinished; }
    virtual void ExitHook() { _onFinishTurn = {}; }

    // Whether a phase entered with this payload may still act.
    static bool IsLive(const TurnPhasePayload& payload) { return !payload.Token.IsCancellationRequested(); }
    static void Finish(const TurnPhasePayload& payload) {
        if (payload.OnFinished && IsLive(payload)) payload.OnFinished();
    }

    TurnPhasePayload _onFinishTurn;
};

inline void BaseTurnState::FinishTurn() const { Finish(_onFinishTurn); }

}  // namespace Infrastructure
