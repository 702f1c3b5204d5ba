/*
 * Swaps in the level being played; the pointer arrives by value, so it is moved into the field.
 */
#include "Infrastructure/LevelsService/ActiveLevelTracker.h"

#include "Engine/Core/Log.h"

#include <utility>

namespace Infrastructure {

void ActiveLevelTracker::TrackLevel(LevelConfigPtr config) {
    if (!config) {
        Engine::Log::Warning("[ActiveLevelTracker] No level to track; keeping the current one");
        return;
    }
    _currentLevel = std::move(config);
}

}  // namespace Infrastructure
