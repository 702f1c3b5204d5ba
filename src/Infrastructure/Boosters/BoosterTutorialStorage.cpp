/*
 * The presence of the save key alone decides: any stored value, even 0, counts as the guide
 * already shown.
 */
#include "Infrastructure/Boosters/BoosterTutorialStorage.h"

#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

bool BoosterTutorialStorage::CheckBySave(BoosterType key) const { return !SaveService::HasKey(SaveKeys::BoosterTutorial(key)); }

void BoosterTutorialStorage::CompleteTutorial(BoosterType key) { SaveService::SaveInt(SaveKeys::BoosterTutorial(key), 1); }

}  // namespace Infrastructure
