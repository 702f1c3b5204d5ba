// The advertising settings file, loaded as the game loads it.
#include "FuzzSupport.h"
#include "Infrastructure/Ads/AdsConfig.h"
#include "Infrastructure/Ads/InterstitialAdRoundLauncher.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Infrastructure::AdsConfig;
    Fuzz::WriteFile(Fuzz::ScratchAssets() / AdsConfig::AssetPath, Fuzz::Bytes(data, size));
    const auto config = AdsConfig::Load();
    if (!config) return 0;
    if (config->InterstitialCooldown < 0) __builtin_trap();
    // Any period is usable: 0 never asks, a negative one counts as its size.
    for (const int round : {1, 2, 7})
        (void)Infrastructure::InterstitialAdRoundLauncher::IsInterstitialRound(round, config->RoundsPerInterstitial);
    return 0;
}
