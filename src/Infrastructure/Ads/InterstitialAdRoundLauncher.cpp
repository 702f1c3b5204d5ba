#include "Infrastructure/Ads/InterstitialAdRoundLauncher.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Ads/AdsConfig.h"
#include "Infrastructure/Ads/IAdsProvider.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"

#include <cstdlib>

namespace Infrastructure {

InterstitialAdRoundLauncher::InterstitialAdRoundLauncher(TurnsAccountant& turnsAccountant, IAdsProvider& adsProvider, AdsConfig& adsConfig,
                                                         GameEndConditionsHandler& endConditions)
    : _turnsAccountant(turnsAccountant), _adsProvider(adsProvider), _adsConfig(adsConfig), _endConditions(endConditions) {}

void InterstitialAdRoundLauncher::Initialize() {
    _roundChanged = _turnsAccountant.OnRoundChanged.Subscribe(this, &InterstitialAdRoundLauncher::HandleRoundChanged);
}

void InterstitialAdRoundLauncher::Dispose() { _roundChanged.Disconnect(); }

bool InterstitialAdRoundLauncher::IsInterstitialRound(int round, int roundsPerInterstitial) {
    // Through long long, so the size of the lowest int neither overflows nor divides by zero.
    const long long period = std::llabs(static_cast<long long>(roundsPerInterstitial));
    return period != 0 && round % period == 0;
}

void InterstitialAdRoundLauncher::HandleRoundChanged() {
    const int round = _turnsAccountant.CurrentRound();
    if (!IsInterstitialRound(round, _adsConfig.RoundsPerInterstitial)) return;
    // The round is counted before the end conditions are tested: a round that wins the level goes
    // to the win screen without an advertisement over it.
    bool wins = false;
    for (const auto& condition : _endConditions.VictoryConditions())
        if (condition && condition->IsPassed()) wins = true;
    if (wins) {
        Engine::Log::Info("[InterstitialAdRoundLauncher] Round {0} wins the level: no interstitial", round);
        return;
    }
    _adsProvider.RunInterstitial(AdCompletion{});
}

}  // namespace Infrastructure
