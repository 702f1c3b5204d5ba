/*
 * Keeps one saved flag per booster kind to tell whether its guide has been completed.
 */
#include "Infrastructure/Boosters/BoosterTutorialStorage.h"

#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

std::string BoosterTutorialStorage::GetTutorialKey(BoosterType key) { return "Tutorial_" + std::string(BoosterTypeNames.Name(key)); }

// Only the key's presence counts, not its value: even a stored 0 would mean the guide is done.
bool BoosterTutorialStorage::CheckBySave(BoosterType key) const { return !SaveService::HasKey(GetTutorialKey(key)); }

void BoosterTutorialStorage::CompleteTutorial(BoosterType key) { SaveService::SaveInt(GetTutorialKey(key), 1); }

}  // namespace Infrastructure
