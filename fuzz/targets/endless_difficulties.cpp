// The endless-mode difficulty rows, read with the shipped level files beside them.
#include "FuzzSupport.h"
#include "Infrastructure/LevelsService/LevelDataLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    Fuzz::ScratchAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Infrastructure::LevelsConfig catalogue = Infrastructure::LevelDataLoader::LoadCatalogue();
    Fuzz::WriteFile(Fuzz::ScratchAssets() / "Levels" / "EndlessDifficulties.json", Fuzz::Bytes(data, size));
    (void)Infrastructure::LevelDataLoader::LoadEndlessDifficulties(catalogue);
    return 0;
}
