#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Boosters/BoosterConfig.h"

#include <string>

namespace Infrastructure {

// Whether each booster's guide has been shown: SaveKeys::BoosterTutorial holds 1 once it was.
class BoosterTutorialStorage {
public:
    using Inject = Engine::Deps<RootBoosterConfig>;
    explicit BoosterTutorialStorage(RootBoosterConfig& config) : _config(config) {}

    // True while the guide is still to be shown.
    bool CheckBySave(BoosterType key) const;
    void CompleteTutorial(BoosterType key);

private:
    [[maybe_unused]] RootBoosterConfig& _config;
};

}  // namespace Infrastructure
