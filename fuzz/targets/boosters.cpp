// The boosters' settings file, loaded as the game loads it.
#include "FuzzSupport.h"
#include "Infrastructure/Boosters/BoosterConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Infrastructure::RootBoosterConfig;
    Fuzz::WriteFile(Fuzz::ScratchAssets() / RootBoosterConfig::AssetPath, Fuzz::Bytes(data, size));
    const auto root = RootBoosterConfig::Load();
    if (!root) return 0;
    // Every booster has a config the game can look up, with nothing negative in it.
    for (const auto& entry : Infrastructure::BoosterTypeNames.Entries()) {
        if (entry.Value == Infrastructure::BoosterType::None) continue;
        const auto& config = root->GetByType(entry.Value);
        if (config.price < 0 || config.defaultCount < 0) __builtin_trap();
    }
    return 0;
}
