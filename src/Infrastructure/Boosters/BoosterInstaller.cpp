/*
 * Binds the booster configuration, the stock and the guide flags, making sure that a configuration
 * exists first. A config given to the constructor wins, and the file is then not read.
 */
#include "Infrastructure/Boosters/BoosterInstaller.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Infrastructure/Boosters/BoosterTutorialStorage.h"
#include "Infrastructure/Boosters/StorageBooster.h"

#include <nlohmann/json.hpp>

namespace Infrastructure {

void BoosterInstaller::InstallBindings(Engine::Container& container) {
    if (!_config) _config = RootBoosterConfig::Load();
    if (!_config) {
        Engine::Log::Error("[BoosterInstaller] No booster data in {0}: every booster takes the defaults", RootBoosterConfig::AssetPath);
        // An empty list sent through FromJson yields a default for each kind, so lookups by kind
        // still succeed.
        _config = RootBoosterConfig::FromJson(nlohmann::json::object({{"configs", nlohmann::json::array()}}), RootBoosterConfig::AssetPath);
    }
    container.BindInstance<RootBoosterConfig>(*_config);
    container.Bind<StorageBooster>();
    container.Bind<BoosterTutorialStorage>();
}

}  // namespace Infrastructure
