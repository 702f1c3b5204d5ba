/*
 * Swaps the visible background for a randomly drawn one, hiding the old map before showing the new
 * and remembering it for the next switch.
 */
#include "Mechanics/EnvironmentSwitching/EnvironmentSwitcher.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

namespace Mechanics {

void EnvironmentSwitcher::SwitchToRandomMap() {
    if (maps.empty()) {
        Engine::Log::Warning("No maps assigned.");
        return;
    }
    if (auto* current = currentMap.Get()) current->SetActive(false);
    const int count = static_cast<int>(maps.size());
    // Draws again while the pick is the current map; with a single map the count check ends the
    // loop and that map is shown again.
    int index = Engine::Random::Range(0, count);
    while (count > 1 && maps[static_cast<std::size_t>(index)].Get() == currentMap.Get()) index = Engine::Random::Range(0, count);
    const Engine::Ref<Engine::SceneNode>& next = maps[static_cast<std::size_t>(index)];
    if (auto* map = next.Get()) map->SetActive(true);
    currentMap = next;
}

}  // namespace Mechanics
