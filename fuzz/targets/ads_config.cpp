// The advertising settings file, loaded as the game loads it.
#include "FuzzSupport.h"
#include "Infrastructure/Ads/AdsConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Infrastructure::AdsConfig;
    Fuzz::WriteFile(Fuzz::ScratchAssets() / AdsConfig::AssetPath, Fuzz::Bytes(data, size));
    const auto config = AdsConfig::Load();
    if (config && (config->RoundsPerInterstitial < 1 || config->InterstitialCooldown < 0)) __builtin_trap();
    return 0;
}
