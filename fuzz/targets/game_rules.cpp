// The game rules asset.
#include "FuzzSupport.h"
#include "Infrastructure/Boots/GameRulesConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

// Input that is not JSON ends early, but a bare number or a list still reaches the loader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = Fuzz::ParseJson(Fuzz::Bytes(data, size));
    if (!document) return 0;
    const auto rules = Infrastructure::GameRulesConfig::FromJson(*document, "Fuzz.json");
    (void)rules.GetDailyLimits();
    // The trap turns a broken promise into a crash the fuzzer records; zero fails too.
    if (rules.HeartRecoverTimeSeconds <= 0) __builtin_trap();  // the loader promises a positive interval
    return 0;
}
