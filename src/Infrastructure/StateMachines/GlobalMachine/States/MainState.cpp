/*
 * Sets up the menu on each entry and routes Play to the level launcher. The level text and the
 * press both ask LevelToPlay, so they follow one rule, worked out afresh each time.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"

#include <fmt/format.h>

namespace Infrastructure {

void MainState::EnterHook() {
    MainScreen* screen = Screen();
    if (screen && screen->Roadmap) screen->Roadmap->RegenerateRoadmap();
    _environmentSwitcher.SwitchToRandomMap();
    if (GameplayScreen* gameplay = _screenServiceRef.GetScreen<GameplayScreen>()) gameplay->Hide();
    if (!screen) return;
    if (screen->PlayButton) screen->PlayButton->SetClickCallback([this] { Play(); });
    if (screen->PlayLevelText) screen->PlayLevelText->SetText(fmt::format("Level {0}", LevelToPlay() + 1));
    _dailyOffersInvoker.TryShowOffersAndReturnToState(typeid(MainState));
}

// Falls back to 0 without a screen or roadmap. With 10 levels all complete, first is 10 and the
// result is 9; an empty roadmap skips that step, which would give -1.
int MainState::LevelToPlay() {
    MainScreen* screen = Screen();
    if (!screen || !screen->Roadmap) return 0;
    const int first = screen->Roadmap->GetFirstUncompletedIndex();
    const int count = screen->Roadmap->LevelCount();
    // Every level complete: the first incomplete index names no level, so Play replays the last.
    return count > 0 && first >= count ? count - 1 : first;
}

void MainState::Play() {
    const int index = LevelToPlay();
    MainScreen* screen = Screen();
    // True only when LevelToPlay stepped back from the first uncompleted index.
    if (screen && screen->Roadmap && index < screen->Roadmap->GetFirstUncompletedIndex())
        Engine::Log::Info("[MainState] Every level is complete; Play replays level {0}", index + 1);
    _levelLauncher.TryStartLevel(index);
}

}  // namespace Infrastructure
