#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Engine/Core/Event.h"

namespace Infrastructure {

class GameEndConditionsHandler;
class IAdsProvider;
class TurnsAccountant;
struct AdsConfig;

// Asks for an interstitial whenever the round rises to a whole multiple of the configured number
// of rounds; whether one shows is the advertising port's business.
class InterstitialAdRoundLauncher final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject = Engine::Deps<TurnsAccountant, IAdsProvider, AdsConfig, GameEndConditionsHandler>;
    // The end conditions tell a round that wins the level, which shows the win screen instead.
    InterstitialAdRoundLauncher(TurnsAccountant& turnsAccountant, IAdsProvider& adsProvider, AdsConfig& adsConfig,
                                GameEndConditionsHandler& endConditions);

    void Initialize() override;
    void Dispose() override;
    void HandleRoundChanged();

    // Whether reaching this round asks for one, with this period (0: never; a negative period
    // counts as its size).
    static bool IsInterstitialRound(int round, int roundsPerInterstitial);

private:
    TurnsAccountant& _turnsAccountant;
    IAdsProvider& _adsProvider;
    AdsConfig& _adsConfig;
    GameEndConditionsHandler& _endConditions;
    Engine::ScopedConnection _roundChanged;
};

}  // namespace Infrastructure
