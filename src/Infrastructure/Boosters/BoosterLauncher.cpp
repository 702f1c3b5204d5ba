/*
 * Matches booster types to the scene's IBooster objects and starts their effects as routines tied
 * to a level run. Init opens a run by storing the board and a fresh cancellation source, and
 * LaunchBooster hands both to the effect. A global state that ends the run cancels the source,
 * after which launches are refused until the next Init.
 */
#include "Infrastructure/Boosters/BoosterLauncher.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Boosters/UIBoosterButton.h"

namespace Infrastructure {

BoosterLauncher::BoosterLauncher(Engine::Container& container, GlobalStateMachine& globalStateMachine, ICoroutineHandler& coroutineHandler)
    : _boosters(container.ResolveAll<IBooster>()), _coroutineHandler(coroutineHandler) {
    _levelRun.Cancel();  // no level yet
    // A null state is ignored, and a state whose EndsLevelRun is false leaves running effects
    // alone.
    _globalChange = globalStateMachine.OnChange.Subscribe([this](IExitableState* state) {
        if (state && state->EndsLevelRun()) _levelRun.Cancel();
    });
}

BoosterLauncher::~BoosterLauncher() { _levelRun.Cancel(); }

void BoosterLauncher::Init(Mechanics::GridField& gridField, const std::vector<UIBoosterButton*>& buttonBoosters, int currentRound) {
    _gridField = &gridField;
    _levelRun.Cancel();
    // The old source stays cancelled, so the new level needs its own; effects holding the old
    // token still stop.
    _levelRun = Engine::CancellationSource();
    for (IBooster* booster : _boosters)
        for (UIBoosterButton* button : buttonBoosters)
            if (button && button->Type() == booster->Type()) button->Init(currentRound);
}

IBooster* BoosterLauncher::Find(BoosterType boosterType) const {
    for (IBooster* booster : _boosters)
        if (booster->Type() == boosterType) return booster;
    Engine::Log::Error("Booster {0} not found", BoosterTypeNames.Name(boosterType));
    return nullptr;
}

bool BoosterLauncher::CheckBlockBooster(BoosterType boosterType) {
    IBooster* booster = Find(boosterType);
    return booster && booster->IsBlock();
}

bool BoosterLauncher::LaunchBooster(BoosterType boosterType) {
    IBooster* booster = Find(boosterType);
    if (!booster) return false;
    // _gridField keeps its pointer after a run ends, so the cancelled run is what blocks a launch
    // on the previous level's board.
    if (!_gridField || _levelRun.IsCancellationRequested()) {
        Engine::Log::Error("[BoosterLauncher] No level in play: {0} not launched", BoosterTypeNames.Name(boosterType));
        return false;
    }
    if (!booster->CanLaunch()) return false;
    // The scene's routine host runs the effect; the level run's token stops it.
    _coroutineHandler.StartCoroutine(booster->Launch(*_gridField, _levelRun.Token()));
    return true;
}

}  // namespace Infrastructure
