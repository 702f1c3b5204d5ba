#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Infrastructure/Boosters/BoosterConfig.h"

#include <string>

namespace Infrastructure {

// The player's stock of each booster, stored under the kind's member name ("Freeze"). A kind never
// changed has its config's default count; nothing is written by reading it.
class StorageBooster {
public:
    using Inject = Engine::Deps<RootBoosterConfig>;
    explicit StorageBooster(RootBoosterConfig& config) : _config(config) {}

    Engine::EventSource<> OnAdd;
    Engine::EventSource<BoosterType> OnAddKey;
    Engine::EventSource<BoosterType> OnUpdateKey;  // after every save

    int Get(BoosterType key) const;
    bool HasCanSpend(BoosterType key, int count) const;
    void Spend(BoosterType key, int count);
    void Add(BoosterType key, int count);
    void Save(int count, BoosterType key);
    bool CheckFirstKey(BoosterType key) const;

    const RootBoosterConfig& Config() const { return _config; }

private:
    RootBoosterConfig& _config;
};

}  // namespace Infrastructure
