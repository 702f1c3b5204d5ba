/*
 * Wires the popup's play and close buttons, and on play starts the level of the first usable
 * difficulty that is switched on.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/EndlessLevelSettingsState.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/UI/UIButton.h"

namespace Infrastructure {

void EndlessLevelSettingsState::EnterHook() {
    LevelChooseEndlessPopup* popup = Screen();
    if (!popup) return;
    if (UIButton* play = popup->PlayButton.Get()) play->SetClickCallback([this] { LaunchLevel(); });
    // Closing gives the screen underneath back.
    if (UIButton* close = popup->CloseButton.Get()) close->SetClickCallback([this] { _globalStateMachine->EnterPrevious(); });
}

void EndlessLevelSettingsState::LaunchLevel() {
    LevelChooseEndlessPopup* popup = Screen();
    if (popup) {
        for (const DifficultyAndConfigPair& pair : popup->DifficultyLevels) {
            const Engine::Toggle* toggle = pair.Toggle.Get();
            // A pair without a toggle or a level config is skipped even if selected, so the search
            // goes on. The first match returns whatever TryStartLevel does; the error below is
            // reached only when no pair matches.
            if (!toggle || !toggle->IsOn() || !pair.LevelConfig) continue;
            _levelLauncher.TryStartLevel(pair.LevelConfig->LevelData());
            return;
        }
    }
    Engine::Log::Error("No difficulty level found");
}

}  // namespace Infrastructure
