/*
 * Declares the link between unit deaths and the wallet. Nothing is paid until Initialize
 * subscribes.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Engine/Core/Event.h"

#include <cstdint>

namespace Mechanics {
class GridObjectBase;
}

namespace Infrastructure {

class Wallet;

// Pays each dying unit's coin reward into the wallet.
class CoinsAccountant final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject = Engine::Deps<Wallet>;
    explicit CoinsAccountant(Wallet& wallet) : _wallet(wallet) {}
    // The event handler captures this object, so the subscription must end before the object does.
    ~CoinsAccountant() override { Dispose(); }
    // A copy could not share the subscription, whose handler points at the original object.
    CoinsAccountant(const CoinsAccountant&) = delete;
    CoinsAccountant& operator=(const CoinsAccountant&) = delete;

    void Initialize() override;
    void Dispose() override;
    void HandleSlaughter(Mechanics::GridObjectBase& gridObject);

private:
    Wallet& _wallet;
    Engine::ScopedConnection _deathSubscription;
};

}  // namespace Infrastructure
