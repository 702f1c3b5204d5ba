// The simulated advertising networks' settings file, loaded as the game loads it.
#include "Engine/Ports/AdsNetworkSettings.h"
#include "FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::AdNetworksConfig;
    Fuzz::WriteFile(Fuzz::ScratchAssets() / AdNetworksConfig::DefaultPath, Fuzz::Bytes(data, size));
    const AdNetworksConfig config = AdNetworksConfig::Load();
    for (const Engine::AdNetworkSettings* network : {&config.Mediation, &config.Fallback}) {
        // The simulated networks wait and count down by these: always finite and in range.
        if (!(network->FillRate >= 0 && network->FillRate <= 1)) __builtin_trap();
        if (!(network->LoadDelaySeconds >= 0 && network->LoadDelaySeconds <= 3600)) __builtin_trap();
        if (!(network->CountdownSeconds >= 0 && network->CountdownSeconds <= 600)) __builtin_trap();
    }
    return 0;
}
