// The catalogue file, read with the shipped level files beside it.
#include "FuzzSupport.h"
#include "Infrastructure/LevelsService/LevelDataLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    // The copy is made and becomes the asset root before the first input, so the overwriting below
    // never reaches the shipped files.
    Fuzz::ScratchAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::WriteFile(Fuzz::ScratchAssets() / "Levels" / "Catalogue.json", Fuzz::Bytes(data, size));
    const auto catalogue = Infrastructure::LevelDataLoader::LoadCatalogue();
    // Both out-of-range neighbours are asked for too: three levels give -1 to 3.
    for (int i = -1; i <= catalogue.TotalLevels(); ++i) (void)catalogue.GetLevelByIndex(i);
    return 0;
}
